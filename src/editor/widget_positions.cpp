// Positions in the widget's UTF-8 text, counted in characters, and the character index over it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/widget_positions.h"

#include <algorithm>
#include <string_view>

namespace vog {
namespace {

// Characters in well-formed UTF-8: every byte that does not continue a sequence.
long CountUtf8Chars(std::string_view utf8) {
  return static_cast<long>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Byte length of the first `chars` characters of well-formed UTF-8 (all of it if shorter).
long Utf8PrefixBytes(std::string_view utf8, long chars) {
  std::size_t i = 0;
  while (i < utf8.size() && chars > 0) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    --chars;
  }
  return static_cast<long>(i);
}

}  // namespace

int WidgetPositions::lineLength(int line) const {
  if (counting_) {
    const long lfAfter = line < lineCount() ? 1 : 0;
    return static_cast<int>(charsBeforeLine(line + 1) - charsBeforeLine(line) - lfAfter);
  }
  return static_cast<int>(CountUtf8Chars(sci_.lineText(line - 1)));
}

WidgetPos WidgetPositions::widgetPosition(Position pos) const {
  return sci_.lineStart(pos.line - 1) +
         Utf8PrefixBytes(sci_.lineText(pos.line - 1), pos.column - 1);
}

Position WidgetPositions::positionAt(WidgetPos pos, long virtualSpace) const {
  const WidgetLine line = sci_.lineAt(pos);
  const long before = CountUtf8Chars(sci_.range(sci_.lineStart(line), pos));
  return Position{line + 1, static_cast<int>(before + 1 + virtualSpace)};
}

void WidgetPositions::countCharacters() {
  if (counting_) return;
  sci_.keepCharactersPerLine(true);
  counting_ = true;
}

void WidgetPositions::forgetCharacterCounts() {
  if (!counting_) return;
  sci_.keepCharactersPerLine(false);
  counting_ = false;
}

long WidgetPositions::charsBeforeLine(int line) const {
  return sci_.charactersBeforeLine(line - 1);
}

// The index counts two characters per break where the widget has one LF, so a line's start
// index is its widget character count plus one per line above.
std::int64_t WidgetPositions::charIndexOf(Position pos) {
  countCharacters();
  const int lines = lineCount();
  const int line = std::clamp(pos.line, 1, lines + 1);
  // Past the last line: every line with its two break characters, the last one's included.
  const std::int64_t lineStartIndex =
      line <= lines ? charsBeforeLine(line) + (line - 1) : charsBeforeLine(lines + 1) + lines + 1;
  return lineStartIndex + std::max(pos.column, 1) - 1;
}

Position WidgetPositions::positionOfCharIndex(std::int64_t k) {
  countCharacters();
  k = std::max<std::int64_t>(k, 0);
  const int lines = lineCount();
  auto startIndex = [this](int line) -> std::int64_t { return charsBeforeLine(line) + (line - 1); };
  // The last line starting at or before k.
  int low = 1;
  int high = lines;
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (startIndex(mid) <= k) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  const std::int64_t offset = k - startIndex(low);
  if (offset < static_cast<std::int64_t>(lineLength(low)) + kLineBreakChars) {
    return Position{low, static_cast<int>(offset) + 1};
  }
  return Position{lines + 1, 1};
}

}  // namespace vog
