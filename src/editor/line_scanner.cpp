// Preparing the ranges of a rule set (delimiters, symbols and their delimiter requirements, case
// folding, the trie) and the single left-to-right scan of one line.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/line_scanner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "base/processor_features.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define VOG_SCAN_BLOCKS 1
#endif
// Classifying 64 bytes at once takes the AVX2 byte shuffle, chosen when the program runs.
#if defined(VOG_SCAN_BLOCKS) && defined(VOG_RUNTIME_AVX2_CHECK)
#include <immintrin.h>
#define VOG_SCAN_CLASSES 1
#endif
#if defined(__GNUC__) || defined(__clang__)
#define VOG_ALWAYS_INLINE __attribute__((always_inline))
#else
#define VOG_ALWAYS_INLINE
#endif

namespace vog {
namespace {

constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kSpace = 0x20;

// Case folding touches the ASCII letters only; bytes above 0x7E keep their value.
std::string FoldedUpper(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

// Up to eight bytes of a word as one number, the bytes after the word zero; `end` is where the
// text the word lies in ends, so that a whole word can be read at once where it may.
std::uint64_t WordBytes(const unsigned char* at, std::size_t count, const unsigned char* end) {
  std::uint64_t bytes = 0;
  if constexpr (std::endian::native == std::endian::little) {
    if (count < 8 && end - at >= 8) {
      std::memcpy(&bytes, at, sizeof bytes);
      return bytes & (~std::uint64_t{0} >> (64 - 8 * count));
    }
  }
  std::memcpy(&bytes, at, std::min<std::size_t>(count, 8));
  return bytes;
}

// The eight bytes with their ASCII lower-case letters made upper case, all at once.
std::uint64_t FoldedWordBytes(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101U;
  constexpr std::uint64_t kHigh = 0x8080808080808080U;
  const std::uint64_t low7 = bytes & ~kHigh;
  const std::uint64_t fromA = low7 + (0x80 - 'a') * kOnes;      // high bit: at least 'a'
  const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kOnes;  // high bit: beyond 'z'
  const std::uint64_t lower = fromA & ~pastZ & ~bytes & kHigh;
  return bytes ^ (lower >> 2);
}

unsigned char FoldedByte(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

std::size_t WordSlot(std::uint64_t head, std::uint64_t tail, std::size_t length, int bits) {
  const std::uint64_t mixed = (head ^ (tail * 0x9E3779B97F4A7C15U) ^ length) * 0xFF51AFD7ED558CCDU;
  return static_cast<std::size_t>(mixed >> (64 - bits));
}

// Fills low and high so that byte c is in `set` exactly when low[c & 15] & high[c >> 4] is not 0:
// each bit stands for one set of low nibbles, shared by the high nibbles that take exactly those.
// False when the set needs more than eight such sets.
bool NibbleTables(const std::array<bool, 256>& set, std::array<std::uint8_t, 16>& low,
                  std::array<std::uint8_t, 16>& high) {
  std::array<std::uint16_t, 8> rows{};
  std::size_t count = 0;
  low.fill(0);
  high.fill(0);
  for (std::size_t hi = 0; hi < 16; ++hi) {
    std::uint16_t row = 0;
    for (std::size_t lo = 0; lo < 16; ++lo) {
      if (set[hi * 16 + lo]) row = static_cast<std::uint16_t>(row | (1U << lo));
    }
    if (row == 0) continue;
    std::size_t bit = 0;
    while (bit < count && rows[bit] != row) ++bit;
    if (bit == count) {
      if (count == rows.size()) return false;
      rows[count++] = row;
    }
    high[hi] = static_cast<std::uint8_t>(high[hi] | (1U << bit));
  }
  for (std::size_t bit = 0; bit < count; ++bit) {
    for (std::size_t lo = 0; lo < 16; ++lo) {
      if ((rows[bit] >> lo & 1U) != 0) low[lo] = static_cast<std::uint8_t>(low[lo] | (1U << bit));
    }
  }
  return true;
}

#ifdef VOG_SCAN_CLASSES
// The classes of 64 bytes, one bit per byte, the first byte in bit 0.
struct BlockClasses {
  std::uint64_t delimiter = 0;
  std::uint64_t digit = 0;
  std::uint64_t special = 0;
};

// The nibble tables of the delimiters and of the bytes that lead other tokens.
struct ClassTables {
  const std::uint8_t* delimiterLow;
  const std::uint8_t* delimiterHigh;
  const std::uint8_t* specialLow;
  const std::uint8_t* specialHigh;
};

__attribute__((target("avx2"))) void ClassifyBlockAvx2(const unsigned char* at,
                                                       const ClassTables& tables,
                                                       BlockClasses& classes) {
  // Lambdas would not take on the function's target, so the loads are spelt out.
  const __m256i dLow = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(tables.delimiterLow)));
  const __m256i dHigh = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(tables.delimiterHigh)));
  const __m256i sLow = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(tables.specialLow)));
  const __m256i sHigh = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(tables.specialHigh)));
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i belowZero = _mm256_set1_epi8('0' - 1);
  const __m256i aboveNine = _mm256_set1_epi8('9' + 1);
  std::uint64_t delimiter = 0;
  std::uint64_t special = 0;
  std::uint64_t digit = 0;
  for (std::size_t k = 0; k < 2; ++k) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * k));
    const __m256i lo = _mm256_and_si256(v, nibble);
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    const __m256i d =
        _mm256_and_si256(_mm256_shuffle_epi8(dLow, lo), _mm256_shuffle_epi8(dHigh, hi));
    const __m256i s =
        _mm256_and_si256(_mm256_shuffle_epi8(sLow, lo), _mm256_shuffle_epi8(sHigh, hi));
    const __m256i n =
        _mm256_and_si256(_mm256_cmpgt_epi8(v, belowZero), _mm256_cmpgt_epi8(aboveNine, v));
    const auto dBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(d, zero)));
    const auto sBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, zero)));
    const auto nBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(n));
    delimiter |= std::uint64_t{dBits} << (32 * k);
    special |= std::uint64_t{sBits} << (32 * k);
    digit |= std::uint64_t{nBits} << (32 * k);
  }
  classes.delimiter = ~delimiter;
  classes.special = ~special;
  classes.digit = digit;
}

