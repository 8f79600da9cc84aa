// The built vog-dat program on POSIX systems: pipes, devices, streams, other users, signals,
// file size limits, the kernel's files and control characters in names.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/file_test_support.h"

extern char** environ;

namespace vog {
namespace {

using test::Flipped;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;

const std::string kPlain("\x21\x53\x45\x54\x5F\x48\x4F\x55\x53\x45\x20\x31\x31\x0D\x0A", 15);
const std::string kDat("\xCE\xBC\xAA\xBB\xB0\xA7\xA0\xBA\xBC\xAA\xCF\xDE\xDE\xE2\xE5", 15);

struct Outcome {
  int status = -1;  // exit status; -1 when ended by a signal or stopped by the time limit
  int signal = 0;   // the signal that ended it
  bool timedOut = false;
  std::string out;
  std::string err;
};

// How vog-dat is started besides its arguments.
struct RunOptions {
  std::optional<std::string> input;            // fed to standard input through a pipe
  int inputFd = -1;                            // or standard input is this descriptor
  std::string output;                          // standard output goes here instead of a file
  bool appendOutput = false;                   // opened for appending, as the shell's >>
  bool unprivileged = false;                   // run as "nobody" (when started as root)
  std::optional<std::uint64_t> fileSizeLimit;  // RLIMIT_FSIZE, its signal left as it comes
  int inheritFd = -1;                          // a descriptor the program keeps
  // Called with the process id once it runs, for tests that send it signals.
  std::function<void(pid_t)> whileRunning;
};

constexpr auto kTimeLimit = std::chrono::seconds(10);

// Runs the built vog-dat with stdout and stderr captured in files beside the scratch folder;
// a run that takes longer than the time limit is killed.
Outcome RunVogDat(const ScratchDir& dir, const std::vector<std::string>& args,
                  const RunOptions& options = {}) {
  // "nobody" may not be able to reach the build folder (a clone in /root): it runs a copy.
  const std::string program = options.unprivileged && ::geteuid() == 0
                                  ? test::CopyForEveryUser(VOG_BINARY_DIR "/vog-dat")
                                  : std::string(VOG_BINARY_DIR "/vog-dat");
  const std::string outPath = options.output.empty() ? dir.path() + ".out" : options.output;
  const std::string errPath = dir.path() + ".err";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // A program that stops reading its input must fail its test, not end the test with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  int inputPipe[2] = {-1, -1};
  if (options.input && ::pipe2(inputPipe, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
  const passwd* nobody = options.unprivileged ? ::getpwnam("nobody") : nullptr;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (options.input) ::dup2(inputPipe[0], STDIN_FILENO);
    if (options.inputFd >= 0) ::dup2(options.inputFd, STDIN_FILENO);
    const int out = ::open(outPath.c_str(),
                           O_WRONLY | O_CREAT | (options.appendOutput ? O_APPEND : O_TRUNC), 0666);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || err < 0) ::_exit(120);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // Every signal as a shell leaves it for a program it starts in the foreground.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE}) std::signal(sig, SIG_DFL);
    if (options.fileSizeLimit) {
      rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
    }
    if (nobody != nullptr && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
         ::setuid(nobody->pw_uid) != 0)) {
      ::_exit(122);
    }
    if (options.inheritFd >= 0) ::fcntl(options.inheritFd, F_SETFD, 0);
    ::execve(program.c_str(), argv.data(), environ);
    ::_exit(127);
  }
  std::thread feeder;
  if (options.input) {
    ::close(inputPipe[0]);
    feeder = std::thread([fd = inputPipe[1], &input = *options.input] {
      std::size_t done = 0;
      while (done < input.size()) {
        const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
  }
  if (options.whileRunning) options.whileRunning(pid);

  Outcome run;
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (feeder.joinable()) feeder.join();
  EXPECT_FALSE(run.timedOut) << "vog-dat still ran after 10 s: it hangs";
  EXPECT_FALSE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) >= 120) << "cannot start " << program;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  if (options.output.empty()) {
    run.out = ReadByteString(outPath);
    std::filesystem::remove(outPath);
  }
  run.err = ReadByteString(errPath);
  std::filesystem::remove(errPath);
  return run;
}

TEST(VogDat, PipesAndDevicesAreRefusedByDecodeAndEncodeWithoutWaiting) {
  ScratchDir dir;
  test::MakeFifo(dir.file("fifo"));
  for (const char* command : {"encode", "decode"}) {
    for (const std::string& path : {dir.file("fifo"), std::string("/dev/null")}) {
      const Outcome run = RunVogDat(dir, {command, path});
      EXPECT_EQ(run.status, 1) << command << " " << path;
      EXPECT_EQ(run.err, "vog-dat: " + path + ": Keine reguläre Datei (Pipe, Gerät oder Socket)\n");
    }
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"fifo"});
}

// Writes bytes into a named pipe as soon as a reader has opened it (within the time limit).
void WriteToFifoOnceRead(const std::string& fifo, const std::string& bytes) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  int fd;
  while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
    if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "nobody opened the pipe for reading";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::fcntl(fd, F_SETFL, 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// Inputs that announce no size, or have none: each is read to its end by cat.
TEST(VogDat, CatReadsStreamsToTheirEnd) {
  ScratchDir dir;
  const std::string sent = Flipped(std::string(200'000, 'x') + "end");  // more than a pipe holds

  RunOptions piped;
  piped.input = sent;
  for (const char* name : {"-", "/dev/stdin"}) {
    const Outcome run = RunVogDat(dir, {"cat", name}, piped);
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_TRUE(run.out == Flipped(sent)) << name << ": " << run.out.size() << " bytes";
  }

  // A file as standard input, already partly read by someone else: the rest is the input.
  WriteBytes(dir.file("stdin.dat"), Flipped("skip" + sent));
  RunOptions fromFile;
  fromFile.inputFd = ::open(dir.file("stdin.dat").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::lseek(fromFile.inputFd, 4, SEEK_SET), 4);
  Outcome fileRun = RunVogDat(dir, {"cat", "-"}, fromFile);
  ::close(fromFile.inputFd);
  EXPECT_EQ(fileRun.status, 0) << fileRun.err;
  EXPECT_TRUE(fileRun.out == sent) << fileRun.out.size() << " bytes";

  // What a shell's <(...) hands over: a pipe named by /dev/fd/N, its writer gone already.
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  ASSERT_EQ(::write(fds[1], "abc", 3), 3);
  ::close(fds[1]);
  RunOptions inherited;
  inherited.inheritFd = fds[0];
  Outcome run = RunVogDat(dir, {"cat", "/dev/fd/" + std::to_string(fds[0])}, inherited);
  ::close(fds[0]);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Flipped("abc"));

  // A named pipe, with a writer that comes after vog-dat has started.
  const std::string fifo = dir.file("fifo");
  test::MakeFifo(fifo);
  RunOptions withWriter;
  withWriter.whileRunning = [&](pid_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    WriteToFifoOnceRead(fifo, sent);
  };
  run = RunVogDat(dir, {"cat", fifo}, withWriter);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out == Flipped(sent)) << run.out.size() << " bytes";

  // Files under /proc announce a size of 0.
  run = RunVogDat(dir, {"cat", "/proc/version"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(run.out.empty());
  EXPECT_EQ(run.out, Flipped(ReadByteString("/proc/version")));
}

TEST(VogDat, CatReadsAReadOnlyMissionAndEncodeStillRefusesIt) {
  if (!test::CanDropPrivileges()) GTEST_SKIP() << "running as root with no user nobody";
  ScratchDir dir;
  const std::string mission = dir.file("m.dat");
  WriteBytes(mission, kDat);
  ASSERT_EQ(::chmod(mission.c_str(), 0444), 0);
  RunOptions readOnly;
  readOnly.unprivileged = true;

  Outcome run = RunVogDat(dir, {"cat", mission}, readOnly);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kPlain);
  for (const char* command : {"encode", "decode"}) {
    run = RunVogDat(dir, {command, mission}, readOnly);
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, "vog-dat: " + mission + ": Dateizugriff verweigert.\n") << command;
  }
  EXPECT_EQ(ReadByteString(mission), kDat);
}

TEST(VogDat, StandardOutputThatCannotBeWrittenFailsWithTheReason) {
  ScratchDir dir;
  WriteBytes(dir.file("m.dat"), kDat);
  RunOptions full;
  full.output = "/dev/full";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"cat", dir.file("m.dat")}, {"--help"}, {"--version"}}) {
    const Outcome run = RunVogDat(dir, args, full);
    EXPECT_EQ(run.status, 1) << args[0];
    // Standard output is named, not the file read.
    EXPECT_EQ(run.err,
              "vog-dat: Standardausgabe kann nicht geschrieben werden. No space left on device.\n")
        << args[0];
  }
}

