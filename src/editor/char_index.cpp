// The character index and clamping over a vector of lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/char_index.h"

namespace vog {
namespace {

auto LengthsOf(const std::vector<std::string>& lines) {
  return [&lines](int line) { return lines[static_cast<std::size_t>(line - 1)].size(); };
}

int CountOf(const std::vector<std::string>& lines) { return static_cast<int>(lines.size()); }

}  // namespace

std::int64_t CharIndexOf(const std::vector<std::string>& lines, Position pos) {
  return CharIndexOf(CountOf(lines), LengthsOf(lines), pos);
}

Position PositionOfCharIndex(const std::vector<std::string>& lines, std::int64_t k) {
  return PositionOfCharIndex(CountOf(lines), LengthsOf(lines), k);
}

Position ClampCaret(const std::vector<std::string>& lines, Position pos) {
  return ClampCaret(CountOf(lines), LengthsOf(lines), pos);
}

Position ClampToLineEnd(const std::vector<std::string>& lines, Position pos) {
  return ClampToLineEnd(CountOf(lines), LengthsOf(lines), pos);
}

}  // namespace vog
