// The file layer under hostile conditions: pipes and devices where files are expected, inputs
// that announce no size, full disks behind every in-place write, and signals during a write.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/file_handle.h"
#include "base/file_replace.h"
#include "base/termination_signals.h"
#include "base/whole_file.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

const std::string kNotRegular = "code 102: Keine reguläre Datei (Pipe, Gerät oder Socket)";

void Replace(const std::string& path, const std::string& text) {
  ReplaceFileContents(path, text.data(), text.size());
}

// Each way of getting at a file's content, tried on something that is no regular file.
struct StepCase {
  const char* name;
  std::function<void(const std::string&)> step;
};

const StepCase kSteps[] = {
    {"OpenReadWrite", [](const std::string& p) { OpenExistingReadWrite(p); }},
    {"OpenReadOnly", [](const std::string& p) { OpenExistingReadOnly(p); }},
    {"ReadWholeFile", [](const std::string& p) { ReadWholeFile(p); }},
    {"Replace", [](const std::string& p) { Replace(p, "new"); }},
};

TEST(NonRegularFiles, PipesDevicesAndSocketsAreRefusedWithoutWaiting) {
  ScratchDir dir;
  test::MakeFifo(dir.file("fifo"));
  ASSERT_EQ(::symlink("fifo", dir.file("link-to-fifo").c_str()), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir.file("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  // A named pipe without a reader or writer blocks every plain open of it forever.
  test::HangGuard guard(10);
  for (const char* target : {"fifo", "link-to-fifo", "socket"}) {
    for (const StepCase& c : kSteps) {
      EXPECT_EQ(test::Outcome([&] { c.step(dir.file(target)); }), kNotRegular)
          << c.name << " on " << target;
    }
  }
  for (const StepCase& c : kSteps) {
    if (std::string(c.name) == "Replace") continue;  // writing /dev/null would do no harm
    EXPECT_EQ(test::Outcome([&] { c.step("/dev/null"); }), kNotRegular) << c.name;
  }
  ::close(sock);
  struct stat st {};
  ASSERT_EQ(::lstat(dir.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "a refused target stays what it was";
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"fifo", "link-to-fifo", "socket"}));
}

TEST(NonRegularFiles, FolderIsStillAccessDenied) {
  ScratchDir dir;
  for (const StepCase& c : kSteps) {
    EXPECT_EQ(test::Outcome([&] { c.step(dir.path()); }), "code 5: Dateizugriff verweigert")
        << c.name;
  }
}

std::string ReadWithStream(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadStreamToEnd(const std::string& path) {
  FileHandle file = OpenStreamReadOnly(path);
  std::string bytes;
  ReadToEnd(file, bytes);
  return bytes;
}

TEST(ReadToEnd, FilesThatAnnounceNoSizeAreReadToTheirEnd) {
  // Files under /proc report a size of 0 and still hold text.
  const std::string expected = ReadWithStream("/proc/self/mountinfo");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReadWholeFile("/proc/self/mountinfo").size(), expected.size());
  EXPECT_EQ(ReadStreamToEnd("/proc/version"), ReadWithStream("/proc/version"));
}

TEST(OpenStreamReadOnly, ReadsANamedPipeFromItsWriterToTheEnd) {
  ScratchDir dir;
  const std::string fifo = dir.file("fifo");
  test::MakeFifo(fifo);
  const std::string sent(200'000, 'p');  // more than a pipe holds at once
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << sent;
  });
  test::HangGuard guard(10);
  const std::string got = ReadStreamToEnd(fifo);
  writer.join();
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_EQ(got, sent);
  EXPECT_EQ(test::Outcome([&] { OpenStreamReadOnly(dir.path()); }),
            "code 5: Dateizugriff verweigert");
}

// --- In-place overwrites on a full disk ---------------------------------------------------

// The three kinds of target that are overwritten in place rather than replaced by a rename.
struct InPlaceCase {
  const char* name;
  bool unprivileged;  // the child writes as "nobody"
  std::function<void(const ScratchDir&, const std::string&)> arrange;  // target exists
};

