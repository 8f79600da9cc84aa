// Script text files: cutting bytes into lines, joining them back, and real file round trips.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mission/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/io_errors.h"
#include "base/vog_error.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::MessageOf;
using test::ReadByteString;
using test::ScratchDir;
using test::WriteBytes;
using ::testing::ElementsAreArray;
using ::testing::SizeIs;

using Lines = std::vector<std::string>;

struct ParseCase {
  const char* name;
  std::string bytes;
  Lines lines;
  LineBreakStyle style;
  // What saving the loaded document writes: the file itself when its breaks are uniform.
  std::string saved;
};

const ParseCase kParseCases[] = {
    {"Empty", "", {}, LineBreakStyle::CrLf, ""},
    {"NoBreak", "!SET_HOUSE 11", {"!SET_HOUSE 11"}, LineBreakStyle::CrLf, "!SET_HOUSE 11"},
    {"CrLf", "a\r\nb", {"a", "b"}, LineBreakStyle::CrLf, "a\r\nb"},
    {"CrLfTrailing", "a\r\nb\r\n", {"a", "b", ""}, LineBreakStyle::CrLf, "a\r\nb\r\n"},
    {"LfTrailing", "a\nb\n", {"a", "b", ""}, LineBreakStyle::Lf, "a\nb\n"},
    {"CrTrailing", "a\rb\r", {"a", "b", ""}, LineBreakStyle::Cr, "a\rb\r"},
    {"OnlyOneBreak", "\n", {"", ""}, LineBreakStyle::Lf, "\n"},
    {"EmptyLinesBetween",
     "a\r\n\r\n\r\nb",
     {"a", "", "", "b"},
     LineBreakStyle::CrLf,
     "a\r\n\r\n\r\nb"},
    // LF followed by CR is two breaks, with an empty line between.
    {"LfCr", "a\n\rb", {"a", "", "b"}, LineBreakStyle::CrLf, "a\r\n\r\nb"},
    {"LfCrAtEnd", "a\n\r", {"a", "", ""}, LineBreakStyle::CrLf, "a\r\n\r\n"},
    // Mixed breaks all come back as CR LF.
    {"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, LineBreakStyle::CrLf, "a\r\nb\r\nc\r\nd"},
    {"CrCrLf", "a\r\r\nb", {"a", "", "b"}, LineBreakStyle::CrLf, "a\r\n\r\nb"},
    {"TabAndNulKept",
     std::string("\t!A\0B \t\n", 8),
     {std::string("\t!A\0B \t", 7), ""},
     LineBreakStyle::Lf,
     std::string("\t!A\0B \t\n", 8)},
};

class ParseScriptTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseScriptTextTest, CutsLinesAndTakesStyle) {
  const ParseCase& c = GetParam();
  const ScriptDocument doc = ParseScriptText(c.bytes);
  EXPECT_THAT(doc.lines, ElementsAreArray(c.lines));
  EXPECT_EQ(doc.style, c.style);
  EXPECT_EQ(JoinScriptText(doc.lines, doc.style), c.saved);
}

TEST_P(ParseScriptTextTest, RoundTripsThroughRealFiles) {
  const ParseCase& c = GetParam();
  ScratchDir dir;
  WriteBytes(dir.file("in.txt"), c.bytes);
  const ScriptDocument doc = LoadScriptFile(dir.file("in.txt"));
  EXPECT_THAT(doc.lines, ElementsAreArray(c.lines));
  EXPECT_EQ(doc.style, c.style);
  SaveScriptFile(dir.file("out.txt"), doc.lines, doc.style);
  EXPECT_EQ(ReadByteString(dir.file("out.txt")), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Files, ParseScriptTextTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseScriptText, KeepsEveryByteOtherThanCrAndLf) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const ScriptDocument doc = ParseScriptText(all);
  // LF (0x0A) and CR (0x0D) are the only bytes that end a line.
  ASSERT_EQ(doc.lines.size(), 3u);
  EXPECT_EQ(doc.lines[0], all.substr(0, 10));
  EXPECT_EQ(doc.lines[1], all.substr(11, 2));
  EXPECT_EQ(doc.lines[2], all.substr(14));
  EXPECT_EQ(doc.style, LineBreakStyle::CrLf);
  EXPECT_EQ(JoinScriptText(doc.lines, doc.style),
            all.substr(0, 10) + "\r\n" + all.substr(11, 2) + "\r\n" + all.substr(14));
}

// Breaks are searched a machine word at a time; one at any place in or around the first
// words, after lines of any length, must end its line exactly there.
TEST(ParseScriptText, FindsBreaksAtEveryPlaceAroundWordEdges) {
  struct Break {
    const char* bytes;
    int linesEnded;
    LineBreakStyle style;
  };
  const Break kBreaks[] = {{"\r\n", 1, LineBreakStyle::CrLf},
                           {"\n", 1, LineBreakStyle::Lf},
                           {"\r", 1, LineBreakStyle::Cr},
                           {"\n\r", 2, LineBreakStyle::CrLf}};
  for (const Break& br : kBreaks) {
    for (std::size_t before = 0; before <= 18; ++before) {
      for (std::size_t after = 0; after <= 18; ++after) {
        const std::string first(before, 'a');
        const std::string second(after, 'b');
        Lines expected{first};
        for (int k = 1; k < br.linesEnded; ++k) expected.emplace_back();
        expected.push_back(second);
        const ScriptDocument doc = ParseScriptText(first + br.bytes + second);
        EXPECT_EQ(doc.lines, expected) << "before " << before << ", after " << after;
        EXPECT_EQ(doc.style, br.style);
      }
    }
  }
}

