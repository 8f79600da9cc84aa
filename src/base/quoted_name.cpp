// Quoting file names that hold control characters or bytes that are not UTF-8.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/quoted_name.h"

#include <cstddef>

namespace vog {
namespace {

// The length of the character that starts at pos when it prints: an ASCII character from
// blank to tilde, or a well-formed UTF-8 sequence of a code point from U+00A0 on. 0 for a
// control character or a byte that starts no such sequence.
std::size_t PrintableLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
  const unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length;
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(k) & 0x3F);
  }
  // Overlong forms, surrogates, code points beyond Unicode and the C1 controls do not print.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
      code < 0xA0) {
    return 0;
  }
  return length;
}

void AppendEscape(std::string& out, unsigned char byte) {
  constexpr char kNamed[] = "abtnvfr";  // the escapes of bytes 7 to 13
  out += '\\';
  if (byte >= 7 && byte <= 13) {
    out += kNamed[byte - 7];
    return;
  }
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string QuotedName(std::string_view name) {
  bool plain = true;
  for (std::size_t pos = 0; pos < name.size() && plain;) {
    const std::size_t length = PrintableLength(name, pos);
    plain = length > 0;
    pos += length;
  }
  if (plain) return std::string(name);

  // Printable runs stand between single quotes, the rest in $'...' escapes, each closing the
  // other: ''$'\033''[31m' is an escape followed by "[31m".
  std::string out = "'";
  bool inEscape = false;
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t length = PrintableLength(name, pos);
    if (length == 0) {
      if (!inEscape) out += "'$'";
      inEscape = true;
      AppendEscape(out, static_cast<unsigned char>(name[pos]));
      ++pos;
      continue;
    }
    if (inEscape) out += "''";
    inEscape = false;
    if (name[pos] == '\'') {
      out += "'\\''";
    } else {
      out.append(name, pos, length);
    }
    pos += length;
  }
  out += '\'';
  return out;
}

}  // namespace vog
