// Scripts with one very long line: loading one through "TXT laden" and typing into one, each
// against bare QScintilla doing the same. The widget lays out a whole line for every change and
// paint of it, so both take seconds; what counts is what the editor adds.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/main_window.h"
#include "bench_fixtures.h"
#include "editor/script_editor.h"
#include "figures.h"

namespace {

using vog::bench::AnsweringDialogs;
using vog::bench::PaintNow;

constexpr std::size_t kLoadedLineBytes = 10'000'000;
constexpr std::size_t kTypedLineBytes = 1'000'000;

// One line of script words without a break, `bytes` long.
std::string LongLine(std::size_t bytes) {
  std::string line;
  line.reserve(bytes + 32);
  for (int i = 0; line.size() < bytes; ++i) {
    line += "!SET_STREET " + std::to_string(i % 256) + " " + std::to_string((i * 7) % 256) + " ";
  }
  line.resize(bytes);
  return line;
}

const std::string& LongLineFile() {
  static const std::string path =
      vog::bench::WriteScratchFile("long-line.txt", LongLine(kLoadedLineBytes));
  return path;
}

// The bare widget with the narrow notification mask, which is the faster of its two.
void MakeBare(QsciScintilla& bare) {
  vog::bench::MakeBareLikeTheEditor(bare);
  bare.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                     static_cast<unsigned long>(QsciScintillaBase::SC_MOD_BEFOREINSERT |
                                                QsciScintillaBase::SC_MOD_BEFOREDELETE));
  bare.show();
  QCoreApplication::processEvents();
}

void TypeX(QWidget& editor) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QCoreApplication::sendEvent(&editor, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
  QCoreApplication::sendEvent(&editor, &release);
}

// "TXT laden" of the file, until the line is painted and nothing is left queued.
void BM_LoadLongLine_Editor(benchmark::State& state) {
  AnsweringDialogs dialogs(LongLineFile());
  vog::TForm1 window(dialogs);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window.Load1Click();
    QCoreApplication::processEvents();
  }
  if (!dialogs.errors.isEmpty() || window.SynMemo1->lineCount() != 1) {
    state.SkipWithError("the long line did not load");
  }
}
BENCHMARK(BM_LoadLongLine_Editor)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_LoadLongLine_Bare(benchmark::State& state) {
  QsciScintilla bare;
  MakeBare(bare);
  for (auto _ : state) {
    std::ifstream file(LongLineFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    bare.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                       text.data());
    PaintNow(bare);
  }
  if (bare.lines() != 1) state.SkipWithError("the long line did not load");
}
BENCHMARK(BM_LoadLongLine_Bare)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// A key typed in the middle of the long line, until it is painted.
void BM_KeyInLongLine_Editor(benchmark::State& state) {
  AnsweringDialogs dialogs("");
  vog::TForm1 window(dialogs);
  window.show();
  vog::ScriptEditor& editor = *window.SynMemo1;
  editor.loadScriptText(LongLine(kTypedLineBytes));
  editor.setCaretPosition({1, static_cast<int>(kTypedLineBytes / 2)});
  editor.setFocus();
  PaintNow(editor);
  for (auto _ : state) {
    TypeX(editor);
    PaintNow(editor);
  }
}
BENCHMARK(BM_KeyInLongLine_Editor)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_KeyInLongLine_Bare(benchmark::State& state) {
  QsciScintilla bare;
  MakeBare(bare);
  const std::string text = LongLine(kTypedLineBytes);
  bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                     text.data());
  bare.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(text.size() / 2));
  bare.setFocus();
  PaintNow(bare);
  for (auto _ : state) {
    TypeX(bare);
    PaintNow(bare);
  }
}
BENCHMARK(BM_KeyInLongLine_Bare)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  return vog::bench::RunWithFigures(
      argc, argv,
      {{"long line: load one 10 MB line (TXT laden) vs bare QScintilla", "BM_LoadLongLine_Editor",
        "BM_LoadLongLine_Bare", 1.2},
       {"long line: key typed into a 1 MB line vs bare QScintilla", "BM_KeyInLongLine_Editor",
        "BM_KeyInLongLine_Bare", 1.2}});
}