using ClassifyBlock = void (*)(const unsigned char*, const ClassTables&, BlockClasses&);

// The best classification the processor runs, or nullptr for none.
ClassifyBlock BlockClassifier() { return HasAvx2() ? ClassifyBlockAvx2 : nullptr; }
#endif

}  // namespace

LineScanner::LineScanner(const SyntaxRules& rules) {
  styles_.push_back(rules.root.def);  // style 0: unstyled text looks like plain text
  addRange(rules.root, kRootRange);
}

RangeId LineScanner::parentOf(RangeId range) const {
  return ranges_.at(static_cast<std::size_t>(range)).parent;
}

StyleId LineScanner::textStyleOf(RangeId range) const {
  return ranges_.at(static_cast<std::size_t>(range)).text;
}

std::string_view LineScanner::openSymbolOf(RangeId range) const {
  return ranges_.at(static_cast<std::size_t>(range)).openSymbol;
}

RangeId LineScanner::addRange(const SyntaxRange& rule, RangeId parent) {
  const auto id = static_cast<RangeId>(ranges_.size());
  if (styles_.size() + 2 + rule.keywords.size() > std::numeric_limits<StyleId>::max() + 1u) {
    throw std::length_error("too many colouring styles");
  }
  Range range;
  range.parent = parent;
  range.openSymbol = rule.openSymbol;
  range.closeOnTerm = rule.closeOnTerm;
  range.closeOnEol = rule.closeOnEol;
  range.keptAcrossLines = id == kRootRange || !(rule.closeOnEol || rule.closeOnTerm);
  range.text = static_cast<StyleId>(styles_.size());
  styles_.push_back(rule.def);
  range.number = static_cast<StyleId>(styles_.size());
  styles_.push_back(rule.num);
  for (const KeywordGroup& group : rule.keywords) styles_.push_back(group.attri);
  for (const char c : rule.delimiterChars) range.delimiter[static_cast<unsigned char>(c)] = true;
  range.delimiter[kLf] = range.delimiter[kCr] = range.delimiter[kSpace] = true;
  ranges_.push_back(std::move(range));

  std::vector<RangeId> children;
  for (const SyntaxRange& child : rule.ranges) children.push_back(addRange(child, id));
  prepareSymbols(id, rule, children);
  return id;
}

