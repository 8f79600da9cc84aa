// The English and German caption sets and the rule that applies one of them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/caption_sets.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "app/menu_tree.h"
#include "editor/templates.h"

namespace vog {
namespace {

// Adds the Create menu's captions in one language, taken from the template catalogue, to the
// set's other items, and puts all of them in menu order.
CaptionSet WithCreateItems(CaptionSet set, std::string_view CommandTemplate::*caption) {
  for (const CommandTemplate& row : CommandTemplates()) {
    if (!(row.*caption).empty()) set.items.emplace_back(row.item, row.*caption);
  }
  std::map<std::string_view, std::size_t> menuOrder;
  for (const MenuItem* item : AllMenuItems()) menuOrder.emplace(item->name, menuOrder.size());
  std::stable_sort(set.items.begin(), set.items.end(), [&menuOrder](const auto& a, const auto& b) {
    return menuOrder[a.first] < menuOrder[b.first];
  });
  return set;
}

// Built on first use, so that a caller during static initialisation still finds the tables.
// Items that read the same in both languages ("AI", "Pike", "Wolf", the Tools menu,
// "Encode DAT") are in neither set and keep whatever caption they show.
const CaptionSet& EnglishSet() {
  static const CaptionSet set = WithCreateItems(
      {
          {
              {"N1", "Data"},
              {"Clear1", "Clear"},
              {"Load1", "Load txt"},
              {"Save1", "Save txt"},
              {"Exit1", "Exit"},
              {"LittleToolz1", "Add"},
              {"Player1", "Player"},
              {"AIAttack1", "Ai-Attack"},
              {"SetHouse1", "Set House"},
              {"SetGroup1", "Set Group"},
              {"SetUnit1", "Set Unit"},
              {"AddWare1", "Add Ware"},
              {"Ware1", "Storehouse"},
              {"toBarracks1", "Barracks"},
              {"Animals1", "Animals"},
              {"Other1", "Other"},
              {"Optionen1", "Options"},
              {"Sprache1", "Language"},
              {"Englisch1", "English"},
              {"Deutsch1", "German"},
              {"Suchen1", "Search..."},
              {"Help1", "Help"},
              {"Info1", "About"},
          },
          {"Decode", "Save as DAT", "To the Top"},
      },
      &CommandTemplate::english);
  return set;
}

// The German set differs from the start captions in places, so applying it right after start
// still renames some items.
const CaptionSet& GermanSet() {
  static const CaptionSet set = WithCreateItems(
      {
          {
              {"N1", "Datei"},           {"Clear1", "Neu"},
              {"Load1", "TXT laden"},    {"Save1", "TXT speichern"},
              {"Exit1", "Ende"},         {"LittleToolz1", "Erstellen"},
              {"Player1", "Spieler"},    {"AIAttack1", "Ai-Attacke"},
              {"SetHouse1", "Häusere"},  {"SetGroup1", "Militär"},
              {"SetUnit1", "Arbeiter"},  {"AddWare1", "Waren"},
              {"Ware1", "Lagerhaus"},    {"toBarracks1", "Kaserne"},
              {"Animals1", "Tiere"},     {"Other1", "Anderes"},
              {"Optionen1", "Optionen"}, {"Sprache1", "Sprache"},
              {"Englisch1", "Englisch"}, {"Deutsch1", "Deutsch"},
              {"Suchen1", "Suchen..."},  {"Help1", "Hilfe"},
              {"Info1", "Über"},
          },
          {"Decoden", "Speichern", "Nach oben"},
      },
      &CommandTemplate::german);
  return set;
}

}  // namespace

const CaptionSet& CaptionSetFor(Language language) {
  return language == Language::English ? EnglishSet() : GermanSet();
}

CaptionState StartCaptionState() {
  CaptionState state;
  for (const MenuItem* item : AllMenuItems()) {
    state.captions.emplace(std::string(item->name), std::string(item->caption));
  }
  for (std::size_t i = 0; i < kButtonStartTexts.size(); ++i) {
    state.buttons[i] = std::string(kButtonStartTexts[i]);
  }
  state.englishChecked = false;
  state.germanChecked = true;
  return state;
}

std::vector<std::string> ApplyCaptionSet(CaptionState& state, Language language) {
  const CaptionSet& set = CaptionSetFor(language);
  std::vector<std::string> changed;
  for (const auto& [name, caption] : set.items) {
    auto it = state.captions.find(name);
    if (it == state.captions.end() || it->second == caption) continue;
    it->second = std::string(caption);
    changed.push_back(it->first);
  }
  for (std::size_t i = 0; i < set.buttons.size(); ++i) {
    state.buttons[i] = std::string(set.buttons[i]);
  }
  state.englishChecked = language == Language::English;
  state.germanChecked = language == Language::German;
  return changed;
}

}  // namespace vog
