// Speed of the colouring in the editor widget: styling a script in full, for three kinds of
// script, against a lexer that gives every byte one style.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <Qsci/qscilexercustom.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "editor/script_editor.h"
#include "figures.h"
#include "mission/text_file.h"
#include "script_generator.h"

namespace {

using Sci = QsciScintillaBase;

// The kinds of script the figures style: the mission the other figures use, a script of short
// varied lines, and a mission of a million lines.
enum class Script { Mission, Varied, MillionLines };

const vog::ScriptDocument& DocumentOf(Script script) {
  static const vog::ScriptDocument mission{vog::bench::MissionLinesOfSize(5'000'000),
                                           vog::LineBreakStyle::CrLf};
  static const vog::ScriptDocument varied{vog::bench::VariedLinesOfSize(5'000'000),
                                          vog::LineBreakStyle::CrLf};
  static const vog::ScriptDocument million{vog::bench::MissionLines(1'000'000),
                                           vog::LineBreakStyle::CrLf};
  switch (script) {
    case Script::Mission:
      return mission;
    case Script::Varied:
      return varied;
    case Script::MillionLines:
      break;
  }
  return million;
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

// The script opened in a fresh editor (the main window's size) with our lexer or the one style
// per byte, then styled from the first line to the last. Only the styling is timed, in
// processor time; negative if it did not reach the end.
double SecondsToStyleInFull(Script script, bool ours) {
  vog::ScriptEditor editor;
  std::unique_ptr<QsciLexer> other;
  if (!ours) {
    other = std::make_unique<OneStylePerByteLexer>();
    editor.setLexer(other.get());
    editor.applyLook();
  }
  editor.resize(435, 560);
  editor.replaceDocument(DocumentOf(script));
  const double seconds =
      vog::bench::CpuSeconds([&] { editor.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L); });
  const bool styledToTheEnd =
      editor.SendScintilla(Sci::SCI_GETENDSTYLED) == editor.SendScintilla(Sci::SCI_GETLENGTH);
  editor.setLexer(nullptr);
  return styledToTheEnd ? seconds : -1;
}

// Our lexer and the one style per byte side by side in each iteration (which goes first
// alternates), so that both meet the machine in the same state: the processor time of the same
// styling moves between repetitions by half when other work shares the cores.
void BM_StyleInFullPaired(benchmark::State& state, Script script) {
  vog::bench::TimeSideBySide(
      state, [script] { return SecondsToStyleInFull(script, true); }, "ours_s",
      [script] { return SecondsToStyleInFull(script, false); }, "per_byte_s",
      "the script was not styled to its end");
}

const int kFigures = [] {
  struct Kind {
    Script script;
    const char* id;
    const char* label;
  };
  const Kind kinds[] = {
      {Script::Mission, "mission", "style a 5 MB mission in full"},
      {Script::Varied, "varied", "style a 5 MB script of short varied lines in full"},
      {Script::MillionLines, "million", "style a 1,000,000-line mission in full"},
  };
  std::vector<vog::bench::Figure> figures;
  for (const Kind& kind : kinds) {
    const std::string name = std::string("BM_StyleInFullPaired/") + kind.id;
    benchmark::RegisterBenchmark(
        name.c_str(),
        [script = kind.script](benchmark::State& s) { BM_StyleInFullPaired(s, script); })
        ->Iterations(3)
        ->Repetitions(7)
        ->Unit(benchmark::kMillisecond);
    figures.push_back({.label = std::string(kind.label) + ": our lexer vs one style for every byte",
                       .measured = name,
                       .goal = 1.5,
                       .counter = "ours_s",
                       .baselineCounter = "per_byte_s"});
  }
  return vog::bench::AddFigures(std::move(figures));
}();

}  // namespace
