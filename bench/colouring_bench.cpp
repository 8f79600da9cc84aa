// Speed of the colouring in the editor widget: styling a 5 MB script in full against lexers that
// give every byte one style, and typing at the end of a coloured big script against a small one.
#include <benchmark/benchmark.h>

#include <Qsci/qscilexercustom.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "editor/script_editor.h"
#include "editor/syntax_lexer.h"
#include "figures.h"
#include "mission/text_file.h"
#include "mission_script.h"

namespace {

using Sci = QsciScintillaBase;

constexpr int kMissionLines = 200'000;
constexpr int kSmallLines = 1'000;

const vog::ScriptDocument& Mission() {
  static const vog::ScriptDocument doc{vog::bench::MissionLines(5'000'000),
                                       vog::LineBreakStyle::CrLf};
  return doc;
}

// Styles each requested stretch with style 0 in one call: the least a lexer can do.
class OneStyleLexer : public QsciLexerCustom {
 public:
  const char* language() const override { return "one style"; }
  QString description(int style) const override { return style == 0 ? "text" : QString(); }
  void styleText(int start, int end) override {
    startStyling(start);
    setStyling(end - start, 0);
  }
};

// Writes one style for every byte through the widget's bulk styling call, the way any lexer
// that gives different bytes different styles must: the least such a lexer can do.
class StylePerByteLexer : public QsciLexerCustom {
 public:
  const char* language() const override { return "one style per byte"; }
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

std::unique_ptr<QsciLexer> LexerFor(int kind, vog::ScriptEditor& editor) {
  switch (kind) {
    case 0:
      return std::make_unique<vog::SyntaxLexer>(editor.font());
    case 1:
      return std::make_unique<OneStyleLexer>();
    default:
      return std::make_unique<StylePerByteLexer>();
  }
}

// The 5 MB mission opened in a fresh editor with the lexer of state.range(0), then styled from
// the first line to the last; only the styling is timed.
void BM_StyleMissionInFull(benchmark::State& state) {
  for (auto _ : state) {
    vog::ScriptEditor editor;
    const std::unique_ptr<QsciLexer> lexer = LexerFor(static_cast<int>(state.range(0)), editor);
    editor.setLexer(lexer.get());
    editor.applyLook();
    editor.resize(435, 560);
    editor.replaceDocument(Mission());
    QElapsedTimer timer;
    timer.start();
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    if (editor.SendScintilla(Sci::SCI_GETENDSTYLED) != editor.SendScintilla(Sci::SCI_GETLENGTH)) {
      state.SkipWithError("the mission was not styled to its end");
    }
    editor.setLexer(nullptr);
  }
}
BENCHMARK(BM_StyleMissionInFull)
    ->ArgName("lexer")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

void PaintNow(QWidget& editor) {
  editor.repaint();
  QCoreApplication::processEvents();
}

void Type(QWidget& widget, QChar ch) {
  const int key = ch == '\n' ? Qt::Key_Return : 0;
  const QString text = ch == '\n' ? QString("\r") : QString(ch);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&widget, &release);
}

// Typing 1,000 characters of script lines at the end of a coloured script of state.range(0)
// lines, each key painted as it comes. The script is loaded and coloured afresh, untimed,
// before each round.
void BM_TypeAtTheEndOfAColouredScript(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  vog::ScriptDocument doc = Mission();
  doc.lines.resize(lines);
  QString typed;
  for (int i = 0; typed.size() < 1000; ++i) {
    typed += QString::fromStdString(vog::bench::MissionLine(i)) + "\n";
  }
  typed.truncate(1000);

  vog::ScriptEditor editor;
  vog::SyntaxLexer lexer(editor.font());
  editor.setLexer(&lexer);
  editor.applyLook();
  editor.resize(435, 560);
  editor.show();
  for (auto _ : state) {
    state.PauseTiming();
    editor.replaceDocument(doc);
    editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    editor.setCaretPosition({static_cast<int>(lines), 1'000'000});
    editor.setFocus();
    PaintNow(editor);
    state.ResumeTiming();
    for (const QChar ch : typed) {
      Type(editor, ch);
      PaintNow(editor);
    }
  }
  editor.setLexer(nullptr);
}
BENCHMARK(BM_TypeAtTheEndOfAColouredScript)
    ->ArgName("lines")
    ->Arg(kSmallLines)
    ->Arg(kMissionLines)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  return vog::bench::RunWithFigures(
      argc, argv,
      {{"style a 5 MB script in full: our lexer vs one style for every byte",
        "BM_StyleMissionInFull/lexer:0/iterations:4/manual_time",
        "BM_StyleMissionInFull/lexer:2/iterations:4/manual_time", 2.0},
       {"typing 1,000 characters at the end of a coloured script: 200,000 vs 1,000 lines",
        "BM_TypeAtTheEndOfAColouredScript/lines:200000/iterations:3",
        "BM_TypeAtTheEndOfAColouredScript/lines:1000/iterations:3", 1.5}});
}
