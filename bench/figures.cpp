// A console reporter that also keeps every repetition's result, the FIGURE lines from them, and
// the registries of figures and child modes.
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
#include <utility>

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
      if (run.run_type != Run::RT_Iteration) continue;
      if (run.error_occurred) {
        errors_[run.run_name.str()] = run.error_message;
        continue;
      }
      if (run.iterations == 0) continue;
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

  // The ratio of two values of one benchmark in each of its repetitions.
  std::vector<double> ratios(const std::string& name, const std::string& what,
                             const std::string& by) const {
    const std::vector<double>* top = valuesOf(name, what);
    const std::vector<double>* bottom = valuesOf(name, by);
    std::vector<double> ratios;
    if (top == nullptr || bottom == nullptr || top->size() != bottom->size()) return ratios;
    for (std::size_t i = 0; i < top->size(); ++i) ratios.push_back((*top)[i] / (*bottom)[i]);
    return ratios;
  }

  static double Median(std::vector<double> sorted) {
    if (sorted.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  }

 private:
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

 public:
  // Why the benchmark whose name is or begins with name + "/" failed; empty if it did not.
  std::string errorOf(const std::string& name) const {
    for (const auto& [runName, message] : errors_) {
      if (runName == name || std::string_view(runName).starts_with(name + "/")) return message;
    }
    return {};
  }

 private:
  std::map<std::string, std::string> errors_;
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

std::map<std::string, std::function<int(std::string_view)>>& ChildModes() {
  static std::map<std::string, std::function<int(std::string_view)>> modes;
  return modes;
}

bool HasFlag(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with(flag)) return true;
  }
  return false;
}

std::vector<std::function<void()>>& EndOfRun() {
  static std::vector<std::function<void()>> release;
  return release;
}

}  // namespace

int AtEndOfRun(std::function<void()> release) {
  EndOfRun().push_back(std::move(release));
  return static_cast<int>(EndOfRun().size());
}

int AddFigures(std::vector<Figure> figures) {
  for (Figure& figure : figures) Figures().push_back(std::move(figure));
  return static_cast<int>(Figures().size());
}

int AddChildMode(std::string option, std::function<int(std::string_view value)> run) {
  ChildModes()[std::move(option)] = std::move(run);
  return static_cast<int>(ChildModes().size());
}

std::optional<std::function<int()>> ChildModeOf(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string_view arg = argv[1];
  for (const auto& [option, run] : ChildModes()) {
    if (!arg.starts_with(option)) continue;
    const std::string value(arg.substr(option.size()));
    return [&run = run, value] { return run(value); };
  }
  return std::nullopt;
}

double WallSeconds(const std::function<void()>& work) {
  timespec start{};
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  work();
  clock_gettime(CLOCK_MONOTONIC, &end);
  return static_cast<double>(end.tv_sec - start.tv_sec) +
         static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
}

double CpuSeconds(const std::function<void()>& work) {
  const double start = ThreadSeconds();
  work();
  return ThreadSeconds() - start;
}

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

int RunWithFigures(int argc, char** argv) {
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
  for (const std::function<void()>& release : EndOfRun()) release();

  int status = 0;
  for (const Figure& figure : Figures()) {
    const std::string error = !reporter.errorOf(figure.measured).empty()
                                  ? reporter.errorOf(figure.measured)
                                  : (figure.baselineCounter.empty() && !figure.baseline.empty()
                                         ? reporter.errorOf(figure.baseline)
                                         : std::string());
    if (!error.empty()) {
      std::printf("FIGURE %s: not measured (%s)\n", figure.label.c_str(), error.c_str());
      status = 1;
      continue;
    }
    const std::string what =
        !figure.counter.empty() ? figure.counter : std::string(figure.cpuTime ? kCpuTime : kTime);
    double ratio = 0;
    if (!figure.baselineCounter.empty()) {
      const std::vector<double> ratios =
          reporter.ratios(figure.measured, what, figure.baselineCounter);
      ratio = MedianReporter::Median(ratios);
      // How much the pairs moved, for the log: the machine is shared.
      if (!ratios.empty()) {
        std::fprintf(stderr, "spread of \"%s\": %.2f to %.2f over %zu repetitions\n",
                     figure.label.c_str(), *std::min_element(ratios.begin(), ratios.end()),
                     *std::max_element(ratios.begin(), ratios.end()), ratios.size());
      }
    } else {
      ratio = reporter.median(figure.measured, what) / reporter.median(figure.baseline, what);
    }
    if (!(ratio > 0) || !std::isfinite(ratio)) continue;  // filtered out
    // Judged as printed, so that a line never says "1.50 (goal <= 1.5) ABOVE GOAL".
    const bool above = std::round(ratio * 100) / 100 > figure.goal;
    std::printf("FIGURE %s: ratio %.2f (goal <= %g)%s\n", figure.label.c_str(), ratio, figure.goal,
                above ? " ABOVE GOAL" : "");
    if (above) status = 1;
  }
  std::fflush(stdout);
  return status;
}

}  // namespace vog::bench
