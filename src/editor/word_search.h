// The word search over the document's lines: the first occurrence of a text, exactly as typed.
#pragma once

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
  for (int line = 1; line <= lineCount; ++line) {
    const auto& bytes = lineAt(line);
    const std::size_t at = std::string_view(bytes).find(text);
    if (at != std::string_view::npos) return Occurrence{line, static_cast<int>(at) + 1};
  }
  return std::nullopt;
}

}  // namespace vog
