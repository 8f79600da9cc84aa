// Tests of the line-break rule: cutting at each kind of break, the save style, and the word-at-a-
// time scans at every place of a word.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vog {
namespace {

TEST(SplitAtLineBreaks, CutsAtEachKindOfBreak) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitAtLineBreaks(""), V{""});
  EXPECT_EQ(SplitAtLineBreaks("!A"), V{"!A"});
  EXPECT_EQ(SplitAtLineBreaks("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitAtLineBreaks("\n\r"), (V{"", "", ""}));
  EXPECT_EQ(SplitAtLineBreaks("a\r\r\n"), (V{"a", "", ""}));
  EXPECT_EQ(SplitAtLineBreaks("\r\n\n"), (V{"", "", ""}));
  EXPECT_EQ(SplitAtLineBreaks("a\n\nb"), (V{"a", "", "b"}));
}

TEST(ForEachLine, HandsEachPieceWithTheBreakThatEndsIt) {
  std::string seen;
  ForEachLine("a\r\nbc\rd\n\re", [&](TextLine line) {
    seen += "[" + std::string(line.text) + "|";
    for (const char c : line.lineBreak) seen += c == '\r' ? "CR" : "LF";
    seen += "]";
  });
  EXPECT_EQ(seen, "[a|CRLF][bc|CR][d|LF][|CR][e|]");
}

TEST(LineBreakStyleOf, TakesTheStyleTheTextWasWrittenIn) {
  struct Case {
    std::string_view bytes;
    LineBreakStyle style;
  };
  const Case table[] = {
      {"", LineBreakStyle::CrLf},       {"no break", LineBreakStyle::CrLf},
      {"a\r\nb", LineBreakStyle::CrLf}, {"a\nb\n", LineBreakStyle::Lf},
      {"a\rb\r", LineBreakStyle::Cr},   {"a\nb\r", LineBreakStyle::CrLf},  // mixed
      {"\n\r", LineBreakStyle::CrLf},
  };
  for (const Case& c : table) EXPECT_EQ(LineBreakStyleOf(c.bytes), c.style) << c.bytes;
  for (const LineBreakStyle style :
       {LineBreakStyle::CrLf, LineBreakStyle::Lf, LineBreakStyle::Cr}) {
    const std::string text = "x" + std::string(LineBreakBytes(style)) + "y";
    EXPECT_EQ(LineBreakStyleOf(text), style);
  }
}

TEST(CutOutsideBreakPair, NeverCutsBetweenCrAndLf) {
  const std::string_view text = "ab\r\ncd\r";
  EXPECT_EQ(CutOutsideBreakPair(text, 2), 2u);  // before the pair
  EXPECT_EQ(CutOutsideBreakPair(text, 3), 4u);  // inside it
  EXPECT_EQ(CutOutsideBreakPair(text, 4), 4u);
  EXPECT_EQ(CutOutsideBreakPair(text, 7), 7u);  // a CR at the very end is lone
  EXPECT_EQ(CutOutsideBreakPair(text, 0), 0u);
}

// The scans read eight bytes at once; a break or a counted byte must be found at every offset of
// a word, in texts that do and do not fill whole words, and whatever the byte values around it.
TEST(WordScans, FindAndCountAtEveryPlace) {
  for (std::size_t size = 0; size <= 40; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (const char mark : {'\r', '\n'}) {
        // Neighbours of CR and LF in value, and the same with the high bit set.
        static constexpr char kNoise[] = {'\x0B', '\x0C', '\x0E', '\x8A', '\x8D', '\xEF', '\0'};
        std::string text(size, ' ');
        for (std::size_t i = 0; i < size; ++i) text[i] = kNoise[i % sizeof kNoise];
        text[at] = mark;
        const char* found = NextLineBreak(text.data(), text.data() + text.size());
        ASSERT_EQ(static_cast<std::size_t>(found - text.data()), at) << size << " " << at;
        ASSERT_EQ(CountByte(text, mark), 1u) << size << " " << at;
      }
    }
    const std::string plain(size, 'x');
    EXPECT_EQ(NextLineBreak(plain.data(), plain.data() + size), plain.data() + size);
  }
  // Counting runs in blocks of 255 bytes: every count must carry across them.
  const std::string many(3 * 255 + 7, '\n');
  EXPECT_EQ(CountByte(many, '\n'), many.size());
  EXPECT_EQ(CountByte(many, '\r'), 0u);
}

}  // namespace
}  // namespace vog
