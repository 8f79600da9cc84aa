// The map and player-count header lines, and what the map options' lists show for a folder.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/map_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/file_test_support.h"
#include "tools/map_folder.h"

namespace vog {
namespace {

TEST(MapHeaderLines, WritesFolderAndPlayerCountAsTheyStand) {
  const struct {
    const char* folder;
    const char* players;
    const char* mapLine;
    const char* playerLine;
  } cases[] = {
      {"D:\\maps", "4", "!SET_MAP D:\\maps\r\n", "!SET_MAX_PLAYER 4\r\n"},
      {"C:\\", "10", "!SET_MAP C:\\\r\n", "!SET_MAX_PLAYER 10\r\n"},
      {"D:\\maps", "", "!SET_MAP D:\\maps\r\n", "!SET_MAX_PLAYER \r\n"},
      {"/home/me/my maps", "12", "!SET_MAP /home/me/my maps\r\n", "!SET_MAX_PLAYER 12\r\n"},
      {"/", "four", "!SET_MAP /\r\n", "!SET_MAX_PLAYER four\r\n"},
  };
  for (const auto& c : cases) {
    const std::array<std::string, 2> lines = MapHeaderLines(c.folder, c.players);
    EXPECT_EQ(lines[0], c.mapLine);
    EXPECT_EQ(lines[1], c.playerLine);
  }
}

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

TEST(MapFolderText, NameWithALineBreakIsRefused) {
  for (const char* name : {"/home/new\nline", "/home/a\rb", "/x\r\n"}) {
    EXPECT_EQ(test::MessageOf([&] { MapFolderText(name); }),
              "Der Ordnername enthält einen Zeilenumbruch, den die Zeile !SET_MAP nicht "
              "aufnehmen kann")
        << name;
  }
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

TEST(IsMapFileName, MatchesTheExtensionInAnyCase) {
  for (const char* name : {"a.map", "A.MAP", "mission 1.Map", ".map", "x.y.map"}) {
    EXPECT_TRUE(IsMapFileName(name)) << name;
  }
  for (const char* name : {"map", "a.mapx", "a.map.txt", "amap", "a.ma", ""}) {
    EXPECT_FALSE(IsMapFileName(name)) << name;
  }
}

TEST(ListsBefore, SortsWithoutCaseAndBreaksTiesByBytes) {
  std::vector<std::string> names{"b", "B", "a10", "A2", "_x", "a", "Zed", "\xE4"};
  std::sort(names.begin(), names.end(), ListsBefore);
  EXPECT_EQ(names, (std::vector<std::string>{"_x", "a", "a10", "A2", "B", "b", "Zed", "\xE4"}));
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

TEST(ReadMapFolder, FolderThatCannotBeListedFails) {
  test::ScratchDir dir;
  test::WriteBytes(dir.file("file.map"), "x");
  EXPECT_EQ(test::Outcome([&] { ReadMapFolder(dir.file("gone")); }),
            "code 2: Datei nicht gefunden");
  EXPECT_EQ(test::Outcome([&] { ReadMapFolder(dir.file("file.map")); }),
            "code 3: Ungültiger Dateiname");
}

}  // namespace
}  // namespace vog
