// Figures measured on whole processes: the peak memory that showing the 5 MB mission adds, and
// the time from process start to the main window's first paint, each against bare QScintilla.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <time.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "bench_fixtures.h"
#include "editor/script_editor.h"
#include "figures.h"

namespace {

using vog::bench::Mission;
using vog::bench::RunChild;

std::string SelfPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// A "Vm...:" line of /proc/self/status, in KiB.
long StatusKib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) return std::strtol(line.c_str() + field.size(), nullptr, 10);
  }
  return -1;
}

// From now on VmHWM counts from the memory in use now: Linux resets the peak on "5".
long StartPeakCount() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKib("VmRSS:");
}

// The child side of the memory figure: the shown window first, then the peak that showing the
// mission adds to it, printed in KiB.
int ShowMissionAndReportPeak(const std::string& which) {
  if (which == "editor") {
    vog::bench::AnsweringDialogs dialogs(Mission().dat);
    vog::TForm1 window(dialogs);
    window.show();
    QCoreApplication::processEvents();
    const long before = StartPeakCount();
    window.DecodeClick();
    QCoreApplication::processEvents();
    if (!dialogs.errors.isEmpty() || window.SynMemo1->lineCount() != vog::bench::kMissionLines) {
      return 1;
    }
    std::printf("%ld\n", StatusKib("VmHWM:") - before);
    return 0;
  }
  QsciScintilla bare;
  vog::bench::MakeBareLikeTheEditor(bare);
  bare.show();
  QCoreApplication::processEvents();
  const long before = StartPeakCount();
  // The same bytes, the way a program without our editor would show them: read whole, handed
  // to the widget as they are.
  std::ifstream file(Mission().text, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                     text.data());
  vog::bench::PaintNow(bare);
  if (bare.lines() != vog::bench::kMissionLines) return 1;
  std::printf("%ld\n", StatusKib("VmHWM:") - before);
  return 0;
}

// Each iteration one child process; the counter is the peak it added, in KiB.
void BM_PeakMemoryOfShowingTheMission(benchmark::State& state, const std::string& which) {
  double total = 0;
  for (auto _ : state) {
    const std::string output = RunChild(SelfPath(), {"--child-peak=" + which, Mission().dir});
    const long kib = std::strtol(output.c_str(), nullptr, 10);
    if (output.empty() || kib <= 0) {
      state.SkipWithError("the child process failed");
      return;
    }
    total += static_cast<double>(kib);
  }
  state.counters["added_kib"] = total / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_PeakMemoryOfShowingTheMission, editor, std::string("editor"))
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryOfShowingTheMission, bare, std::string("bare"))
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Seconds from starting the program to its report of its first paint; negative if it did not
// report.
double SecondsToFirstPaint(const std::string& program) {
  const long long start = MonotonicNs();
  const std::string output = RunChild(program, {});
  const long long painted = std::strtoll(output.c_str(), nullptr, 10);
  return output.empty() || painted <= start ? -1 : static_cast<double>(painted - start) / 1e9;
}

// Each iteration starts the editor and the bare reference, one right after the other (which of
// them goes first alternates), and times each until it reports its first paint. A start takes
// only tens of milliseconds, so a busy spell of the machine would move a separate benchmark's
// median a lot; side by side, both starts share it.
void BM_StartToFirstPaint(benchmark::State& state) {
  vog::bench::TimeSideBySide(
      state, [] { return SecondsToFirstPaint(VOG_EDITOR_STARTUP_PROBE); }, "editor_s",
      [] { return SecondsToFirstPaint(VOG_BARE_STARTUP_PROBE); }, "bare_s",
      "a program did not report its first paint");
}
BENCHMARK(BM_StartToFirstPaint)->Iterations(8)->Repetitions(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A child of the memory figure: argv[1] names the case, argv[2] the mission's folder.
  if (argc == 3 && std::string_view(argv[1]).starts_with("--child-peak=")) {
    setenv("VOG_BENCH_MISSION_DIR", argv[2], 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vog-ERV/ORD Decoder");
    return ShowMissionAndReportPeak(std::string(argv[1] + std::strlen("--child-peak=")));
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  return vog::bench::RunWithFigures(
      argc, argv,
      {{"peak memory added by showing the 5 MB mission vs bare QScintilla",
        "BM_PeakMemoryOfShowingTheMission/editor", "BM_PeakMemoryOfShowingTheMission/bare", 1.3,
        "added_kib"},
       {.label = "start-up to first paint vs QMainWindow with QScintilla",
        .measured = "BM_StartToFirstPaint",
        .baseline = "BM_StartToFirstPaint",
        .goal = 1.5,
        .counter = "editor_s",
        .baselineCounter = "bare_s"}});
}
