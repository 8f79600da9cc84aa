// The main window's editor on a freshly loaded big script: Ctrl+End, and typing at the end once
// the script is coloured there, through the event loop, each key until it is painted the way
// the window paints it. Against the same in a small script and in bare QScintilla.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_fixtures.h"
#include "editor/accessibility_switch.h"
#include "editor/script_editor.h"
#include "figures.h"
#include "script_generator.h"

namespace {

using vog::bench::AnsweringDialogs;
using vog::bench::HandleQueuedEvents;

// A script of `lines` lines a designer is still working on: the mission with the command word
// of one line in 20 mistyped, which the script check marks, saved as a text file.
const std::string& ScriptFile(int lines) {
  static std::map<int, std::string> paths;
  auto [it, fresh] = paths.try_emplace(lines);
  if (fresh) {
    std::vector<std::string> text = vog::bench::MissionLines(lines);
    vog::bench::MistypeCommands(text, 20);
    it->second = vog::bench::WriteScratchFile("typed-" + std::to_string(lines) + ".txt",
                                              vog::bench::JoinLines(text, "\r\n"));
  }
  return it->second;
}

// 1,000 characters of script lines, Enter included.
const QString& TypedText() {
  static const QString typed = [] {
    QString text;
    for (int i = 0; text.size() < 1000; ++i) {
      text += QString::fromStdString(vog::bench::MissionLine(i + 3)) + "\n";
    }
    text.truncate(1000);
    return text;
  }();
  return typed;
}

void CtrlEnd(QWidget& widget) { vog::bench::PressKey(widget, Qt::Key_End, Qt::ControlModifier); }

// The main window with a script of `lines` lines loaded through "TXT laden".
struct Window {
  explicit Window(int lines) : dialogs(ScriptFile(lines)), form(dialogs), lineCount(lines) {
    form.show();
    HandleQueuedEvents();
  }
  void load() {
    form.Load1Click();
    form.SynMemo1->giveFocus();
    HandleQueuedEvents();
  }
  vog::ScriptEditor& editor() { return *form.SynMemo1; }

  AnsweringDialogs dialogs;
  vog::TForm1 form;
  int lineCount;
};

// Bare QScintilla with the editor's notifications and accessible interface, the same script
// loaded as it is.
struct Bare {
  explicit Bare(int lines) : bytes(vog::bench::ReadWholeFile(ScriptFile(lines))) {
    quiet = vog::bench::MakeQuietBare(widget);
  }
  void load() {
    vog::bench::LoadBare(widget, bytes);
    widget.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    widget.setFocus();
    HandleQueuedEvents();
  }

  QsciScintilla widget;
  std::string bytes;
  std::unique_ptr<vog::AccessibilitySwitch> quiet;
};

// Ctrl+End until painted, in a script loaded afresh (not timed) before each.
void BM_CtrlEndPaired(benchmark::State& state) {
  Window window(vog::bench::kMissionLines);
  Bare bare(vog::bench::kMissionLines);
  vog::bench::TimeSideBySide(
      state,
      [&] {
        window.load();
        const double seconds = vog::bench::CpuSeconds([&] {
          CtrlEnd(window.editor());
          HandleQueuedEvents();
        });
        return window.editor().caretPosition().line == window.lineCount ? seconds : -1;
      },
      "editor_s",
      [&] {
        bare.load();
        const double seconds = vog::bench::CpuSeconds([&] {
          CtrlEnd(bare.widget);
          HandleQueuedEvents();
        });
        return bare.widget.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) ==
                       static_cast<long>(bare.bytes.size())
                   ? seconds
                   : -1;
      },
      "bare_s", "Ctrl+End did not reach the end");
}
BENCHMARK(BM_CtrlEndPaired)->Iterations(6)->Repetitions(7)->Unit(benchmark::kMillisecond);

// Loads the script afresh, goes to its end with Ctrl+End and returns the processor seconds of
// typing the 1,000 characters there, each key handled and painted before the next.
template <class Side>
double SecondsToTypeAtTheEnd(Side& side, QWidget& widget) {
  side.load();
  CtrlEnd(widget);
  HandleQueuedEvents();
  return vog::bench::CpuSeconds([&] {
    for (const QChar ch : TypedText()) {
      vog::bench::TypeCharacter(widget, ch);
      HandleQueuedEvents();
    }
  });
}

void BM_TypeAtTheEndPaired(benchmark::State& state) {
  Window big(vog::bench::kMissionLines);
  Window small(vog::bench::kSmallLines);
  vog::bench::TimeSideBySide(
      state, [&] { return SecondsToTypeAtTheEnd(big, big.editor()); }, "big_s",
      [&] { return SecondsToTypeAtTheEnd(small, small.editor()); }, "small_s",
      "a side could not be timed");
  const QString shown = big.form.findChild<QLabel*>("StatusBar1Panel0")->text();
  if (shown != QString("Row Count %1").arg(big.editor().lineCount())) {
    state.SkipWithError("the status bar does not show the row count");
  }
}
BENCHMARK(BM_TypeAtTheEndPaired)->Iterations(2)->Repetitions(7)->Unit(benchmark::kMillisecond);

void BM_TypeAtTheEndVsBarePaired(benchmark::State& state) {
  Window window(vog::bench::kMissionLines);
  Bare bare(vog::bench::kMissionLines);
  vog::bench::TimeSideBySide(
      state, [&] { return SecondsToTypeAtTheEnd(window, window.editor()); }, "editor_s",
      [&] { return SecondsToTypeAtTheEnd(bare, bare.widget); }, "bare_s",
      "a side could not be timed");
}
BENCHMARK(BM_TypeAtTheEndVsBarePaired)
    ->Iterations(2)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

const int kFigures = vog::bench::AddFigures(
    {{.label = "Ctrl+End in a freshly loaded 200,000-line script vs bare QScintilla",
      .measured = "BM_CtrlEndPaired",
      .goal = 5,
      .counter = "editor_s",
      .baselineCounter = "bare_s"},
     {.label = "typing 1,000 characters at the end of a coloured, marked script in the main "
               "window: 200,000 vs 1,000 lines",
      .measured = "BM_TypeAtTheEndPaired",
      .goal = 1.5,
      .counter = "big_s",
      .baselineCounter = "small_s"},
     {.label = "typing 1,000 characters at the end of a coloured, marked 200,000-line script: "
               "main window vs bare QScintilla",
      .measured = "BM_TypeAtTheEndVsBarePaired",
      .goal = 1.5,
      .counter = "editor_s",
      .baselineCounter = "bare_s"}});

}  // namespace
