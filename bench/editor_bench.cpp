// Speed of the editor on big missions: decoding and showing one, inserting a template, and
// every kind of edit at the end of a big script against the same edit in a small one.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_fixtures.h"
#include "editor/char_index.h"
#include "editor/script_editor.h"
#include "editor/templates.h"
#include "figures.h"
#include "mission/file_commands.h"
#include "mission/text_file.h"
#include "script_generator.h"

namespace {

using vog::bench::AnsweringDialogs;
using vog::bench::kMissionLines;
using vog::bench::kSmallLines;
using vog::bench::Mission;
using vog::bench::MissionLine;
using vog::bench::MissionText;
using vog::bench::PaintNow;

// "Decoden" as the user runs it, through the main window, until the first screen is painted
// (the command paints it itself) and nothing is left queued.
void BM_DecodeAndShowMission(benchmark::State& state) {
  AnsweringDialogs dialogs(Mission().dat);
  vog::TForm1 window(dialogs);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window.DecodeClick();
    QCoreApplication::processEvents();
  }
  if (!dialogs.errors.isEmpty()) {
    state.SkipWithError(dialogs.errors.front().toStdString().c_str());
  } else if (window.SynMemo1->lineCount() != kMissionLines) {
    state.SkipWithError("the decoded mission does not have all its lines");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MissionText().size()));
}
BENCHMARK(BM_DecodeAndShowMission)->Unit(benchmark::kMillisecond);

// The widget taking the decoded bytes as they are, and painting.
void LoadAndPaint(QsciScintilla& editor, const std::string& text) {
  editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
  editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                       text.data());
  PaintNow(editor);
}

// The widget alone loading the decoded bytes, as they are, into an editor of the same size and
// font, and painting: QScintilla as it comes (undo recording and every notification on).
void BM_QScintillaLoadAndPaint(benchmark::State& state) {
  QsciScintilla editor;
  vog::bench::MakeBareLikeTheEditor(editor);
  editor.show();
  QCoreApplication::processEvents();
  const std::string& text = MissionText();
  for (auto _ : state) LoadAndPaint(editor, text);
  if (editor.lines() != kMissionLines) state.SkipWithError("not all lines were loaded");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_QScintillaLoadAndPaint)->Unit(benchmark::kMillisecond);

// The two above side by side in each iteration, which of them goes first alternating: the time
// of the very same work moves between repetitions by a quarter on a shared machine, and so
// both sides meet it in the same state. The figure is taken from here.
void BM_DecodeAndShowPaired(benchmark::State& state) {
  AnsweringDialogs dialogs(Mission().dat);
  vog::TForm1 window(dialogs);
  window.show();
  QsciScintilla bare;
  vog::bench::MakeBareLikeTheEditor(bare);
  bare.show();
  QCoreApplication::processEvents();
  const std::string& text = MissionText();
  const auto seconds = [](const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  vog::bench::TimeSideBySide(
      state,
      [&] {
        return seconds([&] {
          window.DecodeClick();
          QCoreApplication::processEvents();
        });
      },
      "decode_s", [&] { return seconds([&] { LoadAndPaint(bare, text); }); }, "widget_s",
      "a side could not be timed");
  if (!dialogs.errors.isEmpty()) {
    state.SkipWithError(dialogs.errors.front().toStdString().c_str());
  } else if (window.SynMemo1->lineCount() != kMissionLines || bare.lines() != kMissionLines) {
    state.SkipWithError("the decoded mission does not have all its lines");
  }
}
BENCHMARK(BM_DecodeAndShowPaired)->Iterations(16)->Repetitions(9)->Unit(benchmark::kMillisecond);

// The same widget with the settings the editor loads with (no undo recording, the narrow
// notification mask), for telling apart what the editor saves inside the library from what
// it saves around it.
void BM_QScintillaQuietLoadAndPaint(benchmark::State& state) {
  QsciScintilla editor;
  vog::bench::MakeBareLikeTheEditor(editor);
  editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                       static_cast<unsigned long>(QsciScintillaBase::SC_MOD_BEFOREINSERT |
                                                  QsciScintillaBase::SC_MOD_BEFOREDELETE));
  editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
  editor.show();
  QCoreApplication::processEvents();
  const std::string& text = MissionText();
  for (auto _ : state) LoadAndPaint(editor, text);
}
BENCHMARK(BM_QScintillaQuietLoadAndPaint)->Unit(benchmark::kMillisecond);

