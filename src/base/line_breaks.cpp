// Line breaks: the save style, the word-at-a-time search for the next break, and counting.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/line_breaks.h"

namespace vog {

LineBreakStyle LineBreakStyleOf(std::string_view bytes) {
  const bool cr = bytes.find('\r') != std::string_view::npos;
  const bool lf = bytes.find('\n') != std::string_view::npos;
  if (cr && !lf) return LineBreakStyle::Cr;
  if (lf && !cr) return LineBreakStyle::Lf;
  return LineBreakStyle::CrLf;
}

const char* NextLineBreak(const char* pos, const char* end) {
  for (; end - pos >= static_cast<std::ptrdiff_t>(sizeof(ByteWord)); pos += sizeof(ByteWord)) {
    const ByteWord word = LoadByteWord(pos);
    const ByteWord breaks = BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n');
    if (breaks != 0) return pos + FirstMarkedByte(breaks);
  }
  while (pos != end && !IsLineBreakByte(*pos)) ++pos;
  return pos;
}

std::size_t CountByte(std::string_view text, char c) {
  // Counted in blocks of at most 255 bytes with a one-byte counter, which the compiler turns
  // into vector instructions; std::count, adding into a full-width counter, is ten times slower.
  constexpr std::size_t kBlock = 255;
  const char* pos = text.data();
  const char* const end = pos + text.size();
  std::size_t count = 0;
  for (; static_cast<std::size_t>(end - pos) >= kBlock; pos += kBlock) {
    std::uint8_t inBlock = 0;
    for (std::size_t i = 0; i < kBlock; ++i) inBlock += pos[i] == c;
    count += inBlock;
  }
  for (; pos != end; ++pos) count += *pos == c;
  return count;
}

std::vector<std::string_view> SplitAtLineBreaks(std::string_view text) {
  std::vector<std::string_view> pieces;
  ForEachLine(text, [&pieces](TextLine line) { pieces.push_back(line.text); });
  return pieces;
}

}  // namespace vog