void LineScanner::prepareSymbols(RangeId id, const SyntaxRange& rule,
                                 const std::vector<RangeId>& children) {
  Range& range = ranges_[static_cast<std::size_t>(id)];
  const auto key = [&](std::string_view text) {
    return rule.caseSensitive ? std::string(text) : FoldedUpper(text);
  };
  std::vector<Symbol> symbols;
  std::vector<bool> opens;  // per symbol: it opens a child range
  // An equal text names the same symbol, which takes on the newer role.
  const auto symbolFor = [&](std::string text) -> Symbol& {
    for (Symbol& symbol : symbols) {
      if (symbol.text == text) return symbol;
    }
    symbols.push_back(Symbol{std::move(text), Terminal{.isSymbol = true}});
    opens.push_back(false);
    return symbols.back();
  };

  for (std::size_t g = 0; g < rule.keywords.size(); ++g) {
    const auto style = static_cast<StyleId>(range.number + 1 + g);
    for (const std::string_view word : rule.keywords[g].words) {
      if (word.empty()) continue;  // an empty word can never match
      symbolFor(key(word)).terminal.style = style;
    }
  }
  for (std::size_t c = 0; c < children.size(); ++c) {
    const SyntaxRange& childRule = rule.ranges[c];
    if (childRule.openSymbol.empty()) continue;  // nothing could ever open it
    Symbol& symbol = symbolFor(key(childRule.openSymbol));
    symbol.terminal.style = ranges_[static_cast<std::size_t>(children[c])].text;
    symbol.terminal.effect = Effect::Enter;
    symbol.terminal.enters = children[c];
    symbol.terminal.needsDelimiter = !childRule.anyTerm;
    opens[static_cast<std::size_t>(&symbol - symbols.data())] = true;
  }
  if (id != kRootRange && !rule.closeSymbol.empty()) {
    Symbol& symbol = symbolFor(key(rule.closeSymbol));
    symbol.terminal.style = range.text;
    symbol.terminal.effect = Effect::Leave;
  }
  // Any symbol but an opening text needs a delimiter after it unless it ends in one itself.
  for (std::size_t s = 0; s < symbols.size(); ++s) {
    if (opens[s]) continue;
    const auto last = static_cast<unsigned char>(symbols[s].text.back());
    symbols[s].terminal.needsDelimiter = !range.delimiter[last];
  }
  // A first byte that only begins longer symbols is a symbol of its own: plain text that takes
  // the delimiter requirement of the first symbol, in byte order, beginning with it.
  std::vector<Symbol> lone;
  for (const Symbol& symbol : symbols) {
    const std::string first(1, symbol.text.front());
    const auto sameText = [&](const Symbol& other) { return other.text == first; };
    if (std::any_of(symbols.begin(), symbols.end(), sameText) ||
        std::any_of(lone.begin(), lone.end(), sameText)) {
      continue;
    }
    const Symbol* lowest = nullptr;
    for (const Symbol& other : symbols) {
      if (other.text.front() == first.front() && (lowest == nullptr || other.text < lowest->text))
        lowest = &other;
    }
    lone.push_back(Symbol{first, Terminal{.isSymbol = true,
                                          .needsDelimiter = lowest->terminal.needsDelimiter,
                                          .style = range.text}});
  }
  symbols.insert(symbols.end(), lone.begin(), lone.end());
  // Line text holds no line break, so a symbol with one never matches. Without them, a line
  // break continues no symbol, which lets a scan of several lines stop at the last one.
  std::erase_if(symbols, [](const Symbol& symbol) {
    return symbol.text.find_first_of("\r\n") != std::string::npos;
  });
  buildTrie(range, symbols, !rule.caseSensitive);
  classifyLeads(range, id != kRootRange && rule.closeOnTerm);
  findStops(range, symbols, id != kRootRange && rule.closeOnTerm);
  range.foldCase = !rule.caseSensitive;
  prepareWords(range, symbols);
  prepareClassTables(range);
}

void LineScanner::prepareClassTables(Range& range) {
  std::array<bool, 256> special{};
  for (std::size_t c = 0; c < 256; ++c) {
    special[c] = range.lead[c] == Lead::Symbol || range.lead[c] == Lead::Leave ||
                 range.lead[c] == Lead::LineBreak;
  }
  bool digitsLead = true;
  for (unsigned char c = '0'; c <= '9'; ++c)
    digitsLead = digitsLead && range.lead[c] == Lead::Digit;
  range.classTables = digitsLead &&
                      NibbleTables(range.delimiter, range.delimiterLow, range.delimiterHigh) &&
                      NibbleTables(special, range.specialLow, range.specialHigh);
}

void LineScanner::prepareWords(Range& range, const std::vector<Symbol>& symbols) {
  // Every symbol's prefixes that are its first byte and no delimiters after it, each once.
  std::vector<std::pair<std::string, std::uint32_t>> nodes;
  // Per first byte (folded): some such prefix is a symbol that may stand before anything, so
  // that a word ending the walk inside it may still be that symbol.
  std::array<bool, 256> symbolInside{};
  for (const Symbol& symbol : symbols) {
    std::uint32_t row = 0;
    for (std::size_t k = 0; k < symbol.text.size(); ++k) {
      const auto c = static_cast<unsigned char>(symbol.text[k]);
      if (k > 0 && range.delimiter[c]) break;
      row = k == 0 ? range.firstRow[c] : range.next[row + range.symbolClass[c]];
      const Terminal& terminal = range.terminals[row >> range.shift];
      if (terminal.isSymbol && !terminal.needsDelimiter)
        symbolInside[static_cast<unsigned char>(symbol.text[0])] = true;
      std::string prefix = symbol.text.substr(0, k + 1);
      if (std::none_of(nodes.begin(), nodes.end(),
                       [&](const auto& n) { return n.first == prefix; }))
        nodes.emplace_back(std::move(prefix), row);
    }
  }
  while ((std::size_t{1} << range.wordBits) < 2 * nodes.size() + 8) ++range.wordBits;
  range.words.assign(std::size_t{1} << range.wordBits, Word{});
  const std::size_t mask = range.words.size() - 1;
  for (auto& [text, row] : nodes) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    Word word{.head = WordBytes(bytes, length, bytes + length),
              .tail = WordBytes(bytes + (length > 8 ? length - 8 : 0), length, bytes + length),
              .length = static_cast<std::uint32_t>(length),
              .row = row,
              .text = std::move(text)};
    std::size_t slot = WordSlot(word.head, word.tail, length, range.wordBits);
    while (range.words[slot].length != 0) slot = (slot + 1) & mask;
    range.words[slot] = std::move(word);
  }
  for (std::size_t c = 0; c < 256; ++c) {
    if (range.lead[c] != Lead::Symbol) continue;
    const auto first = static_cast<unsigned char>(c);
    range.byWord[c] = !symbolInside[range.foldCase ? FoldedByte(first) : first];
  }
}

