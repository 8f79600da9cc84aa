// The command word set: a small open-addressing table over the upper-cased words, and the
// bounded edit distance that finds the word a typo was meant to be.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/command_vocabulary.h"

#include <algorithm>
#include <array>

namespace vog {
namespace {

constexpr char Folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// FNV-1a over the upper-cased bytes.
std::size_t HashOf(std::string_view word) {
  std::uint32_t hash = 2166136261u;
  for (const char c : word) {
    hash ^= static_cast<unsigned char>(Folded(c));
    hash *= 16777619u;
  }
  return hash;
}

bool EqualFolded(std::string_view text, std::string_view folded) {
  if (text.size() != folded.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Folded(text[i]) != folded[i]) return false;
  }
  return true;
}

// Words longer than this are never the typo of a command word: none is nearly that long.
constexpr std::size_t kLongestCompared = 63;

}  // namespace

void CommandVocabulary::add(std::string_view word) {
  if (table_.empty()) table_.assign(64, -1);
  if (knows(word)) return;
  if (2 * (words_.size() + 1) > table_.size()) grow();
  std::string folded(word);
  std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
  table_[slotOf(word)] = static_cast<std::int32_t>(words_.size());
  words_.emplace_back(word);
  folded_.push_back(std::move(folded));
}

void CommandVocabulary::grow() {
  table_.assign(table_.size() * 2, -1);
  for (std::size_t i = 0; i < words_.size(); ++i) {
    table_[slotOf(words_[i])] = static_cast<std::int32_t>(i);
  }
}

std::size_t CommandVocabulary::slotOf(std::string_view word) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t slot = HashOf(word) & mask;; slot = (slot + 1) & mask) {
    const std::int32_t index = table_[slot];
    if (index < 0 || EqualFolded(word, folded_[static_cast<std::size_t>(index)])) return slot;
  }
}

bool CommandVocabulary::knows(std::string_view word) const {
  return !table_.empty() && table_[slotOf(word)] >= 0;
}

std::optional<std::string_view> CommandVocabulary::closeTo(std::string_view word) const {
  const int limit = TypoDistanceFor(word);
  std::optional<std::string_view> found;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const std::size_t a = word.size();
    const std::size_t b = folded_[i].size();
    if ((a > b ? a - b : b - a) > static_cast<std::size_t>(limit)) continue;
    if (TypoDistance(word, folded_[i], limit) > limit) continue;
    if (found) return std::nullopt;  // two are close: neither is named
    found = words_[i];
  }
  return found;
}

int TypoDistanceFor(std::string_view word) {
  const std::size_t letters = word.starts_with('!') ? word.size() - 1 : word.size();
  return letters >= 8 ? 2 : 1;
}

int TypoDistance(std::string_view a, std::string_view b, int limit) {
  const std::size_t m = a.size();
  const std::size_t n = b.size();
  const auto k = static_cast<std::size_t>(std::max(limit, 0));
  const int over = limit + 1;
  if ((m > n ? m - n : n - m) > k || m > kLongestCompared || n > kLongestCompared) return over;
  // Three rows of the distance table (two rows back, the row before, the current one), of
  // which only the band of cells within `limit` of the diagonal can stay within the limit;
  // the cells outside it count as limit + 1.
  std::array<std::array<int, kLongestCompared + 2>, 3> rows{};
  for (auto& row : rows) row.fill(over);
  for (std::size_t j = 0; j <= std::min(n, k); ++j) rows[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= m; ++i) {
    auto& row = rows[i % 3];
    const auto& above = rows[(i + 2) % 3];
    const auto& twoAbove = rows[(i + 1) % 3];
    const std::size_t from = i > k ? i - k : 0;
    const std::size_t to = std::min(n, i + k);
    if (from > 0) row[from - 1] = over;
    int rowMin = over;
    for (std::size_t j = from; j <= to; ++j) {
      int d = static_cast<int>(i);  // the first column: i characters left out
      if (j > 0) {
        const char x = Folded(a[i - 1]);
        const char y = Folded(b[j - 1]);
        d = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (x == y ? 0 : 1)});
        if (i > 1 && j > 1 && x == Folded(b[j - 2]) && Folded(a[i - 2]) == y) {
          d = std::min(d, twoAbove[j - 2] + 1);
        }
      }
      row[j] = std::min(d, over);
      rowMin = std::min(rowMin, row[j]);
    }
    row[to + 1] = over;
    // No row has a smaller least value than the row before it.
    if (rowMin > limit) return over;
  }
  return rows[m % 3][n];
}

}  // namespace vog
