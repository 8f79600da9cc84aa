// Tests of FirstOccurrence: the first line with a match, the leftmost column in it, exact
// comparison, documents with every kind of line break, the texts that never match, agreement
// with std::string_view::find at every place of longer documents, and documents held in two
// pieces.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_breaks.h"
#include "editor/char_index.h"

namespace vog {
namespace {

// The lines joined by a break of the style, as a document's text.
std::string Joined(const std::vector<std::string>& lines, LineBreakStyle style) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += LineBreakBytes(style);
    text += lines[i];
  }
  return text;
}

// The line and column (1-based) of an offset into a document's text.
std::optional<Position> Where(const std::string& text, std::optional<std::size_t> offset) {
  if (!offset) return std::nullopt;
  int line = 1;
  std::optional<Position> found;
  ForEachLine(text, [&](TextLine piece) {
    const auto start = static_cast<std::size_t>(piece.text.data() - text.data());
    if (!found && *offset >= start && *offset < start + piece.text.size() + 1) {
      found = Position{line, static_cast<int>(*offset - start) + 1};
    }
    ++line;
  });
  return found;
}

struct Case {
  std::string text;
  std::optional<Position> found;
};

// Every case against the lines joined by each kind of break.
void ExpectFound(const std::vector<std::string>& lines, const std::vector<Case>& table) {
  for (const LineBreakStyle style :
       {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr}) {
    const std::string document = Joined(lines, style);
    for (const Case& c : table) {
      EXPECT_EQ(Where(document, FirstOccurrence(document, c.text)), c.found)
          << c.text << " with breaks " << static_cast<int>(style);
    }
  }
}

TEST(FirstOccurrenceTest, FindsTheLeftmostMatchInTheFirstLineThatHasOne) {
  ExpectFound({"!SET_MAP 2", "", "!SET_HOUSE_DAMAGE 5 5", "!set_house 1", "!SET_HOUSE 11 11",
               "a\tb c ", "x\xE9y", "11"},
              {
                  {"!SET_MAP 2", Position{1, 1}},  // the whole first line: index 0
                  {"SET_HOUSE", Position{3, 2}},   // inside a longer word, after the "!"
                  {"5", Position{3, 19}},          // leftmost of two in the line
                  {"11", Position{5, 12}},         // line 5 comes before line 8
                  {"set_house", Position{4, 2}},   // case-sensitive: not "!SET_HOUSE"
                  {"SET_house", std::nullopt},
                  {"\tb", Position{6, 2}},
                  {"c ", Position{6, 5}},  // a trailing space must be there
                  {"b c  ", std::nullopt},
                  {"\xE9y", Position{7, 2}},
                  {"2", Position{1, 10}},  // ends at the line's end
                  {"10", std::nullopt},
                  {"!SET_MAP 2 ", std::nullopt},  // longer than its line
                  {"", std::nullopt},             // an empty text never matches
              });
}

TEST(FirstOccurrenceTest, RepeatedCharactersStillGiveTheLeftmostMatch) {
  ExpectFound({"aaxaaab", "abab"}, {
                                       {"aab", Position{1, 5}},
                                       {"aa", Position{1, 1}},
                                       {"aaa", Position{1, 4}},
                                       {"bab", Position{2, 2}},
                                       {"b", Position{1, 7}},
                                       {"xaaab", Position{1, 3}},
                                       {"aaaa", std::nullopt},
                                   });
}

TEST(FirstOccurrenceTest, NoMatchRunsAcrossALineBreak) {
  // The end of one line and the start of the next are never one text, whatever the break.
  ExpectFound({"ab", "cd", "b"}, {
                                     {"bc", std::nullopt},
                                     {"b\r\nc", std::nullopt},
                                     {"b\nc", std::nullopt},
                                     {"b\rc", std::nullopt},
                                     {"\n", std::nullopt},
                                     {"b", Position{1, 2}},
                                 });
}

TEST(FirstOccurrenceTest, NothingMatchesInAnEmptyDocument) {
  EXPECT_EQ(FirstOccurrence("", "a"), std::nullopt);
  EXPECT_EQ(FirstOccurrence("\r\n\r\n", "a"), std::nullopt);
  EXPECT_EQ(FirstOccurrence("", ""), std::nullopt);
}

// Documents of every length up to a few vectors' worth, over a few bytes (so that near misses,
// repeats and texts whose first and last bytes agree are common), bytes above 0x7F and NUL
// among them; texts cut from the document at every place and length, and made up.
std::vector<std::string> Documents() {
  std::mt19937 random(20240617);
  const std::string alphabets[] = {"ab", std::string("a\xE9\x80\0 ", 5), "!SET_HOUSE 1\n"};
  std::vector<std::string> documents;
  for (const std::string& alphabet : alphabets) {
    for (std::size_t length = 0; length <= 140; length += 7) {
      std::string document;
      for (std::size_t i = 0; i < length; ++i) document += alphabet[random() % alphabet.size()];
      documents.push_back(document);
    }
  }
  return documents;
}

std::vector<std::string> TextsFor(const std::string& document) {
  std::vector<std::string> texts = {"a",        "aa",  "ab",       "ba",
                                    "aaa",      "aba", "\xE9\x80",
                                    "\x80\x61",  // 0x80 then "a"
                                    "!SET",     "E 1", "1\n!",     std::string(40, 'a')};
  for (std::size_t at = 0; at < document.size(); at += 3) {
    for (const std::size_t length : {2, 3, 5, 17, 33, 40}) {
      if (at + length <= document.size()) texts.push_back(document.substr(at, length));
    }
  }
  return texts;
}

// What the search must give: std::string_view::find, except for texts that hold a break or are
// empty.
std::optional<std::size_t> Expected(std::string_view document, std::string_view text) {
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  const std::size_t at = document.find(text);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

TEST(FirstOccurrenceTest, AgreesWithFindAtEveryPlace) {
  for (const std::string& document : Documents()) {
    for (const std::string& text : TextsFor(document)) {
      ASSERT_EQ(FirstOccurrence(document, text), Expected(document, text))
          << "\"" << text << "\" in \"" << document << "\"";
    }
  }
}

TEST(FirstOccurrenceTest, BytesAboveTheAsciiRangeMatchOnlyThemselves) {
  // A byte compared as a signed number would match nothing or the wrong byte.
  std::string document(64, 'x');
  document[50] = '\x80';
  document[51] = '\xFF';
  document[60] = '\x7F';
  document[61] = '\xFF';
  EXPECT_EQ(FirstOccurrence(document, "\x80\xFF"), 50U);
  EXPECT_EQ(FirstOccurrence(document, "\x7F\xFF"), 60U);
  EXPECT_EQ(FirstOccurrence(document, "x\xFF"), std::nullopt);
  EXPECT_EQ(FirstOccurrence(document, "\xFF"), 51U);
}

TEST(FirstOccurrenceTest, ADocumentInTwoPiecesGivesWhatItGivesInOne) {
  // Split at every place: the match may lie before, across or after the seam.
  for (const std::string& document : Documents()) {
    if (document.size() > 80) continue;
    for (const std::string& text : TextsFor(document)) {
      const std::optional<std::size_t> whole = FirstOccurrence(document, text);
      for (std::size_t seam = 0; seam <= document.size(); ++seam) {
        const std::string_view view = document;
        ASSERT_EQ(FirstOccurrence(view.substr(0, seam), view.substr(seam), text), whole)
            << "\"" << text << "\" in \"" << document << "\" cut at " << seam;
      }
    }
  }
}

}  // namespace
}  // namespace vog
