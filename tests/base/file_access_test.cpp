// The I/O error table, the read and write steps, and atomic replacement of file contents.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_handle.h"
#include "base/file_replace.h"
#include "base/io_errors.h"
#include "base/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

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

TEST(IoMessage, WordsProgramCodes) {
  EXPECT_EQ(IoMessage(100), "Versuch hinter dem Dateiende zu lesen");
  EXPECT_EQ(IoMessage(101), "Zu wenig Speicherplatz");
  EXPECT_EQ(IoMessage(32), "E/A-Fehler 32");
  EXPECT_EQ(FileError::FromCode(100).osError(), 0);
  EXPECT_FALSE(SystemErrorText(ENOENT).empty());
}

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

TEST(ReadWholeFile, ReadsEveryByteAndReportsErrno) {
  ScratchDir dir;
  Bytes bytes = test::PatternBytes(70'000);
  WriteBytes(dir.file("a.bin"), bytes);
  std::string read = ReadWholeFile(dir.file("a.bin"));
  EXPECT_EQ(Bytes(read.begin(), read.end()), bytes);

  try {
    ReadWholeFile(dir.file("missing"));
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.osError(), ENOENT);
    EXPECT_EQ(e.ioCode(), 2);
  }
}

TEST(FilePaths, NameTooLongOrWithNulIsInvalidAndLongPathsWork) {
  ScratchDir dir;
  EXPECT_EQ(test::Outcome([&] { ReadWholeFile(dir.file(std::string(300, 'n'))); }),
            "code 3: Ungültiger Dateiname");
  EXPECT_EQ(test::Outcome([&] { ReplaceFileContents(dir.file(std::string(300, 'n')), "x", 1); }),
            "code 3: Ungültiger Dateiname");
  // With the NUL passed on, this would quietly write "a" instead.
  std::string withNul = dir.file("a") + std::string(1, '\0') + "b";
  EXPECT_EQ(test::Outcome([&] { ReplaceFileContents(withNul, "x", 1); }),
            "code 3: Ungültiger Dateiname");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{});

  // A path far beyond 259 characters, with a file name at the longest the folder allows (so
  // even the temporary name beside it would be too long).
  std::string deep = dir.path();
  for (int i = 0; i < 6; ++i) {
    deep += "/" + std::string(100, static_cast<char>('a' + i));
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
  }
  std::string longName = deep + "/" + std::string(255, 'z');
  ReplaceFileContents(longName, "new", 3);
  ReplaceFileContents(longName, "newer", 5);
  EXPECT_EQ(ReadWholeFile(longName), "newer");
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

TEST_F(ReplaceFileContentsTest, ReplacesWholeContentAndLeavesNoTemporaryFile) {
  std::string path = dir.file("t.txt");
  Replace(path, "a much longer old content");
  Replace(path, "short");
  EXPECT_EQ(ReadWholeFile(path), "short");
  Replace(path, "");
  EXPECT_EQ(ReadWholeFile(path), "");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"t.txt"});
}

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

TEST_F(ReplaceFileContentsTest, HardLinkedFileIsWrittenInPlaceSoAllNamesSeeIt) {
  std::string a = dir.file("a");
  Replace(a, "old");
  ASSERT_EQ(::link(a.c_str(), dir.file("b").c_str()), 0);
  Replace(a, "new");
  EXPECT_EQ(ReadWholeFile(dir.file("b")), "new");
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

struct FailureCase {
  const char* name;
  const char* target;  // inside the scratch folder
  const char* outcome;
};

class ReplaceFailure : public ReplaceFileContentsTest,
                       public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReplaceFailure, ReportsTheStepAndChangesNothing) {
  WriteBytes(dir.file("file"), {1, 2, 3});
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  auto before = dir.entries();
  EXPECT_EQ(test::Outcome([&] { Replace(dir.file(GetParam().target), "new"); }),
            GetParam().outcome);
  EXPECT_EQ(dir.entries(), before);
  EXPECT_EQ(ReadBytes(dir.file("file")), (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFailure,
    ::testing::Values(FailureCase{"MissingFolder", "nowhere/x", "code 2: Datei nicht gefunden"},
                      FailureCase{"FolderAsFile", "folder", "code 5: Dateizugriff verweigert"},
                      FailureCase{"FileAsFolder", "file/x", "code 3: Ungültiger Dateiname"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vog
