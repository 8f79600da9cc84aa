// The map options on Windows: drive-letter paths with backslashes, and folder names written in
// the code page's bytes with "?" for a character it lacks.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_test_support.h"
#include "tools/map_folder.h"
#include "tools/map_options.h"

namespace vog {
namespace {

TEST(MapFolderText, WritesTheCodePagesBytesAndAQuestionMarkForWhatItLacks) {
  const struct {
    const char* onDisk;
    const char* written;
  } cases[] = {
      {"C:\\Spiele\\Vog\\Karten", "C:\\Spiele\\Vog\\Karten"},
      {"D:\\M\xC3\xBCller \xC3\xA9t\xC3\xA9", "D:\\M\xFCller \xE9t\xE9"},
      // Windows keeps names as characters: one the code page lacks has no byte the game could
      // read, and becomes "?", each of them, as in every other text of the script.
      {"C:\\\xD0\x9C\xD0\xB8\xD1\x80", "C:\\???"},
      {"C:\\\xE2\x82\xAC \xE5\x9C\xB0", "C:\\\x80 ?"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapFolderText(c.onDisk), c.written) << c.onDisk;
}

std::vector<std::string> Names(const std::vector<FolderLevel>& levels) {
  std::vector<std::string> names;
  for (const FolderLevel& level : levels) names.push_back(level.name + "=" + level.path);
  return names;
}

TEST(FolderLevels, OneLevelPerFolderFromTheDriveDown) {
  using Levels = std::vector<std::string>;
  EXPECT_EQ(Names(FolderLevels("C:\\")), Levels({"C:\\=C:\\"}));
  EXPECT_EQ(Names(FolderLevels("C:\\Spiele\\Vog Karten")),
            Levels({"C:\\=C:\\", "Spiele=C:\\Spiele", "Vog Karten=C:\\Spiele\\Vog Karten"}));
  EXPECT_EQ(Names(FolderLevels("D:\\a\\\\b\\.\\")), Levels({"D:\\=D:\\", "a=D:\\a", "b=D:\\a\\b"}));
  EXPECT_EQ(Names(FolderLevels("C:\\M\xC3\xBCller")),
            Levels({"C:\\=C:\\", "M\xC3\xBCller=C:\\M\xC3\xBCller"}));
}

TEST(SubfolderPath, JoinsWithOneBackslash) {
  EXPECT_EQ(SubfolderPath("C:\\", "maps"), "C:\\maps");
  EXPECT_EQ(SubfolderPath("C:\\Spiele", "Vog Karten"), "C:\\Spiele\\Vog Karten");
}

TEST(ReadMapFolder, ListsFromTheDriveDownWithNamesInAnyScript) {
  test::ScratchDir dir;
  for (const char* folder : {"zeta", "Alpha", "M\xC3\xBCller", "\xD0\x9C\xD0\xB8\xD1\x80"}) {
    test::MakeFolder(dir.file(folder));
  }
  for (const char* file : {"second.map", "First.MAP", "notes.txt"}) {
    test::WriteBytes(dir.file(file), "x");
  }
  const MapFolderView view = ReadMapFolder(dir.path() + "\\");
  EXPECT_EQ(view.folder, dir.path());
  ASSERT_FALSE(view.levels.empty());
  EXPECT_EQ(view.levels.front().path, dir.path().substr(0, 3));
  EXPECT_EQ(view.levels.back().path, dir.path());
  EXPECT_EQ(view.subfolders, (std::vector<std::string>{"Alpha", "M\xC3\xBCller", "zeta",
                                                       "\xD0\x9C\xD0\xB8\xD1\x80"}));
  EXPECT_EQ(view.mapFiles, (std::vector<std::string>{"First.MAP", "second.map"}));
  EXPECT_EQ(MapFolderText(SubfolderPath(view.folder, "M\xC3\xBCller")),
            MapFolderText(view.folder) + "\\M\xFCller");
}

}  // namespace
}  // namespace vog
