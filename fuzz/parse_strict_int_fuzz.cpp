// Fuzzes the strict integer reader against a reference reading and its own error message.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/parse_strict_int.h"
#include "base/vog_error.h"
#include "fuzz_check.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The same rules read another way, through std::from_chars, so that a slip in either shows as
// a disagreement.
std::optional<std::int32_t> Reference(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t prefix = 0;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    prefix = 2;
  } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    prefix = 1;
  }
  if (prefix != 0) {
    const std::string_view digits = text.substr(prefix);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    for (char c : digits) {
      if (!IsHexDigit(c)) return std::nullopt;
    }
    std::uint32_t pattern = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
    const std::uint32_t value = negative ? ~pattern + 1 : pattern;
    return static_cast<std::int32_t>(value);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Leading zeros are allowed in any number; from_chars rejects only values past 64 bits.
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const std::uint64_t limit = negative ? 0x80000000ULL : 0x7FFFFFFFULL;
  if (magnitude > limit) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = vog::fuzz::AsBytes(data, size);
  const std::optional<std::int32_t> expected = Reference(text);
  std::optional<std::int32_t> value;
  try {
    value = vog::ParseStrictInt(text);
  } catch (const vog::VogError& e) {
    VOG_FUZZ_CHECK(e.message() == "'" + std::string(text) + "' ist kein gültiger Integerwert");
  }
  VOG_FUZZ_CHECK(value == expected);
  if (value) {
    // What the program writes back is plain decimal and reads as the same number.
    const std::string written = vog::FormatInt(*value);
    VOG_FUZZ_CHECK(vog::ParseStrictInt(written) == *value);
    VOG_FUZZ_CHECK(written.find_first_not_of("-0123456789") == std::string::npos);
    VOG_FUZZ_CHECK(written == "0" || (written.front() != '0' && !written.starts_with("-0")));
  }
  return 0;
}