// The parts of "Decoden", for telling apart where its time goes: the file steps alone
// (scramble to the sidecar, fsync, read it back) ...
void BM_DecodeMissionFileSteps(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = vog::DecodeMissionBytes(Mission().dat);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_DecodeMissionFileSteps)->Unit(benchmark::kMillisecond);

// ... and handing the bytes to the shown editor until it is painted.
void BM_ShowDecodedMission(benchmark::State& state) {
  AnsweringDialogs dialogs(Mission().dat);
  vog::TForm1 window(dialogs);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window.SynMemo1->loadScriptText(MissionText());
    PaintNow(*window.SynMemo1);
  }
}
BENCHMARK(BM_ShowDecodedMission)->Unit(benchmark::kMillisecond);

vog::ScriptDocument DocumentOf(int lines) {
  vog::ScriptDocument doc;
  doc.lines.clear();
  for (int i = 0; i < lines - 1; ++i) doc.lines.push_back(MissionLine(i));
  // Indented, so that Enter has an indentation to copy.
  doc.lines.emplace_back("   !SET_HOUSE 11");
  return doc;
}

// One main window per document size, kept for the whole run; each benchmark loads its
// document afresh.
struct EditFixture {
  explicit EditFixture(int lineCount) : lines(lineCount), doc(DocumentOf(lineCount)) {
    window.show();
    QCoreApplication::processEvents();
    end = vog::Position{lines, static_cast<int>(doc.lines.back().size()) + 1};
  }
  void reset() {
    editor().replaceDocument(doc);
    editor().setOverwriteMode(false);
    editor().setCaretPosition(end);
    PaintNow(editor());
  }
  vog::ScriptEditor& editor() { return *window.SynMemo1; }

  int lines;
  vog::ScriptDocument doc;
  vog::Position end;
  AnsweringDialogs dialogs{""};
  vog::TForm1 window{dialogs};
};

// Emptied before the application object goes.
std::map<int, std::unique_ptr<EditFixture>>& Fixtures() {
  static std::map<int, std::unique_ptr<EditFixture>> fixtures;
  return fixtures;
}

EditFixture& FixtureFor(int lines) {
  auto& fixture = Fixtures()[lines];
  if (!fixture) fixture = std::make_unique<EditFixture>(lines);
  return *fixture;
}

// A key through the main window, as from the window system: its shortcuts see it first.
void Key(vog::ScriptEditor& editor, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
  vog::bench::PressKey(editor, key, modifiers, text);
}

void Type(vog::ScriptEditor& editor, char c) { Key(editor, c, Qt::NoModifier, QString(QChar(c))); }

