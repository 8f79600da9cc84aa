// The goal definer's line builder and the item lists of its boxes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vog {

// The items of the goal definer's boxes, in list order; the first of each is its start value
// (the player box starts at "1").
inline constexpr std::array<const char*, 2> kGoalKinds{"Win", "Lost"};
inline constexpr std::array<const char*, 2> kGoalTargets{"All buildings", "All troops"};
inline constexpr std::array<const char*, 2> kGoalKillFlags{"Yes", "No"};
inline constexpr std::array<const char*, 10> kGoalPlayers{"1", "2", "3", "4", "5",
                                                          "6", "7", "8", "9", "10"};

// The pieces of one mission-goal line, to be inserted one after another at the caret. Each box
// text is compared whole, byte for byte and case included, with its items: "Win" gives
// "!ADD_GOAL", "Lost" "!ADD_LOST_GOAL"; "All buildings" " 3 ", "All troops" " 4 "; "Yes"
// "1 0 ", "No" "0 0 "; a text matching no item gives no piece. The last piece is the player
// text as it stands, followed by CR LF. The texts are Windows-1252 bytes.
std::vector<std::string> GoalLinePieces(std::string_view goalKind, std::string_view target,
                                        std::string_view killFlag, std::string_view player);

}  // namespace vog
