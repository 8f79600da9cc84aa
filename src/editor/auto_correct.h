// The auto-correction of typed words: which keys trigger it, the typed word and its replacement.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vog {

// One entry of the list: the word looked for and what replaces it.
struct AutoCorrectEntry {
  std::string_view word;
  std::string_view replacement;
  bool operator==(const AutoCorrectEntry&) const = default;
};

// The list as stored, one text per entry: the word, a TAB, the replacement.
std::span<const std::string_view> AutoCorrectList();

// Splits a stored entry at its last TAB (an entry without one replaces its text by nothing).
AutoCorrectEntry SplitAutoCorrectEntry(std::string_view stored);

// Whether typing this Windows-1252 character runs the check: every character that is not a
// letter or a digit of the code page, so the space, punctuation, "!" and "_" do, while ASCII
// and accented letters and the digits 0 to 9 do not. Enter runs it too.
bool TriggersAutoCorrect(unsigned char typed);

// A replacement of the `length` characters directly left of the caret by `text`.
struct Correction {
  std::size_t length = 0;
  std::string text;
  bool operator==(const Correction&) const = default;
};

// The check for the text of the caret's line left of the caret. The typed word reaches back to
// the nearest character at or below 0x20; the first entry whose word equals it, ignoring the
// case of ASCII letters, gives the replacement, in upper case for a word typed in upper case,
// in lower case for one typed in lower case or capitalised (with its first character then
// raised), and as stored for mixed case. Nothing when no entry matches.
std::optional<Correction> CorrectTypedWord(std::string_view beforeCaret);

}  // namespace vog
