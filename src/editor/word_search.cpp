// The word search over a document's bytes: candidates where the text's two rarest bytes stand
// at their distance, tested 64 places at a time with the processor's vector instructions where
// it has them, each candidate then compared in full; elsewhere the standard library's
// Boyer-Moore-Horspool search.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "base/processor_features.h"

#ifdef VOG_RUNTIME_AVX2_CHECK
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
// How often a byte stands in a script, from most to least often: blanks and line breaks,
// digits, the "!" and "_" of every command, capital letters in the order of their use in words,
// small letters likewise, the marks of comments, strings and remarks; other ASCII bytes after
// those, and bytes above 0x7F last.
constexpr std::array<unsigned char, 256> kCommonness = [] {
  constexpr std::string_view kOrder =
      " \r\n\t0123456789!_ETAOINSRHLDCUMFPGWYBVKXJQZetaoinsrhldcumfpgwybvkxjqz\"/{}()*.,;:-+=#'";
  std::array<unsigned char, 256> rank{};
  rank.fill(static_cast<unsigned char>(kOrder.size()));  // other ASCII bytes
  for (std::size_t b = 0x80; b < 256; ++b) rank[b] = static_cast<unsigned char>(kOrder.size() + 1);
  for (std::size_t k = 0; k < kOrder.size(); ++k) {
    rank[static_cast<unsigned char>(kOrder[k])] = static_cast<unsigned char>(k);
  }
  return rank;
}();

// The places of the text's two rarest bytes, the left one first; a text of two bytes or more.
std::pair<std::size_t, std::size_t> RarestPair(std::string_view text) {
  const auto rarity = [&](std::size_t at) {
    return kCommonness[static_cast<unsigned char>(text[at])];
  };
  std::size_t rarest = 0;
  for (std::size_t at = 1; at < text.size(); ++at) {
    if (rarity(at) > rarity(rarest)) rarest = at;
  }
  std::size_t next = rarest == 0 ? 1 : 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (at != rarest && rarity(at) > rarity(next)) next = at;
  }
  return {std::min(rarest, next), std::max(rarest, next)};
}

// Bit k set where the bytes at `from + k + left` and `from + k + right` are the two given, for
// k below 32; reads 32 bytes from each of those two places.
__attribute__((target("avx2"))) std::uint32_t PairsAt(const char* from, std::size_t left,
                                                      std::size_t right, __m256i leftByte,
                                                      __m256i rightByte) {
  const __m256i lefts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + left));
  const __m256i rights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + right));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_and_si256(_mm256_cmpeq_epi8(lefts, leftByte), _mm256_cmpeq_epi8(rights, rightByte))));
}

// Scripts put the same few bytes ("!", "_", digits, spaces) at nearly every place, so a search
// that skips on one byte stops often; a pair of rare bytes at their distance in the text seldom
// matches by chance. Needs a text of at least two bytes, no longer than the document.
__attribute__((target("avx2"))) std::optional<std::size_t> SearchByRareBytes(
    std::string_view document, std::string_view text) {
  const char* bytes = document.data();
  const auto [left, right] = RarestPair(text);
  const std::size_t starts = document.size() - text.size() + 1;  // the places a match can start
  const __m256i leftByte = _mm256_set1_epi8(text[left]);
  const __m256i rightByte = _mm256_set1_epi8(text[right]);
  std::size_t at = 0;
  for (; at + 64 <= starts; at += 64) {
    // Neither read goes past the document's end: at + 63 is a place a match can start at.
    const std::uint32_t low = PairsAt(bytes + at, left, right, leftByte, rightByte);
    const std::uint32_t high = PairsAt(bytes + at + 32, left, right, leftByte, rightByte);
    std::uint64_t candidates = low | (std::uint64_t{high} << 32);
    while (candidates != 0) {
      const auto place = at + static_cast<std::size_t>(__builtin_ctzll(candidates));
      if (std::memcmp(bytes + place, text.data(), text.size()) == 0) return place;
      candidates &= candidates - 1;
    }
  }
  // The last few places, fewer than two vectors' worth.
  const std::optional<std::size_t> rest = SearchWithLibrary(document.substr(at), text);
  if (!rest) return std::nullopt;
  return at + *rest;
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
  if (HasAvx2()) return SearchByRareBytes(document, text);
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
