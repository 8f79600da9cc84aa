// The colouring rules of the script language as one constant table: ranges, keyword groups,
// styles and the rule set's descriptive data.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vog {

// A colour as the rule set stores it: a Windows colour value laid out as 0x00BBGGRR.
using StoredColour = std::uint32_t;

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb RgbOf(StoredColour colour) {
  return Rgb{static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
             static_cast<int>((colour >> 16) & 0xFF)};
}

// How a stretch of text is drawn. Flags is a string of the letters B (bold), I (italic),
// U (underline) and S (strike-out); empty means none of them.
struct SyntaxStyle {
  StoredColour foreground = 0;
  StoredColour background = 0;
  std::string_view flags{};

  constexpr bool has(char flag) const { return flags.find(flag) != std::string_view::npos; }
};

// Words drawn in one style. Order matters: a later word equal to an earlier one replaces it.
struct KeywordGroup {
  SyntaxStyle attri{};
  std::span<const std::string_view> words{};
};

// A kind of text region with its own rules; the root range is the whole text.
struct SyntaxRange {
  SyntaxStyle def{};  // ordinary text, delimiters, the range's own opening and closing texts
  SyntaxStyle num{};  // numbers
  std::string_view openSymbol{};   // opens the range in its parent; empty for the root
  std::string_view closeSymbol{};  // leaves the range; may be empty
  std::string_view delimiterChars{};
  bool anyTerm = false;      // the opening text counts whatever follows it
  bool closeOnTerm = false;  // the range ends at the next delimiter and at the line's end
  bool closeOnEol = false;   // the range ends at the line's end
  bool caseSensitive = false;
  std::span<const KeywordGroup> keywords{};
  std::span<const SyntaxRange> ranges{};  // ranges that can open inside this one, in order
};

// A whole rule set with the data that describes it; the descriptive data colours nothing.
struct SyntaxRules {
  std::string_view name{};
  std::string_view fileTypeName{};
  int version = 0;
  int revision = 0;
  std::string_view versionType{};
  std::span<const std::string_view> sampleWords{};
  SyntaxRange root{};
};

// The rules of the Vog script language.
const SyntaxRules& VogSyntax();

}  // namespace vog
