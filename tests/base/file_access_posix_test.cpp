// The POSIX side of the file layer: its errno table, pipes, permission bits, owners, symbolic
// links and write-protected folders.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/file_handle.h"
#include "base/file_replace.h"
#include "base/io_errors.h"
#include "base/whole_file.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::ScratchDir;

struct ErrnoCase {
  int err;
  int code;
  const char* message;
};

class IoErrorTable : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(IoErrorTable, MapsErrnoToCodeAndMessage) {
  const ErrnoCase& c = GetParam();
  EXPECT_EQ(IoCodeFromOsError(c.err), c.code);
  VogError error = IoErrorFromOsError(c.err);
  EXPECT_EQ(error.message(), c.message);
  EXPECT_EQ(error.ioCode(), c.code);
  FileError fileError(c.err);
  EXPECT_EQ(fileError.message(), c.message);
  EXPECT_EQ(fileError.osError(), c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IoErrorTable,
    ::testing::Values(
        ErrnoCase{ENOENT, 2, "Datei nicht gefunden"}, ErrnoCase{ENOTDIR, 3, "Ungültiger Dateiname"},
        ErrnoCase{ENAMETOOLONG, 3, "Ungültiger Dateiname"},
        ErrnoCase{EINVAL, 3, "Ungültiger Dateiname"},
        ErrnoCase{EMFILE, 4, "Zu viele geöffnete Dateien"},
        ErrnoCase{ENFILE, 4, "Zu viele geöffnete Dateien"},
        ErrnoCase{EACCES, 5, "Dateizugriff verweigert"},
        ErrnoCase{EPERM, 5, "Dateizugriff verweigert"},
        ErrnoCase{EROFS, 5, "Dateizugriff verweigert"},
        ErrnoCase{EISDIR, 5, "Dateizugriff verweigert"},
        ErrnoCase{ENOSPC, 101, "Zu wenig Speicherplatz"},
        ErrnoCase{EDQUOT, 101, "Zu wenig Speicherplatz"},
        ErrnoCase{EFBIG, 101, "Zu wenig Speicherplatz"}, ErrnoCase{ELOOP, ELOOP, "E/A-Fehler 40"},
        // Unlisted errnos whose numbers equal program codes keep their own text.
        ErrnoCase{EIO, 5, "E/A-Fehler 5"}, ErrnoCase{ENETDOWN, 100, "E/A-Fehler 100"}));

TEST(ReadExact, StreamEndingEarlyIsReadPastEnd) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  FileHandle reader(fds[0]);
  ASSERT_EQ(::write(fds[1], "abc", 3), 3);
  ::close(fds[1]);
  char buffer[10];
  EXPECT_EQ(test::Outcome([&] { ReadExact(reader, buffer, sizeof buffer); }),
            "code 100: Versuch hinter dem Dateiende zu lesen");
}

class ReplaceFileContentsTest : public ::testing::Test {
 protected:
  void Replace(const std::string& path, const std::string& text) {
    ReplaceFileContents(path, text.data(), text.size());
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  ScratchDir dir;
};

TEST_F(ReplaceFileContentsTest, KeepsPermissionBitsAndNewFilesFollowUmask) {
  std::string kept = dir.file("kept");
  Replace(kept, "old");
  ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
  Replace(kept, "new");
  EXPECT_EQ(ModeOf(kept), 0640u);

  mode_t old = ::umask(027);
  Replace(dir.file("fresh"), "x");
  ::umask(old);
  EXPECT_EQ(ModeOf(dir.file("fresh")), 0640u);
}

TEST_F(ReplaceFileContentsTest, SymbolicLinkKeepsPointingAtTheReplacedFile) {
  ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0755), 0);
  std::string real = dir.file("real/m.dat");
  Replace(real, "old");
  std::string link = dir.file("link.dat");
  ASSERT_EQ(::symlink("real/m.dat", link.c_str()), 0);

  Replace(link, "new");
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadWholeFile(real), "new");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.dat", "real"}));

  // A link to a file not there yet, through a second link: the file is made where they lead.
  ASSERT_EQ(::symlink("real/later.dat", dir.file("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("dangling", dir.file("chain").c_str()), 0);
  Replace(dir.file("chain"), "made");
  EXPECT_EQ(ReadWholeFile(dir.file("real/later.dat")), "made");
  ASSERT_EQ(::lstat(dir.file("chain").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(ReplaceFileContentsTest, KeepsOwnerWhenRunAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can hand a file to another owner";
  auto nobody = test::NobodyUid();
  if (!nobody) GTEST_SKIP() << "no user nobody on this system";
  std::string path = dir.file("owned");
  Replace(path, "old");
  ASSERT_EQ(::chown(path.c_str(), *nobody, static_cast<gid_t>(-1)), 0);
  Replace(path, "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, *nobody);
  EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST_F(ReplaceFileContentsTest, FolderWithoutWriteAccessIsWrittenInPlace) {
  if (!test::CanDropPrivileges()) GTEST_SKIP() << "running as root with no user nobody";
  ASSERT_EQ(::mkdir(dir.file("locked").c_str(), 0755), 0);
  std::string path = dir.file("locked/m.txt");
  Replace(path, "old content");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0555), 0);

  EXPECT_EQ(test::OutcomeInChild(test::Unprivileged(), [&] { Replace(path, "new"); }), "");
  EXPECT_EQ(ReadWholeFile(path), "new");
  // A new file cannot be made there either way: the in-place create reports it.
  EXPECT_EQ(
      test::OutcomeInChild(test::Unprivileged(), [&] { Replace(dir.file("locked/other"), "x"); }),
      "code 5: Dateizugriff verweigert");
}

}  // namespace
}  // namespace vog
