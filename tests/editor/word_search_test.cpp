// Tests of FindFirstOccurrence: the first line with a match, the leftmost column in it, exact
// comparison, and the texts and documents that never match.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vog {
namespace {

TEST(FindFirstOccurrenceTest, FindsTheLeftmostMatchInTheFirstLineThatHasOne) {
  const std::vector<std::string> lines = {
      "!SET_MAP 2", "",   "!SET_HOUSE_DAMAGE 5 5", "!set_house 1", "!SET_HOUSE 11 11", "a\tb c ",
      "x\xE9y",     "11",
  };
  struct Case {
    std::string text;
    std::optional<Occurrence> found;
  };
  const Case table[] = {
      {"!SET_MAP 2", Occurrence{1, 1}},  // the whole first line: index 0
      {"SET_HOUSE", Occurrence{3, 2}},   // inside a longer word, after the "!"
      {"5", Occurrence{3, 19}},          // leftmost of two in the line
      {"11", Occurrence{5, 12}},         // line 5 comes before line 8
      {"set_house", Occurrence{4, 2}},   // case-sensitive: not "!SET_HOUSE"
      {"SET_house", std::nullopt},
      {"\tb", Occurrence{6, 2}},
      {"c ", Occurrence{6, 5}},  // a trailing space must be there
      {"b c  ", std::nullopt},
      {"\xE9y", Occurrence{7, 2}},
      {"2", Occurrence{1, 10}},  // ends at the line's end
      {"10", std::nullopt},
      {"!SET_MAP 2 ", std::nullopt},  // longer than its line
      {"", std::nullopt},             // an empty text never matches
  };
  for (const Case& c : table) EXPECT_EQ(FindFirstOccurrence(lines, c.text), c.found) << c.text;
}

TEST(FindFirstOccurrenceTest, RepeatedCharactersStillGiveTheLeftmostMatch) {
  const std::vector<std::string> lines = {"aaxaaab", "abab"};
  struct Case {
    std::string text;
    std::optional<Occurrence> found;
  };
  const Case table[] = {
      {"aab", Occurrence{1, 5}}, {"aa", Occurrence{1, 1}}, {"aaa", Occurrence{1, 4}},
      {"bab", Occurrence{2, 2}}, {"b", Occurrence{1, 7}},  {"xaaab", Occurrence{1, 3}},
      {"aaaa", std::nullopt},
  };
  for (const Case& c : table) EXPECT_EQ(FindFirstOccurrence(lines, c.text), c.found) << c.text;
}

TEST(FindFirstOccurrenceTest, NothingMatchesInNoLinesOrEmptyLines) {
  EXPECT_EQ(FindFirstOccurrence(std::vector<std::string>{}, "a"), std::nullopt);
  EXPECT_EQ(FindFirstOccurrence(std::vector<std::string>{"", ""}, "a"), std::nullopt);
  EXPECT_EQ(FindFirstOccurrence(std::vector<std::string>{"", ""}, ""), std::nullopt);
}

TEST(FindFirstOccurrenceTest, StopsReadingLinesAtTheMatch) {
  int read = 0;
  const auto lineAt = [&](int line) {
    ++read;
    return std::string(line == 3 ? "xx key" : "none");
  };
  EXPECT_EQ(FindFirstOccurrence(1000, lineAt, "key"), (Occurrence{3, 4}));
  EXPECT_EQ(read, 3);
}

}  // namespace
}  // namespace vog
