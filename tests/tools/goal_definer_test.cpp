// The pieces of a mission-goal line for the goal definer's box texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/goal_definer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_pieces.h"

namespace vog {
namespace {

struct GoalCase {
  const char* goalKind;
  const char* target;
  const char* killFlag;
  const char* player;
  std::vector<std::string> pieces;
};

class GoalLineCases : public testing::TestWithParam<GoalCase> {};

TEST_P(GoalLineCases, GivesOnePiecePerMatchingBoxAndThePlayerLine) {
  const GoalCase& c = GetParam();
  EXPECT_EQ(GoalLinePieces(c.goalKind, c.target, c.killFlag, c.player), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoalLineCases,
    testing::Values(
        GoalCase{"Win", "All buildings", "Yes", "1", {"!ADD_GOAL", " 3 ", "1 0 ", "1\r\n"}},
        GoalCase{"Win", "All troops", "No", "2", {"!ADD_GOAL", " 4 ", "0 0 ", "2\r\n"}},
        GoalCase{"Lost", "All buildings", "No", "10", {"!ADD_LOST_GOAL", " 3 ", "0 0 ", "10\r\n"}},
        GoalCase{"Lost", "All troops", "Yes", "4", {"!ADD_LOST_GOAL", " 4 ", "1 0 ", "4\r\n"}},
        // Texts are compared whole and with their case: anything else adds no command word.
        GoalCase{"win", "All buildings", "Yes", "1", {" 3 ", "1 0 ", "1\r\n"}},
        GoalCase{"Win ", "All buildings", "Yes", "1", {" 3 ", "1 0 ", "1\r\n"}},
        GoalCase{"", "All buildings", "Yes", "1", {" 3 ", "1 0 ", "1\r\n"}},
        GoalCase{"Win", "all troops", "yes", "1", {"!ADD_GOAL", "1\r\n"}},
        // The player is written as it stands, an empty one leaving the blank before it.
        GoalCase{"Win", "All buildings", "Yes", "", {"!ADD_GOAL", " 3 ", "1 0 ", "\r\n"}},
        GoalCase{"Win", "All buildings", "Yes", "12", {"!ADD_GOAL", " 3 ", "1 0 ", "12\r\n"}},
        GoalCase{"Win", "All buildings", "Yes", "x", {"!ADD_GOAL", " 3 ", "1 0 ", "x\r\n"}},
        GoalCase{"Win",
                 "All buildings",
                 "Yes",
                 "\xE4 \x80",
                 {"!ADD_GOAL", " 3 ", "1 0 ", "\xE4 \x80\r\n"}}));

TEST(GoalLinePieces, StartValuesJoinIntoTheDefaultGoalLine) {
  EXPECT_EQ(test::Joined(
                GoalLinePieces(kGoalKinds[0], kGoalTargets[0], kGoalKillFlags[0], kGoalPlayers[0])),
            "!ADD_GOAL 3 1 0 1\r\n");
  EXPECT_EQ(test::Joined(GoalLinePieces("Lost", "All troops", "No", "")),
            "!ADD_LOST_GOAL 4 0 0 \r\n");
}

}  // namespace
}  // namespace vog
