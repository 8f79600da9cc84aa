// Scripts with one very long line of four kinds: loading one through "TXT laden" and typing into
// one, each against bare QScintilla doing the same with the same bytes. The widget lays out a
// whole line for every change and paint of it, so both take most of a second or more; what
// counts is what the editor adds.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>
#include <map>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "bench_fixtures.h"
#include "editor/accessibility_switch.h"
#include "editor/script_editor.h"
#include "figures.h"
#include "script_generator.h"

namespace {

using vog::bench::AnsweringDialogs;
using vog::bench::LongLineKind;

constexpr std::size_t kLoadedLineBytes = 10'000'000;
constexpr std::size_t kTypedLineBytes = 1'000'000;

const std::string& LongLineFile(LongLineKind kind) {
  static std::map<LongLineKind, std::string> paths;
  auto [it, fresh] = paths.try_emplace(kind);
  if (fresh) {
    it->second =
        vog::bench::WriteScratchFile("long-line-" + std::to_string(static_cast<int>(kind)) + ".txt",
                                     vog::bench::LongLine(kind, kLoadedLineBytes));
  }
  return it->second;
}

// "TXT laden" of the file in the main window, until the line is painted and nothing is left
// queued, against the bare widget reading the file and taking its bytes, painted.
void BM_LoadLongLinePaired(benchmark::State& state, LongLineKind kind) {
  AnsweringDialogs dialogs(LongLineFile(kind));
  vog::TForm1 window(dialogs);
  window.show();
  QsciScintilla bare;
  const auto quiet = vog::bench::MakeQuietBare(bare);
  vog::bench::HandleQueuedEvents();
  vog::bench::TimeSideBySide(
      state,
      [&] {
        const double seconds = vog::bench::CpuSeconds([&] {
          window.Load1Click();
          vog::bench::HandleQueuedEvents();
        });
        return dialogs.errors.isEmpty() && window.SynMemo1->lineCount() == 1 ? seconds : -1;
      },
      "editor_s",
      [&] {
        const double seconds = vog::bench::CpuSeconds([&] {
          vog::bench::LoadBare(bare, vog::bench::ReadWholeFile(LongLineFile(kind)));
          vog::bench::PaintNow(bare);
        });
        return bare.lines() == 1 ? seconds : -1;
      },
      "bare_s", "the long line did not load");
}

// A key typed in the middle of the long line, until it is painted, in both.
void BM_KeyInLongLinePaired(benchmark::State& state, LongLineKind kind) {
  const std::string line = vog::bench::LongLine(kind, kTypedLineBytes);
  AnsweringDialogs dialogs("");
  vog::TForm1 window(dialogs);
  window.show();
  vog::ScriptEditor& editor = *window.SynMemo1;
  editor.loadScriptText(line);
  // Columns count from 1: the caret stands before the same byte as the bare widget's below.
  editor.setCaretPosition({1, static_cast<int>(kTypedLineBytes / 2) + 1});
  editor.giveFocus();
  QsciScintilla bare;
  const auto quiet = vog::bench::MakeQuietBare(bare);
  vog::bench::LoadBare(bare, line);
  bare.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(line.size() / 2));
  vog::bench::HandleQueuedEvents();
  const auto typeX = [](QWidget& widget) {
    return vog::bench::CpuSeconds([&] {
      vog::bench::PressKey(widget, Qt::Key_X, Qt::NoModifier, "x");
      vog::bench::HandleQueuedEvents();
    });
  };
  vog::bench::TimeSideBySide(
      state, [&] { return typeX(editor); }, "editor_s", [&] { return typeX(bare); }, "bare_s",
      "a key could not be typed");
  if (editor.lineBytes(1) != bare.text().toStdString() ||
      editor.lineBytes(1).size() != line.size() + static_cast<std::size_t>(state.iterations())) {
    state.SkipWithError("the two lines did not get the same keys");
  }
}

const int kFigures = [] {
  std::vector<vog::bench::Figure> figures;
  for (const LongLineKind kind : vog::bench::kLongLineKinds) {
    const std::string name(vog::bench::NameOf(kind));
    const std::string id = std::to_string(static_cast<int>(kind));
    benchmark::RegisterBenchmark(("BM_KeyInLongLinePaired/" + id).c_str(),
                                 [kind](benchmark::State& s) { BM_KeyInLongLinePaired(s, kind); })
        ->Iterations(2)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LoadLongLinePaired/" + id).c_str(),
                                 [kind](benchmark::State& s) { BM_LoadLongLinePaired(s, kind); })
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    figures.push_back(
        {.label = "long line: " + name + ": key typed into a 1 MB line vs bare QScintilla",
         .measured = "BM_KeyInLongLinePaired/" + id,
         .goal = 1.2,
         .counter = "editor_s",
         .baselineCounter = "bare_s"});
    figures.push_back({.label = "long line: " + name + ": load one 10 MB line vs bare QScintilla",
                       .measured = "BM_LoadLongLinePaired/" + id,
                       .goal = 1.2,
                       .counter = "editor_s",
                       .baselineCounter = "bare_s"});
  }
  return vog::bench::AddFigures(std::move(figures));
}();

}  // namespace
