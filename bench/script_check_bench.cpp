// Speed of the script check: a 5 MB script checked in full against scanning the same lines
// for colouring, the work every check does first.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/line_scanner.h"
#include "editor/script_check.h"
#include "figures.h"
#include "script_generator.h"
#include "tools/script_vocabulary.h"

namespace {

std::size_t& Mistyped() {
  static std::size_t count = 0;
  return count;
}

// The mission of the other figures with the command word of one line in 50 mistyped, as a
// script a designer is still working on has them.
const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> lines = vog::bench::MissionLinesOfSize(5'000'000);
    Mistyped() = vog::bench::MistypeCommands(lines, 50);
    return lines;
  }();
  return lines;
}

// Every line scanned from the range the one above ends in, one style per byte, as the
// colouring does it.
std::size_t ScanForColouring(const std::vector<std::string>& lines) {
  const vog::LineScanner& scanner = vog::ScriptScanner();
  std::vector<vog::StyleId> styles;
  vog::RangeId state = vog::kRootRange;
  std::size_t bytes = 0;
  for (const std::string& line : lines) {
    if (styles.size() < line.size()) styles.resize(line.size());
    state = scanner.styleLine(state, line, styles.data());
    bytes += line.size();
  }
  benchmark::DoNotOptimize(styles.data());
  return bytes + static_cast<std::size_t>(state);
}

void BM_CheckScript(benchmark::State& state) {
  const vog::CommandVocabulary& vocabulary = vog::ScriptVocabulary();
  const std::size_t findings = vog::CheckScript(Lines(), vocabulary).size();
  if (findings != Mistyped()) {
    state.SkipWithError("the check must find each mistyped word and nothing else");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(vog::CheckScript(Lines(), vocabulary));
}
BENCHMARK(BM_CheckScript)->Unit(benchmark::kMillisecond);

void BM_ScanForColouring(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ScanForColouring(Lines()));
}
BENCHMARK(BM_ScanForColouring)->Unit(benchmark::kMillisecond);

// Both of the above in each iteration, one right after the other, in processor time: the
// figure is taken from here.
double SecondsOf(bool check) {
  const double start = vog::bench::ThreadSeconds();
  if (check) {
    benchmark::DoNotOptimize(vog::CheckScript(Lines(), vog::ScriptVocabulary()));
  } else {
    benchmark::DoNotOptimize(ScanForColouring(Lines()));
  }
  return vog::bench::ThreadSeconds() - start;
}

void BM_CheckPaired(benchmark::State& state) {
  vog::bench::TimeSideBySide(
      state, [] { return SecondsOf(true); }, "check_s", [] { return SecondsOf(false); }, "scan_s",
      "a side could not be timed");
}
BENCHMARK(BM_CheckPaired)->Iterations(20)->Repetitions(7)->Unit(benchmark::kMillisecond);

const int kFigures =
    vog::bench::AddFigures({{.label = "check a 5 MB script vs scanning it for colouring",
                             .measured = "BM_CheckPaired",
                             .goal = 1.5,
                             .counter = "check_s",
                             .baselineCounter = "scan_s"}});

}  // namespace