class VogDatEncodeSignal : public ::testing::TestWithParam<int> {};

TEST_P(VogDatEncodeSignal, LeavesNoTemporaryFileAndTheOriginalWhole) {
  ScratchDir dir;
  const std::string mission = dir.file("big.dat");
  // The signal is sent the moment the temporary file appears. A machine busy elsewhere may
  // still let vog-dat finish first; then the file is bigger the next time, until the signal
  // lands while the temporary file is written.
  for (std::size_t size = 16 << 20; size <= std::size_t{512} << 20; size *= 2) {
    SCOPED_TRACE(size);
    const std::string original(size, 'o');
    WriteBytes(mission, original);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);

    RunOptions interrupted;
    interrupted.whileRunning = [&](pid_t pid) {
      pollfd ready{watch, POLLIN, 0};
      EXPECT_EQ(::poll(&ready, 1, 10'000), 1) << "no temporary file was made";
      ::kill(pid, GetParam());
    };
    const Outcome run = RunVogDat(dir, {"encode", mission}, interrupted);
    ::close(watch);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"big.dat"});
    if (run.status == 0) {
      EXPECT_TRUE(ReadByteString(mission) == Flipped(original)) << "finished before the signal";
      continue;
    }
    EXPECT_EQ(run.signal, GetParam()) << "exit status " << run.status << ": " << run.err;
    EXPECT_TRUE(ReadByteString(mission) == original);
    return;
  }
  FAIL() << "vog-dat always finished before the signal came";
}

