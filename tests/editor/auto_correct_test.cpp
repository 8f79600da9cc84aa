// Tests of the auto-correction rules: the typed word, the case of the replacement and the keys
// that run the check.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/auto_correct.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vog {
namespace {

TEST(AutoCorrectTest, TheListHoldsTheStreetEntrySplitAtItsLastTab) {
  ASSERT_EQ(AutoCorrectList().size(), 1u);
  EXPECT_EQ(SplitAutoCorrectEntry(AutoCorrectList()[0]),
            (AutoCorrectEntry{"SET_STREET", "!SET_STREET"}));
  EXPECT_EQ(SplitAutoCorrectEntry("a\tb\tc"), (AutoCorrectEntry{"a\tb", "c"}));
}

TEST(AutoCorrectTest, TypedWordAndCaseOfTheReplacement) {
  struct Case {
    std::string beforeCaret;
    std::optional<std::string> replacement;  // of the last 10 characters
  };
  const Case table[] = {
      {"SET_STREET", "!SET_STREET"},
      {"set_street", "!set_street"},
      {"Set_street", "!set_street"},  // capitalised: "!" has no upper case
      {"Set_Street", "!SET_STREET"},  // mixed case: as stored
      {"sET_STREET", "!SET_STREET"},
      {"!SET_HOUSE 11 SET_STREET", "!SET_STREET"},
      {"\tset_street", "!set_street"},  // a tab ends the word as a space does
      {std::string("\x01SET_STREET"), "!SET_STREET"},
      {"\xE9 SET_STREET", "!SET_STREET"},
      {"!SET_STREET", std::nullopt},  // already corrected: no second "!"
      {"xSET_STREET", std::nullopt},
      {"1SET_STREET", std::nullopt},
      {"(SET_STREET", std::nullopt},
      {"\xE9SET_STREET", std::nullopt},
      {"SET_STREETS", std::nullopt},
      {"SET_STREET_", std::nullopt},
      {"SET_STREE", std::nullopt},
      {"SET_STREET ", std::nullopt},  // the word before the caret is empty
      {"", std::nullopt},
  };
  for (const Case& c : table) {
    const std::optional<Correction> correction = CorrectTypedWord(c.beforeCaret);
    if (!c.replacement) {
      EXPECT_EQ(correction, std::nullopt) << c.beforeCaret;
      continue;
    }
    EXPECT_EQ(correction, (Correction{10, *c.replacement})) << c.beforeCaret;
  }
}

TEST(AutoCorrectTest, EveryCharacterButLettersAndDigitsTriggers) {
  for (const unsigned char c :
       std::string("aZz09\xE9\xC0\xD6\xD8\xF6\xF8\xFF\xDF\x8A\x9A\x8C\x9F\x83\xB5\xAA\xBA")) {
    EXPECT_FALSE(TriggersAutoCorrect(c)) << int{c};
  }
  for (const unsigned char c :
       std::string(" !_.,;:(){}\"'/*-+#\x7F\x80\x85\xA0\xA7\xB0\xD7\xF7\t\r\n")) {
    EXPECT_TRUE(TriggersAutoCorrect(c)) << int{c};
  }
  EXPECT_TRUE(TriggersAutoCorrect(0));
}

}  // namespace
}  // namespace vog
