// The word search over a vector of lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search.h"

namespace vog {

namespace {

// How many lines ahead the search asks for a line's bytes. Each line's bytes are a heap block of
// their own, and on a 5 MB script waiting for each block in turn took most of the search's time;
// a few lines ahead is enough for the block to arrive while the lines before it are searched.
constexpr std::size_t kLinesFetchedAhead = 16;

}  // namespace

std::optional<Occurrence> FindFirstOccurrence(const std::vector<std::string>& lines,
                                              std::string_view text) {
  return FindFirstOccurrence(
      static_cast<int>(lines.size()),
      [&](int line) -> const std::string& {
        const auto at = static_cast<std::size_t>(line - 1);
        if (at + kLinesFetchedAhead < lines.size()) {
          __builtin_prefetch(lines[at + kLinesFetchedAhead].data());
        }
        return lines[at];
      },
      text);
}

}  // namespace vog
