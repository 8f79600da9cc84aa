// The word search over a document's bytes: candidates where both the first and the last byte of
// the text stand at the right distance, tested 32 places at a time with the processor's vector
// instructions where it has them, each candidate then compared in full; elsewhere the standard
// library's Boyer-Moore-Horspool search.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VOG_WORD_SEARCH_AVX2 1
#endif

namespace vog {
namespace {

std::optional<std::size_t> SearchWithLibrary(std::string_view document, std::string_view text) {
  const auto found = std::search(document.begin(), document.end(),
                                 std::boyer_moore_horspool_searcher(text.begin(), text.end()));
  if (found == document.end()) return std::nullopt;
  return static_cast<std::size_t>(found - document.begin());
}

#ifdef VOG_WORD_SEARCH_AVX2
// Scripts put the same few bytes ("!", "_", digits, spaces) at nearly every place, so a search
// that skips on one byte stops often; a pair of bytes a whole text apart rarely matches by
// chance. Needs a text of at least two bytes, no longer than the document.
__attribute__((target("avx2"))) std::optional<std::size_t> SearchByEnds(std::string_view document,
                                                                        std::string_view text) {
  const char* bytes = document.data();
  const std::size_t last = text.size() - 1;
  const std::size_t starts = document.size() - last;  // the places a match can start at
  const __m256i first = _mm256_set1_epi8(text.front());
  const __m256i final = _mm256_set1_epi8(text.back());
  std::size_t at = 0;
  for (; at + 32 <= starts; at += 32) {
    // Unaligned loads of 32 bytes at `at` and at `at + last`, neither past the document's end.
    const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
    const __m256i tails = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + last));
    auto candidates = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(heads, first), _mm256_cmpeq_epi8(tails, final))));
    while (candidates != 0) {
      const auto place = at + static_cast<std::size_t>(__builtin_ctz(candidates));
      if (std::memcmp(bytes + place + 1, text.data() + 1, last - 1) == 0) return place;
      candidates &= candidates - 1;
    }
  }
  // The last few places, fewer than one vector's worth.
  const std::optional<std::size_t> rest = SearchWithLibrary(document.substr(at), text);
  if (!rest) return std::nullopt;
  return at + *rest;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}
#endif

}  // namespace

std::optional<std::size_t> FirstOccurrence(std::string_view document, std::string_view text) {
  if (text.empty() || text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  if (text.size() > document.size()) return std::nullopt;
  if (text.size() == 1) {
    const std::size_t at = document.find(text.front());
    if (at == std::string_view::npos) return std::nullopt;
    return at;
  }
#ifdef VOG_WORD_SEARCH_AVX2
  if (HasAvx2()) return SearchByEnds(document, text);
#endif
  return SearchWithLibrary(document, text);
}

std::optional<std::size_t> FirstOccurrence(std::string_view before, std::string_view after,
                                           std::string_view text) {
  // Every occurrence in `before` starts left of every one across the seam, and those left of
  // every one in `after`.
  if (const auto at = FirstOccurrence(before, text)) return at;
  if (text.size() > 1) {
    // Across the seam: the last bytes of `before` and the first of `after`, each fewer than
    // the text, so that every occurrence found holds bytes of both.
    const std::size_t left = std::min(before.size(), text.size() - 1);
    std::string seam(before.substr(before.size() - left));
    seam += after.substr(0, text.size() - 1);
    if (const auto at = FirstOccurrence(seam, text)) return before.size() - left + *at;
  }
  if (const auto at = FirstOccurrence(after, text)) return before.size() + *at;
  return std::nullopt;
}

}  // namespace vog