const LineScanner::Word* LineScanner::findWord(const Range& range, const unsigned char* text,
                                               std::size_t from, std::size_t to,
                                               const unsigned char* end) {
  const std::size_t length = to - from;
  const unsigned char* word = text + from;
  std::uint64_t head = WordBytes(word, length, end);
  std::uint64_t tail = length > 8 ? WordBytes(word + length - 8, 8, end) : head;
  if (range.foldCase) {
    head = FoldedWordBytes(head);
    tail = FoldedWordBytes(tail);
  }
  const std::size_t mask = range.words.size() - 1;
  for (std::size_t slot = WordSlot(head, tail, length, range.wordBits);; slot = (slot + 1) & mask) {
    const Word& candidate = range.words[slot];
    if (candidate.length == 0) return nullptr;
    if (candidate.length != length || candidate.head != head || candidate.tail != tail) continue;
    // Head and tail cover sixteen bytes; longer words compare the bytes between too.
    bool same = true;
    for (std::size_t k = 8; k + 8 < length && same; ++k) {
      const unsigned char c = range.foldCase ? FoldedByte(word[k]) : word[k];
      same = c == static_cast<unsigned char>(candidate.text[k]);
    }
    if (same) return &candidate;
  }
}

void LineScanner::findStops(Range& range, const std::vector<Symbol>& symbols,
                            bool leavesAtDelimiters) {
  // The bytes a symbol that enters or leaves a range can begin with, in either case.
  const auto mark = [&](unsigned char c) {
    range.stop[c] = true;
    if (c >= 'A' && c <= 'Z') range.stop[c - 'A' + 'a'] = true;
    if (c >= 'a' && c <= 'z') range.stop[c - 'a' + 'A'] = true;
  };
  for (const Symbol& symbol : symbols) {
    if (symbol.terminal.effect != Effect::None) mark(static_cast<unsigned char>(symbol.text[0]));
  }
  // Text up to the next such byte can be passed over when it changes no range: a token ends
  // before each of them (they are delimiters) and no symbol that begins elsewhere runs on into
  // one. A range left at every delimiter changes at any of them.
  bool passable = !leavesAtDelimiters;
  for (std::size_t c = 0; c < 256; ++c) {
    if (range.stop[c] && !range.delimiter[c]) passable = false;
  }
  for (const Symbol& symbol : symbols) {
    if (range.stop[static_cast<unsigned char>(symbol.text[0])]) continue;
    for (const char c : symbol.text) {
      if (range.stop[static_cast<unsigned char>(c)]) passable = false;
    }
  }
  range.stop[kCr] = range.stop[kLf] = true;
  range.passable = passable;
  std::size_t count = 0;
  for (std::size_t c = 0; c < 256; ++c) {
    if (!range.stop[c] || c == kCr || c == kLf) continue;
    if (count == range.stopBytes.size()) return;  // too many: passed over a byte at a time
    range.stopBytes[count++].fill(static_cast<unsigned char>(c));
  }
  for (std::size_t i = count; i < range.stopBytes.size(); ++i) {
    if (count == 0) {
      range.stopBytes[i].fill(kLf);
    } else {
      range.stopBytes[i] = range.stopBytes[0];
    }
  }
  range.fewStops = true;
}

void LineScanner::buildTrie(Range& range, const std::vector<Symbol>& symbols, bool foldCase) {
  int classes = 1;
  for (const Symbol& symbol : symbols) {
    for (const char c : symbol.text) {
      auto& cls = range.symbolClass[static_cast<unsigned char>(c)];
      if (cls == 0) cls = static_cast<std::uint8_t>(classes++);
    }
  }
  // Folded symbols hold upper-case letters only; lower-case input walks the same nodes.
  if (foldCase) {
    for (unsigned char c = 'a'; c <= 'z'; ++c) {
      range.symbolClass[c] = range.symbolClass[c - 'a' + 'A'];
    }
  }
  while ((1 << range.shift) < classes) ++range.shift;
  const std::size_t width = std::size_t{1} << range.shift;
  range.next.assign(width, 0);
  range.terminals.assign(1, Terminal{});
  for (const Symbol& symbol : symbols) {
    std::size_t row = 0;
    for (const char c : symbol.text) {
      const std::size_t slot = row + range.symbolClass[static_cast<unsigned char>(c)];
      if (range.next[slot] == 0) {
        if (range.next.size() + width > std::numeric_limits<std::uint32_t>::max()) {
          throw std::length_error("too many colouring symbols");
        }
        range.next[slot] = static_cast<std::uint32_t>(range.next.size());
        range.terminals.emplace_back();
        range.next.resize(range.next.size() + width, 0);
      }
      row = range.next[slot];
    }
    range.terminals[row >> range.shift] = symbol.terminal;
  }
  for (std::size_t c = 0; c < 256; ++c) {
    const std::uint8_t cls = range.symbolClass[c];
    range.firstRow[c] = cls == 0 ? 0 : range.next[cls];
  }
}