void DropText(vog::ScriptEditor& editor, const QString& text) {
  const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const QPoint at(
      static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret)),
      static_cast<int>(
          editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret)) +
          2);
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(editor.viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(editor.viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(editor.viewport(), &drop);
}

// One way of changing the text: an untimed preparation, the timed edit (painted), and the
// untimed way back to the document as it was.
struct EditCase {
  std::string id;     // benchmark name part
  std::string label;  // figure label part
  std::function<void(EditFixture&)> prepare;
  std::function<void(EditFixture&)> edit;
  std::function<void(EditFixture&)> restore;
};

void Nothing(EditFixture&) {}
void UndoIt(EditFixture& f) { f.editor().undo(); }
void BeforeLastCharacter(EditFixture& f) {
  f.editor().setCaretPosition({f.end.line, f.end.column - 1});
}

const std::vector<EditCase>& EditCases() {
  static const std::vector<EditCase> cases = {
      {"typing", "typing", Nothing, [](EditFixture& f) { Type(f.editor(), 'x'); }, UndoIt},
      {"backspace", "Backspace", Nothing,
       [](EditFixture& f) { Key(f.editor(), Qt::Key_Backspace); }, UndoIt},
      {"delete", "Delete", BeforeLastCharacter,
       [](EditFixture& f) { Key(f.editor(), Qt::Key_Delete); }, UndoIt},
      {"paste", "paste", Nothing,
       [](EditFixture& f) { Key(f.editor(), Qt::Key_V, Qt::ControlModifier); }, UndoIt},
      {"cut", "cut",
       [](EditFixture& f) {
         f.editor().setSelectionRange({f.end.line, f.end.column - 3}, f.end);
       },
       [](EditFixture& f) { Key(f.editor(), Qt::Key_X, Qt::ControlModifier); }, UndoIt},
      {"drop", "drop", Nothing,
       [](EditFixture& f) { DropText(f.editor(), QStringLiteral(" !SET_FIELD")); }, UndoIt},
      {"undo", "undo", [](EditFixture& f) { Type(f.editor(), 'x'); },
       [](EditFixture& f) { Key(f.editor(), Qt::Key_Z, Qt::ControlModifier); }, Nothing},
      {"redo", "redo",
       [](EditFixture& f) {
         Type(f.editor(), 'x');
         f.editor().undo();
       },
       [](EditFixture& f) { Key(f.editor(), Qt::Key_Y, Qt::ControlModifier); }, UndoIt},
      {"overwrite", "overwrite",
       [](EditFixture& f) {
         BeforeLastCharacter(f);
         f.editor().setOverwriteMode(true);
       },
       [](EditFixture& f) { Type(f.editor(), 'x'); },
       [](EditFixture& f) {
         f.editor().undo();
         f.editor().setOverwriteMode(false);
       }},
      {"enter", "Enter with auto-indent", Nothing,
       [](EditFixture& f) { Key(f.editor(), Qt::Key_Return, Qt::NoModifier, "\r"); },
       [](EditFixture& f) {
         // The line break and the copied indentation are two steps of the history.
         f.editor().undo();
         f.editor().undo();
       }},
      {"insert_at_caret", "insert at caret", Nothing,
       [](EditFixture& f) { f.editor().insertAtCaret(vog::TemplateFor("AI1").value()); }, UndoIt},
      {"select_and_replace", "set selection + replace", Nothing,
       [](EditFixture& f) {
         // What the word search does with a match on the last line, then a typed replacement.
         static std::map<int, std::int64_t> matchAt;
         auto [it, fresh] = matchAt.try_emplace(f.lines, 0);
         if (fresh) it->second = vog::CharIndexOf(f.doc.lines, {f.lines, 4});
         f.editor().setSelStart(it->second);
         f.editor().setSelLength(9);
         Type(f.editor(), 'x');
       },
       UndoIt},
  };
  return cases;
}

void RunEditCase(benchmark::State& state, const EditCase& c, int lines) {
  QApplication::clipboard()->setText(QStringLiteral("!SET_HOUSE 1\r\n!SET_HOUSE 2"));
  EditFixture& f = FixtureFor(lines);
  f.reset();
  for (auto _ : state) {
    state.PauseTiming();
    c.prepare(f);
    PaintNow(f.editor());
    state.ResumeTiming();
    c.edit(f);
    // Painted the way the window paints a change: through the update it posts.
    vog::bench::HandleQueuedEvents();
    state.PauseTiming();
    c.restore(f);
    f.editor().setCaretPosition(f.end);
    PaintNow(f.editor());
    state.ResumeTiming();
  }
  if (f.editor().document() != f.doc) state.SkipWithError("the edit was not taken back whole");
}

void RegisterEditCases() {
  for (const EditCase& c : EditCases()) {
    for (const int lines : {kSmallLines, kMissionLines}) {
      const std::string name = "BM_Edit/" + c.id + "/" + std::to_string(lines);
      benchmark::RegisterBenchmark(
          name.c_str(), [&c, lines](benchmark::State& state) { RunEditCase(state, c, lines); })
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.1)
          ->Repetitions(9);
    }
  }
}

