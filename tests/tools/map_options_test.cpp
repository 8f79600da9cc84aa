// The map and player-count header lines, and the map options' rules for names and lists, the
// same on every system.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/map_options.h"

#include <gtest/gtest.h>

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

TEST(MapFolderText, NameWithALineBreakIsRefused) {
  for (const char* name : {"/home/new\nline", "/home/a\rb", "/x\r\n"}) {
    EXPECT_EQ(test::MessageOf([&] { MapFolderText(name); }),
              "Der Ordnername enthält einen Zeilenumbruch, den die Zeile !SET_MAP nicht "
              "aufnehmen kann")
        << name;
  }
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

TEST(ReadMapFolder, FolderThatCannotBeListedFails) {
  test::ScratchDir dir;
  test::WriteBytes(dir.file("file.map"), "x");
  EXPECT_EQ(test::Outcome([&] { ReadMapFolder(dir.file("gone")); }), test::kMissingFolderOutcome);
  EXPECT_EQ(test::Outcome([&] { ReadMapFolder(dir.file("file.map")); }),
            "code 3: Ungültiger Dateiname");
}

}  // namespace
}  // namespace vog
