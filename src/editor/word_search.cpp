// The word search over a vector of lines.
#include "editor/word_search.h"

namespace vog {

std::optional<Occurrence> FindFirstOccurrence(const std::vector<std::string>& lines,
                                              std::string_view text) {
  return FindFirstOccurrence(
      static_cast<int>(lines.size()),
      [&](int line) -> const std::string& { return lines[static_cast<std::size_t>(line - 1)]; },
      text);
}

}  // namespace vog