// Inserting the AI1 template into the middle of a document of state.range(0) lines, until the
// screen shows it. The undo after each insertion keeps the size constant and is not timed.
void BM_InsertAi1Template(benchmark::State& state) {
  const auto lines = static_cast<int>(state.range(0));
  vog::ScriptDocument doc;
  doc.lines.clear();
  for (int i = 0; i < lines; ++i) doc.lines.push_back(MissionLine(i));
  const std::string_view ai1 = vog::TemplateFor("AI1").value();

  AnsweringDialogs dialogs("");
  vog::TForm1 window(dialogs);
  window.show();
  vog::ScriptEditor& editor = *window.SynMemo1;
  editor.replaceDocument(doc);
  const vog::Position middle{lines / 2, 4};
  editor.setCaretPosition(middle);
  PaintNow(editor);
  for (auto _ : state) {
    editor.insertAtCaret(ai1);
    vog::bench::HandleQueuedEvents();
    state.PauseTiming();
    editor.undo();
    editor.setCaretPosition(middle);
    PaintNow(editor);
    state.ResumeTiming();
  }
  if (editor.lineCount() != lines) state.SkipWithError("the undo did not restore the document");
}
BENCHMARK(BM_InsertAi1Template)
    ->Arg(kSmallLines)
    ->Arg(kMissionLines)
    ->Unit(benchmark::kMicrosecond);

// The same insertion into the widget alone, as a reference: what the library itself costs
// on a big document, whatever our editor does around it.
void BM_QScintillaInsertAi1Template(benchmark::State& state) {
  const auto lines = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) text.push_back('\n');
    text += MissionLine(i);
  }
  std::string ai1(vog::TemplateFor("AI1").value());
  for (char& c : ai1) c = c == '\r' ? '\n' : c;

  QsciScintilla editor;
  editor.setUtf8(true);
  editor.resize(400, 400);
  editor.show();
  editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                       text.data());
  editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
  const long middle = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                           static_cast<unsigned long>(lines / 2 - 1)) +
                      3;
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(middle));
  PaintNow(editor);
  for (auto _ : state) {
    editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(middle),
                         ai1.c_str());
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                         static_cast<unsigned long>(middle + static_cast<long>(ai1.size())));
    PaintNow(editor);
    state.PauseTiming();
    editor.SendScintilla(QsciScintillaBase::SCI_UNDO);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(middle));
    PaintNow(editor);
    state.ResumeTiming();
  }
  if (editor.lines() != lines) state.SkipWithError("the undo did not restore the document");
}
BENCHMARK(BM_QScintillaInsertAi1Template)
    ->Arg(kSmallLines)
    ->Arg(kMissionLines)
    ->Unit(benchmark::kMicrosecond);

const int kFigures = [] {
  RegisterEditCases();
  std::vector<vog::bench::Figure> figures = {
      {.label = "decode 5 MB mission and show vs QScintilla load+paint",
       .measured = "BM_DecodeAndShowPaired",
       .goal = 1.3,
       .counter = "decode_s",
       .baselineCounter = "widget_s"},
      // Edits wait for nothing: their figures compare CPU time, which other programs on the
      // machine cannot inflate.
      {.label = "insert AI1 template: 200,000 vs 1,000 lines",
       .measured = "BM_InsertAi1Template/200000",
       .baseline = "BM_InsertAi1Template/1000",
       .goal = 2.0,
       .cpuTime = true}};
  for (const EditCase& c : EditCases()) {
    figures.push_back({.label = c.label + " at the end: 200,000 vs 1,000 lines",
                       .measured = "BM_Edit/" + c.id + "/" + std::to_string(kMissionLines),
                       .baseline = "BM_Edit/" + c.id + "/" + std::to_string(kSmallLines),
                       .goal = 2.0,
                       .cpuTime = true});
  }
  vog::bench::AtEndOfRun([] { Fixtures().clear(); });
  return vog::bench::AddFigures(std::move(figures));
}();

}  // namespace
