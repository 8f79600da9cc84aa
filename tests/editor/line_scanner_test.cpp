// Tests of the line scanner: the shared case table, the styles' colours and flags, UTF-8 text,
// and the preparation rules that the Vog rules do not use.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/line_scanner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "colouring_cases.h"
#include "editor/syntax_rules.h"

namespace vog {

namespace cases {
void PrintTo(const ColouringCase& c, std::ostream* os) { *os << c.name; }
}  // namespace cases

namespace {

using cases::ColouringCase;

// "text=style" runs of a styled line, for readable failures.
std::string Runs(std::string_view line, const std::vector<StyleId>& styles) {
  std::ostringstream out;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t j = i;
    while (j < line.size() && styles[j] == styles[i]) ++j;
    out << '[' << line.substr(i, j - i) << "]=" << int{styles[i]} << ' ';
    i = j;
  }
  return out.str();
}

class ColouringCaseTest : public testing::TestWithParam<ColouringCase> {};

TEST_P(ColouringCaseTest, EachLineGetsItsStylesFromTheRangeAboveIt) {
  const LineScanner scanner;
  RangeId state = kRootRange;
  for (const auto& pieces : GetParam().lines) {
    const std::string line = cases::LineOf(pieces);
    std::vector<StyleId> styles(line.size(), 0xFF);
    std::vector<Token> tokens;
    const RangeId end = scanner.styleLine(state, line, styles.data());
    EXPECT_EQ(Runs(line, styles), Runs(line, cases::StylesOf(pieces))) << line;

    // The token form agrees and covers the line without gaps.
    EXPECT_EQ(scanner.scanLine(state, line, tokens), end);
    std::vector<StyleId> fromTokens;
    for (const Token& token : tokens) {
      EXPECT_EQ(token.start, fromTokens.size());
      EXPECT_GT(token.length, 0u);
      fromTokens.insert(fromTokens.end(), token.length, token.style);
    }
    EXPECT_EQ(fromTokens, styles);
    state = end;
  }
}

TEST_P(ColouringCaseTest, PlainTokensFoundAreThoseOfTheSameScan) {
  // What the script check reads, "!" tokens of the root's plain text and the range at each
  // line's end, comes from the very scan that gives the colours.
  const LineScanner scanner;
  RangeId state = kRootRange;
  for (const auto& pieces : GetParam().lines) {
    const std::string line = cases::LineOf(pieces);
    std::vector<Token> tokens;
    const RangeId end = scanner.scanLine(state, line, tokens);
    std::vector<std::uint32_t> expected;
    for (const Token& token : tokens) {
      if (token.style == cases::kText && line[token.start] == '!') expected.push_back(token.start);
    }
    std::vector<std::uint32_t> starts;
    std::size_t openedAt = 0;
    EXPECT_EQ(scanner.findPlainTokens(state, line, '!', starts, openedAt), end) << line;
    EXPECT_EQ(starts, expected) << line;
    state = end;
  }
}

TEST_P(ColouringCaseTest, ScanningTheLinesInOnePassGivesTheStylesOfEachLine) {
  // The lines joined by every kind of break, with and without one after the last line: the
  // same styles and end states as line by line, each break in the text style of the range
  // in effect after it.
  const LineScanner scanner;
  for (const std::string_view lineBreak : {"\r\n", "\n", "\r"}) {
    for (const bool breakAfterLast : {false, true}) {
      std::string text;
      std::vector<StyleId> expected;
      std::vector<RangeId> states;
      RangeId state = kRootRange;
      const auto& lines = GetParam().lines;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = cases::LineOf(lines[i]);
        std::vector<StyleId> styles(line.size());
        state = scanner.styleLine(state, line, styles.data());
        states.push_back(state);
        text += line;
        expected.insert(expected.end(), styles.begin(), styles.end());
        if (i + 1 < lines.size() || breakAfterLast) {
          text += lineBreak;
          expected.insert(expected.end(), lineBreak.size(), scanner.textStyleOf(state));
        }
      }
      // An empty last line without a break is no line of the text; its owner knows it is there.
      if (!breakAfterLast && cases::LineOf(lines.back()).empty()) states.pop_back();
      std::vector<StyleId> styles(text.size() + LineScanner::kStyleSlack, 0xEE);
      std::vector<RangeId> reported;
      std::vector<std::size_t> ends;
      const std::size_t stopped =
          scanner.styleLines(kRootRange, text, styles.data(), [&](RangeId end, std::size_t after) {
            reported.push_back(end);
            ends.push_back(after);
            return true;
          });
      const std::string how = Runs(text, expected) + (breakAfterLast ? " with a last break" : "");
      EXPECT_EQ(stopped, text.size()) << how;
      styles.resize(text.size());
      EXPECT_EQ(Runs(text, styles), Runs(text, expected)) << how;
      EXPECT_EQ(reported, states) << how;
      // The scan for end states only, which passes over what changes no range, finds the same.
      std::vector<RangeId> statesOnly;
      EXPECT_EQ(scanner.scanStates(kRootRange, text,
                                   [&](RangeId end) {
                                     statesOnly.push_back(end);
                                     return true;
                                   }),
                text.size());
      EXPECT_EQ(statesOnly, states) << how;
      if (!ends.empty()) {
        EXPECT_EQ(ends.back(), text.size()) << how;
      }

      // Stopped after the first line, the scan ends right after its break.
      if (lines.size() < 2) continue;
      styles.resize(text.size() + LineScanner::kStyleSlack);
      const std::size_t first = scanner.styleLines(kRootRange, text, styles.data(),
                                                   [](RangeId, std::size_t) { return false; });
      EXPECT_EQ(first, ends.front()) << how;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ColouringCaseTest, testing::ValuesIn(cases::kColouringCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineScannerTest, TokensKeepTheirOwnBoundaries) {
  // A lone "(" is a token of its own before a number; "!" before digits joins them.
  const LineScanner scanner;
  std::vector<Token> tokens;
  scanner.scanLine(kRootRange, "(12 !12", tokens);
  EXPECT_EQ(tokens, (std::vector<Token>{{0, 1, cases::kText},
                                        {1, 2, cases::kNumber},
                                        {3, 1, cases::kText},
                                        {4, 3, cases::kText}}));
}

TEST(LineScannerTest, RangesAtLineEnds) {
  const LineScanner scanner;
  std::vector<Token> tokens;
  struct Case {
    RangeId start;
    std::string line;
    RangeId end;
  };
  const Case table[] = {
      {kRootRange, "!SET_HOUSE 1", kRootRange},
      {kRootRange, "a // comment \"", kRootRange},  // the line comment ends with its line
      {kRootRange, "\"open", 2},
      {2, "still open {", 2},
      {2, "closed\" {", 3},
      {kRootRange, "(* x *) /* y", 5},
      {5, "", 5},  // an empty line keeps the range
      {4, "*)", kRootRange},
      {kRootRange, "", kRootRange},
      {99, "!SET_HOUSE", kRootRange},  // a state that names no range starts in the root
  };
  for (const Case& c : table) {
    EXPECT_EQ(scanner.scanLine(c.start, c.line, tokens), c.end) << c.line;
  }
  EXPECT_EQ(scanner.rangeCount(), 6);
  for (RangeId child = 1; child < 6; ++child) EXPECT_EQ(scanner.parentOf(child), kRootRange);
}

TEST(LineScannerTest, TheScanForEndStatesAloneReadsWhatCouldChangeTheRange) {
  // A keyword holding the text that opens a range, so that nothing may be passed over in the
  // root, beside a range whose closing text comes after bytes that are passed over.
  static constexpr std::string_view kWords[] = {"A{B"};
  static constexpr KeywordGroup kGroups[] = {{{1, 0, ""}, kWords}};
  static constexpr SyntaxRange kChildren[] = {
      {.openSymbol = "{", .closeSymbol = "}", .delimiterChars = "{}", .anyTerm = true}};
  const SyntaxRules rules{
      .root = {.delimiterChars = "{}", .keywords = kGroups, .ranges = kChildren}};
  const LineScanner scanner(rules);
  const std::string lines[] = {"A{B x", "x A{B", "a{b", "x {", "still } A{B {", "}"};
  RangeId expected = kRootRange;
  std::string text;
  std::vector<RangeId> states;
  for (const std::string& line : lines) {
    std::vector<StyleId> styles(line.size());
    expected = scanner.styleLine(expected, line, styles.data());
    states.push_back(expected);
    text += line + "\r\n";
  }
  std::vector<RangeId> found;
  scanner.scanStates(kRootRange, text, [&](RangeId end) {
    found.push_back(end);
    return true;
  });
  EXPECT_EQ(found, states);
  EXPECT_EQ(states, (std::vector<RangeId>{0, 0, 0, 1, 1, 0}));
}

// The styles of `line` from its tokens, which are read one by one.
std::vector<StyleId> StylesOfTokens(const LineScanner& scanner, RangeId& state,
                                    std::string_view line) {
  std::vector<Token> tokens;
  state = scanner.scanLine(state, line, tokens);
  std::vector<StyleId> styles;
  for (const Token& token : tokens) styles.insert(styles.end(), token.length, token.style);
  return styles;
}

TEST(LineScannerTest, ScansOfWholeLinesHoldWhereverTheirBytesFallInTheText) {
  // The scan for end states passes over text sixteen bytes at a time, the styling scan
  // classifies 64 at a time. Lines that open and close ranges, with markers inside strings,
  // remarks and comments, numbers, empty lines and bytes above 0x7F, shifted by every offset so
  // that each marker and each half of a CR LF meets every position of a block; each break
  // style, and stops at every line. The styles are those of the tokens read one by one.
  const std::string lines[] = {
      "!SET_HOUSE 1 2 3 { a remark",
      "  still \"in\" it // and }",
      "\"a string { // (* over",
      "",
      "  two lines \" (* and (*",
      "*) /* x",
      "\xE4\xF6\xFC \xC3\xA4 */ // { \" \r",
      "(x) /x { } \"\" // a",
      "{",
      "",
      "} !ADD_WARE 1",
      "!SET_STREET 10 20",
      "abc",
      "!SET_MAP 1 2",
      "12 345 6789 1x 2_ 3",
  };
  const LineScanner scanner;
  for (const std::string_view lineBreak : {"\r\n", "\n", "\r"}) {
    for (std::size_t shift = 0; shift < 70; ++shift) {
      std::string text(shift, ' ');
      std::vector<RangeId> states;
      std::vector<std::size_t> ends;
      std::vector<StyleId> expected;
      RangeId state = kRootRange;
      for (int round = 0; round < 3; ++round) {
        for (const std::string& source : lines) {
          // A lone CR inside a line would be a break of its own.
          std::string line = source;
          std::erase(line, '\r');
          if (round > 0) line = std::string((shift * round * 5 + line.size()) % 17, 'x') + line;
          if (&source == &lines[0] && round == 0) line = text + line;
          const std::vector<StyleId> styles = StylesOfTokens(scanner, state, line);
          expected.insert(expected.end(), styles.begin(), styles.end());
          expected.insert(expected.end(), lineBreak.size(), scanner.textStyleOf(state));
          states.push_back(state);
          if (&source == &lines[0] && round == 0) text.clear();
          text += line;
          text += lineBreak;
          ends.push_back(text.size());
        }
      }
      std::vector<RangeId> found;
      EXPECT_EQ(scanner.scanStates(kRootRange, text,
                                   [&](RangeId end) {
                                     found.push_back(end);
                                     return true;
                                   }),
                text.size());
      EXPECT_EQ(found, states) << "shift " << shift << ", break " << lineBreak.size();
      std::vector<StyleId> styles(text.size() + LineScanner::kStyleSlack);
      found.clear();
      scanner.styleLines(kRootRange, text, styles.data(), [&](RangeId end, std::size_t) {
        found.push_back(end);
        return true;
      });
      styles.resize(text.size());
      EXPECT_EQ(Runs(text, styles), Runs(text, expected))
          << "shift " << shift << ", break " << lineBreak.size();
      EXPECT_EQ(found, states) << "shift " << shift << ", break " << lineBreak.size();
      for (std::size_t stopAt = 0; stopAt < ends.size(); ++stopAt) {
        std::size_t calls = 0;
        EXPECT_EQ(scanner.scanStates(kRootRange, text, [&](RangeId) { return calls++ < stopAt; }),
                  ends[stopAt])
            << "stopped at line " << stopAt << ", shift " << shift;
      }
    }
  }
}

// Writing styles reads keywords a word at a time and runs of plain text and numbers together,
// classifying 64 bytes at a time; the tokens are still read one by one. Both agree on lines where
// the two ways part: words that begin a keyword, extend one or differ from one inside, in either
// case, touching punctuation, digits and bytes above 0x7F, markers of one range inside another,
// numbers and words longer than a block, and each such line as the last of a text (without a
// break too) at every place of a block, as a word is read eight bytes at a time where the text
// has them.
TEST(LineScannerTest, StylesWrittenAtOnceAgreeWithTheTokens) {
  const std::string digits(70, '7');
  const std::vector<std::string> lines = {
      "!SET_HOUSE",
      "!SET_HOUS",
      "!SET_HOUSEE",
      "!SET_HOUSE_",
      "!SET_HOUSE_DAMAGE!SET_MAP",
      "!set_house_damage 1",
      "!SeT_mAp,2;!SET_MAP(3)",
      "!ADD_WARE_TO_SECOND",
      "!ADD_WARE_XO_SECOND",
      "!ADD_WARE_TO_SECONDS",
      "!add_ware_to_second\xE4",
      "!SET_AI_CHARACTER TROUP_PARAM",
      "!SET_AI_CHARACTER TROUP_PARAMS",
      "!SET_AI_CHARACTER TROUP",
      "!SET_AI_CHARACTER\tTROUP_PARAM",
      "!SET_AI_CHARACTER",
      "!SET_",
      "!",
      "!!SET_MAP",
      "!1",
      "!SET_MAP1 2",
      "1!SET_MAP",
      "x!SET_MAP",
      "\xC3\xA4!SET_MAP \xC3\xA4",
      "!SET_MAP\xE9",
      "12ab 3 45 6a 007",
      "a1 1a _1 1_ 1",
      "{ 12 } 12 (* 3 *) /* 4 */ \"5\" // 6",
      "\"{ // (* \" { \" } // \" */",
      "(* { } \"x\" // *) !SET_MAP",
      "/* (* *) */ !SET_UNIT 1",
      "// !SET_MAP 1 \" {",
      "{ !SET_MAP",
      "} !SET_MAP }",
      "\" !SET_MAP",
      "\" !SET_MAP \"!SET_MAP",
      "*)",
      "*/",
      "",
      "   ",
      "!SET_STREET    10\t20  ",
      "/!SET_MAP (!SET_MAP /",
      "!SEND_GROUP!COPY_AI_ATTACK",
      digits,
      digits + "x 1",
      "a " + digits + "\xE9 2",
      digits + "\"" + digits + "\" " + digits,
      "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32",
      std::string(130, 'w') + " 5 " + std::string(65, 'v') + "5",
  };
  const LineScanner scanner;
  RangeId tokenState = kRootRange;
  RangeId styleState = kRootRange;
  for (const std::string& line : lines) {
    std::vector<StyleId> styles(line.size());
    styleState = scanner.styleLine(styleState, line, styles.data());
    EXPECT_EQ(Runs(line, styles), Runs(line, StylesOfTokens(scanner, tokenState, line))) << line;
    EXPECT_EQ(styleState, tokenState) << line;
  }
  for (const std::string_view lineBreak : {"\r\n", "\n", "\r", ""}) {
    for (const std::string& line : lines) {
      for (std::size_t before = 0; before < 70; ++before) {
        const std::string text = std::string(before, ' ') + line + std::string(lineBreak);
        RangeId state = kRootRange;
        std::vector<StyleId> expected =
            StylesOfTokens(scanner, state, std::string_view(text).substr(0, before + line.size()));
        expected.insert(expected.end(), lineBreak.size(), scanner.textStyleOf(state));
        std::vector<StyleId> styles(text.size() + LineScanner::kStyleSlack);
        scanner.styleLines(kRootRange, text, styles.data(),
                           [](RangeId, std::size_t) { return true; });
        styles.resize(text.size());
        EXPECT_EQ(Runs(text, styles), Runs(text, expected)) << line;
      }
    }
  }
}

TEST(LineScannerTest, StylesOfRulesWithADigitForDelimiterAgreeWithTheTokens) {
  // A digit that is a delimiter leads no number, so these rules are styled a byte at a time.
  static constexpr std::string_view kWords[] = {"GO"};
  static constexpr KeywordGroup kGroups[] = {{{1, 0, ""}, kWords}};
  const SyntaxRules rules{.root = {.delimiterChars = ";5", .keywords = kGroups}};
  const LineScanner scanner(rules);
  for (const std::string_view line :
       {"12 5 65 x5y 15;3", "GO5 go;GO 7 GO1", "56 x 4445 9", "  123 abc 7;"}) {
    std::vector<StyleId> styles(line.size());
    RangeId state = kRootRange;
    EXPECT_EQ(scanner.styleLine(kRootRange, line, styles.data()), kRootRange) << line;
    EXPECT_EQ(Runs(line, styles), Runs(line, StylesOfTokens(scanner, state, line))) << line;
  }
}

TEST(LineScannerTest, AWordCutShortStaysTheSymbolItBeganWith) {
  // "#" opens a range before anything, so a word "#x" that no keyword continues opens it, while
  // "#ab" ends the walk inside "#ABC" and is plain text; "%" alone needs a delimiter after it,
  // so "%x" is plain text.
  static constexpr std::string_view kWords[] = {"#ABC", "%XY", "%"};
  static constexpr KeywordGroup kGroups[] = {{{1, 0, ""}, kWords}};
  static constexpr SyntaxRange kChildren[] = {
      {.openSymbol = "#", .delimiterChars = ";", .anyTerm = true, .closeOnEol = true}};
  const SyntaxRules rules{
      .root = {.delimiterChars = ";", .keywords = kGroups, .ranges = kChildren}};
  const LineScanner scanner(rules);
  // Styles: 0 unstyled text, 1/2 root, 3 the group, 4/5 the "#" range.
  struct Case {
    std::string line;
    std::vector<StyleId> styles;
  };
  const Case table[] = {
      {"#abc;", {3, 3, 3, 3, 1}},
      {"#x;", {4, 4, 4}},
      {"#;", {4, 4}},
      {"#ab;", {1, 1, 1, 1}},
      {"#abcd", {1, 1, 1, 1, 1}},
      {"%xy;%x;%", {3, 3, 3, 1, 1, 1, 1, 3}},
      {"x%xy", {1, 1, 1, 1}},
      {"%;", {3, 1}},
  };
  for (const Case& c : table) {
    std::vector<StyleId> styles(c.line.size());
    scanner.styleLine(kRootRange, c.line, styles.data());
    EXPECT_EQ(styles, c.styles) << c.line;
    RangeId state = kRootRange;
    EXPECT_EQ(StylesOfTokens(scanner, state, c.line), c.styles) << c.line;
  }
}

TEST(LineScannerTest, StylesCarryTheRuleColoursAndFlags) {
  // Foreground as RGB, every background white.
  struct Expected {
    StyleId style;
    Rgb foreground;
    const char* flags;
  };
  const Expected table[] = {
      {0, {0x00, 0x00, 0x00}, ""},  // text not styled yet looks like plain text
      {cases::kText, {0x00, 0x00, 0x00}, ""},
      {cases::kNumber, {0x80, 0x00, 0x00}, ""},
      {cases::kGroup1, {0xB7, 0x00, 0x00}, "BI"},
      {cases::kGroup2, {0x93, 0x00, 0x93}, "BI"},
      {cases::kGroup3, {0x00, 0x00, 0xFF}, "BI"},
      {cases::kGroup4, {0x00, 0x00, 0x64}, "BI"},
      {cases::kGroup5, {0x6A, 0x00, 0x6A}, ""},
      {cases::kComment, {0x00, 0x80, 0x40}, ""},
      {cases::kCommentNumber, {0x00, 0x80, 0x80}, ""},
      {cases::kString, {0xFF, 0x80, 0x00}, ""},
      {cases::kStringNumber, {0xFF, 0x00, 0x00}, ""},
      {cases::kBraceRemark, {0x00, 0x00, 0x80}, ""},
      {cases::kBraceRemarkNumber, {0x00, 0x00, 0x80}, ""},
      {cases::kParenRemark, {0x00, 0x00, 0x80}, ""},
      {cases::kParenRemarkNumber, {0x00, 0x00, 0x80}, ""},
      {cases::kSlashRemark, {0x00, 0x00, 0x80}, ""},
      {cases::kSlashRemarkNumber, {0x00, 0x00, 0x80}, ""},
  };
  const LineScanner scanner;
  ASSERT_EQ(scanner.styles().size(), std::size(table));
  for (const Expected& e : table) {
    const SyntaxStyle& style = scanner.styles()[e.style];
    EXPECT_EQ(RgbOf(style.foreground), e.foreground) << int{e.style};
    EXPECT_EQ(RgbOf(style.background), (Rgb{0xFF, 0xFF, 0xFF})) << int{e.style};
    EXPECT_EQ(style.flags, e.flags) << int{e.style};
  }
}

TEST(LineScannerTest, Utf8TextScansToTheSameStylesAsItsWindows1252Bytes) {
  // Every byte above 0x7F, between keywords, numbers, a string and a remark.
  std::string line = "!SET_HOUSE ";
  for (int b = 0x80; b <= 0xFF; ++b) {
    line += static_cast<char>(b);
    if (b % 16 == 0) line += " 12 \"7\xE9\" !SET_UNIT\xFC {\xA0} ";
  }
  const LineScanner scanner;
  std::vector<StyleId> cp1252(line.size());
  const RangeId end = scanner.styleLine(kRootRange, line, cp1252.data());

  std::vector<StyleId> expected;  // each character's style once per UTF-8 byte
  for (std::size_t i = 0; i < line.size(); ++i) {
    expected.insert(expected.end(), Cp1252ToUtf8(line.substr(i, 1)).size(), cp1252[i]);
  }
  const std::string utf8 = Cp1252ToUtf8(line);
  std::vector<StyleId> styles(utf8.size());
  EXPECT_EQ(scanner.styleLine(kRootRange, utf8, styles.data()), end);
  EXPECT_EQ(styles, expected);
}

// The preparation rules for settings the Vog rules leave unused: an opening text that needs a
// delimiter after it, a case-sensitive range, a range closed by the next delimiter, and a word
// repeated in a later group.
TEST(LineScannerTest, PreparationFollowsTheRangeSettings) {
  static constexpr std::string_view kFirst[] = {"Go", "go", ""};
  static constexpr std::string_view kSecond[] = {"Go"};
  static constexpr KeywordGroup kGroups[] = {{{1, 0, "B"}, kFirst}, {{2, 0, "I"}, kSecond}};
  static constexpr SyntaxRange kChildren[] = {
      {.def = {3, 0, ""},
       .num = {4, 0, ""},
       .openSymbol = "#",
       .delimiterChars = ";",
       .anyTerm = false,
       .closeOnEol = true},
      {.def = {5, 0, ""},
       .num = {6, 0, ""},
       .openSymbol = "@",
       .delimiterChars = ";",
       .anyTerm = true,
       .closeOnTerm = true},
  };
  const SyntaxRules rules{
      .root = {
          .delimiterChars = ";", .caseSensitive = true, .keywords = kGroups, .ranges = kChildren}};
  // Styles: 0 unstyled text, 1/2 root, 3 and 4 the groups, 5/6 the "#" range, 7/8 the "@"
  // range.
  struct Case {
    RangeId start;
    std::string line;
    std::vector<StyleId> styles;
    RangeId end;
  };
  const Case table[] = {
      // "Go" was taken over by the second group; "GO" is no word in a case-sensitive range.
      {kRootRange, "Go;go;GO", {4, 4, 1, 3, 3, 1, 1, 1}, kRootRange},
      // "#" opens only before a delimiter.
      {kRootRange, "#x;# x", {1, 1, 1, 5, 5, 5}, kRootRange},
      {kRootRange, "#", {5}, kRootRange},
      // "@" opens before anything and is left at the next delimiter, before it is read.
      {kRootRange, "@ab;Go", {7, 7, 7, 1, 4, 4}, kRootRange},
      {kRootRange, "x@12", {1, 1, 1, 1}, kRootRange},
      {kRootRange, ";@12", {1, 7, 8, 8}, kRootRange},
  };
  const LineScanner scanner(rules);
  for (const Case& c : table) {
    std::vector<StyleId> styles(c.line.size());
    EXPECT_EQ(scanner.styleLine(c.start, c.line, styles.data()), c.end) << c.line;
    EXPECT_EQ(styles, c.styles) << c.line;
    // A range left at any delimiter can change anywhere: the scan for end states reads it all.
    RangeId end = -1;
    scanner.scanStates(c.start, c.line + "\n", [&](RangeId state) {
      end = state;
      return true;
    });
    EXPECT_EQ(end, c.end) << c.line;
  }
}

}  // namespace
}  // namespace vog
