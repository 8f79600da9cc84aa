// A console reporter that also keeps each benchmark's best time, and the FIGURE lines from it.
#include "figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <string_view>

namespace vog::bench {
namespace {

class BestTimeReporter : public benchmark::ConsoleReporter {
 public:
  // No colour codes: the table usually ends up in a log file.
  BestTimeReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
        continue;
      }
      double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      // Repetitions of one benchmark share its run name.
      std::string name = run.run_name.str();
      auto [it, inserted] = best_.try_emplace(name, seconds);
      if (!inserted && seconds < it->second) it->second = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Best seconds per iteration of the benchmark whose name is or begins with name + "/".
  double best(const std::string& name) const {
    for (const auto& [runName, seconds] : best_) {
      if (runName == name || std::string_view(runName).starts_with(name + "/")) return seconds;
    }
    return std::numeric_limits<double>::quiet_NaN();
  }

 private:
  std::map<std::string, double> best_;
};

bool HasFlag(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with(flag)) return true;
  }
  return false;
}

}  // namespace

int RunWithFigures(int argc, char** argv, const std::vector<Figure>& figures) {
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  if (!HasFlag(argc, argv, "--benchmark_repetitions"))
    args.insert(args.begin() + 1, repetitions.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  BestTimeReporter reporter;
  reporter.SetOutputStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const Figure& figure : figures) {
    double measured = reporter.best(figure.measured);
    double baseline = reporter.best(figure.baseline);
    if (!(measured > 0) || !(baseline > 0)) continue;  // filtered out or failed
    std::printf("FIGURE %s: ratio %.2f (goal <= %g)\n", figure.label.c_str(), measured / baseline,
                figure.goal);
  }
  return 0;
}

}  // namespace vog::bench
