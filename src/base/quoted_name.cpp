// Quoting file names that hold control characters or bytes that are not UTF-8.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/quoted_name.h"

#include <cstddef>
#include <optional>

#include "base/code_page.h"

namespace vog {
namespace {

// The length of the character that starts at pos when it prints: an ASCII character from
// blank to tilde, or a well-formed UTF-8 sequence of a code point from U+00A0 on. 0 for a
// control character (C0, DEL, C1) or a byte that starts no such sequence.
std::size_t PrintableLength(std::string_view text, std::size_t pos) {
  std::size_t next = pos;
  const std::optional<char32_t> code = DecodeUtf8(text, next);
  if (!code || *code < 0x20 || (*code >= 0x7F && *code < 0xA0)) return 0;
  return next - pos;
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
