// The line scanner: a rule set prepared for matching, and the colouring of one line from the
// range in effect at its start.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "editor/syntax_rules.h"

namespace vog {

// Which range is in effect: an index into the scanner's ranges, the root being 0. Children
// follow their parent depth first, in rule order, so the Vog rules number the line comment 1,
// the string 2 and the remarks "{", "(*" and "/*" 3, 4 and 5.
using RangeId = int;
inline constexpr RangeId kRootRange = 0;

// Style numbers, per range in range order: its Def, its Num, then one per keyword group.
// Style 0 is left to text nobody styled yet and looks like the root's text: the editor widget
// stores styles byte by byte and writes only a byte whose style differs from the one it holds,
// which is 0 in fresh text, so a script whose plain text also had style 0 would make that
// choice fall differently every few bytes. For the Vog rules: 1 and 2 the root's text and
// numbers, 3 to 7 the keyword groups 1 to 5, then Def and Num of each child range (8/9 line
// comment ... 16/17 the "/*" remark).
using StyleId = std::uint8_t;

// One stretch of a line drawn in one style: bytes [start, start + length).
struct Token {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  StyleId style = 0;
  bool operator==(const Token&) const = default;
};

// A rule set prepared once for scanning. Matching keeps no state between lines except the
// range in effect, and a line's cost grows with its length only: each token is classified by
// its first byte and symbols are matched byte by byte through a table, never backtracking.
//
// Bytes are Windows-1252, but UTF-8 text scans to the same tokens at the same byte positions:
// no byte above 0x7E is a delimiter, a digit or part of a symbol, so the lead and trail bytes
// of a multi-byte character fall into one plain token exactly as the single Windows-1252 byte
// would.
class LineScanner {
 public:
  static constexpr std::size_t kStyleSlack = 16;

  explicit LineScanner(const SyntaxRules& rules = VogSyntax());

  int rangeCount() const { return static_cast<int>(ranges_.size()); }
  // The range a child leaves to, and kRootRange for the root itself.
  RangeId parentOf(RangeId range) const;
  // Every style the rules define, indexed by StyleId, after style 0 for unstyled text.
  const std::vector<SyntaxStyle>& styles() const { return styles_; }
  // The style of ordinary text in a range (used for the line end after it).
  StyleId textStyleOf(RangeId range) const;
  // The text that opens a range in its parent; empty for the root.
  std::string_view openSymbolOf(RangeId range) const;

  // Scans one line (without its line break) that starts in `start`. Appends the line's tokens
  // to `tokens` in order, covering every byte, and returns the range in effect at its end.
  RangeId scanLine(RangeId start, std::string_view line, std::vector<Token>& tokens) const;
  // The same scan, writing one style per byte into styles[0 .. line.size()).
  RangeId styleLine(RangeId start, std::string_view line, StyleId* styles) const;
  // The same scan over whole lines in one pass: `text` holds lines each ended by CR LF, a lone
  // CR or a lone LF, the last one perhaps without. Writes one style per byte, each line break
  // in the plain text style of the range in effect after it, and after each line calls
  // lineEnd(endState, offsetAfterTheLine), which returns false to stop there. Returns where the
  // scan stopped. `styles` must have room for kStyleSlack bytes after the text; those and the
  // styles after the last line reported may be overwritten.
  template <class LineEnd>
  std::size_t styleLines(RangeId start, std::string_view text, StyleId* styles,
                         LineEnd&& lineEnd) const {
    return styleLines(
        start, text, styles,
        [](void* context, RangeId end, std::size_t after) {
          return (*static_cast<std::remove_reference_t<LineEnd>*>(context))(end, after);
        },
        &lineEnd);
  }
  // The same scan without styles: lineEnd(endState) after each line, returning false to stop
  // there. Returns where the scan stopped.
  template <class LineEnd>
  std::size_t scanStates(RangeId start, std::string_view text, LineEnd&& lineEnd) const {
    return scanStates(
        start, text,
        [](void* context, RangeId end, std::size_t) {
          return (*static_cast<std::remove_reference_t<LineEnd>*>(context))(end);
        },
        &lineEnd);
  }
  // The range in effect after the end of a line that ends in `current`.
  RangeId stateAfterLineEnd(RangeId current) const;
  // The same scan, keeping only the start of each token drawn in the root's plain text style
  // whose first byte is `lead` (appended to `starts`, in order), and where the range in effect
  // at the line's end was entered: openedAt is the position of its opening text on this line,
  // or npos when the line began in it (or it is the root). The Vog rules nest no ranges, so a
  // range left is always the root.
  RangeId findPlainTokens(RangeId start, std::string_view line, char lead,
                          std::vector<std::uint32_t>& starts, std::size_t& openedAt) const;

