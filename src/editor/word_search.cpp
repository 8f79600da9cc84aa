// The word search over a document's bytes: candidates found sixteen bytes at a time by the
// search text's first and last byte, each then compared in full.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define VOG_SEARCH_SSE2 1
#endif

namespace vog {
namespace {

#ifdef VOG_SEARCH_SSE2
// Where the text starts, looking at sixteen places at once: a place is a
// candidate when it holds the text's first byte and the place n - 1 further on its last, which
// rules out nearly every place in a script (its lines share their first bytes, "!SET_", and
// digits, but seldom both at the text's distance). Returns npos when no place of the blocks
// holds it; the places after the last whole group of blocks are left to the caller, which
// learns where they begin through `scanned`.
std::size_t FindInBlocks(std::string_view document, std::string_view text, std::size_t& scanned) {
  const std::size_t n = text.size();
  const __m128i first = _mm_set1_epi8(text.front());
  const __m128i last = _mm_set1_epi8(text.back());
  const char* const base = document.data();
  // Whether the block of sixteen places at `at` holds candidates, and which.
  const auto candidatesAt = [&](std::size_t at) {
    const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
    const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at + n - 1));
    return _mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last));
  };
  std::size_t at = 0;
  // Both loads of a block must stay within the document. Four blocks are tested together:
  // nearly all of them hold no candidate.
  for (; at + n - 1 + 64 <= document.size(); at += 64) {
    const __m128i a = candidatesAt(at);
    const __m128i b = candidatesAt(at + 16);
    const __m128i c = candidatesAt(at + 32);
    const __m128i d = candidatesAt(at + 48);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) continue;
    const __m128i blocks[] = {a, b, c, d};
    for (std::size_t block = 0; block < 4; ++block) {
      auto candidates = static_cast<unsigned>(_mm_movemask_epi8(blocks[block]));
      // In order, lowest place first, so the first that matches is the leftmost.
      while (candidates != 0) {
        const std::size_t place =
            at + 16 * block + static_cast<std::size_t>(std::countr_zero(candidates));
        if (n <= 2 || std::memcmp(base + place + 1, text.data() + 1, n - 2) == 0) return place;
        candidates &= candidates - 1;
      }
    }
  }
  scanned = at;
  return std::string_view::npos;
}
#endif

}  // namespace

std::optional<std::size_t> FirstOccurrence(std::string_view document, std::string_view text) {
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  if (text.size() > document.size()) return std::nullopt;
  std::size_t from = 0;
#ifdef VOG_SEARCH_SSE2
  if (text.size() > 1) {
    const std::size_t found = FindInBlocks(document, text, from);
    if (found != std::string_view::npos) return found;
  }
#endif
  const std::size_t at = document.find(text, from);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

}  // namespace vog
