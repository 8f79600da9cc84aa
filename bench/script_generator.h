// The scripts the benchmarks (and the tests that need a big or varied script) are run on:
// missions as designers write them, scripts of short varied lines, and single long lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vog::bench {

// Line i of a mission: command lines of every colour group with changing numbers, plain
// commands, a line comment in every twelve lines, and a remark of three lines every 400 lines.
std::string MissionLine(int i);
// The first `count` lines of the mission.
std::vector<std::string> MissionLines(int count);
// Lines of the mission until they and a CR LF after each hold `bytes` bytes.
std::vector<std::string> MissionLinesOfSize(std::size_t bytes);

// A script of short lines as one still being written looks: commands with random numbers, a
// few in lower case or unknown, line comments, strings, one-line and multi-line remarks and
// blank lines, drawn from a fixed seed so that every run sees the same script.
std::vector<std::string> VariedLines(int count, unsigned seed = 1);
// The first of those lines, until they and a CR LF after each hold `bytes` bytes.
std::vector<std::string> VariedLinesOfSize(std::size_t bytes);

// The kinds of very long line the long-line figures type into and load.
enum class LongLineKind {
  RepeatedCommands,  // "!SET_STREET n m " over and over
  DistinctTokens,    // words and numbers that hardly ever repeat
  Comment,           // one "//" comment of words
  Remark,            // one "{...}" remark of words
};
inline constexpr LongLineKind kLongLineKinds[] = {LongLineKind::RepeatedCommands,
                                                  LongLineKind::DistinctTokens,
                                                  LongLineKind::Comment, LongLineKind::Remark};
// How figures name the kind: "repeated commands", "distinct tokens", ...
std::string_view NameOf(LongLineKind kind);
// One line of the kind without a break, exactly `bytes` long.
std::string LongLine(LongLineKind kind, std::size_t bytes);

// Swaps the second and third letter of the command word in every `every`-th line that starts
// with one ("!SET_HOUSE" becomes "!STE_HOUSE"), and returns how many it changed.
std::size_t MistypeCommands(std::vector<std::string>& lines, std::size_t every);

// The lines joined by `lineBreak`, without one after the last.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak);

}  // namespace vog::bench
