// The one rule for line breaks: where bytes are cut into lines, and the save style of a text.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vog {

// CR LF, a lone CR and a lone LF each end one line; an LF followed by a CR ends two. This is
// how the game's scripts, the editor widget and every file the program reads count lines.

// The break a text is saved with.
enum class LineBreakStyle { CrLf, Lf, Cr };

// The bytes of one break of the style.
constexpr std::string_view LineBreakBytes(LineBreakStyle style) {
  switch (style) {
    case LineBreakStyle::Lf:
      return "\n";
    case LineBreakStyle::Cr:
      return "\r";
    case LineBreakStyle::CrLf:
      break;
  }
  return "\r\n";
}

// The save style of a text: CR if it holds CR bytes but no LF, LF if it holds LF bytes but no
// CR, CR LF otherwise (both kinds, or no break at all).
LineBreakStyle LineBreakStyleOf(std::string_view bytes);

constexpr bool IsLineBreakByte(char c) { return c == '\r' || c == '\n'; }

// How many bytes the break at text[at] takes: 2 for CR LF, 1 for a lone CR or LF, 0 when
// text[at] is no break or at lies past the end.
constexpr std::size_t LineBreakLengthAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsLineBreakByte(text[at])) return 0;
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// Where text may be cut into two pieces near `at` without cutting a CR LF pair in two (which
// would count as two breaks): at itself, or one byte further when at falls inside a pair.
constexpr std::size_t CutOutsideBreakPair(std::string_view text, std::size_t at) {
  return at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n' ? at + 1 : at;
}

// --- Scanning a machine word at a time ------------------------------------------------------
// Scripts have short lines, too short for a library search per line to pay off; instead eight
// bytes are tested at once.

using ByteWord = std::uint64_t;
inline constexpr ByteWord kHighBitOfEveryByte = 0x8080808080808080ULL;

inline ByteWord LoadByteWord(const char* at) {
  ByteWord word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of every byte of w that equals c, and no other bit.
constexpr ByteWord BytesEqualTo(ByteWord w, char c) {
  const ByteWord x = w ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  return ~(((x & ~kHighBitOfEveryByte) + ~kHighBitOfEveryByte) | x) & kHighBitOfEveryByte;
}

// The offset, in memory order, of the first byte whose high bit is set in marks (not 0).
constexpr int FirstMarkedByte(ByteWord marks) {
  return (std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                     : std::countl_zero(marks)) /
         8;
}

// The first CR or LF at or after pos, or end.
const char* NextLineBreak(const char* pos, const char* end);

// How often c occurs in text.
std::size_t CountByte(std::string_view text, char c);

// --- Cutting --------------------------------------------------------------------------------

// One piece of a text cut at its breaks, and the break that ends it (empty for the last one).
struct TextLine {
  std::string_view text;
  std::string_view lineBreak;
};

// Calls visit(TextLine) for every piece of text in order: b breaks give b + 1 pieces, the last
// one empty when the text ends with a break, and an empty text one empty piece.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  for (;;) {
    const char* stop = NextLineBreak(pos, end);
    const auto at = static_cast<std::size_t>(stop - text.data());
    const std::size_t breakLength = LineBreakLengthAt(text, at);
    visit(TextLine{std::string_view(pos, static_cast<std::size_t>(stop - pos)),
                   text.substr(at, breakLength)});
    if (breakLength == 0) return;
    pos = stop + breakLength;
  }
}

// The pieces of ForEachLine, viewing into text.
std::vector<std::string_view> SplitAtLineBreaks(std::string_view text);

}  // namespace vog