 private:
  // What a scan is for: the tokens one by one, as their boundaries are part of what it finds;
  // styles only, where neighbouring tokens of the plain text style may be written as one; or the
  // end states only, passing over what changes no range.
  enum class Pass : std::uint8_t { Tokens, Styles, States };

  using LineEndCall = bool (*)(void* context, RangeId end, std::size_t after);
  std::size_t styleLines(RangeId start, std::string_view text, StyleId* styles, LineEndCall lineEnd,
                         void* context) const;
  std::size_t scanStates(RangeId start, std::string_view text, LineEndCall lineEnd,
                         void* context) const;
  // Scans whole lines: those that end in a break in one scan, a last line without one as a
  // line of its own.
  template <Pass kPass, class Emit>
  std::size_t scanLines(RangeId start, std::string_view text, Emit&& emit, LineEndCall lineEnd,
                        void* context) const;

  // What a matched symbol does to the range in effect.
  enum class Effect : std::uint8_t { None, Enter, Leave };
  // What the first byte of a token makes of it. A line break only shows up in a scan of
  // several lines; in one line it is a delimiter like any other.
  // Leave: the range ends at this delimiter, before it is read.
  enum class Lead : std::uint8_t { Plain, Delimiter, Digit, Symbol, Leave, LineBreak };

  // A trie node that completes a symbol.
  struct Terminal {
    bool isSymbol = false;
    bool needsDelimiter = false;
    StyleId style = 0;
    Effect effect = Effect::None;
    RangeId enters = 0;  // with Effect::Enter
  };

  // A trie node whose text is a symbol's first byte and none or more bytes that are no
  // delimiters; `length` 0 marks an empty slot.
  struct Word {
    std::uint64_t head = 0;  // the first (up to) eight bytes, as WordBytes reads them
    std::uint64_t tail = 0;  // the last (up to) eight
    std::uint32_t length = 0;
    std::uint32_t row = 0;
    std::string text;
  };