void LineScanner::classifyLeads(Range& range, bool leavesAtDelimiters) {
  for (std::size_t c = 0; c < 256; ++c) {
    // Line text never holds a line break, so only a scan of several lines meets one; it ends
    // a range that ends at a delimiter with its line. Other delimiters end that range before
    // they are read.
    range.lead[c] = c == kCr || c == kLf                       ? Lead::LineBreak
                    : leavesAtDelimiters && range.delimiter[c] ? Lead::Leave
                    : range.firstRow[c] != 0                   ? Lead::Symbol
                    : range.delimiter[c]                       ? Lead::Delimiter
                    : c >= '0' && c <= '9'                     ? Lead::Digit
                                                               : Lead::Plain;
  }
}

template <bool kAcrossLines, LineScanner::Pass kPass, class Emit, class Entered, class Left,
          class LineEnd>
RangeId LineScanner::scan(RangeId start, std::string_view line, Emit&& emit, Entered&& entered,
                          Left&& left, LineEnd&& lineEnd, std::size_t* stopped) const {
  // A stored state from elsewhere that names no range starts in the root.
  RangeId current = start >= 0 && start < rangeCount() ? start : kRootRange;
  const auto* text = reinterpret_cast<const unsigned char*>(line.data());
  const std::size_t size = line.size();
  const Range* range = &ranges_[static_cast<std::size_t>(current)];
  const auto enter = [&](RangeId to) {
    current = to;
    range = &ranges_[static_cast<std::size_t>(current)];
  };
  // Across lines the text ends in a line break, which is a delimiter, no digit and continues
  // no symbol: every look ahead stops at it, so none needs to watch for the text's end.
  const auto within = [size](std::size_t at) { return kAcrossLines || at < size; };
  const auto isDelimiterAt = [&](std::size_t at) {
    return (!kAcrossLines && at == size) || range->delimiter[text[at]];
  };
#ifdef VOG_SCAN_CLASSES
  // The classes of a 64-byte block (at a multiple of 64 from the text's start) per range, kept
  // for the first few ranges so that a comment or string on a line leaves the block of the text
  // around it in place.
  [[maybe_unused]] const ClassifyBlock classify =
      kPass == Pass::Styles ? BlockClassifier() : nullptr;
  struct CachedBlock {
    std::size_t base = std::string_view::npos;
    BlockClasses classes;
  };
  struct NoBlocks {};
  [[maybe_unused]] std::conditional_t<kPass == Pass::Styles, std::array<CachedBlock, 8>, NoBlocks>
      cached;
  CachedBlock uncached;
  const auto classesAt = [&](std::size_t base) VOG_ALWAYS_INLINE -> const BlockClasses& {
    const auto index = static_cast<std::size_t>(current);
    CachedBlock* found = &uncached;
    if constexpr (kPass == Pass::Styles) {
      if (index < cached.size()) found = &cached[index];
    }
    CachedBlock& block = *found;
    if (block.base != base || found == &uncached) {
      block.base = base;
      const unsigned char* at = text + base;
      // The last block is read from a copy, the bytes after the text filled with line breaks,
      // which are delimiters that end a stretch in every range: every search stops there.
      std::array<unsigned char, 64> padded;
      if (size - base < padded.size()) {
        padded.fill(kLf);
        std::memcpy(padded.data(), at, size - base);
        at = padded.data();
      }
      classify(at,
               ClassTables{range->delimiterLow.data(), range->delimiterHigh.data(),
                           range->specialLow.data(), range->specialHigh.data()},
               block.classes);
    }
    return block.classes;
  };
#endif
  // The next delimiter at or after `from`, or the line's end.
  const auto nextDelimiter = [&](std::size_t from) VOG_ALWAYS_INLINE {
#ifdef VOG_SCAN_CLASSES
    if (kPass == Pass::Styles && classify != nullptr && range->classTables) {
      std::size_t base = from & ~std::size_t{63};
      std::uint64_t delimiters = classesAt(base).delimiter >> (from - base);
      if (delimiters != 0) return from + static_cast<unsigned>(std::countr_zero(delimiters));
      // The text's end is a delimiter in the last block.
      for (;;) {
        base += 64;
        delimiters = classesAt(base).delimiter;
        if (delimiters != 0) return base + static_cast<unsigned>(std::countr_zero(delimiters));
      }
    }
#endif
    const bool* delimiter = range->delimiter.data();
    while (within(from) && !delimiter[text[from]]) ++from;
    return from;
  };
#ifdef VOG_SCAN_CLASSES
  // Styles the plain words, delimiters and numbers from `p` (a token that is one of them) up to
  // the next token of another kind, and returns where that is. Token starts are `p`, every
  // delimiter and every byte after one; a number is a run of digits from a token start up to a
  // delimiter.
  [[maybe_unused]] const auto styleStretch = [&](std::size_t p) {
    std::size_t from = p;
    std::size_t base = p & ~std::size_t{63};
    auto off = static_cast<unsigned>(p - base);
    std::uint64_t startsIn = std::uint64_t{1} << off;
    for (;;) {
      const BlockClasses& b = classesAt(base);
      const std::uint64_t live = ~std::uint64_t{0} << off;
      const std::uint64_t starts = ((b.delimiter << 1) | startsIn) & live;
      const std::uint64_t stops = b.special & (b.delimiter | starts) & live;
      const std::uint64_t before = stops == 0 ? ~std::uint64_t{0} : (stops & (0 - stops)) - 1;
      bool crossed = false;
      for (std::uint64_t numbers = starts & b.digit & before; numbers != 0;
           numbers &= numbers - 1) {
        const auto s = static_cast<unsigned>(std::countr_zero(numbers));
        const std::uint64_t after = ~b.digit >> s;
        std::size_t q = 0;
        bool isNumber = false;
        if (after != 0) {
          q = base + s + static_cast<unsigned>(std::countr_zero(after));
          isNumber = (b.delimiter >> (q - base) & 1U) != 0;
        } else {
          // The digits run on into the next block.
          q = base + 64;
          while (within(q) && static_cast<unsigned char>(text[q] - '0') < 10) ++q;
          isNumber = isDelimiterAt(q);
          crossed = true;
        }
        if (isNumber) {
          if (base + s > from) emit(from, base + s - from, range->text);
          emit(base + s, q - base - s, range->number);
          from = q;
        }
        if (crossed) {
          // Go on after the digits; the byte there starts a token only as a delimiter.
          base = q & ~std::size_t{63};
          off = static_cast<unsigned>(q - base);
          startsIn = 0;
          break;
        }
      }
      if (crossed) continue;
      if (stops != 0) {
        const std::size_t end = base + static_cast<unsigned>(std::countr_zero(stops));
        if (end > from) emit(from, end - from, range->text);
        return end;
      }
      startsIn = b.delimiter >> 63;
      base += 64;
      off = 0;
    }
  };
#endif
  std::size_t p = 0;
  while (p < size) {
    if constexpr (kPass == Pass::States) {
      // Straight to the next byte that may change the range: the line break at the latest.
      if (range->passable) {
        p = passOver(*range, current, text, p, size, lineEnd, *stopped);
        if (p == std::string_view::npos) return current;
        if (p == size) break;  // the last block ended in the text's last line break
      }
    }
    const unsigned char c = text[p];
    const Lead lead = range->lead[c];
    if constexpr (kPass == Pass::Styles) {
      // Plain words, the delimiters between them and numbers, up to the next token of another
      // kind, without going through the choice of token kinds for each: the plain text between
      // numbers goes out as one stretch.
      if (lead == Lead::Plain || lead == Lead::Delimiter || lead == Lead::Digit) {
#ifdef VOG_SCAN_CLASSES
        if (classify != nullptr && range->classTables) {
          p = styleStretch(p);
          continue;
        }
#endif
        std::size_t from = p;
        Lead next = lead;
        do {
          if (next == Lead::Digit) {
            std::size_t q = p + 1;
            while (within(q) && static_cast<unsigned char>(text[q] - '0') < 10) ++q;
            if (isDelimiterAt(q)) {
              if (p > from) emit(from, p - from, range->text);
              emit(p, q - p, range->number);
              from = p = q;
            } else {
              p = nextDelimiter(q);
            }
          } else {
            p = next == Lead::Plain ? nextDelimiter(p + 1) : p + 1;
          }
        } while (within(p) && ((next = range->lead[text[p]]) == Lead::Plain ||
                               next == Lead::Delimiter || next == Lead::Digit));
        if (p > from) emit(from, p - from, range->text);
        continue;
      }
    }
    switch (lead) {
      case Lead::Delimiter:
        emit(p, 1, range->text);
        ++p;
        break;
      case Lead::Digit: {
        std::size_t q = p + 1;
        while (within(q) && static_cast<unsigned char>(text[q] - '0') < 10) ++q;
        if (isDelimiterAt(q)) {
          emit(p, q - p, range->number);
          p = q;
        } else {
          const std::size_t end = nextDelimiter(q);
          emit(p, end - p, range->text);
          p = end;
        }
        break;
      }
      case Lead::Symbol: {
        // The symbol walk: as far as the text read so far begins some symbol, no further.
        std::uint32_t row = range->firstRow[c];
        std::size_t q = p + 1;
        if constexpr (kPass != Pass::Tokens) {
          // The word up to the next delimiter at once, the walk going on from its end.
          if (range->byWord[c]) {
            q = nextDelimiter(q);
            const Word* word = findWord(*range, text, p, q, text + size);
            if (word == nullptr) {
              emit(p, q - p, range->text);
              p = q;
              break;
            }
            row = word->row;
          }
        }
        while (within(q)) {
          // Class 0 (a byte in no symbol) has no child in any row.
          const std::uint32_t child = range->next[row + range->symbolClass[text[q]]];
          if (child == 0) break;
          row = child;
          ++q;
        }
        const Terminal& terminal = range->terminals[row >> range->shift];
        if (terminal.isSymbol && (!terminal.needsDelimiter || isDelimiterAt(q))) {
          emit(p, q - p, terminal.style);
          if (terminal.effect == Effect::Leave) {
            enter(range->parent);
            left();
          } else if (terminal.effect == Effect::Enter) {
            enter(terminal.enters);
            entered(p);
          }
          p = q;
          break;
        }
        const std::size_t end = nextDelimiter(q);
        emit(p, end - p, range->text);
        p = end;
        break;
      }
      case Lead::Plain: {
        const std::size_t end = nextDelimiter(p + 1);
        emit(p, end - p, range->text);
        p = end;
        break;
      }
      case Lead::Leave:
        enter(range->parent);
        break;
      case Lead::LineBreak:
        if constexpr (kAcrossLines) {
          enter(stateAfterLineEnd(current));
          const std::size_t breakBytes = c == kCr && p + 1 < size && text[p + 1] == kLf ? 2 : 1;
          emit(p, breakBytes, range->text);
          p += breakBytes;
          if (!lineEnd(current, p)) {
            *stopped = p;
            return current;
          }
        } else {
          // Line text holds none; were there one, it would be a delimiter.
          emit(p, 1, range->text);
          ++p;
        }
        break;
    }
  }
  if constexpr (kAcrossLines) *stopped = p;
  return kAcrossLines ? current : stateAfterLineEnd(current);
}

