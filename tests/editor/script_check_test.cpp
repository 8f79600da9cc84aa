// Tests of the script check: the typo script, a table of lines and what each reports, remarks
// and strings left open, and the edit distance behind the "meinten Sie" suggestion.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/script_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check_cases.h"
#include "tools/script_vocabulary.h"

namespace vog {

void PrintTo(const Finding& f, std::ostream* os) {
  *os << f.line << ':' << f.column << '+' << f.length << " kind " << static_cast<int>(f.kind)
      << " \"" << f.message << '"';
}

namespace {

std::vector<Finding> Check(const std::vector<std::string>& lines) {
  return CheckScript(lines, ScriptVocabulary());
}

Finding Unknown(int line, int column, int length, std::string message) {
  return Finding{line, column, length, FindingKind::UnknownCommand, std::move(message)};
}

TEST(ScriptCheckTest, TheTypoScriptGivesEachOfItsFindingsInOrder) {
  EXPECT_EQ(Check(cases::kTypoScript), cases::kTypoScriptFindings);
}

struct LineCase {
  const char* name;
  std::string line;
  std::vector<Finding> findings;  // all on line 1
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const std::vector<LineCase> kLineCases = {
    {"KnownWordsOfEveryColourGroupAndPlainOnes",
     "!SET_HOUSE 11 !ADD_WARE_TO_SECOND !SET_ALLIANCE !SET_MAP !SEND_GROUP !SET_AI_DEFENSE",
     {}},
    {"ColouredWordWithItsInnerSpace", "!SET_AI_CHARACTER TROUP_PARAM 0 12 4", {}},
    {"PlainCharacterLine", "!SET_AI_CHARACTER TOWN_DEFENSE 0", {}},
    {"MixedCaseKnownWord", "!Set_Street 1 2", {}},
    {"LoneAndDoubledBangs", "! !! !, !;", {}},
    {"BangAfterALetterStillStartsAWord",
     "x!SET_HUOSE",
     {Unknown(1, 2, 10, "Unbekannter Befehl !SET_HUOSE \u2013 meinten Sie !SET_HOUSE?")}},
    {"WordEndsAtPunctuation",
     "!SET_HUOSE,11",
     {Unknown(1, 1, 10, "Unbekannter Befehl !SET_HUOSE \u2013 meinten Sie !SET_HOUSE?")}},
    {"DigitsAfterTheBang", "!12 3", {Unknown(1, 1, 3, "Unbekannter Befehl !12")}},
    {"TwoOnOneLine",
     "!SET_UNTI 3 !ADD_GOLA 1",
     {Unknown(1, 1, 9, "Unbekannter Befehl !SET_UNTI \u2013 meinten Sie !SET_UNIT?"),
      Unknown(1, 13, 9, "Unbekannter Befehl !ADD_GOLA \u2013 meinten Sie !ADD_GOAL?")}},
    // A longer known word that the typed one only begins is too far off to be named.
    {"PrefixOfALongerWord",
     "!SET_HOUSE_DAM 1",
     {Unknown(1, 1, 14, "Unbekannter Befehl !SET_HOUSE_DAM")}},
    {"ShortWordAllowsOneEdit",
     "!SET_MPA",
     {Unknown(1, 1, 8, "Unbekannter Befehl !SET_MPA \u2013 meinten Sie !SET_MAP?")}},
    {"ShortWordTwoEditsAway", "!SET_MXQ 1", {Unknown(1, 1, 8, "Unbekannter Befehl !SET_MXQ")}},
    {"CommentHidesTheRest", "!SET_HOUSE 1 // !SET_FOO", {}},
    {"StringHidesItsWords", "\"!SET_FOO\" {!SET_FOO} (*!SET_FOO*) /*!SET_FOO*/", {}},
    {"AfterAClosedRemark", "{ a } !SET_FOO", {Unknown(1, 7, 8, "Unbekannter Befehl !SET_FOO")}},
    // Bytes above 0x7E end a word and never start one; positions stay bytes.
    {"HighBytesEndTheWord",
     "\xE4 !SET_HUOSE\xE4",
     {Unknown(1, 3, 10, "Unbekannter Befehl !SET_HUOSE \u2013 meinten Sie !SET_HOUSE?")}},
};

class LineCaseTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineCaseTest, ReportsExactlyItsFindings) {
  EXPECT_EQ(Check({GetParam().line}), GetParam().findings) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Table, LineCaseTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpenCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<Finding> findings;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

const std::vector<OpenCase> kOpenCases = {
    {"BraceRemark",
     {"!SET_HOUSE 1", "x { note", "!SET_FOO"},
     {{2, 3, 1, FindingKind::UnclosedRemark, "Kommentar wird nicht geschlossen"}}},
    {"ParenStarRemark",
     {"(* a", "b"},
     {{1, 1, 2, FindingKind::UnclosedRemark, "Kommentar wird nicht geschlossen"}}},
    {"SlashStarRemark",
     {"a", "", "b /* c"},
     {{3, 3, 2, FindingKind::UnclosedRemark, "Kommentar wird nicht geschlossen"}}},
    {"String",
     {"!SET_MAP \"D:\\maps", "!SET_FOO"},
     {{1, 10, 1, FindingKind::UnclosedString, "Zeichenkette wird nicht geschlossen"}}},
    // Closed and opened again on the same line: the second opening is the open one.
    {"ReopenedOnTheSameLine",
     {"{ a", "} { b"},
     {{2, 3, 1, FindingKind::UnclosedRemark, "Kommentar wird nicht geschlossen"}}},
    {"ReopenedStringOnTheSameLine",
     {"\"a\"\"b"},
     {{1, 4, 1, FindingKind::UnclosedString, "Zeichenkette wird nicht geschlossen"}}},
    // A "*" alone does not close a "(*" remark, nor a "}" a "/*" one.
    {"OnlyItsOwnCloserEndsARemark",
     {"(* a * ) }", "*/"},
     {{1, 1, 2, FindingKind::UnclosedRemark, "Kommentar wird nicht geschlossen"}}},
    {"ClosedOverSeveralLines", {"{ a", "b", "c }", "\"x", "y\"", "(* *) /* */"}, {}},
    {"LineCommentEndsWithItsLine", {"// { \" (*", "!SET_HOUSE 1"}, {}},
    {"CloserWithoutOpening", {"} *) */ !SET_HOUSE 1"}, {}},
    {"EmptyScript", {}, {}},
};

class OpenCaseTest : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenCaseTest, ReportsTheOpeningOfWhatIsOpenAtTheEnd) {
  EXPECT_EQ(Check(GetParam().lines), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenCaseTest, testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineCheckTest, StartsFromTheRangeItIsGivenAndTellsWhereItsEndRangeOpened) {
  LineCheck check(ScriptVocabulary(), ScriptScanner());
  std::vector<LineCheck::Word> unknown;
  // Begun inside a remark: the word before the closer is no command, the one after it is.
  const RangeId brace = check.checkLine(kRootRange, "{", unknown).range;
  LineCheck::LineEnd end = check.checkLine(brace, "!SET_FOO } !SET_FOO", unknown);
  EXPECT_EQ(unknown, (std::vector<LineCheck::Word>{{11, 8}}));
  EXPECT_EQ(end.range, kRootRange);
  EXPECT_EQ(end.openedAt, std::string_view::npos);

  end = check.checkLine(brace, "still in it", unknown);
  EXPECT_EQ(end.range, brace);
  EXPECT_EQ(end.openedAt, std::string_view::npos);
  end = check.checkLine(kRootRange, "a \"b\" \"c", unknown);
  EXPECT_EQ(check.unclosedKind(end.range), FindingKind::UnclosedString);
  EXPECT_EQ(end.openedAt, 6u);
  EXPECT_EQ(check.openingLength(end.range), 1u);
}

struct DistanceCase {
  const char* a;
  const char* b;
  int distance;  // with limit 3
};

TEST(TypoDistanceTest, EachEditCountsOnceAndSwapsOfNeighboursToo) {
  const DistanceCase cases[] = {
      {"!SET_HOUSE", "!SET_HOUSE", 0},
      {"!set_house", "!SET_HOUSE", 0},
      {"!SET_HUOSE", "!SET_HOUSE", 1},
      {"!SET_HOSE", "!SET_HOUSE", 1},
      {"!SET_HOUSEE", "!SET_HOUSE", 1},
      {"!SET_HOUZE", "!SET_HOUSE", 1},
      {"!SEN_GROUP", "!SEND_GROUP", 1},
      {"!SET_GROUP", "!SEND_GROUP", 2},
      {"", "abc", 3},
      {"abc", "", 3},
      {"ab", "ba", 1},
      {"abcd", "badc", 2},
      {"!SET_FOO", "!SET_HOUSE", 4},  // above the limit: limit + 1
  };
  for (const DistanceCase& c : cases) {
    EXPECT_EQ(TypoDistance(c.a, c.b, 3), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(TypoDistance(c.b, c.a, 3), c.distance) << c.b << " / " << c.a;
  }
  EXPECT_EQ(TypoDistance(std::string(100, 'a'), std::string(100, 'a'), 2), 3)
      << "words longer than any command are never compared";
}

TEST(CommandVocabularyTest, KnowsWordsInAnyCaseAndKeepsTheFirstSpelling) {
  CommandVocabulary words;
  for (int i = 0; i < 100; ++i) words.add("!WORD_" + std::to_string(i));  // grows its table
  words.add("!Set_House");
  words.add("!SET_HOUSE");
  EXPECT_TRUE(words.knows("!set_house"));
  EXPECT_TRUE(words.knows("!WORD_99"));
  EXPECT_FALSE(words.knows("!SET_HOUS"));
  EXPECT_FALSE(words.knows("!WORD_100"));
  EXPECT_EQ(words.words().size(), 101u);
  EXPECT_EQ(words.words().back(), "!Set_House");
  EXPECT_EQ(words.closeTo("!SET_HOUS"), "!Set_House");
  // "!WORD_5" is one edit from "!WORD_50" to "!WORD_59" and more.
  EXPECT_EQ(words.closeTo("!WORD_5X"), std::nullopt);
  EXPECT_EQ(CommandVocabulary().closeTo("!SET_HOUSE"), std::nullopt);
}

}  // namespace
}  // namespace vog
