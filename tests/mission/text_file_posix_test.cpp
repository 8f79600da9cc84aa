// Script text files on POSIX systems: a write-protected file and a file size limit leave the old
// file whole.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/io_errors.h"
#include "mission/text_file.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::MessageInChild;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;
using ::testing::SizeIs;

TEST(SaveScriptFile, WriteProtectedFileIsNeitherReplacedNorChanged) {
  if (!test::CanDropPrivileges()) GTEST_SKIP() << "cannot drop to an unprivileged user here";
  ScratchDir dir;
  const std::string target = dir.file("protected.txt");
  WriteBytes(target, "!OLD\r\n");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  // The folder itself takes new files, so only the file's own protection can stop the save.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  if (::geteuid() == 0) {
    ASSERT_TRUE(test::GiveToNobody(target));
    ASSERT_TRUE(test::GiveToNobody(dir.path()));
  }

  const std::string message = MessageInChild(
      test::Unprivileged(), [&] { SaveScriptFile(target, {"!NEW"}, LineBreakStyle::CrLf); });
  EXPECT_EQ(message,
            "Datei \"" + target + "\" kann nicht erstellt werden. " + SystemErrorText(EACCES));
  EXPECT_EQ(ReadByteString(target), "!OLD\r\n");
  EXPECT_THAT(dir.entries(), SizeIs(1));

  // Loading opens for reading only, so the same file still loads.
  EXPECT_EQ(MessageInChild(test::Unprivileged(), [&] { LoadScriptFile(target); }), "");
}

TEST(SaveScriptFile, RunningOutOfSpaceKeepsTheOldFileWhole) {
  ScratchDir dir;
  const std::string target = dir.file("s.txt");
  WriteBytes(target, "!OLD");
  // A file size limit makes the write stop part-way, as a full disk does.
  const std::string message = MessageInChild(test::FileSizeLimit(4096), [&] {
    SaveScriptFile(target, {std::string(100000, 'x')}, LineBreakStyle::CrLf);
  });
  EXPECT_EQ(message, "Zu wenig Speicherplatz");
  EXPECT_EQ(ReadByteString(target), "!OLD");
  EXPECT_THAT(dir.entries(), SizeIs(1));
}

}  // namespace
}  // namespace vog
