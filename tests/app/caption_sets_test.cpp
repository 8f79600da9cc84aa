// Checks the two caption sets and the switch between them, starting from the start captions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/caption_sets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/menu_tree.h"

namespace vog {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

std::string_view Listed(const CaptionSet& set, std::string_view name) {
  for (const auto& [item, caption] : set.items) {
    if (item == name) return caption;
  }
  return {};
}

void ExpectSameState(const CaptionState& a, const CaptionState& b) {
  EXPECT_EQ(a.captions, b.captions);
  EXPECT_EQ(a.buttons, b.buttons);
  EXPECT_EQ(a.englishChecked, b.englishChecked);
  EXPECT_EQ(a.germanChecked, b.germanChecked);
}

TEST(CaptionSetsTest, StartStateShowsStartCaptionsAndGermanMark) {
  const CaptionState state = StartCaptionState();
  EXPECT_EQ(state.captions.size(), AllMenuItems().size());
  for (const MenuItem* item : AllMenuItems()) {
    EXPECT_EQ(state.captions.at(std::string(item->name)), item->caption) << item->name;
  }
  EXPECT_THAT(state.buttons, ElementsAre("Decoden", "Save as DAT", "To the Top"));
  EXPECT_FALSE(state.englishChecked);
  EXPECT_TRUE(state.germanChecked);
}

TEST(CaptionSetsTest, SetsNameOnlyRealCaptionedItemsOnce) {
  for (Language language : {Language::English, Language::German}) {
    std::set<std::string_view> seen;
    for (const auto& [name, caption] : CaptionSetFor(language).items) {
      const MenuItem* item = FindMenuItem(name);
      ASSERT_NE(item, nullptr) << name;
      EXPECT_FALSE(item->isSeparator()) << name;
      EXPECT_FALSE(caption.empty()) << name;
      EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
    }
  }
}

TEST(CaptionSetsTest, EnglishUsesTheAcuteAccentInThreeCaptions) {
  std::vector<std::string_view> withAccent;
  for (const auto& [name, caption] : CaptionSetFor(Language::English).items) {
    if (caption.find("\xC2\xB4") != std::string_view::npos) withAccent.push_back(name);
    EXPECT_EQ(caption.find('\''), std::string_view::npos) << name;
  }
  EXPECT_THAT(withAccent, ElementsAre("WoodcutterS1", "Fishermans1", "Metallurgists1"));
  EXPECT_EQ(Listed(CaptionSetFor(Language::English), "WoodcutterS1"), "Woodcutter\u00B4s");
}

TEST(CaptionSetsTest, GermanRightAfterStartChangesSeventeenItemsAndTwoButtons) {
  struct Change {
    std::string_view name, before, after;
  };
  const std::vector<Change> expected{
      {"Human1", "Mensch", "Menschlich"},
      {"AIAttack1", "AI Angriffe", "Ai-Attacke"},
      {"akeallAttack1", "TakeAll-Attacke", "TakeAll-Attacke (ERV)"},
      {"SetHouse1", "Häuser", "Häusere"},
      {"School1", "Schule", "Schulhaus"},
      {"Quarry1", "Steinmetz", "Steinbruch"},
      {"WoodcutterS1", "Holzfäller", "Holzfällerhütte"},
      {"Vineyard1", "Winzer", "Weingut"},
      {"Bakery1", "Bäcker", "Bäckerei"},
      {"Butcher1", "Schlachter", "Metzgerei"},
      {"Metallurgists1", "Goldschmelzer", "Goldschmelze"},
      {"Watchtower1", "Wachturm", "Wachturmr"},
      {"Knights1", "Rittergarde", "Ritter"},
      {"Babarian1", "Babar", "Barbar"},
      {"Baker1", "Bäcker/Müller", "Bäcker"},
      {"Sausages1", "Würstchen", "Wurst"},
      {"Field1", "Feld", "Acker"},
  };
  const CaptionState start = StartCaptionState();
  CaptionState state = start;
  const std::vector<std::string> changed = ApplyCaptionSet(state, Language::German);

  std::vector<std::string> expectedNames;
  for (const Change& c : expected) expectedNames.emplace_back(c.name);
  EXPECT_THAT(changed, UnorderedElementsAreArray(expectedNames));
  for (const Change& c : expected) {
    EXPECT_EQ(start.captions.at(std::string(c.name)), c.before) << c.name;
    EXPECT_EQ(state.captions.at(std::string(c.name)), c.after) << c.name;
  }
  for (const auto& [name, caption] : state.captions) {
    if (std::find(expectedNames.begin(), expectedNames.end(), name) == expectedNames.end()) {
      EXPECT_EQ(caption, start.captions.at(name)) << name;
    }
  }
  EXPECT_THAT(state.buttons, ElementsAre("Decoden", "Speichern", "Nach oben"));
  EXPECT_FALSE(state.englishChecked);
  EXPECT_TRUE(state.germanChecked);

  const CaptionState once = state;
  EXPECT_THAT(ApplyCaptionSet(state, Language::German), IsEmpty());
  ExpectSameState(state, once);
}

TEST(CaptionSetsTest, EnglishThenGermanShowsTheGermanSetAndKeepsUnlistedCaptions) {
  const CaptionState start = StartCaptionState();
  CaptionState state = start;
  ApplyCaptionSet(state, Language::English);
  EXPECT_EQ(state.captions.at("Fisherman1"), "Fisherman");
  EXPECT_EQ(state.captions.at("N1"), "Data");
  EXPECT_EQ(state.captions.at("Info1"), "About");
  EXPECT_THAT(state.buttons, ElementsAre("Decode", "Save as DAT", "To the Top"));
  ApplyCaptionSet(state, Language::German);

  const CaptionSet& english = CaptionSetFor(Language::English);
  const CaptionSet& german = CaptionSetFor(Language::German);
  int unlisted = 0;
  for (const MenuItem* item : AllMenuItems()) {
    const std::string& shown = state.captions.at(std::string(item->name));
    if (!Listed(german, item->name).empty()) {
      EXPECT_EQ(shown, Listed(german, item->name)) << item->name;
    } else if (Listed(english, item->name).empty()) {
      ++unlisted;
      EXPECT_EQ(shown, item->caption) << item->name;
    }
  }
  EXPECT_GT(unlisted, 0);
  EXPECT_EQ(state.captions.at("Fisherman1"), "Fischer");
  for (std::string_view same : {"AI1", "Pike1", "Pike2", "Wolf1", "Encode1", "ools1"}) {
    EXPECT_EQ(state.captions.at(std::string(same)), start.captions.at(std::string(same))) << same;
  }
  EXPECT_THAT(state.buttons, ElementsAre("Decoden", "Speichern", "Nach oben"));
}

TEST(CaptionSetsTest, ApplyingASetTwiceEqualsApplyingItOnce) {
  for (Language language : {Language::English, Language::German}) {
    CaptionState state = StartCaptionState();
    ApplyCaptionSet(state, language);
    const CaptionState once = state;
    EXPECT_THAT(ApplyCaptionSet(state, language), IsEmpty());
    ExpectSameState(state, once);
  }
}

TEST(CaptionSetsTest, MarksFollowTheLastAppliedSet) {
  CaptionState state = StartCaptionState();
  ApplyCaptionSet(state, Language::English);
  EXPECT_TRUE(state.englishChecked);
  EXPECT_FALSE(state.germanChecked);
  ApplyCaptionSet(state, Language::German);
  EXPECT_FALSE(state.englishChecked);
  EXPECT_TRUE(state.germanChecked);
  ApplyCaptionSet(state, Language::English);
  EXPECT_TRUE(state.englishChecked);
  EXPECT_FALSE(state.germanChecked);
}

TEST(CaptionSetsTest, ItemsWithEqualCaptionsAreToldApartByName) {
  CaptionState state = StartCaptionState();
  EXPECT_EQ(state.captions.at("Quarry1"), state.captions.at("Stonemason1"));
  EXPECT_EQ(state.captions.at("WoodcutterS1"), state.captions.at("Woodcutter1"));

  const std::vector<std::string> changed = ApplyCaptionSet(state, Language::English);
  EXPECT_EQ(state.captions.at("Quarry1"), "Quarry");
  EXPECT_EQ(state.captions.at("Stonemason1"), "Stonemason");
  EXPECT_EQ(state.captions.at("Butcher1"), "Butcher");
  EXPECT_EQ(state.captions.at("Butcher2"), "Butcher");
  EXPECT_EQ(std::count(changed.begin(), changed.end(), "Butcher1"), 1);
  EXPECT_EQ(std::count(changed.begin(), changed.end(), "Butcher2"), 1);

  ApplyCaptionSet(state, Language::German);
  EXPECT_EQ(state.captions.at("Butcher1"), "Metzgerei");
  EXPECT_EQ(state.captions.at("Butcher2"), "Metzger/Gerber");
  for (auto [a, b] : std::vector<std::pair<std::string, std::string>>{{"Storehouse1", "Ware1"},
                                                                      {"Barracks1", "toBarracks1"},
                                                                      {"Fish1", "Fish2"},
                                                                      {"Sword1", "Sword2"},
                                                                      {"F1", "Horse1"}}) {
    EXPECT_EQ(state.captions.at(a), state.captions.at(b)) << a << " / " << b;
  }
}

}  // namespace
}  // namespace vog
