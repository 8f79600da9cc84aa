// Runs a bench program's benchmarks and prints its figures: ratios of one benchmark's result to
// a baseline measured in the same run, as "FIGURE <label>: ratio <x> (goal <= <y>)" lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace vog::bench {

struct Figure {
  std::string label;     // e.g. "scramble 5,120,000 bytes vs memcpy"
  std::string measured;  // benchmark name, as registered
  std::string baseline;  // benchmark name of the reference it is divided by
  double goal;           // the ratio it should not exceed
  // Compares this user counter of the two benchmarks instead of their time per iteration.
  std::string counter = {};
  // Compares the process's CPU time per iteration instead of the wall-clock time: for work
  // that waits for nothing, what it costs without the time other programs took the CPU away.
  bool cpuTime = false;
  // Set for a paired figure: the measured benchmark times both sides in each iteration, one
  // right after the other, and reports them in `counter` and in this counter; the figure is the
  // median over its repetitions of their ratio (`baseline` is not read). Both sides then share
  // whatever state the shared machine is in, which moves separate benchmarks' medians apart.
  std::string baselineCounter = {};
};

// The processor time this thread has used so far, in seconds: for timing work that waits for
// nothing, without the time other programs took the CPU away.
double ThreadSeconds();

// The body of a paired figure's benchmark: in each iteration runs both sides one right after
// the other (which goes first alternates), each returning its seconds, or a negative number
// when it failed, which skips the benchmark with `failure`. Reports each side's mean in its
// counter, the two a paired Figure names.
void TimeSideBySide(benchmark::State& state, const std::function<double()>& measured,
                    const char* measuredCounter, const std::function<double()>& baseline,
                    const char* baselineCounter, const char* failure);

// Use as a bench program's main: runs every registered benchmark (command-line flags of Google
// Benchmark apply), writes the usual table to standard error and one FIGURE line per figure
// whose two benchmarks ran to standard output. Each benchmark's figure is the median over its
// repetitions (5 unless --benchmark_repetitions or the benchmark says otherwise), which run
// interleaved in random order: the machine is shared, and the median is what neither a lucky
// nor a disturbed repetition moves.
int RunWithFigures(int argc, char** argv, const std::vector<Figure>& figures);

}  // namespace vog::bench
