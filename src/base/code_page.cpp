// Windows-1252 table and the UTF-8 conversions built on it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/code_page.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "base/line_breaks.h"

namespace vog {
namespace {

// 0x80..0x9F are the only bytes that differ from Latin-1; the unassigned ones keep their value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The UTF-8 form of every byte, built once: converting is then a table copy per byte.
struct Utf8Form {
  std::array<char, 3> bytes;
  unsigned char length;
};

constexpr Utf8Form Utf8FormOf(char32_t ch) {
  if (ch < 0x80) return {{static_cast<char>(ch), 0, 0}, 1};
  if (ch < 0x800) {
    return {{static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F)), 0}, 2};
  }
  // The table holds nothing beyond the Basic Multilingual Plane.
  return {{static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
           static_cast<char>(0x80 | (ch & 0x3F))},
          3};
}

constexpr char32_t UnicodeOf(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

constexpr std::array<Utf8Form, 256> kUtf8Forms = [] {
  std::array<Utf8Form, 256> forms{};
  for (std::size_t b = 0; b < forms.size(); ++b) {
    forms[b] = Utf8FormOf(UnicodeOf(static_cast<unsigned char>(b)));
  }
  return forms;
}();

// Scripts are almost all ASCII: they are scanned a machine word at a time (line_breaks.h), and
// a word with no high bit set is copied as it is.

// The length of the ASCII run at the start of text.
std::size_t AsciiPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i + sizeof(ByteWord) <= text.size() &&
         (LoadByteWord(text.data() + i) & kHighBitOfEveryByte) == 0) {
    i += sizeof(ByteWord);
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

}  // namespace

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int extra = 0;
  char32_t ch = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    ch = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    ch = lead & 0x07;
  } else {
    ++i;
    return std::nullopt;
  }
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    ch = (ch << 6) | (next & 0x3F);
  }
  const bool overlong = (extra == 2 && ch < 0x800) || (extra == 3 && ch < 0x10000);
  if (overlong || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) {
    ++i;
    return std::nullopt;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return ch;
}

char32_t Cp1252ToUnicode(unsigned char byte) { return UnicodeOf(byte); }

std::optional<unsigned char> UnicodeToCp1252(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
  for (std::size_t k = 0; k < kHighControls.size(); ++k) {
    if (kHighControls[k] == ch) return static_cast<unsigned char>(0x80 + k);
  }
  return std::nullopt;
}

char* Cp1252ToUtf8(std::string_view bytes, char* out) {
  while (!bytes.empty()) {
    const std::size_t ascii = AsciiPrefix(bytes);
    std::memcpy(out, bytes.data(), ascii);
    out += ascii;
    bytes.remove_prefix(ascii);
    // Then the run of high bytes up to the next ASCII one.
    while (!bytes.empty() && static_cast<unsigned char>(bytes.front()) >= 0x80) {
      const Utf8Form& form = kUtf8Forms[static_cast<unsigned char>(bytes.front())];
      std::memcpy(out, form.bytes.data(), form.length);
      out += form.length;
      bytes.remove_prefix(1);
    }
  }
  return out;
}

char* Cp1252ToUtf8WithLf(std::string_view bytes, char* out) {
  const char* in = bytes.data();
  const char* const end = in + bytes.size();
  // One byte that needs a look: a CR or a high byte. Returns the next input byte.
  auto special = [&out, bytes](const char* at) {
    const auto byte = static_cast<unsigned char>(*at);
    if (byte == '\r') {
      // The LF of a pair stands for both bytes.
      if (LineBreakLengthAt(bytes, static_cast<std::size_t>(at - bytes.data())) == 1) *out++ = '\n';
    } else if (byte < 0x80) {
      *out++ = static_cast<char>(byte);
    } else {
      const Utf8Form& form = kUtf8Forms[byte];
      std::memcpy(out, form.bytes.data(), form.length);
      out += form.length;
    }
    return at + 1;
  };
  // A word at a time: every byte before the first CR or high byte is copied as it is. Storing
  // the whole word stays within out's room, which counts every CR as one byte.
  while (end - in >= static_cast<std::ptrdiff_t>(sizeof(ByteWord))) {
    const ByteWord word = LoadByteWord(in);
    const ByteWord marks = (word & kHighBitOfEveryByte) | BytesEqualTo(word, '\r');
    std::memcpy(out, &word, sizeof word);
    if (marks == 0) {
      out += sizeof word;
      in += sizeof word;
      continue;
    }
    const int plain = FirstMarkedByte(marks);
    out += plain;
    in = special(in + plain);
  }
  while (in != end) in = special(in);
  return out;
}

std::string Cp1252ToUtf8WithLf(std::string_view bytes) {
  std::string out(Cp1252Utf8Length(bytes), '\0');
  out.resize(static_cast<std::size_t>(Cp1252ToUtf8WithLf(bytes, out.data()) - out.data()));
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out(Cp1252Utf8Length(bytes), '\0');
  Cp1252ToUtf8(bytes, out.data());
  return out;
}

std::size_t Cp1252Utf8Length(std::string_view bytes) {
  std::size_t length = bytes.size();
  while (!bytes.empty()) {
    bytes.remove_prefix(AsciiPrefix(bytes));
    while (!bytes.empty() && static_cast<unsigned char>(bytes.front()) >= 0x80) {
      length += kUtf8Forms[static_cast<unsigned char>(bytes.front())].length - 1U;
      bytes.remove_prefix(1);
    }
  }
  return length;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  // Never longer than the UTF-8 text: every character takes at least one byte there.
  std::string out(utf8.size(), '\0');
  char* next = out.data();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t ascii = AsciiPrefix(utf8.substr(i));
    std::memcpy(next, utf8.data() + i, ascii);
    next += ascii;
    i += ascii;
    if (i == utf8.size()) break;
    const std::optional<char32_t> ch = DecodeUtf8(utf8, i);
    const std::optional<unsigned char> byte = ch ? UnicodeToCp1252(*ch) : std::nullopt;
    *next++ = byte ? static_cast<char>(*byte) : '?';
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
  return out;
}

std::string Utf8RestrictToCp1252(std::string_view utf8) { return Cp1252ToUtf8(Utf8ToCp1252(utf8)); }

}  // namespace vog
