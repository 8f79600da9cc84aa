// Peak memory of decoding and showing a 5 MB and a 50 MB mission, each in a child process of
// its own, against bare QScintilla showing the same decoded bytes, loaded with undo off as the
// editor loads them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "bench_fixtures.h"
#include "editor/accessibility_switch.h"
#include "editor/script_editor.h"
#include "figures.h"

namespace {

using vog::bench::Mission;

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

// The child: the shown window first, then the peak that showing the mission adds to it,
// printed in KiB. `value` is "editor:<lines>" or "bare:<lines>".
int ShowMissionAndReportPeak(std::string_view value) {
  const std::size_t colon = value.find(':');
  const std::string which(value.substr(0, colon));
  const int lines = std::atoi(std::string(value.substr(colon + 1)).c_str());
  const vog::bench::MissionFiles& mission = Mission(lines);
  if (which == "editor") {
    vog::bench::AnsweringDialogs dialogs(mission.dat);
    vog::TForm1 window(dialogs);
    window.show();
    vog::bench::HandleQueuedEvents();
    const long before = StartPeakCount();
    window.DecodeClick();
    vog::bench::HandleQueuedEvents();
    if (!dialogs.errors.isEmpty() || window.SynMemo1->lineCount() != lines) return 1;
    std::printf("%ld\n", StatusKib("VmHWM:") - before);
    return 0;
  }
  // The same bytes the way a program without our editor would show them: read whole, handed to
  // the widget as they are, with no undo copy, and the notifications the editor asks for.
  QsciScintilla bare;
  const auto quiet = vog::bench::MakeQuietBare(bare);
  const long before = StartPeakCount();
  vog::bench::LoadBare(bare, vog::bench::ReadWholeFile(mission.text));
  vog::bench::PaintNow(bare);
  if (bare.lines() != lines) return 1;
  std::printf("%ld\n", StatusKib("VmHWM:") - before);
  return 0;
}

const int kChild = vog::bench::AddChildMode("--child-peak=", ShowMissionAndReportPeak);

// Each iteration runs the two children one after the other; the counters are the peaks they
// added, in KiB.
void BM_PeakMemoryPaired(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Mission(lines);  // made before the children look for it
  const auto peakOf = [lines](const char* which) {
    const std::string output =
        vog::bench::RunChild(vog::bench::SelfPath(),
                             {"--child-peak=" + std::string(which) + ":" + std::to_string(lines)});
    const long kib = std::strtol(output.c_str(), nullptr, 10);
    return output.empty() || kib <= 0 ? -1.0 : static_cast<double>(kib);
  };
  vog::bench::TimeSideBySide(
      state, [&] { return peakOf("editor"); }, "editor_kib", [&] { return peakOf("bare"); },
      "bare_kib", "a child process failed");
}
BENCHMARK(BM_PeakMemoryPaired)
    ->Arg(200'000)
    ->Arg(2'000'000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

const int kFigures = vog::bench::AddFigures(
    {{.label = "peak memory added by decoding and showing the 5 MB mission vs bare QScintilla "
               "loading with undo off",
      .measured = "BM_PeakMemoryPaired/200000",
      .goal = 1.2,
      .counter = "editor_kib",
      .baselineCounter = "bare_kib"},
     {.label = "peak memory added by decoding and showing the 50 MB mission vs bare QScintilla "
               "loading with undo off",
      .measured = "BM_PeakMemoryPaired/2000000",
      .goal = 1.2,
      .counter = "editor_kib",
      .baselineCounter = "bare_kib"}});

}  // namespace