INSTANTIATE_TEST_SUITE_P(Signals, VogDatEncodeSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(VogDat, FileSizeLimitIsReportedAsAFullDiskAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  const std::string mission = dir.file("big.dat");
  const std::string original(200'000, 'o');
  WriteBytes(mission, original);
  RunOptions limited;
  limited.fileSizeLimit = 64 * 1024;
  for (const char* command : {"encode", "decode"}) {
    const Outcome run = RunVogDat(dir, {command, mission}, limited);
    EXPECT_EQ(run.status, 1) << command << ": ended by signal " << run.signal;
    EXPECT_EQ(run.err, "vog-dat: " + mission + ": Zu wenig Speicherplatz.\n") << command;
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"big.dat"});
  EXPECT_TRUE(ReadByteString(mission) == original);
}

TEST(VogDat, DecodeOntoAHardLinkedSidecarOnAFullDiskKeepsItsBytes) {
  test::SmallTmpfs disk(1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const std::string notes = disk.file("notes.txt");
  const std::string old(300'000, 'o');
  WriteBytes(notes, old);
  ASSERT_EQ(::link(notes.c_str(), disk.file("m.dat.txt").c_str()), 0);
  WriteBytes(disk.file("m.dat"), std::string(disk.freeBytes() - 64 * 1024, 'm'));

  ScratchDir dir;
  const Outcome run = RunVogDat(dir, {"decode", disk.file("m.dat")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + disk.file("m.dat") + ": Zu wenig Speicherplatz.\n");
  EXPECT_TRUE(ReadByteString(notes) == old) << "the hard-linked file lost its bytes";
  EXPECT_EQ(disk.entries(), (std::vector<std::string>{"m.dat", "m.dat.txt", "notes.txt"}));
}

const std::string kKernelFileSystem =
    "Datei eines Dateisystems des Kernels (/proc, /sys, /dev ...); dort wird nichts geschrieben";

TEST(VogDat, DecodeIntoASharedFolderDoesNotFollowAnotherUsersLink) {
  if (::geteuid() != 0 || !test::NobodyUid()) {
    GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  }
  ScratchDir dir;
  const std::string shared = dir.file("shared");
  test::MakeFolder(shared, 01777);
  const std::string precious = dir.file("precious");
  WriteBytes(precious, "the caller's own file");
  const std::string mission = shared + "/m.dat";
  WriteBytes(mission, kDat);
  // Another user expects the caller to decode m.dat here, and has prepared its sidecar.
  ASSERT_EQ(test::PlantLinkAsNobody(precious, mission + ".txt"), "");

  const Outcome run = RunVogDat(dir, {"decode", mission});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + mission + ": Datei \"" + mission +
                         ".txt\" kann nicht erstellt werden. Symbolischer Link eines anderen "
                         "Benutzers in einem für alle beschreibbaren Ordner; ihm wird nicht "
                         "gefolgt.\n");
  EXPECT_EQ(ReadByteString(precious), "the caller's own file");
}

TEST(VogDat, CatRefusesAnOutputThatIsItsInput) {
  ScratchDir dir;
  const std::string mission = dir.file("m.dat");
  // cat f >> f, and the same with the file as standard input: either would run until the disk
  // is full; the limit ends it sooner where that is not caught.
  for (const bool asStandardInput : {false, true}) {
    SCOPED_TRACE(asStandardInput ? "cat - < f >> f" : "cat f >> f");
    WriteBytes(mission, kDat);
    RunOptions appending;
    appending.output = mission;
    appending.appendOutput = true;
    appending.fileSizeLimit = 1 << 20;
    if (asStandardInput) appending.inputFd = ::open(mission.c_str(), O_RDONLY | O_CLOEXEC);
    const Outcome run =
        RunVogDat(dir, {"cat", asStandardInput ? std::string("-") : mission}, appending);
    if (asStandardInput) ::close(appending.inputFd);
    EXPECT_EQ(run.status, 1) << "signal " << run.signal;
    EXPECT_EQ(run.err, "vog-dat: " + std::string(asStandardInput ? "-" : mission) +
                           ": Eingabedatei ist Ausgabedatei.\n");
    EXPECT_EQ(ReadByteString(mission), kDat);
  }
}

TEST(VogDat, TwoEncodesOfOneFileAtOnceBothApply) {
  ScratchDir dir;
  const std::string mission = dir.file("big.dat");
  const std::string original(64 << 20, 'o');
  WriteBytes(mission, original);
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);

  // The second starts once the first writes its result, having read the file already.
  const ScratchDir secondOutput;  // each run keeps its output streams beside a folder of its own
  Outcome second;
  RunOptions overlapping;
  overlapping.whileRunning = [&](pid_t) {
    pollfd ready{watch, POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 10'000), 1) << "the first wrote no temporary file";
    second = RunVogDat(secondOutput, {"encode", mission});
  };
  const Outcome first = RunVogDat(dir, {"encode", mission}, overlapping);
  ::close(watch);
  EXPECT_EQ(first.status, 0) << first.err;
  const std::string result = ReadByteString(mission);
  if (second.status == 0) {
    EXPECT_TRUE(result == original) << "one of the two transforms was lost";
  } else {
    // A disk so slow that the first took longer than the second waits: it says so instead.
    EXPECT_EQ(second.err, "vog-dat: " + mission +
                              ": Die Datei wird gerade von einem anderen Programm geschrieben.\n");
    EXPECT_TRUE(result == Flipped(original));
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"big.dat"});
}

TEST(VogDat, EncodeOfADeletedFileThroughItsDescriptorIsNotFound) {
  ScratchDir dir;
  const std::string mission = dir.file("m.dat");
  WriteBytes(mission, kPlain);
  RunOptions inherited;
  inherited.inheritFd = ::open(mission.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::unlink(mission.c_str()), 0);
  const std::string byDescriptor = "/dev/fd/" + std::to_string(inherited.inheritFd);
  const Outcome run = RunVogDat(dir, {"encode", byDescriptor}, inherited);
  ::close(inherited.inheritFd);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: " + byDescriptor + ": Datei nicht gefunden.\n");
  // Nothing made from the kernel's "m.dat (deleted)".
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

TEST(VogDat, EncodeAndDecodeRefuseTheKernelsFiles) {
  ScratchDir dir;
  // A file of vog-dat's own that it could write (its name); the refusal comes first.
  Outcome run = RunVogDat(dir, {"encode", "/proc/self/comm"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: /proc/self/comm: " + kKernelFileSystem + ".\n");

  // The sidecar is what cannot be written, and the message says so.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may open /proc/self/status for writing";
  run = RunVogDat(dir, {"decode", "/proc/self/status"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "vog-dat: /proc/self/status: Datei \"/proc/self/status.txt\" kann nicht erstellt "
            "werden. " +
                kKernelFileSystem + ".\n");
}

TEST(VogDat, CatReadsASysfsFileToItsEnd) {
  // Files under /sys announce a whole page and hold a few bytes.
  for (const char* path : {"/sys/kernel/uevent_seqnum", "/sys/devices/system/cpu/online",
                           "/sys/kernel/mm/transparent_hugepage/enabled"}) {
    struct stat st {};
    if (::stat(path, &st) != 0) continue;
    const std::string content = ReadByteString(path);
    if (static_cast<std::size_t>(st.st_size) <= content.size()) continue;
    ScratchDir dir;
    const Outcome run = RunVogDat(dir, {"cat", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.size(), content.size());
    return;
  }
  GTEST_SKIP() << "no sysfs file that announces more than it holds";
}

TEST(VogDat, FileNamesWithControlCharactersAreShownEscaped) {
  ScratchDir dir;
  const std::string name = "\x1B[31mRED\x1B]0;x\a.dat";
  Outcome run = RunVogDat(dir, {"encode", dir.file(name)});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vog-dat: '" + dir.path() +
                         "/'$'\\033''[31mRED'$'\\033'']0;x'$'\\a''.dat': Datei nicht gefunden.\n");
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
  EXPECT_EQ(run.err.find('\a'), std::string::npos);
}

}  // namespace
}  // namespace vog
