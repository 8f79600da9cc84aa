// The word search over a document's bytes: the standard library's Boyer-Moore-Horspool search,
// which skips ahead by the search text's length wherever a script's bytes cannot end a match.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search.h"

#include <algorithm>
#include <functional>

namespace vog {

std::optional<std::size_t> FirstOccurrence(std::string_view document, std::string_view text) {
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  const auto found = std::search(document.begin(), document.end(),
                                 std::boyer_moore_horspool_searcher(text.begin(), text.end()));
  if (found == document.end()) return std::nullopt;
  return static_cast<std::size_t>(found - document.begin());
}

}  // namespace vog