template <class LineEnd>
std::size_t LineScanner::passOver(const Range& range, RangeId current, const unsigned char* text,
                                  std::size_t p, std::size_t size, LineEnd& lineEnd,
                                  std::size_t& stopped) {
#ifdef VOG_SCAN_BLOCKS
  if (range.fewStops) {
    // The stop bytes come ready to compare: a range passed over up to its next stop is often
    // entered again a few bytes on, and spreading a byte over a block takes four instructions.
    const auto stopsOf = [&range](std::size_t i) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(range.stopBytes[i].data()));
    };
    const __m128i s0 = stopsOf(0);
    const __m128i s1 = stopsOf(1);
    const __m128i s2 = stopsOf(2);
    const __m128i s3 = stopsOf(3);
    const __m128i cr = _mm_set1_epi8(static_cast<char>(kCr));
    const __m128i lf = _mm_set1_epi8(static_cast<char>(kLf));
    // Sixteen bytes at a time while a whole block lies within the text.
    for (; p + 16 <= size; p += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p));
      const __m128i stops =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, s0), _mm_cmpeq_epi8(v, s1)),
                       _mm_or_si128(_mm_cmpeq_epi8(v, s2), _mm_cmpeq_epi8(v, s3)));
      auto stopBits = static_cast<unsigned>(_mm_movemask_epi8(stops));
      const auto lfBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
      const auto crBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
      if (!range.keptAcrossLines) {
        // A line break ends the range: the scan handles it.
        stopBits |= lfBits | crBits;
        if (stopBits != 0) return p + static_cast<std::size_t>(std::countr_zero(stopBits));
        continue;
      }
      // The range goes on across line breaks, so each is only a line end to report: at an LF,
      // or at a CR without an LF after it. A CR in the block's last byte may be the first half
      // of a CR LF: the scan reads it.
      stopBits |= crBits & 0x8000U;
      unsigned ends = (lfBits | (crBits & ~(lfBits >> 1))) & 0x7FFFU;
      ends |= lfBits & 0x8000U;
      const int first = stopBits == 0 ? 16 : std::countr_zero(stopBits);
      ends &= (1U << first) - 1U;
      for (; ends != 0; ends &= ends - 1U) {
        const std::size_t after = p + static_cast<std::size_t>(std::countr_zero(ends)) + 1;
        if (!lineEnd(current, after)) {
          stopped = after;
          return std::string_view::npos;
        }
      }
      if (stopBits != 0) return p + static_cast<std::size_t>(first);
    }
  }