const InPlaceCase kInPlaceCases[] = {
    {"SeveralHardLinks", false,
     [](const ScratchDir& dir, const std::string& target) {
       ASSERT_EQ(::link(target.c_str(), dir.file("second-name").c_str()), 0);
     }},
    {"FolderTakesNoNewFile", true,
     [](const ScratchDir& dir, const std::string& target) {
       ASSERT_TRUE(test::GiveToNobody(target));
       ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
     }},
    {"OwnedByAnotherUser", true,
     [](const ScratchDir& dir, const std::string& target) {
       ASSERT_EQ(::chmod(target.c_str(), 0666), 0);  // writable, but not nobody's
       ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
     }},
};

class InPlaceOnFullDisk : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(InPlaceOnFullDisk, KeepsEveryOldByteAndLeavesNoFileBehind) {
  const InPlaceCase& c = GetParam();
  if (c.unprivileged && !test::CanDropPrivileges()) GTEST_SKIP() << "no user nobody";
  if (c.unprivileged && ::geteuid() != 0) GTEST_SKIP() << "only root can set up another owner";
  for (const std::size_t oldSize : {std::size_t{20'000}, std::size_t{100'000}}) {
    SCOPED_TRACE(oldSize);
    ScratchDir dir;
    const std::string target = dir.file("m.txt");
    const Bytes old = test::PatternBytes(oldSize);
    WriteBytes(target, old);
    c.arrange(dir, target);
    const auto before = dir.entries();

    // 64 KiB may be written: the new text is longer, the old one fits or not.
    test::ChildLimits limits = test::FileSizeLimit(64 * 1024);
    limits.unprivileged = c.unprivileged;
    const std::string text(150'000, 'n');
    EXPECT_EQ(test::OutcomeInChild(limits, [&] { Replace(target, text); }),
              "code 101: Zu wenig Speicherplatz");
    EXPECT_TRUE(test::ReadBytes(target) == old) << "old bytes lost";
    EXPECT_EQ(dir.entries(), before);

    // A text that fits is written in place, whole.
    limits.fileSizeLimit.reset();
    EXPECT_EQ(test::OutcomeInChild(limits, [&] { Replace(target, "short"); }), "");
    EXPECT_EQ(ReadByteString(target), "short");
    EXPECT_EQ(dir.entries(), before);
  }
}

TEST_P(InPlaceOnFullDisk, FileAlreadyBeyondTheLimitIsRefusedBeforeItIsTouched) {
  const InPlaceCase& c = GetParam();
  if (c.unprivileged && !test::CanDropPrivileges()) GTEST_SKIP() << "no user nobody";
  if (c.unprivileged && ::geteuid() != 0) GTEST_SKIP() << "only root can set up another owner";
  ScratchDir dir;
  const std::string target = dir.file("m.dat");
  const Bytes old = test::PatternBytes(100'000);
  WriteBytes(target, old);
  c.arrange(dir, target);
  const auto before = dir.entries();

  // A transform keeps the size: the reservation adds nothing, and every byte past 64 KiB
  // could be neither written nor put back. Nothing is lost, and no message may say so.
  test::ChildLimits limits = test::FileSizeLimit(64 * 1024);
  limits.unprivileged = c.unprivileged;
  EXPECT_EQ(test::OutcomeInChild(limits, [&] { Replace(target, std::string(old.size(), 'n')); }),
            "code 101: Zu wenig Speicherplatz");
  EXPECT_TRUE(test::ReadBytes(target) == old) << "old bytes lost";
  EXPECT_EQ(dir.entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceOnFullDisk, ::testing::ValuesIn(kInPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InPlaceOnFullTmpfs, HardLinkedFileKeepsItsBytes) {
  test::SmallTmpfs disk(1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const std::string target = disk.file("m.txt");
  const Bytes old = test::PatternBytes(300'000);
  WriteBytes(target, old);
  ASSERT_EQ(::link(target.c_str(), disk.file("other-name.txt").c_str()), 0);
  const std::string text(disk.freeBytes() + 400'000, 'n');
  EXPECT_EQ(test::Outcome([&] { Replace(target, text); }), "code 101: Zu wenig Speicherplatz");
  EXPECT_TRUE(test::ReadBytes(target) == old);
  EXPECT_EQ(disk.entries(), (std::vector<std::string>{"m.txt", "other-name.txt"}));

  // Shorter or longer, whatever fits in the free space is written.
  const std::string fits(300'000 + disk.freeBytes() / 2, 'f');
  EXPECT_EQ(test::Outcome([&] { Replace(target, fits); }), "");
  EXPECT_EQ(ReadByteString(disk.file("other-name.txt")), fits);
}

TEST(InPlaceOnCopyOnWrite, IsRefusedBeforeTheFileIsTouched) {
  test::SmallBtrfs disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const std::string target = disk.file("m.txt");
  WriteBytes(target, "old content");
  ASSERT_EQ(::link(target.c_str(), disk.file("second-name.txt").c_str()), 0);
  EXPECT_EQ(test::Outcome([&] { Replace(target, "new"); }),
            "code 103: Die Datei kann nur an Ort und Stelle überschrieben werden, und dieses "
            "Dateisystem (btrfs, ZFS, bcachefs) könnte dabei bei vollem Datenträger den alten "
            "Inhalt verlieren");
  EXPECT_EQ(ReadByteString(target), "old content");
  EXPECT_EQ(disk.entries(), (std::vector<std::string>{"m.txt", "second-name.txt"}));

  // A file with one name is replaced by a rename there as anywhere.
  ASSERT_EQ(::unlink(disk.file("second-name.txt").c_str()), 0);
  EXPECT_EQ(test::Outcome([&] { Replace(target, "new"); }), "");
  EXPECT_EQ(ReadByteString(target), "new");
}

// --- Signals during a write ----------------------------------------------------------------

// Watches a folder and stops the writing child the moment a file is created or modified in it,
// so that a signal is sure to arrive in the middle of the write.
class WriteWatcher {
 public:
  explicit WriteWatcher(const std::string& folder, std::uint32_t events) {
    fd_ = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(fd_, folder.c_str(), events);
  }
  ~WriteWatcher() { ::close(fd_); }
  // Blocks until the first event.
  void wait() {
    alignas(inotify_event) char buffer[4096];
    (void)::read(fd_, buffer, sizeof buffer);
  }

 private:
  int fd_ = -1;
};

struct SignalOutcome {
  bool killedBySignal = false;
  int signal = 0;
  int exitCode = -1;
};

// Runs write in a child that protects its writes from signals and sends it sig when the watched
// event comes.
SignalOutcome SignalDuringWrite(const std::string& folder, std::uint32_t events, int sig,
                                const std::function<void()>& write) {
  WriteWatcher watcher(folder, events);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ProtectFileWritesFromSignals();
    try {
      write();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  test::HangGuard guard(20);
  watcher.wait();
  ::kill(pid, sig);
  int status = 0;
  ::waitpid(pid, &status, 0);
  SignalOutcome outcome;
  outcome.killedBySignal = WIFSIGNALED(status);
  outcome.signal = outcome.killedBySignal ? WTERMSIG(status) : 0;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Gives attempt bigger and bigger texts until the signal lands before the child is done; a
// machine busy elsewhere may let it finish first. attempt checks what it finds and says whether
// the signal landed.
void WithGrowingText(const std::function<bool(const std::string&)>& attempt) {
  for (std::size_t size = std::size_t{16} << 20; size <= std::size_t{512} << 20; size *= 2) {
    SCOPED_TRACE(size);
    if (attempt(std::string(size, 'n'))) return;
  }
  FAIL() << "the child always finished before the signal came";
}

class SignalDuringReplace : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringReplace, RemovesTheTemporaryFileAndKeepsTheOriginal) {
  ScratchDir dir;
  const std::string target = dir.file("m.dat");
  WithGrowingText([&](const std::string& text) {
    WriteBytes(target, "the original");
    const SignalOutcome outcome =
        SignalDuringWrite(dir.path(), IN_CREATE, GetParam(), [&] { Replace(target, text); });
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
    if (outcome.exitCode == 0) {
      EXPECT_TRUE(ReadByteString(target) == text) << "finished before the signal";
      return false;
    }
    EXPECT_EQ(outcome.signal, GetParam()) << "the signal still ends the program";
    EXPECT_EQ(ReadByteString(target), "the original");
    return true;
  });
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringReplace, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(SignalDuringInPlaceOverwrite, OverwriteFinishesBeforeTheSignalEndsTheProgram) {
  ScratchDir dir;
  const std::string target = dir.file("m.dat");
  WithGrowingText([&](const std::string& text) {
    WriteBytes(target, std::string(4 * 1024 * 1024, 'o'));
    if (!std::filesystem::exists(dir.file("second"))) {
      EXPECT_EQ(::link(target.c_str(), dir.file("second").c_str()), 0);
    }
    // The signal comes while the old bytes are read, before anything has changed; ending the
    // program at once would be safe only by luck of timing, so it waits for the whole write.
    const SignalOutcome outcome =
        SignalDuringWrite(dir.path(), IN_ACCESS, SIGTERM, [&] { Replace(target, text); });
    EXPECT_TRUE(ReadByteString(target) == text) << "the overwrite did not run to its end";
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"m.dat", "second"}));
    if (outcome.exitCode == 0) return false;
    EXPECT_EQ(outcome.signal, SIGTERM);
    return true;
  });
}

// A program with an event loop (the editor) asks to hear of the first signal instead: the
// write in progress runs to its end, and only a second signal takes the protective way.
int gRequestFd = -1;
void TellParent(int) {
  const char byte = 1;
  (void)!::write(gRequestFd, &byte, 1);
}

struct RequestOutcome {
  bool requestCalled = false;
  SignalOutcome ending;
};

// Runs a replace in a child that has a first-signal request, sends it SIGTERM once the
// temporary file appears and, after the request has been heard, `extra` more.
RequestOutcome SignalsDuringReplaceWithRequest(const ScratchDir& dir, const std::string& target,
                                               const std::string& text, int extra) {
  int pipeFds[2];
  EXPECT_EQ(::pipe(pipeFds), 0);
  WriteWatcher watcher(dir.path(), IN_CREATE);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    gRequestFd = pipeFds[1];
    SetFirstEndingSignalRequest(TellParent);
    ProtectFileWritesFromSignals();
    try {
      Replace(target, text);
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  test::HangGuard guard(20);
  watcher.wait();
  ::kill(pid, SIGTERM);
  RequestOutcome outcome;
  char byte = 0;
  outcome.requestCalled = ::read(pipeFds[0], &byte, 1) == 1;
  ::close(pipeFds[0]);
  for (int i = 0; i < extra; ++i) ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  outcome.ending.killedBySignal = WIFSIGNALED(status);
  outcome.ending.signal = outcome.ending.killedBySignal ? WTERMSIG(status) : 0;
  outcome.ending.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(FirstSignalRequest, FirstSignalOnlyAsksAndTheReplaceRunsToItsEnd) {
  ScratchDir dir;
  const std::string target = dir.file("m.dat");
  WriteBytes(target, "the original");
  const std::string text(std::size_t{16} << 20, 'n');
  const RequestOutcome outcome = SignalsDuringReplaceWithRequest(dir, target, text, 0);
  EXPECT_TRUE(outcome.requestCalled);
  EXPECT_EQ(outcome.ending.exitCode, 0) << "signal " << outcome.ending.signal;
  EXPECT_TRUE(ReadByteString(target) == text);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

TEST(FirstSignalRequest, SecondSignalStillRemovesTheTemporaryFileAndKeepsTheOriginal) {
  ScratchDir dir;
  const std::string target = dir.file("m.dat");
  WithGrowingText([&](const std::string& text) {
    WriteBytes(target, "the original");
    const RequestOutcome outcome = SignalsDuringReplaceWithRequest(dir, target, text, 1);
    EXPECT_TRUE(outcome.requestCalled);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
    const std::string now = ReadByteString(target);
    if (outcome.ending.exitCode == 0) {
      EXPECT_TRUE(now == text) << "finished before the second signal";
      return false;
    }
    EXPECT_EQ(outcome.ending.signal, SIGTERM);
    // Either the replace was cut short, or the signal came between its end and the exit.
    EXPECT_TRUE(now == "the original" || now == text) << "a half-written file";
    return now == "the original";
  });
}

TEST(FileSizeLimitSignal, IsAFullDiskAndRemovesTheTemporaryFile) {
  ScratchDir dir;
  const std::string target = dir.file("m.dat");
  WriteBytes(target, "the original");
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The limit's signal as a shell's ulimit leaves it: ending the program.
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ProtectFileWritesFromSignals();
    const std::string outcome = test::Outcome([&] { Replace(target, std::string(100'000, 'n')); });
    ::_exit(outcome == "code 101: Zu wenig Speicherplatz" ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
  EXPECT_EQ(ReadByteString(target), "the original");
}

}  // namespace
}  // namespace vog
