// The .dat transform on POSIX systems under a file size limit, a write-protected file, a sidecar
// in a folder that takes no file or that is a symbolic link to the mission, and a second writer
// holding its lock: each reports its message and loses nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "mission/dat_codec.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
using test::Flipped;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

TEST(DatCodecFault, DiskFullLeavesTheOriginalWholeAndNoTemporaryFile) {
  ScratchDir dir;
  std::string path = dir.file("big.dat");
  Bytes original = test::PatternBytes(200'000);
  WriteBytes(path, original);
  WriteBytes(path + ".txt", {'o', 'l', 'd'});

  // The file size limit makes every write beyond 64 KiB fail as a full disk would.
  auto limit = test::FileSizeLimit(64 * 1024);
  EXPECT_EQ(test::OutcomeInChild(limit, [&] { TransformInPlace(path); }),
            "code 101: Zu wenig Speicherplatz");
  EXPECT_EQ(test::OutcomeInChild(limit, [&] { TransformToSidecar(path); }),
            "code 101: Zu wenig Speicherplatz");

  EXPECT_TRUE(ReadBytes(path) == original) << "the mission file lost bytes";
  EXPECT_EQ(ReadBytes(path + ".txt"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"big.dat", "big.dat.txt"}));
}

TEST(DatCodecFault, WriteProtectedSourceIsRefusedAtOpen) {
  if (!test::CanDropPrivileges()) {
    GTEST_SKIP() << "running as root with no user nobody: permission bits cannot bind";
  }
  ScratchDir dir;
  std::string path = dir.file("m.dat");
  WriteBytes(path, {1, 2, 3});
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

  const auto unprivileged = test::Unprivileged();
  EXPECT_EQ(test::OutcomeInChild(unprivileged, [&] { ReadDatFile(path); }),
            "code 5: Dateizugriff verweigert");
  EXPECT_EQ(test::OutcomeInChild(unprivileged, [&] { TransformInPlace(path); }),
            "code 5: Dateizugriff verweigert");
  EXPECT_EQ(test::OutcomeInChild(unprivileged, [&] { TransformToSidecar(path); }),
            "code 5: Dateizugriff verweigert");
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

std::string CannotCreate(const std::string& path, const std::string& reason) {
  return "Datei \"" + path + "\" kann nicht erstellt werden. " + reason;
}

TEST(DatCodecFault, SidecarThatCannotBeWrittenIsNamedInTheMessage) {
  if (!test::CanDropPrivileges()) GTEST_SKIP() << "running as root with no user nobody";
  ScratchDir dir;
  const std::string folder = dir.file("read-only");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string path = folder + "/m.dat";
  WriteBytes(path, {1, 2, 3});
  if (::geteuid() == 0) {
    ASSERT_TRUE(test::GiveToNobody(path));
    ASSERT_TRUE(test::GiveToNobody(folder));
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // The mission is there and readable; the sidecar beside it is what cannot be made.
  EXPECT_EQ(test::MessageInChild(test::Unprivileged(), [&] { TransformToSidecar(path); }),
            CannotCreate(path + ".txt", SystemErrorText(EACCES)));
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
}

TEST(DatCodecFault, SidecarThatIsASymbolicLinkToTheMissionIsRefusedAndTheMissionKept) {
  ScratchDir dir;
  const std::string path = dir.file("m.dat");
  WriteBytes(path, Flipped(std::string("!SET_HOUSE 11")));
  ASSERT_EQ(::symlink(path.c_str(), (path + ".txt").c_str()), 0);
  EXPECT_EQ(test::MessageOf([&] { TransformToSidecar(path); }),
            CannotCreate(path + ".txt", "Eingabedatei ist Ausgabedatei"));
  EXPECT_EQ(test::ReadByteString(path), Flipped(std::string("!SET_HOUSE 11")));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"m.dat", "m.dat.txt"}));
}

// Another copy of the program writing the file: the lock every copy holds while it transforms
// or replaces a file, taken on an open file of its own.
class OtherWriter {
 public:
  explicit OtherWriter(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    locked_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
  }
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;
  ~OtherWriter() { ::close(fd_); }
  bool locked() const { return locked_; }
  int fd() const { return fd_; }

 private:
  int fd_;
  bool locked_ = false;
};

// How the other writer puts its result down: over the same file, or as a new file renamed over
// the name (the file the transform waits for is then no longer the mission).
const std::pair<const char*,
                std::function<void(const OtherWriter&, const std::string&, const std::string&)>>
    kOtherWrites[] = {
        {"in place",
         [](const OtherWriter& w, const std::string&, const std::string& bytes) {
           ASSERT_EQ(::pwrite(w.fd(), bytes.data(), bytes.size(), 0),
                     static_cast<ssize_t>(bytes.size()));
         }},
        {"by rename",
         [](const OtherWriter&, const std::string& path, const std::string& bytes) {
           WriteBytes(path + ".other", bytes);
           ASSERT_EQ(::rename((path + ".other").c_str(), path.c_str()), 0);
         }},
};

TEST(DatCodecConcurrency, TransformWaitsForAnotherWriterAndAppliesToItsResult) {
  for (const auto& [how, writeResult] : kOtherWrites) {
    SCOPED_TRACE(how);
    ScratchDir dir;
    const std::string path = dir.file("m.dat");
    const std::string original(100'000, 'o');
    WriteBytes(path, original);
    std::promise<bool> holding;
    std::thread other([&, &writeResult = writeResult] {
      const OtherWriter writer(path);
      holding.set_value(writer.locked());
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      writeResult(writer, path, Flipped(original));
    });
    ASSERT_TRUE(holding.get_future().get()) << "the other writer got no lock";
    TransformInPlace(path);
    other.join();
    // Two transforms, one after the other, give back the original bytes.
    EXPECT_TRUE(test::ReadByteString(path) == original) << "one of the two transforms was lost";
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
  }
}

TEST(DatCodecConcurrency, TwoCopiesTransformingOneFileAtOnceGiveItBackAsItWas) {
  ScratchDir dir;
  const std::string path = dir.file("m.dat");
  const Bytes original = test::PatternBytes(2'000'000);
  WriteBytes(path, original);
  // Each round the two start together; whichever gets the lock first replaces the file by
  // rename, and the other, waiting on the file the rename took the name from, must get going
  // again and transform the new one.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string outcome = test::Outcome([&] { TransformInPlace(path); });
      ::_exit(outcome.empty() ? 0 : 1);
    }
    EXPECT_EQ(test::Outcome([&] { TransformInPlace(path); }), "");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy failed";
    EXPECT_TRUE(ReadBytes(path) == original) << "one of the two transforms was lost";
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
  }
}

TEST(DatCodecConcurrency, WriterThatHoldsTheFileTooLongIsReportedAndNothingChanges) {
  ScratchDir dir;
  const std::string path = dir.file("m.dat");
  WriteBytes(path, "the other writer's file");
  const OtherWriter writer(path);
  ASSERT_TRUE(writer.locked());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(test::Outcome([&] { TransformInPlace(path); }),
            "code 106: Die Datei wird gerade von einem anderen Programm geschrieben");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_EQ(test::ReadByteString(path), "the other writer's file");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"m.dat"});
}

}  // namespace
}  // namespace vog
