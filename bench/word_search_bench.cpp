// Speed of the word search: the "Search" button of the search window, whose text occurs only on
// the last line of a 5 MB script, until the main window shows the match, against one
// std::string_view::find over the same bytes, as the editor's widget holds them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "bench_fixtures.h"
#include "editor/script_editor.h"
#include "editor/word_search_window.h"
#include "figures.h"
#include "script_generator.h"

namespace {

using vog::bench::AnsweringDialogs;

constexpr std::string_view kSearched = "!ADD_LOST_GOAL 3 12";

// The script file: a 5 MB mission whose last line holds the only occurrence.
const std::string& ScriptFile() {
  static const std::string path = [] {
    std::vector<std::string> lines = vog::bench::MissionLinesOfSize(5'000'000);
    lines.back() = "!SET_HOUSE 11 " + std::string(kSearched);
    return vog::bench::WriteScratchFile("search.txt", vog::bench::JoinLines(lines, "\r\n"));
  }();
  return path;
}

void BM_SearchButtonPaired(benchmark::State& state) {
  AnsweringDialogs dialogs(ScriptFile());
  vog::TForm1 window(dialogs);
  window.show();
  vog::TForm4 search(*window.SynMemo1, dialogs);
  vog::bench::HandleQueuedEvents();
  // "TXT laden" of the script, then the search window opened and the text typed in.
  window.Load1Click();
  search.show();
  search.findChild<QLineEdit*>("Edit1")->setText(
      QString::fromLatin1(kSearched.data(), kSearched.size()));
  vog::bench::HandleQueuedEvents();
  // The bytes the editor searches: the widget's text (its breaks one LF each), copied once.
  const std::string bytes(
      reinterpret_cast<const char*>(
          window.SynMemo1->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER)),
      static_cast<std::size_t>(window.SynMemo1->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)));
  const std::string_view text = bytes;
  const int lastLine = window.SynMemo1->lineCount();

  vog::bench::TimeSideBySide(
      state,
      [&] {
        // Not timed: the caret back at the top, shown there, and the search window active, as
        // after the user last worked on the script and turned to the search window.
        window.SynMemo1->setCaretPosition({1, 1});
        search.activateWindow();
        vog::bench::HandleQueuedEvents();
        const double start = vog::bench::ThreadSeconds();
        QTest::mouseClick(search.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        vog::bench::HandleQueuedEvents();
        const double seconds = vog::bench::ThreadSeconds() - start;
        return window.SynMemo1->caretPosition().line == lastLine ? seconds : -1;
      },
      "button_s",
      [&] {
        const double start = vog::bench::ThreadSeconds();
        const std::size_t at = text.find(kSearched);
        benchmark::DoNotOptimize(at);
        const double seconds = vog::bench::ThreadSeconds() - start;
        return at != std::string_view::npos ? seconds : -1;
      },
      "find_s", "the search did not find the text on the last line");
}
BENCHMARK(BM_SearchButtonPaired)->Iterations(30)->Repetitions(7)->Unit(benchmark::kMillisecond);

const int kFigures = vog::bench::AddFigures(
    {{.label = "word search through the Search button, only match on the last line of 5 MB, vs "
               "string_view::find",
      .measured = "BM_SearchButtonPaired",
      .goal = 1.5,
      .counter = "button_s",
      .baselineCounter = "find_s"}});

}  // namespace
