// Builds the pieces of an AI defence line from the defence setter's inputs.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ai_defence.h"

#include <cstddef>
#include <cstdint>

#include "base/parse_strict_int.h"

namespace vog {

namespace {

struct TroopTypeCode {
  const char* name;
  const char* piece;
};

// In the order the names are tested; the codes follow the game, not the list.
constexpr std::array<TroopTypeCode, 4> kTroopTypeCodes{{
    {"Fighters", "0 "},
    {"Bowmans", "2 "},
    {"Cavalleries", "3 "},
    {"Lancecarriers", "1 "},
}};

}  // namespace

std::vector<std::string> DefenceLinePieces(const DefenceInputs& inputs) {
  // Every number is read before anything is built, so a bad box leaves the script untouched.
  const std::int32_t x = ParseStrictInt(inputs.x);
  const std::int32_t y = ParseStrictInt(inputs.y);
  const std::int32_t radius = ParseStrictInt(inputs.radius);

  std::vector<std::string> pieces;
  pieces.push_back("!SET_AI_DEFENSE " + FormatInt(x) + " " + FormatInt(y) + " ");
  for (std::size_t code = 0; code < kDefenceDirections.size(); ++code) {
    if (inputs.direction == kDefenceDirections[code]) {
      pieces.push_back(std::to_string(code) + " ");
      break;
    }
  }
  for (const TroopTypeCode& type : kTroopTypeCodes) {
    if (inputs.troopType == type.name) {
      pieces.emplace_back(type.piece);
      break;
    }
  }
  pieces.push_back(FormatInt(radius) + " ");
  if (inputs.attackYes) pieces.emplace_back("1");
  if (inputs.attackNo) pieces.emplace_back("0");
  return pieces;
}

}  // namespace vog
