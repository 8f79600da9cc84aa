// The command words a script may use, and the one known word a mistyped word is closest to.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vog {

// A set of command words such as "!SET_HOUSE", compared as the colouring compares them: without
// regard to the case of the ASCII letters. Looking a word up costs its length, whatever the
// number of words.
class CommandVocabulary {
 public:
  // Adds a word; a word already there (in any case) is kept as it was first added.
  void add(std::string_view word);

  bool knows(std::string_view word) const;
  // The words in the order they were first added, each as it was added.
  const std::vector<std::string>& words() const { return words_; }

  // The known word that `word` is a likely typo of: the only one within a small edit distance
  // (a letter changed, added, left out, or two neighbours swapped, each counting once), at most
  // 1 for words of fewer than eight characters after the "!" and 2 for longer ones. None when
  // no known word or more than one is that close.
  std::optional<std::string_view> closeTo(std::string_view word) const;

 private:
  // Slot of the word in the table: where it is, or the empty slot where it would go.
  std::size_t slotOf(std::string_view word) const;
  void grow();

  std::vector<std::string> words_;
  std::vector<std::string> folded_;  // per word: upper case
  std::vector<std::int32_t> table_;  // open addressing: word index, or -1 for an empty slot
};

// The greatest edit distance at which a word is taken for a typo of a known one.
int TypoDistanceFor(std::string_view word);

// The edit distance between two texts in which swapping two neighbouring characters counts
// once, ASCII letters compared without case; any distance above `limit` is given as limit + 1.
int TypoDistance(std::string_view a, std::string_view b, int limit);

}  // namespace vog
