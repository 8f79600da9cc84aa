// Document positions in the editor widget: lines and columns of Windows-1252 characters against
// the widget's UTF-8 byte offsets, and the character index over the widget's lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "editor/char_index.h"
#include "editor/scintilla_calls.h"

namespace vog {

// Lines here are document lines (1-based); a column counts characters, never widget bytes, so
// every rule of char_index.h holds for the widget's text as it holds for a vector of lines.
class WidgetPositions {
 public:
  explicit WidgetPositions(const QsciScintillaBase& widget) : sci_(widget) {}

  int lineCount() const { return sci_.lineCount(); }  // the widget's: at least 1
  int lineLength(int line) const;                     // in characters
  // The widget position of pos, which must lie within its line.
  WidgetPos widgetPosition(Position pos) const;
  // The document position of a widget position, with the columns of virtual space right of it.
  Position positionAt(WidgetPos pos, long virtualSpace) const;

  // What CharIndexOf and PositionOfCharIndex give over the same lines, without a walk over the
  // lines: through Scintilla's count of characters before each line, which is kept from the
  // first use on.
  std::int64_t charIndexOf(Position pos);
  Position positionOfCharIndex(std::int64_t k);
  // Stops the counts: keeping them up would double the cost of loading a big text. They come
  // back with the next use of the character index.
  void forgetCharacterCounts();

 private:
  void countCharacters();
  long charsBeforeLine(int line) const;  // Scintilla's characters, one per LF

  ScintillaCalls sci_;
  bool counting_ = false;  // Scintilla keeps the characters before each line
};

}  // namespace vog
