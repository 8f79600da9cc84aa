// Builds the pieces of a mission-goal line from the goal definer's four box texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/goal_definer.h"

namespace vog {

std::vector<std::string> GoalLinePieces(std::string_view goalKind, std::string_view target,
                                        std::string_view killFlag, std::string_view player) {
  std::vector<std::string> pieces;
  if (goalKind == "Win") pieces.emplace_back("!ADD_GOAL");
  if (goalKind == "Lost") pieces.emplace_back("!ADD_LOST_GOAL");
  if (target == "All buildings") pieces.emplace_back(" 3 ");
  if (target == "All troops") pieces.emplace_back(" 4 ");
  if (killFlag == "Yes") pieces.emplace_back("1 0 ");
  if (killFlag == "No") pieces.emplace_back("0 0 ");
  pieces.push_back(std::string(player) + "\r\n");
  return pieces;
}

}  // namespace vog
