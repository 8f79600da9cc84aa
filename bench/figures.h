// The figures of the benchmarks: ratios of one benchmark's result to a baseline measured in the
// same run, printed as "FIGURE <label>: ratio <x> (goal <= <y>)" lines, with "ABOVE GOAL" after
// every figure over its goal.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vog::bench {

struct Figure {
  std::string label;     // e.g. "scramble 5,120,000 bytes vs memcpy"
  std::string measured;  // benchmark name, as registered
  // Benchmark name of the reference it is divided by; not read for a paired figure.
  std::string baseline = {};
  double goal = 0;  // the ratio it should not exceed
  // Compares this user counter of the two benchmarks instead of their time per iteration.
  std::string counter = {};
  // Compares the process's CPU time per iteration instead of the wall-clock time: for work
  // that waits for nothing, what it costs without the time other programs took the CPU away.
  bool cpuTime = false;
  // Set for a paired figure: the measured benchmark times both sides in each iteration, one
  // right after the other, and reports them in `counter` and in this counter; the figure is the
  // median over its repetitions of their ratio. Both sides then share whatever state the shared
  // machine is in, which moves separate benchmarks' medians apart.
  std::string baselineCounter = {};
};

// Adds figures to those the bench program prints; returns a value, so that a bench file can
// add its figures when the program starts: `const int kFigures = AddFigures({...});`.
int AddFigures(std::vector<Figure> figures);

// Registers a way the bench program runs as a child process of itself: started with the
// argument `option` followed by a value (`--child-peak=editor:5`), it calls run(value) once the
// application object exists and exits with what that returns. Returns a value as AddFigures.
int AddChildMode(std::string option, std::function<int(std::string_view value)> run);
// The child mode named by argv, if any: its run function and value.
std::optional<std::function<int()>> ChildModeOf(int argc, char** argv);

// Runs `release` once the benchmarks have run, before the application object goes: for
// windows a bench file keeps for the whole run.
int AtEndOfRun(std::function<void()> release);

// The processor time this thread has used so far, in seconds: for timing work that waits for
// nothing, without the time other programs took the CPU away.
double ThreadSeconds();
// Wall-clock seconds that work takes.
double WallSeconds(const std::function<void()>& work);
// Processor seconds of this thread that work takes.
double CpuSeconds(const std::function<void()>& work);

// The body of a paired figure's benchmark: in each iteration runs both sides one right after
// the other (which goes first alternates), each returning its seconds, or a negative number
// when it failed, which skips the benchmark with `failure`. Reports each side's mean in its
// counter, the two a paired Figure names.
void TimeSideBySide(benchmark::State& state, const std::function<double()>& measured,
                    const char* measuredCounter, const std::function<double()>& baseline,
                    const char* baselineCounter, const char* failure);

// Runs every registered benchmark (command-line flags of Google Benchmark apply), writes the
// usual table to standard error and one FIGURE line per figure whose benchmarks ran to
// standard output. Each benchmark's figure is the median over its repetitions (5 unless
// --benchmark_repetitions or the benchmark says otherwise), which run interleaved in random
// order: the machine is shared, and the median is what neither a lucky nor a disturbed
// repetition moves. Returns 1 when a figure is above its goal or could not be measured because
// its benchmark failed, 0 otherwise.
int RunWithFigures(int argc, char** argv);

}  // namespace vog::bench