  struct Range {
    RangeId parent = kRootRange;
    std::string openSymbol;
    bool closeOnTerm = false;
    bool closeOnEol = false;
    StyleId text = 0;
    StyleId number = 0;
    std::array<bool, 256> delimiter{};
    // How a token that begins with the byte is read, in the order the rules try them.
    std::array<Lead, 256> lead{};
    // The bytes where a scan for end states only must look: the first bytes of the symbols
    // that enter or leave a range, and line breaks. With `passable`, nothing else changes the
    // range, so the bytes between can be passed over.
    std::array<bool, 256> stop{};
    bool passable = false;
    // The stop bytes other than line breaks, when there are at most four of them, the
    // list filled up with repeats (or line breaks when there is none), so that a passable
    // range can be passed over a block of bytes at a time; `fewStops` says whether they fit.
    // Each is held sixteen times over, ready to compare with a block.
    std::array<std::array<unsigned char, 16>, 4> stopBytes{};
    bool fewStops = false;
    // The range in effect after a line break in this range is this range itself.
    bool keptAcrossLines = false;
    // Byte to symbol alphabet index (case folded where the range ignores case); 0 for a byte
    // that occurs in no symbol.
    std::array<std::uint8_t, 256> symbolClass{};
    // Trie of the symbol texts, one row of 1 << shift entries per node. An entry holds the row
    // (node << shift) of the node one byte further on, 0 meaning no such prefix: node 0 is
    // the empty prefix and never a child.
    int shift = 0;
    std::vector<std::uint32_t> next;
    // The row reached by each first byte, 0 where no symbol begins with it.
    std::array<std::uint32_t, 256> firstRow{};
    std::vector<Terminal> terminals;  // per node
    // Symbols found a whole word at a time: where a token begins with a byte of `byWord`, the
    // symbol walk over the word up to the next delimiter is a look-up of the word (case folded
    // where the range ignores case) in `words`, an open-addressed table of every trie node whose
    // text is such a word. A word that is no node ends the walk inside it, where no symbol
    // ends that may stand before a non-delimiter, so it is plain text.
    std::array<bool, 256> byWord{};
    bool foldCase = false;
    int wordBits = 0;
    std::vector<Word> words;
    // Nibble tables that classify a block of bytes at once: byte c is in the set when
    // low[c & 15] & high[c >> 4] is not 0. The first pair holds the delimiters, the second the
    // bytes that lead a token other than a plain word, a delimiter or a number. `classTables`
    // says both sets fit such tables and every digit leads a number.
    std::array<std::uint8_t, 16> delimiterLow{};
    std::array<std::uint8_t, 16> delimiterHigh{};
    std::array<std::uint8_t, 16> specialLow{};
    std::array<std::uint8_t, 16> specialHigh{};
    bool classTables = false;
  };

  struct Symbol {
    std::string text;  // folded when the range ignores case
    Terminal terminal;
  };

  RangeId addRange(const SyntaxRange& rule, RangeId parent);
  void prepareSymbols(RangeId id, const SyntaxRange& rule, const std::vector<RangeId>& children);
  static void buildTrie(Range& range, const std::vector<Symbol>& symbols, bool foldCase);
  static void classifyLeads(Range& range, bool leavesAtDelimiters);
  static void findStops(Range& range, const std::vector<Symbol>& symbols, bool leavesAtDelimiters);
  static void prepareWords(Range& range, const std::vector<Symbol>& symbols);
  static void prepareClassTables(Range& range);
  // The trie node of the word text[from, to) (case folded where the range ignores case), or
  // nullptr when no symbol begins with it.
  static const Word* findWord(const Range& range, const unsigned char* text, std::size_t from,
                              std::size_t to, const unsigned char* end);

  // Emit(start, length, style) for each token; Entered(position) for each opening text and
  // Left() for each closing text. Across lines the text ends in a line break, and
  // LineEnd(endState, offset) comes after each, stopping the scan when it returns false; where
  // the scan stopped goes to `stopped`.
  template <bool kAcrossLines, Pass kPass = Pass::Tokens, class Emit, class Entered, class Left,
            class LineEnd>
  RangeId scan(RangeId start, std::string_view text, Emit&& emit, Entered&& entered, Left&& left,
               LineEnd&& lineEnd, std::size_t* stopped = nullptr) const;
  // In a scan of whole lines for end states: from `p`, passes over the bytes of a passable range
  // that change nothing, reporting the line ends among them through lineEnd(state, offset)
  // when the range goes on across them. Returns the next byte that may change the range (a
  // line break ending it included), or npos when lineEnd asked to stop, with where it stopped
  // in `stopped`.
  template <class LineEnd>
  static std::size_t passOver(const Range& range, RangeId current, const unsigned char* text,
                              std::size_t p, std::size_t size, LineEnd& lineEnd,
                              std::size_t& stopped);
  // Writes `length` copies of a style, perhaps running on up to 7 bytes but never past `end`.
  static void fillStyles(StyleId* at, std::size_t length, StyleId style, const StyleId* end);

  std::vector<Range> ranges_;
  std::vector<SyntaxStyle> styles_;
};

}  // namespace vog
