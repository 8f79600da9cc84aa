// A realistic big mission script for the benchmarks: command lines of every colour group with
// changing numbers, line comments, and remark blocks that span a few lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vog::bench {

// The i-th line of the script.
inline std::string MissionLine(int i) {
  const auto n = [i](int mod, int mul = 1) { return std::to_string((i * mul) % mod); };
  // Every 400 lines a remark of four lines about the next block.
  switch (i % 400) {
    case 0:
      return "{ Village " + n(97) + ": houses, roads and the first troops";
    case 1:
      return "  (built by the map options window, " + n(12) + " players)";
    case 2:
      return "}";
    default:
      break;
  }
  switch (i % 12) {
    case 0:
      return "!SET_HOUSE " + n(60) + " " + n(256, 7) + " " + n(256, 13);
    case 1:
      return "!SET_STREET " + n(256) + " " + n(256, 7);
    case 2:
      return "!SET_AI_CHARACTER TROUP_PARAM " + n(8) + " " + n(20) + " " + n(5);
    case 3:
      return "!ADD_WARE " + n(40) + " " + n(500);
    case 4:
      return "!SET_CURR_PLAYER " + n(8);
    case 5:
      return "!SET_GROUP " + n(30) + " " + n(100) + " " + n(256, 11) + " " + n(256, 13);
    case 6:
      return "// player " + n(8) + " defends the pass at " + n(256, 3);
    case 7:
      return "!SET_AI_DEFENSE " + n(8) + " " + n(200) + " " + n(200, 3);
    case 8:
      return "!SET_AI_ATTACK TARGET " + n(8) + " " + n(256, 5) + " " + n(256, 9);
    case 9:
      return "!SET_MAP " + n(8) + " " + n(3);
    case 10:
      return "!SET_UNIT " + n(30) + " " + n(256, 3) + " " + n(256, 5);
    default:
      return "!ADD_GOAL " + n(12) + " " + n(40);
  }
}

// Lines of the script until they and a CR LF after each hold `bytes` bytes.
inline std::vector<std::string> MissionLines(std::size_t bytes) {
  std::vector<std::string> lines;
  std::size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    lines.push_back(MissionLine(i));
    size += lines.back().size() + 2;
  }
  return lines;
}

// Swaps the second and third letter of the command word in every `every`-th line that starts
// with one ("!SET_HOUSE" becomes "!STE_HOUSE"), and returns how many it changed.
inline std::size_t MistypeCommands(std::vector<std::string>& lines, std::size_t every) {
  std::size_t changed = 0;
  for (std::size_t i = every / 2; i < lines.size(); i += every) {
    std::string& line = lines[i];
    if (line.size() < 4 || line[0] != '!') continue;
    std::swap(line[2], line[3]);
    ++changed;
  }
  return changed;
}

}  // namespace vog::bench