#else
  (void)current;
  (void)lineEnd;
  (void)stopped;
#endif
  // The text of a scan of whole lines ends in a line break, which is a stop.
  if (p == size) return p;
  const bool* stop = range.stop.data();
  while (!stop[text[p]]) ++p;
  return p;
}

RangeId LineScanner::stateAfterLineEnd(RangeId current) const {
  const Range& range = ranges_[static_cast<std::size_t>(current)];
  if (current != kRootRange && (range.closeOnEol || range.closeOnTerm)) return range.parent;
  return current;
}

void LineScanner::fillStyles(StyleId* at, std::size_t length, StyleId style, const StyleId* end) {
  // Most tokens are short: one or two wide stores cover them, running on into bytes that the
  // tokens after them write again.
  const std::uint64_t wide = std::uint64_t{style} * 0x0101010101010101U;
  if (length <= 8 && end - at >= 8) {
    std::memcpy(at, &wide, sizeof wide);
  } else if (length <= 16 && end - at >= 16) {
    std::memcpy(at, &wide, sizeof wide);
    std::memcpy(at + 8, &wide, sizeof wide);
  } else {
    std::memset(at, style, length);
  }
}

namespace {

// For scans that do not ask where ranges begin and end.
constexpr auto kIgnoreEntered = [](std::size_t) {};
constexpr auto kIgnoreLeft = [] {};
constexpr auto kOneLine = [](RangeId, std::size_t) { return true; };

}  // namespace

