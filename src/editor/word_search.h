// The word search over the document's lines: the first occurrence of a text, exactly as typed.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/char_index.h"

namespace vog {

// Where a search text starts: 1-based line and column.
using Occurrence = Position;

// The first line that contains `text` (case-sensitive, byte for byte, also inside longer words)
// and the leftmost column where it starts there. An empty text never matches and nothing
// matches in an empty line or a document without lines.
std::optional<Occurrence> FindFirstOccurrence(const std::vector<std::string>& lines,
                                              std::string_view text);

// The same search over any line accessor `lineAt(int line) -> string-like` (1-based), which is
// called for each line in turn up to the one that matches.
template <class LineAt>
std::optional<Occurrence> FindFirstOccurrence(int lineCount, LineAt&& lineAt,
                                              std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The text's skip table is made once; most lines are then passed over in a step or two.
  const std::boyer_moore_horspool_searcher searcher(text.begin(), text.end());
  for (int line = 1; line <= lineCount; ++line) {
    // Held by reference: an accessor that returns a string by value keeps it alive here.
    const auto& held = lineAt(line);
    const std::string_view bytes(held);
    if (bytes.size() < text.size()) continue;
    const auto match = std::search(bytes.begin(), bytes.end(), searcher);
    if (match != bytes.end()) {
      return Occurrence{line, static_cast<int>(match - bytes.begin()) + 1};
    }
  }
  return std::nullopt;
}

}  // namespace vog
