// The highlighter SynUniSyn1: the script colouring rules applied to the editor widget as it
// paints, with the range in effect at each line's end kept beside the widget's lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qscilexercustom.h>

#include <QFont>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/incremental_colouring.h"
#include "editor/line_scanner.h"
#include "editor/syntax_rules.h"
#include "editor/text_change_tracker.h"

namespace vog {

// Styles text on request from the widget: the lines it is about to show, then downwards while a
// line's range at its end differs from the one it had, so a "{" or a double quote recolours the
// lines after it and removing it restores them. Lines above the shown ones that were never
// shown (after a jump down) and lines below them only get their end states, from a scan that
// writes no styles; the widget's styling watermark stays at the first line without styles, and
// the lexer remembers which lines below it hold theirs. Text below the lines shown is scanned
// only as far as the ranges need. The widget's text is UTF-8; the scanner reads it as it
// stands (see LineScanner).
//
// It learns of edits from the widget's TextChangeTracker, whatever makes them, and has the
// tracker report the last one before it styles, so the end states move with their lines before
// anything is styled again; the widget's own per-line states would cost a call into it for
// every line.
//
// Each style keeps the family and size of the editor's font and takes its weight, slant and
// underline from the rules alone, so plain text is regular although the editor font is bold.
// Strike-out, which the widget's styles lack, is drawn with an indicator per struck style.
class SyntaxLexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  explicit SyntaxLexer(const QFont& editorFont, QObject* parent = nullptr,
                       const SyntaxRules& rules = VogSyntax());

  // The editor's own colours and font, for text no rule styles.
  using QsciLexer::defaultColor;
  using QsciLexer::defaultFont;
  using QsciLexer::defaultPaper;

  const char* language() const override;
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QColor defaultPaper(int style) const override;
  QFont defaultFont(int style) const override;
  void styleText(int start, int end) override;
  void setEditor(QsciScintilla* editor) override;

  const LineScanner& scanner() const { return scanner_; }
  // The range in effect at the end of a line (0-based) as last coloured.
  RangeId endState(int line) const;
  // How many lines from the first on have the end state a scan from the first line gives,
  // after the last edit.
  int linesWithKnownState();
  // The indicator that strikes out text of this style, or -1 when the style has none.
  int strikeIndicator(int style) const;

  // The first indicator number this lexer uses; the ones before it are free for others.
  static constexpr int kFirstIndicator = 8;

 private:
  class WidgetText;

  void onTextChanged(const TextChange& change);
  // Trusts nothing coloured any more: the whole text went.
  void forget();
  void moveEndStates(int line, int added);
  void setUpIndicators();
  // Styles count bytes from the styling position on, which is `from`.
  void writeStyles(long from, const StyleId* styles, long count);
  void strikeOut(long from, const StyleId* styles, long count);

  std::string language_;
  QFont font_;
  LineScanner scanner_;
  IncrementalColouring colouring_;
  std::vector<int> strikeIndicators_;  // per style
  std::vector<StyleId> styles_;        // styles on their way to the widget, line ends included
  std::vector<RangeId> endStates_;     // per line of the widget's text
  // Per line: 1 where the widget holds the line's styles, which matters below its watermark.
  std::vector<std::uint8_t> styledLines_;
  QPointer<TextChangeTracker> tracker_;
};

}  // namespace vog
