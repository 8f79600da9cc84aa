// Fuzzes the Windows-1252 and UTF-8 conversions in both directions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/code_page.h"
#include "fuzz_check.h"

namespace {

// The length of the well-formed UTF-8 sequence at text[i], 0 when none starts there: the
// standard's table of sequences (no overlong forms, no surrogates, nothing past U+10FFFF),
// written out here independently of the converter.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 < 0x80) {
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - i <= extra) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
  }
  return extra + 1;
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// UTF-8 to the code page the slow, plain way: each well-formed sequence is one character, its
// byte or '?'; each byte that starts none is a '?' of its own.
std::string ReferenceUtf8ToCp1252(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    const auto b0 = static_cast<unsigned char>(text[i]);
    char32_t ch = length == 1 ? b0 : b0 & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    const std::optional<unsigned char> byte = vog::UnicodeToCp1252(ch);
    // A byte given for a character must stand for that very character.
    if (byte) VOG_FUZZ_CHECK(vog::Cp1252ToUnicode(*byte) == ch);
    out += byte ? static_cast<char>(*byte) : '?';
    i += length;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = vog::fuzz::AsBytes(data, size);

  // The input as Windows-1252: every byte is a character, and the trip through UTF-8 is exact.
  const std::string utf8 = vog::Cp1252ToUtf8(bytes);
  VOG_FUZZ_CHECK(utf8.size() == vog::Cp1252Utf8Length(bytes));
  VOG_FUZZ_CHECK(IsWellFormedUtf8(utf8));
  VOG_FUZZ_CHECK(vog::Utf8ToCp1252(utf8) == bytes);
  VOG_FUZZ_CHECK(vog::Utf8RestrictToCp1252(utf8) == utf8);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    VOG_FUZZ_CHECK(vog::UnicodeToCp1252(vog::Cp1252ToUnicode(byte)) == std::optional(byte));
  }

  // The input as UTF-8 of any shape: one byte at most per input byte, and bytes that survive
  // the trip back.
  const std::string cp1252 = vog::Utf8ToCp1252(bytes);
  VOG_FUZZ_CHECK(cp1252 == ReferenceUtf8ToCp1252(bytes));
  VOG_FUZZ_CHECK(cp1252.size() <= bytes.size());
  const std::string shown = vog::Cp1252ToUtf8(cp1252);
  VOG_FUZZ_CHECK(vog::Utf8ToCp1252(shown) == cp1252);
  VOG_FUZZ_CHECK(vog::Utf8RestrictToCp1252(bytes) == shown);
  // Text the code page can hold comes through unchanged.
  if (IsWellFormedUtf8(bytes) && cp1252.find('?') == std::string::npos) {
    VOG_FUZZ_CHECK(shown == bytes);
  }
  return 0;
}
