// Positions in the script document, the character index over it and clamping.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vog {

// A place in the document: 1-based line and 1-based column. Column c stands before the c-th
// byte of the line; column length + 1 stands after the last one. Ordered line first.
struct Position {
  int line = 1;
  int column = 1;
  friend auto operator<=>(const Position&, const Position&) = default;
};

// How far right of its line's end the caret may stand (column of the caret, 1-based).
inline constexpr int kMaxCaretColumn = 1025;
// Every line break counts as this many characters in the character index, whatever the style,
// so that indexes stay the same however the file was saved.
inline constexpr std::int64_t kLineBreakChars = 2;

// The index functions come in two forms: over any line-length accessor `lengthOf(int line) ->
// integer` (1-based line) with a line count, and over a vector of lines, built on the first.
// Neither allocates. Both walk the lines above; the editor widget keeps a count per line
// instead and gives the same results without the walk (editor/widget_positions.h).

// 0-based character index of pos: the sum of (length + 2) over the lines above, plus column - 1.
// A line past the last counts as the end of the document; a column below 1 counts as 1. The
// column is taken as it is, so clamp a caret standing right of its line's end first.
template <class LineLength>
std::int64_t CharIndexOf(int lineCount, LineLength&& lengthOf, Position pos) {
  const int above = std::clamp(pos.line, 1, lineCount + 1) - 1;
  std::int64_t index = 0;
  for (int l = 1; l <= above; ++l)
    index += static_cast<std::int64_t>(lengthOf(l)) + kLineBreakChars;
  return index + std::max(pos.column, 1) - 1;
}

// The position of character index k, by walking the lines with a running total: linear in the
// number of lines. An index on a line's break gives column length + 1 or length + 2; an index at
// or past the end gives (lineCount + 1, 1), and a negative one (1, 1).
template <class LineLength>
Position PositionOfCharIndex(int lineCount, LineLength&& lengthOf, std::int64_t k) {
  if (k < 0) k = 0;
  std::int64_t total = 0;
  for (int l = 1; l <= lineCount; ++l) {
    const std::int64_t next = total + static_cast<std::int64_t>(lengthOf(l)) + kLineBreakChars;
    if (next > k) return Position{l, static_cast<int>(k - total) + 1};
    total = next;
  }
  return Position{lineCount + 1, 1};
}

std::int64_t CharIndexOf(const std::vector<std::string>& lines, Position pos);
Position PositionOfCharIndex(const std::vector<std::string>& lines, std::int64_t k);

// Where the caret may stand: line 1 .. max(1, lineCount), column 1 .. the larger of
// kMaxCaretColumn and length + 1 (so the end of a line longer than the limit stays reachable).
template <class LineLength>
Position ClampCaret(int lineCount, LineLength&& lengthOf, Position pos) {
  const int line = std::clamp(pos.line, 1, std::max(1, lineCount));
  const int length = lineCount > 0 ? static_cast<int>(lengthOf(line)) : 0;
  return Position{line, std::clamp(pos.column, 1, std::max(kMaxCaretColumn, length + 1))};
}

// Where a selection end or an insertion point may stand: as ClampCaret, and never right of the
// line's end (column <= length + 1). Nothing is ever padded to reach a column.
template <class LineLength>
Position ClampToLineEnd(int lineCount, LineLength&& lengthOf, Position pos) {
  const Position caret = ClampCaret(lineCount, lengthOf, pos);
  const int length = lineCount > 0 ? static_cast<int>(lengthOf(caret.line)) : 0;
  return Position{caret.line, std::min(caret.column, length + 1)};
}

Position ClampCaret(const std::vector<std::string>& lines, Position pos);
Position ClampToLineEnd(const std::vector<std::string>& lines, Position pos);

}  // namespace vog
