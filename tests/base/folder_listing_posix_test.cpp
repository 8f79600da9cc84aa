// Folder listing on POSIX systems: links counted as what they lead to, and a folder that may
// not be read.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/folder_listing.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::ScratchDir;

std::vector<std::pair<std::string, bool>> Sorted(const std::vector<FolderEntry>& entries) {
  std::vector<std::pair<std::string, bool>> result;
  for (const FolderEntry& entry : entries) result.emplace_back(entry.name, entry.isFolder);
  std::sort(result.begin(), result.end());
  return result;
}

TEST(ListFolder, GivesEveryEntryOnceAndFollowsLinksToTellFolders) {
  ScratchDir dir;
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.file(".hidden").c_str(), 0755), 0);
  test::WriteBytes(dir.file("a.map"), "map");
  ASSERT_EQ(::symlink("sub", dir.file("to-sub").c_str()), 0);
  ASSERT_EQ(::symlink("a.map", dir.file("to-file").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", dir.file("dangling").c_str()), 0);

  const std::vector<std::pair<std::string, bool>> expected{
      {".hidden", true}, {"a.map", false},   {"dangling", false},
      {"sub", true},     {"to-file", false}, {"to-sub", true},
  };
  EXPECT_EQ(Sorted(ListFolder(dir.path())), expected);
}

TEST(ListFolder, FolderWithoutReadPermissionIsRefused) {
  if (!test::CanDropPrivileges()) GTEST_SKIP() << "running as root with no user nobody";
  ScratchDir dir;
  ASSERT_EQ(::mkdir(dir.file("locked").c_str(), 0311), 0);
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0311), 0);
  EXPECT_EQ(test::OutcomeInChild(test::Unprivileged(), [&] { ListFolder(dir.file("locked")); }),
            "code 5: Dateizugriff verweigert");
}

}  // namespace
}  // namespace vog
