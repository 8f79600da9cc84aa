// The AI defence setter's line builder and the item lists of its boxes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vog {

// The facing directions in list order; a direction's code is its place in this list.
inline constexpr std::array<const char*, 8> kDefenceDirections{
    "North", "North-East", "East", "South-East", "South", "South-West", "West", "North-West"};

// The troop types in list order, which is not the order of their codes.
inline constexpr std::array<const char*, 4> kDefenceTroopTypes{"Fighters", "Bowmans", "Cavalleries",
                                                               "Lancecarriers"};

// What the window's inputs hold when "Create" is pressed.
struct DefenceInputs {
  std::string_view x;
  std::string_view y;
  std::string_view direction;
  std::string_view troopType;
  std::string_view radius;
  bool attackYes = false;  // "Yes" ticked
  bool attackNo = false;   // "No" ticked
};

// The pieces of one "!SET_AI_DEFENSE" line, to be inserted one after another at the caret; the
// line has no break at its end. X, Y and the radius are read first, in this order, with
// ParseStrictInt, so a box that holds no integer fails with its message before any piece
// exists. Then: "!SET_AI_DEFENSE X Y " as one piece; the direction's code and a blank, and
// the troop type's code and a blank, each only when the text equals a name of its list byte
// for byte; the radius and a blank; "1" when "Yes" is ticked; "0" when "No" is. The two boxes
// are independent, so both ticked end the line in "10" and neither in the radius' blank.
std::vector<std::string> DefenceLinePieces(const DefenceInputs& inputs);

}  // namespace vog
