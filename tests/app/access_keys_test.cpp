// Checks the choice of access keys for small menus and for every menu of the real tree.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/access_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/menu_tree.h"

namespace vog {
namespace {

struct KeyCase {
  const char* what;
  std::vector<std::string> captions;
  std::vector<std::string> expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class AccessKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AccessKeysTest, MarksTheFirstFreeLetterOrDigit) {
  EXPECT_EQ(WithAccessKeys(GetParam().captions), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessKeysTest,
    ::testing::Values(KeyCase{"first letter when free", {"Neu", "Ende"}, {"&Neu", "&Ende"}},
                      KeyCase{"next letter when taken", {"Datei", "Daten"}, {"&Datei", "D&aten"}},
                      KeyCase{"case-insensitive", {"Abc", "abc", "ABC"}, {"&Abc", "a&bc", "AB&C"}},
                      KeyCase{"digits count", {"1a", "1b"}, {"&1a", "1&b"}},
                      KeyCase{"skips blanks and punctuation", {"(x)", "x y"}, {"(&x)", "x &y"}},
                      KeyCase{"no free letter, no mark", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
                      KeyCase{"separators untouched and take no key",
                              {"-", "Neu", "-", "Nah"},
                              {"-", "&Neu", "-", "N&ah"}},
                      KeyCase{"literal ampersand doubled", {"A&B", "&"}, {"&A&&B", "&&"}},
                      KeyCase{"ampersand after the mark", {"x&", "x&y"}, {"&x&&", "x&&&y"}},
                      KeyCase{"umlauts are skipped whole", {"Über", "Übel"}, {"Ü&ber", "Üb&el"}},
                      KeyCase{"sharp s and accent never chosen",
                              {"ß1", "Woodcutter\u00B4s"},
                              {"ß&1", "&Woodcutter\u00B4s"}},
                      KeyCase{"empty caption", {""}, {""}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

// Removes the marks again: "&&" back to "&", a single '&' dropped. Returns the marked key.
std::string Unmark(const std::string& text, char& key) {
  std::string plain;
  key = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      plain += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      plain += '&';
      ++i;
    } else {
      EXPECT_EQ(key, 0) << "two marks in " << text;
      EXPECT_LT(i + 1, text.size()) << "mark at the end of " << text;
      if (i + 1 < text.size()) key = static_cast<char>(std::tolower(text[i + 1]));
    }
  }
  return plain;
}

void CheckMenu(const MenuItem& menu, int& unmarked) {
  std::vector<std::string> captions;
  for (const MenuItem& child : menu.children) captions.emplace_back(child.caption);
  const std::vector<std::string> shown = WithAccessKeys(captions);
  ASSERT_EQ(shown.size(), captions.size());
  std::set<char> keys;
  std::vector<std::string> unmarkedCaptions;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (captions[i] == "-") {
      EXPECT_EQ(shown[i], "-");
      continue;
    }
    char key = 0;
    EXPECT_EQ(Unmark(shown[i], key), captions[i]) << "in menu " << menu.name;
    if (key == 0) unmarkedCaptions.push_back(captions[i]);
    if (key == 0) continue;
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(key))) << shown[i];
    EXPECT_TRUE(keys.insert(key).second) << "key '" << key << "' twice in menu " << menu.name;
  }
  // An item goes without a key only when every letter and digit it has is used elsewhere.
  for (const std::string& caption : unmarkedCaptions) {
    ++unmarked;
    for (char c : caption) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x80 && std::isalnum(u)) {
        EXPECT_TRUE(keys.count(static_cast<char>(std::tolower(u))))
            << "'" << c << "' of \"" << caption << "\" is free in menu " << menu.name;
      }
    }
  }
  for (const MenuItem& child : menu.children) {
    if (child.isSubmenu()) CheckMenu(child, unmarked);
  }
}

TEST(AccessKeysTreeTest, EveryMenuOfTheTreeGetsUniqueKeys) {
  int unmarked = 0;
  CheckMenu(MainMenuTree(), unmarked);
  RecordProperty("ItemsWithoutKey", unmarked);
}

}  // namespace
}  // namespace vog
