// Strict integer reading of input-box text and decimal writing of numbers.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/parse_strict_int.h"

#include <cstddef>
#include <utility>

#include "base/vog_error.h"

namespace vog {
namespace {

[[noreturn]] void ThrowNotAnInteger(std::string_view text) {
  std::string message = "'";
  message += text;
  message += "' ist kein gültiger Integerwert";
  throw VogError(std::move(message));
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the hexadecimal prefix at the start of rest, 0 when there is none.
std::size_t HexPrefixLength(std::string_view rest) {
  if (rest.starts_with("0x") || rest.starts_with("0X")) return 2;
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
  return 0;
}

}  // namespace

std::int32_t ParseStrictInt(std::string_view text) {
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);

  bool negative = false;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) ThrowNotAnInteger(text);

  if (std::size_t prefix = HexPrefixLength(rest); prefix != 0) {
    rest.remove_prefix(prefix);
    if (rest.empty() || rest.size() > 8) ThrowNotAnInteger(text);
    std::uint32_t pattern = 0;
    for (char c : rest) {
      int digit = HexDigitValue(c);
      if (digit < 0) ThrowNotAnInteger(text);
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // Unsigned arithmetic wraps, which is exactly the 32-bit two's-complement negation.
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }

  // Accumulate the magnitude in 64 bits; the limit is 2^31 for a negative number, 2^31-1 else.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') ThrowNotAnInteger(text);
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) ThrowNotAnInteger(text);
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string FormatInt(std::int32_t value) { return std::to_string(value); }

}  // namespace vog