RangeId LineScanner::scanLine(RangeId start, std::string_view line,
                              std::vector<Token>& tokens) const {
  return scan<false>(
      start, line,
      [&](std::size_t from, std::size_t length, StyleId style) {
        tokens.push_back(
            Token{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(length), style});
      },
      kIgnoreEntered, kIgnoreLeft, kOneLine);
}

RangeId LineScanner::styleLine(RangeId start, std::string_view line, StyleId* styles) const {
  const StyleId* end = styles + line.size();
  return scan<false, Pass::Styles>(
      start, line,
      [styles, end](std::size_t from, std::size_t length, StyleId style) {
        fillStyles(styles + from, length, style, end);
      },
      kIgnoreEntered, kIgnoreLeft, kOneLine);
}

template <LineScanner::Pass kPass, class Emit>
std::size_t LineScanner::scanLines(RangeId start, std::string_view text, Emit&& emit,
                                   LineEndCall lineEnd, void* context) const {
  const std::size_t lastBreak = text.find_last_of("\r\n");
  const std::size_t head = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  std::size_t stopped = 0;
  RangeId state = start;
  if (head > 0) {
    bool goOn = true;
    state = scan<true, kPass>(
        start, text.substr(0, head), emit, kIgnoreEntered, kIgnoreLeft,
        [&](RangeId lineState, std::size_t after) {
          return goOn = lineEnd(context, lineState, after);
        },
        &stopped);
    if (!goOn) return stopped;
  }
  if (head == text.size()) return head;
  state = scan < false,
  kPass == Pass::States
      ? Pass::Tokens
      : kPass > (
                    state, text.substr(head),
                    [&emit, head](std::size_t from, std::size_t length, StyleId style) {
                      emit(head + from, length, style);
                    },
                    kIgnoreEntered, kIgnoreLeft, kOneLine);
  lineEnd(context, state, text.size());
  return text.size();
}

std::size_t LineScanner::styleLines(RangeId start, std::string_view text, StyleId* styles,
                                    LineEndCall lineEnd, void* context) const {
  // The room after the text lets every short token be written with two wide stores.
  const StyleId* end = styles + text.size() + kStyleSlack;
  return scanLines<Pass::Styles>(
      start, text,
      [styles, end](std::size_t from, std::size_t length, StyleId style) {
        fillStyles(styles + from, length, style, end);
      },
      lineEnd, context);
}

std::size_t LineScanner::scanStates(RangeId start, std::string_view text, LineEndCall lineEnd,
                                    void* context) const {
  return scanLines<Pass::States>(
      start, text, [](std::size_t, std::size_t, StyleId) {}, lineEnd, context);
}

RangeId LineScanner::findPlainTokens(RangeId start, std::string_view line, char lead,
                                     std::vector<std::uint32_t>& starts,
                                     std::size_t& openedAt) const {
  openedAt = std::string_view::npos;
  const StyleId plain = ranges_.front().text;
  const RangeId end = scan<false>(
      start, line,
      [&](std::size_t from, std::size_t, StyleId style) {
        if (style == plain && line[from] == lead)
          starts.push_back(static_cast<std::uint32_t>(from));
      },
      [&openedAt](std::size_t at) { openedAt = at; },
      [&openedAt] { openedAt = std::string_view::npos; }, kOneLine);
  // A range that ends with its line (a line comment) was opened for nothing beyond it.
  if (end == kRootRange) openedAt = std::string_view::npos;
  return end;
}

}  // namespace vog
