// The one auto-correct entry, the trigger classification over Windows-1252 and the case rules.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/auto_correct.h"

#include <algorithm>
#include <array>

namespace vog {
namespace {

constexpr std::string_view kList[] = {"SET_STREET\t!SET_STREET"};

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
  return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

// The letters and digits of Windows-1252: ASCII letters and digits, the accented letters of
// Latin-1, and the letters the code page adds in 0x80 to 0x9F (Š, Œ, Ž, š, œ, ž, Ÿ, ƒ) and
// ª, µ, º.
constexpr std::array<bool, 256> kLetterOrDigit = [] {
  std::array<bool, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c + 32] = true;
  for (int c : {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA}) table[c] = true;
  for (int c = 0xC0; c <= 0xFF; ++c) table[c] = c != 0xD7 && c != 0xF7;  // not × and ÷
  return table;
}();

}  // namespace

std::span<const std::string_view> AutoCorrectList() { return kList; }

AutoCorrectEntry SplitAutoCorrectEntry(std::string_view stored) {
  const std::size_t tab = stored.rfind('\t');
  if (tab == std::string_view::npos) return AutoCorrectEntry{stored, {}};
  return AutoCorrectEntry{stored.substr(0, tab), stored.substr(tab + 1)};
}

bool TriggersAutoCorrect(unsigned char typed) { return !kLetterOrDigit[typed]; }

std::optional<Correction> CorrectTypedWord(std::string_view beforeCaret) {
  std::size_t start = beforeCaret.size();
  while (start > 0 && static_cast<unsigned char>(beforeCaret[start - 1]) > 0x20) --start;
  const std::string_view typed = beforeCaret.substr(start);
  if (typed.empty()) return std::nullopt;
  for (const std::string_view stored : AutoCorrectList()) {
    const AutoCorrectEntry entry = SplitAutoCorrectEntry(stored);
    if (!EqualIgnoringCase(typed, entry.word)) continue;
    std::string text;
    if (typed == Upper(typed)) {
      text = Upper(entry.replacement);
    } else if (typed == Lower(typed)) {
      text = Lower(entry.replacement);
    } else if (typed[0] == UpperAscii(typed[0]) && typed.substr(1) == Lower(typed.substr(1))) {
      text = Lower(entry.replacement);
      if (!text.empty()) text[0] = UpperAscii(text[0]);
    } else {
      text = std::string(entry.replacement);
    }
    return Correction{entry.word.size(), std::move(text)};
  }
  return std::nullopt;
}

}  // namespace vog