TEST(JoinScriptText, WritesTheStylesBreakBetweenLinesOnly) {
  const Lines lines = {"!A", "", "!B"};
  EXPECT_EQ(JoinScriptText(lines, LineBreakStyle::CrLf), "!A\r\n\r\n!B");
  EXPECT_EQ(JoinScriptText(lines, LineBreakStyle::Lf), "!A\n\n!B");
  EXPECT_EQ(JoinScriptText(lines, LineBreakStyle::Cr), "!A\r\r!B");
  // No lines and a single empty line are both an empty file.
  EXPECT_EQ(JoinScriptText({}, LineBreakStyle::CrLf), "");
  EXPECT_EQ(JoinScriptText({""}, LineBreakStyle::CrLf), "");
}

TEST(SaveScriptFile, ReplacesALongerFileWhole) {
  ScratchDir dir;
  WriteBytes(dir.file("s.txt"), std::string(10000, 'x'));
  SaveScriptFile(dir.file("s.txt"), {"!A", "!B"}, LineBreakStyle::Lf);
  EXPECT_EQ(ReadByteString(dir.file("s.txt")), "!A\n!B");
}

TEST(SaveScriptFile, SingleEmptyLineGivesEmptyFile) {
  ScratchDir dir;
  WriteBytes(dir.file("s.txt"), "old");
  SaveScriptFile(dir.file("s.txt"), {""}, LineBreakStyle::CrLf);
  EXPECT_EQ(ReadByteString(dir.file("s.txt")), "");
}

TEST(LoadScriptFile, FailureNamesThePathAndTheSystemsReason) {
  ScratchDir dir;
  const std::string missing = dir.file("missing.txt");
  EXPECT_EQ(MessageOf([&] { LoadScriptFile(missing); }),
            "Datei " + missing + " kann nicht geöffnet werden. " +
                SystemErrorText(test::kMissingFileError));
  const std::string folder = dir.path();
  EXPECT_EQ(
      MessageOf([&] { LoadScriptFile(folder); }),
      "Datei " + folder + " kann nicht geöffnet werden. " + SystemErrorText(test::kFolderError));
  // The box adds the full stop after the system's text.
  EXPECT_EQ(ErrorBoxText(MessageOf([&] { LoadScriptFile(missing); })).back(), '.');
}

TEST(SaveScriptFile, CreateFailureNamesThePathInQuotesAndKeepsTheFolderAsItWas) {
  ScratchDir dir;
  const std::string folder = dir.file("sub");
  test::MakeFolder(folder);
  EXPECT_EQ(MessageOf([&] { SaveScriptFile(folder, {"!A"}, LineBreakStyle::CrLf); }),
            "Datei \"" + folder + "\" kann nicht erstellt werden. " +
                SystemErrorText(test::kFolderError));
  const std::string inMissing = dir.file("missing/s.txt");
  EXPECT_EQ(MessageOf([&] { SaveScriptFile(inMissing, {"!A"}, LineBreakStyle::CrLf); }),
            "Datei \"" + inMissing + "\" kann nicht erstellt werden. " +
                SystemErrorText(test::kMissingFolderError));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_THAT(dir.entries(), SizeIs(1));
}

TEST(TextFileBytes, WriteAndReadKeepEveryByteAsItStands) {
  ScratchDir dir;
  const std::string path = dir.file("all.bin");
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  bytes += "\r\r\n\n\r";
  WriteBytes(path, std::string(1000, 'x'));
  WriteTextFile(path, bytes);
  EXPECT_EQ(ReadByteString(path), bytes);
  EXPECT_EQ(ReadTextFile(path, bytes.size()), bytes);
  EXPECT_EQ(ReadTextFile(path, bytes.size() - 1), std::nullopt);
  EXPECT_THAT(dir.entries(), SizeIs(1));
}

TEST(TextFileBytes, FailuresAreWordedAsForScripts) {
  ScratchDir dir;
  const std::string missing = dir.file("missing.vset");
  EXPECT_EQ(MessageOf([&] { ReadTextFile(missing, 100); }),
            "Datei " + missing + " kann nicht geöffnet werden. " +
                SystemErrorText(test::kMissingFileError));
  EXPECT_EQ(MessageOf([&] { ReadTextFile(dir.path(), 100); }),
            "Datei " + dir.path() + " kann nicht geöffnet werden. " +
                SystemErrorText(test::kFolderError));
  const std::string inMissing = dir.file("missing/a.vset");
  EXPECT_EQ(MessageOf([&] { WriteTextFile(inMissing, "!A"); }),
            "Datei \"" + inMissing + "\" kann nicht erstellt werden. " +
                SystemErrorText(test::kMissingFolderError));
}

}  // namespace
}  // namespace vog
