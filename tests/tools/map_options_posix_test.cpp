// The map options on POSIX systems: a folder's name kept byte for byte, paths rooted at "/",
// and links among the subfolders.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/file_test_support.h"
#include "tools/map_folder.h"
#include "tools/map_options.h"

namespace vog {
namespace {

TEST(MapFolderText, KeepsEveryByteOfTheFoldersName) {
  const struct {
    const char* onDisk;
    const char* written;
  } cases[] = {
      {"D:\\maps", "D:\\maps"},
      // UTF-8 letters the code page has: the game's name of that folder.
      {"/home/M\xC3\xBCller/karten", "/home/M\xFCller/karten"},
      // A name from a Windows system, which is no UTF-8: its bytes as they are.
      {"/home/me/caf\xE9", "/home/me/caf\xE9"},
      // Characters the code page lacks: the name's own bytes, not "?".
      {"/home/\xE5\x9C\xB0\xE5\x9B\xBE", "/home/\xE5\x9C\xB0\xE5\x9B\xBE"},
      {"/home/what?", "/home/what?"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapFolderText(c.onDisk), c.written) << c.onDisk;
}

std::vector<std::string> Names(const std::vector<FolderLevel>& levels) {
  std::vector<std::string> names;
  for (const FolderLevel& level : levels) names.push_back(level.name + "=" + level.path);
  return names;
}

TEST(FolderLevels, OneLevelPerFolderFromTheRootDown) {
  using Levels = std::vector<std::string>;
  EXPECT_EQ(Names(FolderLevels("/")), Levels({"/=/"}));
  EXPECT_EQ(Names(FolderLevels("/home")), Levels({"/=/", "home=/home"}));
  EXPECT_EQ(Names(FolderLevels("/home/me/my maps")),
            Levels({"/=/", "home=/home", "me=/home/me", "my maps=/home/me/my maps"}));
  // Doubled separators, "." and a final separator leave no level and no trace in the path.
  EXPECT_EQ(Names(FolderLevels("/a//b/./")), Levels({"/=/", "a=/a", "b=/a/b"}));
}

TEST(SubfolderPath, JoinsWithOneSeparator) {
  EXPECT_EQ(SubfolderPath("/", "maps"), "/maps");
  EXPECT_EQ(SubfolderPath("/home/me", "my maps"), "/home/me/my maps");
}

TEST(ReadMapFolder, ListsSubfoldersAndMapFilesSortedAndNothingElse) {
  test::ScratchDir dir;
  for (const char* folder : {"zeta", "Alpha", "beta", "tricky.map", ".hidden"}) {
    ASSERT_EQ(::mkdir(dir.file(folder).c_str(), 0755), 0) << folder;
  }
  for (const char* file : {"second.map", "First.MAP", "notes.txt", "map", "c.mapx"}) {
    test::WriteBytes(dir.file(file), "x");
  }
  ASSERT_EQ(::symlink("zeta", dir.file("link to zeta").c_str()), 0);

  const MapFolderView view = ReadMapFolder(dir.path() + "/");
  EXPECT_EQ(view.folder, dir.path());
  ASSERT_FALSE(view.levels.empty());
  EXPECT_EQ(view.levels.front().path, "/");
  EXPECT_EQ(view.levels.back().path, dir.path());
  EXPECT_EQ(view.subfolders, (std::vector<std::string>{".hidden", "Alpha", "beta", "link to zeta",
                                                       "tricky.map", "zeta"}));
  EXPECT_EQ(view.mapFiles, (std::vector<std::string>{"First.MAP", "second.map"}));
}

}  // namespace
}  // namespace vog
