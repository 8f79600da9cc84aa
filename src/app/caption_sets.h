// The German and English caption sets of the main window and the switch between them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vog {

enum class Language { English, German };

// One language's captions: the items it renames and the three buttons' normal-state texts.
struct CaptionSet {
  std::vector<std::pair<std::string_view, std::string_view>> items;  // item name -> caption;
                                                                     // unlisted items keep theirs
  std::array<std::string_view, 3> buttons;                           // Decode, Button2, Button3
};

const CaptionSet& CaptionSetFor(Language language);

inline constexpr std::array<std::string_view, 3> kButtonStartTexts{"Decoden", "Save as DAT",
                                                                   "To the Top"};

// What the switch changes: the captions of all items, the buttons' normal-state texts and the
// check marks of Englisch1 and Deutsch1.
struct CaptionState {
  std::map<std::string, std::string, std::less<>> captions;  // every item by name
  std::array<std::string, 3> buttons;
  bool englishChecked = false;
  bool germanChecked = true;
};

// The state right after start-up.
CaptionState StartCaptionState();

// Applies a set as Englisch1Click / Deutsch1Click do; returns the names of the items whose
// caption changed, in menu order.
std::vector<std::string> ApplyCaptionSet(CaptionState& state, Language language);

}  // namespace vog
