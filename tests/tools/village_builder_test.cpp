// Road and house lines of the village builder, read from the snippet's last line.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/village_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/vog_error.h"
#include "support/file_test_support.h"

namespace vog {
namespace {

using test::MessageOf;
using ::testing::ElementsAreArray;

using Fields = std::vector<std::string>;

struct FieldsCase {
  const char* name;
  std::string line;
  Fields kept;
};

const FieldsCase kFieldsCases[] = {
    {"Empty", "", {}},
    {"OnlySeparators", " \t \x01\x1f ", {}},
    {"StreetLine", "!SET_STREET 12 34", {"12", "34"}},
    {"HouseLineKeepsLastTwo", "!SET_HOUSE 13 11 19", {"11", "19"}},
    {"StreetRepeatLine", "!SET_STREET  10 20", {"10", "20"}},
    {"OneField", "12", {"12"}},
    {"RunsOfControlBytesSeparateOnce",
     "\t 12\x01\x02 \x1f"
     "34  ",
     {"12", "34"}},
    {"ByteA0IsNoSeparator",
     "1 2\xa0"
     "3",
     {"1",
      "2\xa0"
      "3"}},
    {"NulIsNoSeparator", std::string("1 2\0 3", 6), {std::string("2\0", 2), "3"}},
    {"Comma", "12,34", {"12", "34"}},
    {"CommaAfterWord", "!SET_STREET 12,34", {"12", "34"}},
    {"SeparatorsAroundCommaBelongToIt", "12 \t, 34", {"12", "34"}},
    {"TwoCommasEncloseEmptyField", "12,,34", {"", "34"}},
    {"BlanksBetweenCommasStillEmpty", "12, ,34", {"", "34"}},
    {"LeadingComma", "  ,12", {"", "12"}},
    {"CommaAsVeryLastByte", "a b,", {"b", ""}},
    {"CommaFollowedByBlankAddsNothing", "12, ", {"12"}},
    {"QuotedFieldKeepsBlanks", "x \"1 2\" 3", {"1 2", "3"}},
    {"DoubledQuoteIsOne", "x \"a\"\"b\"", {"x", "a\"b"}},
    {"EmptyQuotedField", "\"\" 5", {"", "5"}},
    {"QuotedFieldWithComma", "\"1,2\",3", {"1,2", "3"}},
    {"UnclosedQuoteRunsToTheEnd", "9 \"7 8", {"9", "7 8"}},
    {"FieldRightAfterClosingQuote", "\"a\"b", {"a", "b"}},
    {"QuoteInsideUnquotedFieldIsOrdinary", "a\"b c", {"a\"b", "c"}},
    {"CommentWordsAreFields", "!SET_STREET 12 34 // end", {"//", "end"}},
};

class LastTwoFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(LastTwoFieldsTest, KeepsTheLastTwoCommaTextFields) {
  EXPECT_THAT(LastTwoFields(GetParam().line).fields(), ElementsAreArray(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Lines, LastTwoFieldsTest, ::testing::ValuesIn(kFieldsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LastTwoFields, MissingFieldFailsWithItsIndex) {
  EXPECT_EQ(MessageOf([] { LastTwoFields("").at(0); }),
            "Listenindex überschreitet das Maximum (0)");
  EXPECT_EQ(MessageOf([] { LastTwoFields("12").at(1); }),
            "Listenindex überschreitet das Maximum (1)");
  EXPECT_EQ(LastTwoFields("a b c").at(1), "c");
}

// A tile read from a line, or the message of the failure.
std::string TileOrMessage(std::string_view line) {
  std::string outcome;
  const std::string message = MessageOf([&] {
    const Tile tile = TileOfLine(line);
    outcome = std::to_string(tile.x) + " " + std::to_string(tile.y);
  });
  return message.empty() ? outcome : message;
}

TEST(TileOfLine, ReadsXThenYFromTheLastTwoFields) {
  const struct {
    std::string line;
    std::string outcome;
  } cases[] = {
      {"!SET_STREET 12 34", "12 34"},
      {"12 34", "12 34"},
      {"!SET_STREET 12,34", "12 34"},
      {"!SET_STREET $10 -0", "16 0"},
      {"!SET_STREET 12 34 // end", "'//' ist kein gültiger Integerwert"},
      {"", "Listenindex überschreitet das Maximum (0)"},
      {"   ", "Listenindex überschreitet das Maximum (0)"},
      {"12", "Listenindex überschreitet das Maximum (1)"},
      // The first field is read before the second is fetched.
      {"!SET_STREET", "'!SET_STREET' ist kein gültiger Integerwert"},
      {"a 5", "'a' ist kein gültiger Integerwert"},
      {"5 b", "'b' ist kein gültiger Integerwert"},
      {"12,", "'' ist kein gültiger Integerwert"},
      {"1 2147483648", "'2147483648' ist kein gültiger Integerwert"},
  };
  for (const auto& c : cases) EXPECT_EQ(TileOrMessage(c.line), c.outcome) << c.line;
}

TEST(StreetStartLine, ReadsXThenYAndWritesPlainDecimal) {
  EXPECT_EQ(StreetStartLine("10", "20"), "!SET_STREET 10 20");
  EXPECT_EQ(StreetStartLine("007", " 5"), "!SET_STREET 7 5");
  EXPECT_EQ(StreetStartLine("$10", "+0"), "!SET_STREET 16 0");
  EXPECT_EQ(StreetStartLine("-2147483648", "-1"), "!SET_STREET -2147483648 -1");
  EXPECT_EQ(MessageOf([] { StreetStartLine("5 ", "1"); }), "'5 ' ist kein gültiger Integerwert");
  EXPECT_EQ(MessageOf([] { StreetStartLine("", "x"); }), "'' ist kein gültiger Integerwert");
  EXPECT_EQ(MessageOf([] { StreetStartLine("1", "x"); }), "'x' ist kein gültiger Integerwert");
}

struct StepCase {
  std::string lastLine;
  StepDirection direction;
  std::string outcome;  // the line appended, or the failure's message
};

const StepCase kStepCases[] = {
    {"!SET_STREET 10 20", StepDirection::Up, "!SET_STREET 10 19"},
    {"!SET_STREET 10 20", StepDirection::Right, "!SET_STREET 11 20"},
    {"!SET_STREET 10 20", StepDirection::Down, "!SET_STREET 10 21"},
    {"!SET_STREET 10 20", StepDirection::Left, "!SET_STREET 9 20"},
    {"!SET_STREET 0 0", StepDirection::Up, "!SET_STREET 0 -1"},
    {"!SET_STREET 0 0", StepDirection::Left, "!SET_STREET -1 0"},
    {"!SET_STREET  10 20", StepDirection::Up, "!SET_STREET 10 19"},
    {"!SET_HOUSE 13 11 19", StepDirection::Right, "!SET_STREET 12 19"},
    {"12 34", StepDirection::Down, "!SET_STREET 12 35"},
    {"!SET_STREET 007 $10", StepDirection::Down, "!SET_STREET 7 17"},
    {"", StepDirection::Up, "Listenindex überschreitet das Maximum (0)"},
    {"!SET_STREET 12 34 // end", StepDirection::Up, "'//' ist kein gültiger Integerwert"},
    // A neighbour beyond the 32-bit range is refused, not wrapped to the other edge.
    {"!SET_STREET 2147483647 0", StepDirection::Right,
     "'2147483648' ist kein gültiger Integerwert"},
    {"!SET_STREET 0 -2147483648", StepDirection::Up, "'-2147483649' ist kein gültiger Integerwert"},
    {"!SET_STREET 2147483647 0", StepDirection::Left, "!SET_STREET 2147483646 0"},
};

TEST(StreetStepLine, BuildsTheNeighboursStreetLine) {
  for (const StepCase& c : kStepCases) {
    std::string outcome;
    const std::string message =
        MessageOf([&] { outcome = StreetStepLine(c.lastLine, c.direction); });
    EXPECT_EQ(message.empty() ? outcome : message, c.outcome)
        << c.lastLine << " direction " << static_cast<int>(c.direction);
  }
}

struct HouseCase {
  std::string idText;
  std::string houseLine;
  bool idAboveKnown;
};

// All with the road end at 10, 20.
const HouseCase kHouseCases[] = {
    {"13", "!SET_HOUSE 13 11 19", false},  {"9", "!SET_HOUSE 9 10 19", false},
    {"07", "!SET_HOUSE 07 11 19", false},  {" 1", "!SET_HOUSE  1 11 19", false},
    {"0", "!SET_HOUSE 0 10 19", false},    {"29", "!SET_HOUSE 29 10 19", false},
    {"28", "!SET_HOUSE 28 11 19", false},  {"30", "!SET_HOUSE 30 10 19", true},
    {"$1E", "!SET_HOUSE $1E 10 19", true}, {"-1", "!SET_HOUSE -1 10 19", false},
};

TEST(HouseLines, HouseOneRowAboveTheRoadEndAndTheRoadEndRepeated) {
  for (const HouseCase& c : kHouseCases) {
    const HousePlacement placed = HouseLines(c.idText, "!SET_STREET 10 20");
    EXPECT_EQ(placed.houseLine, c.houseLine) << c.idText;
    EXPECT_EQ(placed.streetRepeatLine, "!SET_STREET  10 20") << c.idText;
    EXPECT_EQ(placed.idAboveKnown, c.idAboveKnown) << c.idText;
  }
  EXPECT_EQ(HouseLines("$1E", "!SET_STREET 10 20").id, 30);
}

TEST(HouseLines, OnlyTheListedTypesStandInTheRoadEndsColumn) {
  const std::vector<int> inColumn = {0, 4, 5, 6, 9, 17, 18, 26, 29, 30, 31, 100, -1, -29};
  for (int id = -30; id <= 40; ++id) {
    const bool expectInColumn =
        id < 0 || id > 29 || std::find(inColumn.begin(), inColumn.end(), id) != inColumn.end();
    const HousePlacement placed = HouseLines(std::to_string(id), "!SET_STREET 0 5");
    EXPECT_EQ(placed.houseLine,
              "!SET_HOUSE " + std::to_string(id) + (expectInColumn ? " 0 4" : " 1 4"));
  }
}

TEST(HouseLines, ReadsTheIdFirstThenTheRoadEnd) {
  const struct {
    std::string idText;
    std::string lastLine;
    std::string message;
  } cases[] = {
      {"", "!SET_STREET 10 20", "'' ist kein gültiger Integerwert"},
      {"x", "", "'x' ist kein gültiger Integerwert"},
      {"13", "", "Listenindex überschreitet das Maximum (0)"},
      {"13", "!SET_STREET", "'!SET_STREET' ist kein gültiger Integerwert"},
      {"1", "!SET_STREET 2147483647 0", "'2147483648' ist kein gültiger Integerwert"},
      {"9", "!SET_STREET 0 -2147483648", "'-2147483649' ist kein gültiger Integerwert"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf([&] { HouseLines(c.idText, c.lastLine); }), c.message)
        << c.idText << " / " << c.lastLine;
  }
}

TEST(UnknownHouseMessage, NamesTheIdInDecimalWithTheAcuteAccent) {
  EXPECT_EQ(UnknownHouseMessage(30), "The Build ID 30 dosn\xc2\xb4t exist!");
  EXPECT_EQ(UnknownHouseMessage(2147483647), "The Build ID 2147483647 dosn\xc2\xb4t exist!");
}

TEST(LastLine, SkipsOneFinalBreakOnly) {
  const struct {
    std::string snippet;
    std::string last;
  } cases[] = {
      {"", ""},
      {"\r\n", ""},
      {"A", "A"},
      {"A\r\nB", "B"},
      {"A\r\nB\r\n", "B"},
      {"A\r\n\r\n", ""},
      {"A\r\n", "A"},
      {"\r\n!X 1 2", "!X 1 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(LastLine(c.snippet), c.last) << c.snippet;
}

TEST(AppendLine, TheLineBecomesTheLastLine) {
  const struct {
    std::string snippet;
    std::string after;
  } cases[] = {
      {"", "L\r\n"},           {"\r\n", "\r\nL\r\n"},           {"A", "A\r\nL"},
      {"A\r\n", "A\r\nL\r\n"}, {"A\r\n\r\n", "A\r\n\r\nL\r\n"},
  };
  for (const auto& c : cases) {
    std::string snippet = c.snippet;
    AppendLine(snippet, "L");
    EXPECT_EQ(snippet, c.after) << c.snippet;
    EXPECT_EQ(LastLine(snippet), "L") << c.snippet;
  }
}

TEST(SnippetTextFromFile, KeepsCrLfAndMakesEveryOtherBreakCrLf) {
  const struct {
    std::string file;
    std::string text;
  } cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\rb", "a\r\nb"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"\n\r", "\r\n\r\n"},
      {"\r\r\n\n", "\r\n\r\n\r\n"},
      {std::string("\0\xff\r", 3), std::string("\0\xff\r\n", 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(SnippetTextFromFile(c.file), c.text);
}

TEST(SnippetFileName, AlwaysAppendsTheExtension) {
  EXPECT_EQ(SnippetFileName("/tmp/a"), "/tmp/a.vset");
  EXPECT_EQ(SnippetFileName("/tmp/a.vset"), "/tmp/a.vset.vset");
}

}  // namespace
}  // namespace vog
