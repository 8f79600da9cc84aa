// The file steps of the main window's file commands against real files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/file_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/vog_error.h"
#include "mission/dat_codec.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::Flipped;
using test::MessageOf;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(DecodeMission, WritesSidecarLoadsItAndLeavesTheMission) {
  ScratchDir dir;
  const std::string mission = dir.file("mission1.dat");
  WriteBytes(mission, Flipped("!SET_HOUSE 11\n!SET_STREET\n"));
  WriteBytes(mission + ".txt", "an older, longer sidecar that must not leave a tail");

  const ScriptDocument doc = DecodeMission(mission);
  EXPECT_THAT(doc.lines, ElementsAre("!SET_HOUSE 11", "!SET_STREET", ""));
  EXPECT_EQ(doc.style, LineBreakStyle::Lf);
  EXPECT_EQ(ReadByteString(mission + ".txt"), "!SET_HOUSE 11\n!SET_STREET\n");
  EXPECT_EQ(ReadByteString(mission), Flipped("!SET_HOUSE 11\n!SET_STREET\n"));
}

TEST(DecodeMission, MissingFileWritesNothing) {
  ScratchDir dir;
  EXPECT_EQ(MessageOf([&] { DecodeMission(dir.file("gone.dat")); }), "Datei nicht gefunden");
  EXPECT_THAT(dir.entries(), IsEmpty());
}

// The editor takes the text from the transfer buffer while the command runs; a mission beyond
// the buffer's capacity is given back afterwards, also when taking it fails.
TEST(DecodeMissionInto, HandsOverTheSidecarsBytesAndGivesABigMissionBack) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  for (const std::size_t size : {std::size_t{0}, std::size_t{256}, std::size_t{6'000'000}}) {
    ScratchDir dir;
    const std::string mission = dir.file("m.dat");
    std::string text;
    while (text.size() < size) text += every;
    text.resize(size);
    WriteBytes(mission, Flipped(text));

    std::string shown;
    DecodeMissionInto(mission, [&](std::string_view bytes) {
      EXPECT_GE(DatBuffer.capacity(), size);
      shown = bytes;
    });
    EXPECT_TRUE(shown == text) << size << " bytes";
    EXPECT_TRUE(ReadByteString(mission + ".txt") == text) << size << " bytes";
    EXPECT_EQ(DatBuffer.capacity(), DatBufferCapacity) << size << " bytes";

    EXPECT_EQ(MessageOf([&] {
                DecodeMissionInto(
                    mission, [](std::string_view) { throw VogError("Zu wenig Arbeitsspeicher"); });
              }),
              "Zu wenig Arbeitsspeicher");
    EXPECT_EQ(DatBuffer.capacity(), DatBufferCapacity) << size << " bytes, failed";
  }
}

TEST(SaveDocumentAsDat, WritesExactlyTheChosenNameScrambled) {
  ScratchDir dir;
  const ScriptDocument doc{{"!SET_HOUSE 11", "!SET_FIELD"}, LineBreakStyle::CrLf};
  SaveDocumentAsDat(dir.file("mission"), doc);
  EXPECT_THAT(dir.entries(), ElementsAre("mission"));
  EXPECT_EQ(ReadByteString(dir.file("mission")), Flipped("!SET_HOUSE 11\r\n!SET_FIELD"));
}

TEST(SaveDocumentAsDat, ABigScriptDoesNotStayInTheTransferBuffer) {
  ScratchDir dir;
  const ScriptDocument doc{std::vector<std::string>(400'000, "!SET_HOUSE 11"),
                           LineBreakStyle::CrLf};
  SaveDocumentAsDat(dir.file("big.dat"), doc);
  EXPECT_EQ(DatBuffer.capacity(), DatBufferCapacity);
  EXPECT_EQ(ReadByteString(dir.file("big.dat")).size(), 400'000U * 15 - 2);
}

TEST(SaveDocumentAsDat, EmptyDocumentsWriteAnEmptyFile) {
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{}, std::vector<std::string>{""}}) {
    ScratchDir dir;
    WriteBytes(dir.file("m.dat"), "old content");
    SaveDocumentAsDat(dir.file("m.dat"), ScriptDocument{lines, LineBreakStyle::CrLf});
    EXPECT_EQ(ReadByteString(dir.file("m.dat")), "") << lines.size() << " lines";
  }
}

TEST(SaveDocumentAsDat, FolderThatDoesNotExistCreatesNothing) {
  ScratchDir dir;
  const std::string target = dir.file("no-such-folder/m.dat");
  const std::string message = MessageOf([&] { SaveDocumentAsDat(target, ScriptDocument{}); });
  EXPECT_THAT(message,
              ::testing::StartsWith("Datei \"" + target + "\" kann nicht erstellt werden. "));
  EXPECT_THAT(dir.entries(), IsEmpty());
}

TEST(SaveDocumentAsText, AlwaysAppendsTxt) {
  EXPECT_EQ(TextSaveTarget("/m/a.txt"), "/m/a.txt.txt");
  EXPECT_EQ(TextSaveTarget("/m/a"), "/m/a.txt");

  ScratchDir dir;
  SaveDocumentAsText(dir.file("a.txt"), ScriptDocument{{"!A", "!B"}, LineBreakStyle::Cr});
  EXPECT_THAT(dir.entries(), ElementsAre("a.txt.txt"));
  EXPECT_EQ(ReadByteString(dir.file("a.txt.txt")), "!A\r!B");
}

TEST(ClearDocument, KeepsTheLoadedStyleForTheNextSave) {
  ScratchDir dir;
  WriteBytes(dir.file("lf.txt"), "!A\n!B\n");
  ScriptDocument doc = LoadTextDocument(dir.file("lf.txt"));
  ClearDocument(doc);
  EXPECT_THAT(doc.lines, IsEmpty());
  doc.lines = {"!C", "!D"};
  SaveDocumentAsText(dir.file("new"), doc);
  EXPECT_EQ(ReadByteString(dir.file("new.txt")), "!C\n!D");
}

TEST(EncodeFileInPlace, TransformsBothWaysAndCreatesNoMissingFile) {
  ScratchDir dir;
  WriteBytes(dir.file("m.dat"), "!SET_WINEFIELD\r\n");
  EncodeFileInPlace(dir.file("m.dat"));
  EXPECT_EQ(ReadByteString(dir.file("m.dat")), Flipped("!SET_WINEFIELD\r\n"));
  EncodeFileInPlace(dir.file("m.dat"));
  EXPECT_EQ(ReadByteString(dir.file("m.dat")), "!SET_WINEFIELD\r\n");

  EXPECT_EQ(MessageOf([&] { EncodeFileInPlace(dir.file("gone.dat")); }), "Datei nicht gefunden");
  EXPECT_THAT(dir.entries(), ElementsAre("m.dat"));
}

}  // namespace
}  // namespace vog
