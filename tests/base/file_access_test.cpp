// The I/O error wording, the read and write steps, and atomic replacement of file contents, the
// same on every system.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/file_handle.h"
#include "base/file_replace.h"
#include "base/io_errors.h"
#include "base/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

TEST(IoMessage, WordsProgramCodes) {
  EXPECT_EQ(IoMessage(100), "Versuch hinter dem Dateiende zu lesen");
  EXPECT_EQ(IoMessage(101), "Zu wenig Speicherplatz");
  EXPECT_EQ(IoMessage(32), "E/A-Fehler 32");
  EXPECT_EQ(FileError::FromCode(100).osError(), 0);
  EXPECT_FALSE(SystemErrorText(ENOENT).empty());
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
    // The system's own number for a missing file: 2 on POSIX systems and on Windows alike.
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
    test::MakeFolder(deep);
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

TEST_F(ReplaceFileContentsTest, HardLinkedFileIsWrittenInPlaceSoAllNamesSeeIt) {
  std::string a = dir.file("a");
  Replace(a, "old");
  test::MakeHardLink(a, dir.file("b"));
  Replace(a, "new");
  EXPECT_EQ(ReadWholeFile(dir.file("b")), "new");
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
  test::MakeFolder(dir.file("folder"));
  auto before = dir.entries();
  EXPECT_EQ(test::Outcome([&] { Replace(dir.file(GetParam().target), "new"); }),
            GetParam().outcome);
  EXPECT_EQ(dir.entries(), before);
  EXPECT_EQ(ReadBytes(dir.file("file")), (Bytes{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFailure,
    ::testing::Values(FailureCase{"MissingFolder", "nowhere/x", test::kMissingFolderOutcome},
                      FailureCase{"FolderAsFile", "folder", "code 5: Dateizugriff verweigert"},
                      FailureCase{"FileAsFolder", "file/x", "code 3: Ungültiger Dateiname"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vog
