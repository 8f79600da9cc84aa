// Speed of the colouring in the editor widget: styling a 5 MB script in full against a lexer
// that gives every byte one style, and typing at the end of a coloured and marked big script
// against a small one.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <Qsci/qscilexercustom.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "editor/check_marks.h"
#include "editor/script_editor.h"
#include "editor/syntax_lexer.h"
#include "figures.h"
#include "mission/text_file.h"
#include "mission_script.h"
#include "tools/script_vocabulary.h"

namespace {

using Sci = QsciScintillaBase;

// A script with every kind of line the colouring knows: commands of the five groups, plain
// commands, comments, and remarks over several lines; 5 MB with CR LF breaks.
const vog::ScriptDocument& ColouredMission() {
  static const vog::ScriptDocument doc{vog::bench::MissionLines(5'000'000),
                                       vog::LineBreakStyle::CrLf};
  return doc;
}

// Gives every byte of each stretch asked for style 0, written as one style per byte through
// the widget's bulk styling message, which is how any lexer that gives different bytes
// different styles must hand them over.
class OneStylePerByteLexer : public QsciLexerCustom {
 public:
  const char* language() const override { return "one style"; }
  QString description(int style) const override { return style == 0 ? "text" : QString(); }
  void styleText(int start, int end) override {
    styles_.assign(static_cast<std::size_t>(end - start), 0);
    startStyling(start);
    editor()->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles_.size()),
                            styles_.data());
  }

 private:
  std::vector<char> styles_;
};

// The same style for each stretch in one call: the least the widget lets a lexer do, and less
// than any lexer with more than one style can.
class OneStyleLexer : public QsciLexerCustom {
 public:
  const char* language() const override { return "one style, one call"; }
  QString description(int style) const override { return style == 0 ? "text" : QString(); }
  void styleText(int start, int end) override {
    startStyling(start);
    setStyling(end - start, 0);
  }
};

// The mission opened in a fresh editor (the main window's size) with our lexer (0) or one of
// the one-style lexers (1 per byte, 2 in one call), then styled from the first line to the
// last. Only the styling is timed, in processor time; negative if it did not reach the end.
double SecondsToStyleInFull(int lexer) {
  vog::ScriptEditor editor;
  std::unique_ptr<QsciLexer> other;
  if (lexer == 1) other = std::make_unique<OneStylePerByteLexer>();
  if (lexer == 2) other = std::make_unique<OneStyleLexer>();
  if (other) {
    editor.setLexer(other.get());
    editor.applyLook();
  }
  editor.resize(435, 560);
  editor.replaceDocument(ColouredMission());
  const double start = vog::bench::ThreadSeconds();
  editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
  const double seconds = vog::bench::ThreadSeconds() - start;
  const bool styledToTheEnd =
      editor.SendScintilla(Sci::SCI_GETENDSTYLED) == editor.SendScintilla(Sci::SCI_GETLENGTH);
  editor.setLexer(nullptr);
  return styledToTheEnd ? seconds : -1;
}

// One lexer alone: the one style in one call, the least styling can cost (our lexer and the
// one style per byte are timed side by side below).
void BM_StyleMissionInFull(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = SecondsToStyleInFull(static_cast<int>(state.range(0)));
    if (seconds < 0) {
      state.SkipWithError("the mission was not styled to its end");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StyleMissionInFull)
    ->ArgName("lexer")
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

// Our lexer and the one style per byte side by side in each iteration (which goes first
// alternates), so that both meet the machine in the same state: the processor time of the same
// styling moves between repetitions by half when other work shares the cores.
void BM_StyleMissionInFullPaired(benchmark::State& state) {
  vog::bench::TimeSideBySide(
      state, [] { return SecondsToStyleInFull(0); }, "ours_s",
      [] { return SecondsToStyleInFull(1); }, "per_byte_s",
      "the mission was not styled to its end");
}
BENCHMARK(BM_StyleMissionInFullPaired)
    ->Iterations(4)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

// How many marks of the script check the screen shows.
int MarksOnScreen(vog::ScriptEditor& editor) {
  const auto id = static_cast<unsigned long>(vog::CheckMarks::indicator());
  const long top = editor.SendScintilla(
      Sci::SCI_POSITIONFROMLINE,
      static_cast<unsigned long>(editor.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE)));
  const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
  int marks = 0;
  for (long at = top; at < length;) {
    const long end = editor.SendScintilla(Sci::SCI_INDICATOREND, id, at);
    if (end <= at) break;
    marks += editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, id, at) != 0;
    at = end;
  }
  return marks;
}

void Type(QWidget& widget, QChar ch) {
  const int key = ch == '\n' ? int(Qt::Key_Return) : int(Qt::Key_unknown);
  const QString text = ch == '\n' ? QString("\r") : QString(ch);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &release);
}

// The mission with the command word of one line in 20 mistyped (two letters swapped), as a
// script a designer is still working on has them: the script check marks them.
vog::ScriptDocument MarkedMission() {
  vog::ScriptDocument doc = ColouredMission();
  vog::bench::MistypeCommands(doc.lines, 20);
  return doc;
}

// Typing 1,000 characters of script lines (commands, numbers, Enter) at the end of a coloured
// and marked script of state.range(0) lines, each key painted as it comes, with the script
// check's marks on as in the main window. The script is loaded and coloured afresh, untimed,
// before each round.
void BM_TypeAtTheEndOfAColouredScript(benchmark::State& state) {
  vog::ScriptDocument doc = MarkedMission();
  doc.lines.resize(static_cast<std::size_t>(state.range(0)));
  QString typed;
  for (int i = 0; typed.size() < 1000; ++i) {
    typed += QString::fromStdString(vog::bench::MissionLine(i)) + "\n";
  }
  typed.truncate(1000);

  vog::ScriptEditor editor;
  vog::bench::MakeBareLikeTheEditor(editor);
  editor.applyLook();
  new vog::CheckMarks(editor, vog::ScriptVocabulary());
  editor.show();
  for (auto _ : state) {
    state.PauseTiming();
    editor.replaceDocument(doc);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    editor.setCaretPosition({editor.lineCount(), 1'000'000});
    editor.setFocus();
    // The marks follow the paint: a second one shows them.
    vog::bench::PaintNow(editor);
    vog::bench::PaintNow(editor);
    if (MarksOnScreen(editor) == 0) {
      state.SkipWithError("the marked script shows no marks");
      return;
    }
    state.ResumeTiming();
    for (const QChar ch : typed) {
      Type(editor, ch);
      vog::bench::PaintNow(editor);
    }
  }
}
BENCHMARK(BM_TypeAtTheEndOfAColouredScript)
    ->ArgName("lines")
    ->Arg(vog::bench::kSmallLines)
    ->Arg(vog::bench::kMissionLines)
    ->Iterations(2)
    ->Repetitions(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  return vog::bench::RunWithFigures(
      argc, argv,
      {{.label = "style a 5 MB script in full: our lexer vs one style for every byte",
        .measured = "BM_StyleMissionInFullPaired",
        .baseline = "BM_StyleMissionInFullPaired",
        .goal = 2.0,
        .counter = "ours_s",
        .baselineCounter = "per_byte_s"},
       {.label = "typing 1,000 characters at the end of a coloured, marked script: 200,000 vs "
                 "1,000 lines",
        .measured = "BM_TypeAtTheEndOfAColouredScript/lines:200000",
        .baseline = "BM_TypeAtTheEndOfAColouredScript/lines:1000",
        .goal = 1.5,
        .cpuTime = true}});
}
