// Checks the command templates: their numbering, their line layout and a few exact rows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/templates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vog {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::string_view Text(std::string_view item) {
  const auto text = TemplateFor(item);
  EXPECT_TRUE(text.has_value()) << item;
  return text.value_or("");
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t cr; (cr = text.find('\r', start)) != std::string_view::npos; start = cr + 1) {
    lines.push_back(text.substr(start, cr - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The numbers of all single-line rows "<command> <n>", in table order; the number must be
// plain decimal, so that "07" or "7 " would not pass.
std::vector<int> NumbersOf(std::string_view command) {
  std::vector<int> numbers;
  const std::string prefix = std::string(command) + " ";
  for (const CommandTemplate& row : CommandTemplates()) {
    if (row.text.substr(0, prefix.size()) != prefix) continue;
    const std::string_view digits = row.text.substr(prefix.size());
    int n = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    EXPECT_TRUE(ec == std::errc() && end == digits.data() + digits.size()) << row.item;
    EXPECT_EQ(std::to_string(n), digits) << row.item;
    numbers.push_back(n);
  }
  return numbers;
}

TEST(TemplatesTest, CatalogueHas112UniquelyNamedRows) {
  EXPECT_EQ(CommandTemplates().size(), 112u);
  std::set<std::string_view> items;
  for (const CommandTemplate& row : CommandTemplates()) {
    EXPECT_TRUE(items.insert(row.item).second) << "duplicate " << row.item;
    EXPECT_EQ(TemplateFor(row.item), row.text) << row.item;
  }
  EXPECT_FALSE(TemplateFor("SetHouse1").has_value());  // a submenu inserts nothing
  EXPECT_FALSE(TemplateFor("storehouse1").has_value());
  EXPECT_FALSE(TemplateFor("").has_value());
}

TEST(TemplatesTest, TextsAreCrSeparatedPrintableAscii) {
  for (const CommandTemplate& row : CommandTemplates()) {
    const std::string_view text = row.text;
    ASSERT_FALSE(text.empty()) << row.item;
    EXPECT_EQ(text.find('\n'), std::string_view::npos) << row.item;
    EXPECT_NE(text.front(), '\r') << row.item;
    EXPECT_NE(text.back(), '\r') << row.item;
    EXPECT_EQ(text.find("\r\r"), std::string_view::npos) << row.item;
    for (char c : text) {
      EXPECT_TRUE(c == '\r' || (c >= 0x20 && c < 0x7F)) << row.item << " has byte " << int(c);
    }
    for (std::string_view line : Lines(text)) {
      // The only spaces at a line's edge: the TARGET lines and the AI block's blank line.
      const bool allowed = line == " " || line == "!SET_AI_ATTACK TARGET ";
      if (!allowed) {
        EXPECT_NE(line.front(), ' ') << row.item << ": \"" << line << "\"";
        EXPECT_NE(line.back(), ' ') << row.item << ": \"" << line << "\"";
        EXPECT_EQ(line.front(), '!') << row.item << ": \"" << line << "\"";
      }
    }
  }
}

TEST(TemplatesTest, BlocksHaveTheirLengthsAndLineCounts) {
  struct Block {
    std::string_view item;
    std::size_t length, lines;
  };
  for (const Block& b : std::vector<Block>{{"Human1", 53, 3},
                                           {"AI1", 298, 12},
                                           {"SimpleAttack1", 208, 8},
                                           {"Attackafteramountoftime1", 231, 9},
                                           {"akeallAttack1", 135, 6}}) {
    EXPECT_EQ(Text(b.item).size(), b.length) << b.item;
    EXPECT_EQ(Lines(Text(b.item)).size(), b.lines) << b.item;
  }
  EXPECT_THAT(Lines(Text("Human1")),
              ElementsAre("!SET_CURR_PLAYER 0", "!ENABLE_PLAYER 0", "!SET_HUMAN_PLAYER"));
  const auto ai = Lines(Text("AI1"));
  ASSERT_EQ(ai.size(), 12u);
  EXPECT_EQ(ai[0], "!SET_CURR_PLAYER 1");
  EXPECT_EQ(ai[7], " ");
  EXPECT_EQ(ai[11], "!SET_AI_CHARACTER TROUP_PARAM 3 12 4");
}

TEST(TemplatesTest, AttackBlocksEndWithABareTargetAndCopy) {
  for (std::string_view item : {"SimpleAttack1", "Attackafteramountoftime1", "akeallAttack1"}) {
    const auto lines = Lines(Text(item));
    ASSERT_GE(lines.size(), 2u) << item;
    const std::string_view target = lines[lines.size() - 2];
    EXPECT_EQ(target, "!SET_AI_ATTACK TARGET ") << item;
    EXPECT_EQ(target.size(), 22u) << item;
    EXPECT_EQ(lines.back(), "!COPY_AI_ATTACK") << item;
  }
  EXPECT_EQ(Lines(Text("SimpleAttack1"))[0], "!SET_AI_ATTACK TYPE 0");
  EXPECT_EQ(Lines(Text("Attackafteramountoftime1"))[0], "!SET_AI_ATTACK TYPE 1");
  EXPECT_EQ(Lines(Text("akeallAttack1"))[0], "!SET_AI_ATTACK TYPE 1");
}

TEST(TemplatesTest, HouseNumbersCoverZeroToTwentyEightExceptTwelveAndTwentySix) {
  std::multiset<int> houses;
  for (int n : NumbersOf("!SET_HOUSE")) houses.insert(n);
  std::multiset<int> expected;
  for (int n = 0; n <= 28; ++n) {
    if (n != 12 && n != 26) expected.insert(n);
  }
  EXPECT_EQ(houses, expected);
}

TEST(TemplatesTest, GroupsRunFromFourteenToTwentyNineInMenuOrder) {
  std::vector<int> expected;
  for (int n = 14; n <= 29; ++n) expected.push_back(n);
  EXPECT_THAT(NumbersOf("!SET_GROUP"), ElementsAreArray(expected));
}

TEST(TemplatesTest, BarracksWaresMatchTheirStorehouseNumbers) {
  std::map<std::string_view, std::string_view> pairs{{"WoodenShield2", "WoodenShield1"},
                                                     {"LongShield2", "LongShield1"},
                                                     {"LeatherArmor2", "LeatherArmor1"},
                                                     {"IronArmor2", "IronArmor1"},
                                                     {"Handaxe2", "Handaxe1"},
                                                     {"Sword2", "Sword1"},
                                                     {"Lance2", "Lance1"},
                                                     {"Pike2", "Pike1"},
                                                     {"Longbow2", "Longbow1"},
                                                     {"Crossbow2", "Crossbow1"},
                                                     {"Horse1", "F1"}};
  for (const auto& [barracks, storehouse] : pairs) {
    std::string_view weapon = Text(barracks), ware = Text(storehouse);
    ASSERT_TRUE(weapon.starts_with("!ADD_WEAPON ")) << barracks;
    ASSERT_TRUE(ware.starts_with("!ADD_WARE ")) << storehouse;
    weapon.remove_prefix(12);
    ware.remove_prefix(10);
    EXPECT_EQ(weapon, ware) << barracks << " / " << storehouse;
  }
  EXPECT_EQ(NumbersOf("!ADD_WEAPON").size(), pairs.size());
}

TEST(TemplatesTest, SharedNumbersAndSpotChecks) {
  EXPECT_EQ(Text("Coal1"), Text("Corn1"));
  EXPECT_EQ(Text("Stonemason1"), Text("Woodcutter1"));
  struct Row {
    std::string_view item, text;
  };
  for (const Row& r : std::vector<Row>{{"SetStreet1", "!SET_STREET"},
                                       {"Field1", "!SET_FIELD"},
                                       {"Winefield1", "!SET_WINEFIELD"},
                                       {"Storehouse1", "!SET_HOUSE 11"},
                                       {"Sawmill1", "!SET_HOUSE 0"},
                                       {"Watchtower1", "!SET_HOUSE 17"},
                                       {"Corn1", "!ADD_WARE 5"},
                                       {"Woodcutter1", "!SET_UNIT 10"},
                                       {"Butcher1", "!SET_HOUSE 24"},
                                       {"Butcher2", "!SET_UNIT 7"},
                                       {"Fish1", "!ADD_WARE 27"},
                                       {"Fish2", "!SET_UNIT 25"},
                                       {"Seaduck1", "!SET_UNIT 31"},
                                       {"Horse1", "!ADD_WEAPON 26"}}) {
    EXPECT_EQ(Text(r.item), r.text) << r.item;
  }
}

}  // namespace
}  // namespace vog
