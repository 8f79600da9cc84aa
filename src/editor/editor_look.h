// The look of the script editor: font, colours, caret line, margin line and the gutter of line
// numbers, whose width follows the number of lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QsciScintilla;

namespace vog {

class EditorLook {
 public:
  EditorLook();

  // The editor's own text font: "Courier New" 10 points, bold.
  const QFont& textFont() const { return textFont_; }

  // The settings that stay for the editor's life: caret line, margin line, scroll bars, virtual
  // space.
  static void SetUp(QsciScintilla& editor);
  // Fonts, colours and margins; needed again after setLexer(), which resets the styles.
  void apply(QsciScintilla& editor);

  // The gutter width for a document of lineCount lines, in pixels.
  int gutterWidthFor(int lineCount) const;
  // Gives the gutter the width for lineCount lines, unless it has it already.
  void fitGutter(QsciScintilla& editor, int lineCount);

 private:
  QFont textFont_;
  QFont marginFont_;
  int gutterWidth_ = -1;
};

}  // namespace vog
