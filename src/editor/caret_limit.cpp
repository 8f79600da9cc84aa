// Clamping the virtual space of the editor's selections to the caret's column limit.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/caret_limit.h"

#include <algorithm>

namespace vog {
namespace {

// A widget character takes at most three bytes (the code page has nothing beyond U+FFFF), so a
// line this long in bytes has at least kMaxCaretColumn characters, without counting them.
constexpr long kBytesSureToFillTheCaretLimit = 3L * kMaxCaretColumn;

}  // namespace

// Runs after every key, so a long line is not counted through.
long CaretLimit::roomAfter(WidgetLine line) const {
  if (sci_.lineEnd(line) - sci_.lineStart(line) >= kBytesSureToFillTheCaretLimit) return 0;
  return std::max(0, kMaxCaretColumn - (positions_.lineLength(line + 1) + 1));
}

void CaretLimit::clamp() const {
  const int selections = sci_.selectionCount();
  for (int n = 0; n < selections; ++n) {
    const long caretSpace = sci_.caretVirtualSpace(n);
    const long anchorSpace = sci_.anchorVirtualSpace(n);
    if (caretSpace == 0 && anchorSpace == 0) continue;
    // Virtual space only exists at a line's end, so the line's length gives the caret's column.
    const long caretRoom = roomAfter(sci_.lineAt(sci_.selectionCaret(n)));
    if (caretSpace > caretRoom) sci_.setCaretVirtualSpace(n, caretRoom);
    const long anchorRoom = roomAfter(sci_.lineAt(sci_.selectionAnchor(n)));
    if (anchorSpace > anchorRoom) sci_.setAnchorVirtualSpace(n, anchorRoom);
  }
}

}  // namespace vog
