// The pieces of an AI defence line, and the order in which its numbers are read.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ai_defence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/vog_error.h"
#include "line_pieces.h"

namespace vog {
namespace {

struct DefenceCase {
  DefenceInputs inputs;
  std::vector<std::string> pieces;
};

class DefenceLineCases : public testing::TestWithParam<DefenceCase> {};

TEST_P(DefenceLineCases, GivesThePiecesInOrder) {
  EXPECT_EQ(DefenceLinePieces(GetParam().inputs), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefenceLineCases,
    testing::Values(DefenceCase{{"30", "40", "North-East", "Bowmans", "10", true, false},
                                {"!SET_AI_DEFENSE 30 40 ", "1 ", "2 ", "10 ", "1"}},
                    DefenceCase{{"30", "40", "West", "Lancecarriers", "5", false, true},
                                {"!SET_AI_DEFENSE 30 40 ", "6 ", "1 ", "5 ", "0"}},
                    // The two boxes are independent: both give "10", neither no flag at all.
                    DefenceCase{{"30", "40", "North-East", "Bowmans", "10", true, true},
                                {"!SET_AI_DEFENSE 30 40 ", "1 ", "2 ", "10 ", "1", "0"}},
                    DefenceCase{{"30", "40", "North-East", "Bowmans", "10", false, false},
                                {"!SET_AI_DEFENSE 30 40 ", "1 ", "2 ", "10 "}},
                    DefenceCase{{"30", "40", "", "Fighters", "10", true, false},
                                {"!SET_AI_DEFENSE 30 40 ", "0 ", "10 ", "1"}},
                    // Names count only when they match exactly.
                    DefenceCase{{"1", "2", "north", "fighters", "3", false, false},
                                {"!SET_AI_DEFENSE 1 2 ", "3 "}},
                    DefenceCase{{"1", "2", "N", "Cavalleries", "3", false, false},
                                {"!SET_AI_DEFENSE 1 2 ", "3 ", "3 "}},
                    DefenceCase{{"1", "2", "North-West", "Bowmans ", "3", false, false},
                                {"!SET_AI_DEFENSE 1 2 ", "7 ", "3 "}},
                    // Numbers are written back in plain decimal.
                    DefenceCase{{"007", "-3", "South", "", "$1F", false, false},
                                {"!SET_AI_DEFENSE 7 -3 ", "4 ", "31 "}},
                    DefenceCase{{"  +5", "0x10", "", "", "$FFFFFFFF", false, false},
                                {"!SET_AI_DEFENSE 5 16 ", "-1 "}}));

TEST(DefenceLinePieces, EveryNameOfBothListsHasItsCode) {
  const char* const directionCodes[] = {"0 ", "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 "};
  for (std::size_t i = 0; i < kDefenceDirections.size(); ++i) {
    EXPECT_EQ(DefenceLinePieces({"1", "1", kDefenceDirections[i], "", "1"})[1], directionCodes[i])
        << kDefenceDirections[i];
  }
  // The list shows Fighters, Bowmans, Cavalleries, Lancecarriers; the game numbers them
  // Fighters 0, Lancecarriers 1, Bowmans 2, Cavalleries 3.
  const char* const troopCodes[] = {"0 ", "2 ", "3 ", "1 "};
  for (std::size_t i = 0; i < kDefenceTroopTypes.size(); ++i) {
    EXPECT_EQ(DefenceLinePieces({"1", "1", "", kDefenceTroopTypes[i], "1"})[1], troopCodes[i])
        << kDefenceTroopTypes[i];
  }
}

TEST(DefenceLinePieces, JoinedPiecesFormTheLineWithoutBreak) {
  EXPECT_EQ(test::Joined(DefenceLinePieces({"30", "40", "North-East", "Bowmans", "10", true})),
            "!SET_AI_DEFENSE 30 40 1 2 10 1");
}

std::string FailureOf(const DefenceInputs& inputs) {
  try {
    DefenceLinePieces(inputs);
  } catch (const VogError& error) {
    return error.message();
  }
  return "no failure";
}

TEST(DefenceLinePieces, FirstBadNumberInTheOrderXYRadiusIsReported) {
  const struct {
    DefenceInputs inputs;
    const char* message;
  } cases[] = {
      {{"a", "b", "North", "Fighters", "c"}, "'a' ist kein gültiger Integerwert"},
      {{"1", "b", "North", "Fighters", "c"}, "'b' ist kein gültiger Integerwert"},
      {{"1", "2", "North", "Fighters", "c"}, "'c' ist kein gültiger Integerwert"},
      {{"1", "2", "North", "Fighters", ""}, "'' ist kein gültiger Integerwert"},
      {{"", "2", "North", "Fighters", "3"}, "'' ist kein gültiger Integerwert"},
      {{"1", "2 ", "North", "Fighters", "3"}, "'2 ' ist kein gültiger Integerwert"},
      {{"1", "2", "North", "Fighters", "2147483648"}, "'2147483648' ist kein gültiger Integerwert"},
      // The text is reported as it stood, whatever characters it holds.
      {{"1", "zwölf", "North", "Fighters", "3"}, "'zwölf' ist kein gültiger Integerwert"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.inputs), c.message) << c.message;
}

}  // namespace
}  // namespace vog
