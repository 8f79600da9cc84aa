// The caret's column limit: how far right of its line's end the caret may stand in the editor.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/widget_positions.h"

namespace vog {

// Scintilla lets the caret go right of a line's end without any limit; this brings the caret and
// the anchor of every selection back to column kMaxCaretColumn (or the line's end, when the line
// is longer). The widget's update notification only comes with painting, so the editor also
// calls clamp() when each key or mouse action ends.
class CaretLimit {
 public:
  CaretLimit(const QsciScintillaBase& widget, const WidgetPositions& positions)
      : sci_(widget), positions_(positions) {}

  void clamp() const;

 private:
  // The columns of virtual space allowed right of the line's end.
  long roomAfter(WidgetLine line) const;

  ScintillaCalls sci_;
  const WidgetPositions& positions_;
};

}  // namespace vog
