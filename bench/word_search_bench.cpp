// Speed of the word search: the first occurrence of a text whose only match is on the last line
// of a 5 MB script, against one std::string_view::find over the same bytes joined.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/word_search.h"
#include "figures.h"
#include "mission_script.h"

namespace {

constexpr std::string_view kSearched = "!ADD_LOST_GOAL 3 12";

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> lines = vog::bench::MissionLines(5'000'000);
    lines.back() = "!SET_HOUSE 11 " + std::string(kSearched);
    return lines;
  }();
  return lines;
}

const std::string& Joined() {
  static const std::string joined = [] {
    std::string text;
    for (const std::string& line : Lines()) text += line + "\r\n";
    text.resize(text.size() - 2);
    return text;
  }();
  return joined;
}

void BM_FindFirstOccurrence(benchmark::State& state) {
  const auto found = vog::FindFirstOccurrence(Lines(), kSearched);
  if (!found || found->line != static_cast<int>(Lines().size())) {
    state.SkipWithError("the text must occur on the last line only");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(vog::FindFirstOccurrence(Lines(), kSearched));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Joined().size()));
}
BENCHMARK(BM_FindFirstOccurrence)->Unit(benchmark::kMillisecond);

void BM_FindInJoinedText(benchmark::State& state) {
  const std::string_view text = Joined();
  for (auto _ : state) benchmark::DoNotOptimize(text.find(kSearched));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FindInJoinedText)->Unit(benchmark::kMillisecond);

// Both of the above in each iteration, one right after the other: the same search's time moves
// between processes on the shared machine, and two searches timed side by side meet it in the
// same state.
double SecondsToFind(bool ours) {
  const std::string_view text = Joined();
  const double start = vog::bench::ThreadSeconds();
  const bool found = ours ? vog::FindFirstOccurrence(Lines(), kSearched).has_value()
                          : text.find(kSearched) != std::string_view::npos;
  const double seconds = vog::bench::ThreadSeconds() - start;
  return found ? seconds : -1;
}

void BM_FindPaired(benchmark::State& state) {
  vog::bench::TimeSideBySide(
      state, [] { return SecondsToFind(true); }, "ours_s", [] { return SecondsToFind(false); },
      "find_s", "the searched text was not found");
}
BENCHMARK(BM_FindPaired)->Iterations(50)->Repetitions(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vog::bench::RunWithFigures(
      argc, argv,
      {{.label = "FindFirstOccurrence, only match on the last line of 5 MB, vs string_view::find",
        .measured = "BM_FindPaired",
        .baseline = "BM_FindPaired",
        .goal = 1.5,
        .counter = "ours_s",
        .baselineCounter = "find_s"}});
}
