// A console reporter that also keeps every repetition's result, and the FIGURE lines from them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <limits>
#include <map>
#include <string_view>

namespace vog::bench {
namespace {

// What one figure compares: the wall-clock or CPU time per iteration, or a user counter.
constexpr std::string_view kTime = "";
constexpr std::string_view kCpuTime = " cpu";

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // No colour codes: the table usually ends up in a log file.
  MedianReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
        continue;
      }
      // Repetitions of one benchmark share its run name.
      auto& values = results_[run.run_name.str()];
      values[std::string(kTime)].push_back(run.real_accumulated_time /
                                           static_cast<double>(run.iterations));
      values[std::string(kCpuTime)].push_back(run.cpu_accumulated_time /
                                              static_cast<double>(run.iterations));
      for (const auto& [name, counter] : run.counters) values[name].push_back(counter.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Median over the repetitions of the benchmark whose name is or begins with name + "/".
  double median(const std::string& name, const std::string& what) const {
    const std::vector<double>* found = valuesOf(name, what);
    return found == nullptr ? std::numeric_limits<double>::quiet_NaN() : Median(*found);
  }

  // Median over the repetitions of one benchmark of the ratio of two of its values.
  double medianRatio(const std::string& name, const std::string& what,
                     const std::string& by) const {
    const std::vector<double>* top = valuesOf(name, what);
    const std::vector<double>* bottom = valuesOf(name, by);
    if (top == nullptr || bottom == nullptr || top->size() != bottom->size()) {
      return std::numeric_limits<double>::quiet_NaN();
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < top->size(); ++i) ratios.push_back((*top)[i] / (*bottom)[i]);
    return Median(ratios);
  }

 private:
  static double Median(std::vector<double> sorted) {
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  }

  // The values of one kind over the repetitions of the benchmark whose name is or begins with
  // name + "/"; null if it did not run.
  const std::vector<double>* valuesOf(const std::string& name, const std::string& what) const {
    for (const auto& [runName, values] : results_) {
      if (runName != name && !std::string_view(runName).starts_with(name + "/")) continue;
      const auto found = values.find(what);
      if (found == values.end() || found->second.empty()) return nullptr;
      return &found->second;
    }
    return nullptr;
  }

  std::map<std::string, std::map<std::string, std::vector<double>>> results_;
};

bool HasFlag(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with(flag)) return true;
  }
  return false;
}

}  // namespace

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void TimeSideBySide(benchmark::State& state, const std::function<double()>& measured,
                    const char* measuredCounter, const std::function<double()>& baseline,
                    const char* baselineCounter, const char* failure) {
  double sums[2] = {0, 0};
  bool measuredFirst = true;
  for (auto _ : state) {
    for (const bool isMeasured : {measuredFirst, !measuredFirst}) {
      const double seconds = isMeasured ? measured() : baseline();
      if (seconds < 0) {
        state.SkipWithError(failure);
        return;
      }
      sums[isMeasured ? 0 : 1] += seconds;
    }
    measuredFirst = !measuredFirst;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters[measuredCounter] = sums[0] / iterations;
  state.counters[baselineCounter] = sums[1] / iterations;
}

int RunWithFigures(int argc, char** argv, const std::vector<Figure>& figures) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  if (!HasFlag(argc, argv, "--benchmark_repetitions"))
    args.insert(args.begin() + 1, repetitions.data());
  // Repetitions of all benchmarks in random order: a figure and its baseline then share the
  // machine's quiet and busy spells instead of one getting all of a spell.
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  if (!HasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
    args.insert(args.begin() + 1, interleaving.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  MedianReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const Figure& figure : figures) {
    const std::string what =
        !figure.counter.empty() ? figure.counter : std::string(figure.cpuTime ? kCpuTime : kTime);
    double ratio = 0;
    if (!figure.baselineCounter.empty()) {
      ratio = reporter.medianRatio(figure.measured, what, figure.baselineCounter);
    } else {
      ratio = reporter.median(figure.measured, what) / reporter.median(figure.baseline, what);
    }
    if (!(ratio > 0) || !std::isfinite(ratio)) continue;  // filtered out or failed
    std::printf("FIGURE %s: ratio %.2f (goal <= %g)\n", figure.label.c_str(), ratio, figure.goal);
  }
  return 0;
}

}  // namespace vog::bench
