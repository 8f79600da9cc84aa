// The file steps of the main window's file commands against real files.
#include "mission/file_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/vog_error.h"
#include "mission/scratch_files.h"

namespace vog {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vog::testing::BecomeNobody;
using vog::testing::kNobody;
using vog::testing::MessageInChild;
using vog::testing::MessageOf;
using vog::testing::ReadBytes;
using vog::testing::ScratchDir;
using vog::testing::WriteBytes;
using vog::testing::Xored;

std::vector<std::string> FilesIn(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DecodeMission, WritesSidecarLoadsItAndLeavesTheMission) {
  ScratchDir dir;
  const std::string mission = dir / "mission1.dat";
  WriteBytes(mission, Xored("!SET_HOUSE 11\n!SET_STREET\n"));
  WriteBytes(mission + ".txt", "an older, longer sidecar that must not leave a tail");

  const ScriptDocument doc = DecodeMission(mission);
  EXPECT_THAT(doc.lines, ElementsAre("!SET_HOUSE 11", "!SET_STREET", ""));
  EXPECT_EQ(doc.style, LineBreakStyle::Lf);
  EXPECT_EQ(ReadBytes(mission + ".txt"), "!SET_HOUSE 11\n!SET_STREET\n");
  EXPECT_EQ(ReadBytes(mission), Xored("!SET_HOUSE 11\n!SET_STREET\n"));
}

TEST(DecodeMission, MissingFileWritesNothing) {
  ScratchDir dir;
  EXPECT_EQ(MessageOf([&] { DecodeMission(dir / "gone.dat"); }), "Datei nicht gefunden");
  EXPECT_THAT(FilesIn(dir), IsEmpty());
}

TEST(SaveDocumentAsDat, WritesExactlyTheChosenNameScrambled) {
  ScratchDir dir;
  const ScriptDocument doc{{"!SET_HOUSE 11", "!SET_FIELD"}, LineBreakStyle::CrLf};
  SaveDocumentAsDat(dir / "mission", doc);
  EXPECT_THAT(FilesIn(dir), ElementsAre("mission"));
  EXPECT_EQ(ReadBytes(dir / "mission"), Xored("!SET_HOUSE 11\r\n!SET_FIELD"));
}

TEST(SaveDocumentAsDat, EmptyDocumentsWriteAnEmptyFile) {
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{}, std::vector<std::string>{""}}) {
    ScratchDir dir;
    WriteBytes(dir / "m.dat", "old content");
    SaveDocumentAsDat(dir / "m.dat", ScriptDocument{lines, LineBreakStyle::CrLf});
    EXPECT_EQ(ReadBytes(dir / "m.dat"), "") << lines.size() << " lines";
  }
}

TEST(SaveDocumentAsDat, FolderThatDoesNotExistCreatesNothing) {
  ScratchDir dir;
  const std::string target = dir / "no-such-folder/m.dat";
  const std::string message = MessageOf([&] { SaveDocumentAsDat(target, ScriptDocument{}); });
  EXPECT_THAT(message,
              ::testing::StartsWith("Datei \"" + target + "\" kann nicht erstellt werden. "));
  EXPECT_THAT(FilesIn(dir), IsEmpty());
}

TEST(SaveDocumentAsDat, WriteProtectedMissionKeepsItsBytes) {
  ScratchDir dir;
  const std::string mission = dir / "m.dat";
  WriteBytes(mission, Xored("!OLD"));
  std::filesystem::permissions(mission, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(mission.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  }
  const std::string message = MessageInChild(BecomeNobody, [&] {
    SaveDocumentAsDat(mission, ScriptDocument{{"!NEW"}, LineBreakStyle::CrLf});
  });
  if (message == "!prepare") GTEST_SKIP() << "cannot drop to an unprivileged user here";
  EXPECT_THAT(message,
              ::testing::StartsWith("Datei \"" + mission + "\" kann nicht erstellt werden. "));
  // Neither the plain text nor a half-done rewrite may take the mission's place.
  EXPECT_EQ(ReadBytes(mission), Xored("!OLD"));
}

TEST(SaveDocumentAsText, AlwaysAppendsTxt) {
  EXPECT_EQ(TextSaveTarget("/m/a.txt"), "/m/a.txt.txt");
  EXPECT_EQ(TextSaveTarget("/m/a"), "/m/a.txt");

  ScratchDir dir;
  SaveDocumentAsText(dir / "a.txt", ScriptDocument{{"!A", "!B"}, LineBreakStyle::Cr});
  EXPECT_THAT(FilesIn(dir), ElementsAre("a.txt.txt"));
  EXPECT_EQ(ReadBytes(dir / "a.txt.txt"), "!A\r!B");
}

TEST(ClearDocument, KeepsTheLoadedStyleForTheNextSave) {
  ScratchDir dir;
  WriteBytes(dir / "lf.txt", "!A\n!B\n");
  ScriptDocument doc = LoadTextDocument(dir / "lf.txt");
  ClearDocument(doc);
  EXPECT_THAT(doc.lines, IsEmpty());
  doc.lines = {"!C", "!D"};
  SaveDocumentAsText(dir / "new", doc);
  EXPECT_EQ(ReadBytes(dir / "new.txt"), "!C\n!D");
}

TEST(EncodeFileInPlace, TransformsBothWaysAndCreatesNoMissingFile) {
  ScratchDir dir;
  WriteBytes(dir / "m.dat", "!SET_WINEFIELD\r\n");
  EncodeFileInPlace(dir / "m.dat");
  EXPECT_EQ(ReadBytes(dir / "m.dat"), Xored("!SET_WINEFIELD\r\n"));
  EncodeFileInPlace(dir / "m.dat");
  EXPECT_EQ(ReadBytes(dir / "m.dat"), "!SET_WINEFIELD\r\n");

  EXPECT_EQ(MessageOf([&] { EncodeFileInPlace(dir / "gone.dat"); }), "Datei nicht gefunden");
  EXPECT_THAT(FilesIn(dir), ElementsAre("m.dat"));
}

}  // namespace
}  // namespace vog
