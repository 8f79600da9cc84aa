// Tests of the colouring across edits: how far a pass scans, and random edits that must leave
// every line as a scan from the first line colours it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/incremental_colouring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "editor/line_scanner.h"

namespace vog {
namespace {

// A text as the editor widget keeps it: bytes with CR, LF or CR LF line ends, a style per byte,
// an end state per line and a styling watermark. An edit moves the watermark back to the edited
// line and keeps the styles and states of everything else with its text, as the widget does;
// the new lines get junk states and the inserted bytes junk styles.
class WidgetLikeText {
 public:
  WidgetLikeText(IncrementalColouring& colouring, std::string text) : colouring_(colouring) {
    insert(0, text);
  }

  int lineCount() const { return static_cast<int>(starts_.size()); }
  std::string_view lineText(int line) const {
    return std::string_view(text_).substr(starts_[line], lineLength(line));
  }
  RangeId storedState(int line) const { return states_[static_cast<std::size_t>(line)]; }
  // Every line from `line` to the end in one piece, styled in a scratch buffer (the colouring
  // may write past what it styled) that styled() copies from.
  struct Piece {
    std::string_view bytes;
    StyleId* styles;
  };
  Piece piece(int line) {
    pieceStart_ = starts_[line];
    scratch_.assign(text_.size() - pieceStart_ + LineScanner::kStyleSlack, kJunkStyle);
    return Piece{std::string_view(text_).substr(pieceStart_), scratch_.data()};
  }
  void styled(std::size_t bytes) {
    ASSERT_LE(bytes, text_.size() - pieceStart_);
    std::copy_n(scratch_.begin(), bytes,
                styles_.begin() + static_cast<std::ptrdiff_t>(pieceStart_));
  }
  std::string_view bytesFrom(int line) const {
    return std::string_view(text_).substr(starts_[line]);
  }
  RangeId storeLine(int line, RangeId end, bool styled) {
    ++linesStored;
    if (styled) ++linesStyled;
    styledLines_[static_cast<std::size_t>(line)] = styled;
    return std::exchange(states_[static_cast<std::size_t>(line)], end);
  }
  bool hasStyles(int line) const { return styledLines_[static_cast<std::size_t>(line)]; }
  int unstyledFrom(int from, int to) const {
    while (from < to && hasStyles(from)) ++from;
    return from;
  }
  void forgetStyles(int from) { std::fill(styledLines_.begin() + from, styledLines_.end(), false); }

  // As the widget does, the colouring learns of an edit once it is made, with the lines it
  // added or took away.
  void insert(std::size_t at, std::string_view text) {
    const int line = lineAt(at);
    const int before = lineCount();
    text_.insert(at, text);
    styles_.insert(styles_.begin() + static_cast<std::ptrdiff_t>(at), text.size(), kJunkStyle);
    findLines();
    const int added = lineCount() - before;
    colouring_.noteInsert(line, added);
    states_.insert(states_.begin() + line + 1, static_cast<std::size_t>(added), kJunkState);
    styledLines_.insert(styledLines_.begin() + line + 1, static_cast<std::size_t>(added), true);
    edited(line);
  }

  void erase(std::size_t at, std::size_t length) {
    const int line = lineAt(at);
    const int before = lineCount();
    text_.erase(at, length);
    styles_.erase(styles_.begin() + static_cast<std::ptrdiff_t>(at),
                  styles_.begin() + static_cast<std::ptrdiff_t>(at + length));
    findLines();
    const int removed = before - lineCount();
    colouring_.noteDelete(line, removed);
    states_.erase(states_.begin() + line + 1, states_.begin() + line + 1 + removed);
    styledLines_.erase(styledLines_.begin() + line + 1, styledLines_.begin() + line + 1 + removed);
    edited(line);
  }

  // What the widget does before painting lines first .. last: colour from its watermark on.
  void show(int last) { show(0, last); }
  void show(int first, int last) {
    shownFirst_ = first;
    shownLast_ = last;
    if (watermark_ > last) return;
    watermark_ = colouring_.style(*this, watermark_, first, last);
  }
  int watermark() const { return watermark_; }
  std::size_t size() const { return text_.size(); }
  const std::string& bytes() const { return text_; }

  // Lines above the watermark and those last shown as a scan from the first line colours
  // them, and the end states of every line down to the last shown; "" when they are.
  std::string differenceFromFreshScan(const LineScanner& scanner) const {
    RangeId state = kRootRange;
    std::vector<StyleId> styles;
    const int checked = std::min(lineCount(), std::max(watermark_, shownLast_ + 1));
    for (int line = 0; line < checked; ++line) {
      const std::string_view bytes = lineText(line);
      styles.resize(bytes.size());
      state = scanner.styleLine(state, bytes, styles.data());
      const auto* have = styles_.data() + starts_[line];
      const bool shown = line < watermark_ || (line >= shownFirst_ && line <= shownLast_);
      if ((shown && !std::equal(styles.begin(), styles.end(), have)) ||
          state != storedState(line)) {
        return "line " + std::to_string(line) + " [" + std::string(bytes) + "]";
      }
    }
    return "";
  }

  int linesStored = 0;
  int linesStyled = 0;

 private:
  static constexpr StyleId kJunkStyle = 0xEE;
  static constexpr RangeId kJunkState = 3;

  std::size_t lineLength(int line) const {
    const std::size_t start = starts_[line];
    if (line + 1 == lineCount()) return text_.size() - start;
    const std::size_t next = starts_[line + 1];  // after the line's CR, LF or CR LF
    const bool crLf = next - start >= 2 && text_[next - 1] == '\n' && text_[next - 2] == '\r';
    return next - start - (crLf ? 2 : 1);
  }
  int lineAt(std::size_t at) const {
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), at) -
                            starts_.begin()) -
           1;
  }
  // Where each line starts: after each CR LF, lone CR and lone LF.
  void findLines() {
    starts_.assign(1, 0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
      if (text_[i] == '\r' || text_[i] == '\n') starts_.push_back(i + 1);
    }
  }
  void edited(int line) {
    ASSERT_EQ(states_.size(), starts_.size()) << "line states out of step";
    ASSERT_EQ(styledLines_.size(), starts_.size()) << "styled marks out of step";
    watermark_ = std::min(watermark_, line);
  }

  IncrementalColouring& colouring_;
  std::string text_;
  std::vector<StyleId> styles_;
  std::vector<StyleId> scratch_;
  std::size_t pieceStart_ = 0;
  std::vector<RangeId> states_ = std::vector<RangeId>(1, kJunkState);
  // Junk too: the new lines claim to hold their styles, which the colouring must not believe.
  std::vector<bool> styledLines_ = std::vector<bool>(1, true);
  std::vector<std::size_t> starts_ = std::vector<std::size_t>(1, 0);
  int watermark_ = 0;
  int shownFirst_ = 0;  // the lines last shown
  int shownLast_ = -1;
};

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + line;
  return text;
}

std::size_t StartOfLine(int line, const std::string& text) {
  std::size_t at = 0;
  for (int l = 0; l < line; ++l) at = text.find('\n', at) + 1;
  return at;
}

TEST(IncrementalColouringTest, ShowingAFreshTextColoursOnlyTheShownLines) {
  const LineScanner scanner;
  IncrementalColouring colouring(scanner);
  WidgetLikeText text(colouring, Lines(1000, "!SET_HOUSE 11 {"));
  text.show(39);
  EXPECT_EQ(text.watermark(), 40);
  EXPECT_EQ(text.linesStored, 40);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
}

TEST(IncrementalColouringTest, AnEditThatChangesNoRangeRescansOnlyTheEditedLine) {
  const LineScanner scanner;
  IncrementalColouring colouring(scanner);
  const std::string lines = Lines(1000, "!SET_HOUSE 11");
  WidgetLikeText text(colouring, lines);
  text.show(999);
  text.linesStored = text.linesStyled = 0;

  text.insert(StartOfLine(10, lines) + 3, "x");  // "!SExT_HOUSE" no longer a keyword
  text.show(30);
  // The edited line, and the one below it, whose end state is the same as before: from there
  // on every line still holds its colours.
  EXPECT_EQ(text.linesStored, 2);
  EXPECT_EQ(text.watermark(), 1000);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
}

TEST(IncrementalColouringTest, AnOpeningBraceRescansDownToWhereTheRangesAgreeAgain) {
  const LineScanner scanner;
  IncrementalColouring colouring(scanner);
  std::string lines = Lines(1000, "!SET_HOUSE 11");
  lines.replace(StartOfLine(500, lines), 1, "}");
  WidgetLikeText text(colouring, lines);
  text.show(999);
  text.linesStored = text.linesStyled = 0;

  text.insert(StartOfLine(10, lines), "{");
  text.show(30);
  // Lines 10 to 500, where the remark closes: the shown ones styled, the others only scanned
  // for their end states, so the watermark stays below the shown lines.
  EXPECT_EQ(text.linesStored, 491);
  EXPECT_EQ(text.linesStyled, 21);
  EXPECT_EQ(text.watermark(), 31);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
  text.show(990, 999);  // the lines below the remark kept their colours
  EXPECT_EQ(text.linesStyled, 21);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
  text.show(480, 520);  // those it took in get theirs when shown
  EXPECT_EQ(text.linesStyled, 21 + 21);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");

  // Taking the brace out again restores them.
  text.erase(StartOfLine(10, lines), 1);
  text.show(30);
  EXPECT_EQ(text.watermark(), 31);
  text.show(999);
  EXPECT_EQ(text.watermark(), 1000);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
}

TEST(IncrementalColouringTest, AnUnclosedRemarkLeavesWhatLiesBeyondTheLimitForLater) {
  const LineScanner scanner;
  IncrementalColouring colouring(scanner, 100);
  const std::string lines = Lines(1000, "!SET_HOUSE 11");
  WidgetLikeText text(colouring, lines);
  text.show(999);
  text.linesStored = text.linesStyled = 0;

  text.insert(StartOfLine(10, lines), "/*");
  text.show(30);
  EXPECT_EQ(text.linesStored, 121);
  EXPECT_EQ(text.linesStyled, 21);
  EXPECT_EQ(text.watermark(), 31);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
  text.show(999);
  EXPECT_EQ(text.watermark(), 1000);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
}

TEST(IncrementalColouringTest, AJumpToTheEndStylesTheShownLinesAndFindsTheRangeAboveThem) {
  const LineScanner scanner;
  IncrementalColouring colouring(scanner);
  std::string lines = Lines(10000, "!SET_HOUSE 11");
  lines.insert(StartOfLine(5000, lines), "/* ");  // open to the end
  WidgetLikeText text(colouring, lines);
  text.show(0, 39);
  text.linesStored = text.linesStyled = 0;

  // The lines between keep only their end states and the watermark stays above them.
  text.show(9960, 9999);
  EXPECT_EQ(text.linesStyled, 40);
  EXPECT_EQ(text.linesStored, 9960);
  EXPECT_EQ(text.watermark(), 40);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
  // Shown again, they need nothing.
  text.linesStored = text.linesStyled = 0;
  text.show(9960, 9999);
  EXPECT_EQ(text.linesStored, 0);

  // Edits far above the shown lines: the remark closed, and one opened above the watermark.
  // The shown lines get their new colours, and only the lines between are scanned again.
  struct Edit {
    std::size_t at;
    std::string_view text;  // inserted, or empty: one byte erased
  };
  const Edit edits[] = {{StartOfLine(6000, text.bytes()), "*/"},
                        {StartOfLine(6000, text.bytes()), ""},
                        {StartOfLine(20, text.bytes()), "{"}};
  for (const Edit& edit : edits) {
    if (edit.text.empty()) {
      text.erase(edit.at, 2);
    } else {
      text.insert(edit.at, edit.text);
    }
    text.linesStored = text.linesStyled = 0;
    text.show(9960, 9999);
    EXPECT_EQ(text.linesStyled, 40) << edit.text;
    EXPECT_EQ(text.differenceFromFreshScan(scanner), "") << edit.text;
  }
  EXPECT_EQ(text.watermark(), 20);
  text.show(0, 9999);
  EXPECT_EQ(text.watermark(), 10000);
  EXPECT_EQ(text.differenceFromFreshScan(scanner), "");
}

// Random edits, with the shown part of the text coloured between some of them: whatever the
// widget has styled must equal a fresh scan from the first line, and so must all of it once
// the last lines are shown.
TEST(IncrementalColouringTest, RandomEditsColourLikeAFreshScan) {
  const std::vector<std::string> pieces = {"{",
                                           "}",
                                           "\"",
                                           "(*",
                                           "*)",
                                           "/*",
                                           "*/",
                                           "//",
                                           "*",
                                           "(",
                                           "/",
                                           "\n",
                                           "\n",
                                           "\r\n",
                                           "\r",
                                           "!SET_HOUSE",
                                           "!SET_AI_CHARACTER TROUP_PARAM",
                                           " ",
                                           " ",
                                           "12",
                                           "x",
                                           "\t"};
  const LineScanner scanner;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const auto below = [&](std::size_t n) {
      return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    IncrementalColouring colouring(scanner, static_cast<int>(below(2)) ? 5 : 20000);
    WidgetLikeText text(colouring, Lines(60, "!SET_HOUSE 1 { x } \"s\" (* y *)"));
    for (int step = 0; step < 300; ++step) {
      const std::size_t at = below(text.size() + 1);
      if (below(3) == 0 && at < text.size()) {
        text.erase(at, 1 + below(std::min<std::size_t>(40, text.size() - at)));
      } else {
        std::string inserted;
        for (std::size_t n = 1 + below(4); n > 0; --n) inserted += pieces[below(pieces.size())];
        text.insert(at, inserted);
      }
      if (below(4) == 0) {
        // A screen anywhere in the text, as after a jump or scrolling, or the top of it.
        const auto lines = static_cast<std::size_t>(text.lineCount());
        const int shownFirst = below(2) ? static_cast<int>(below(lines)) : 0;
        text.show(shownFirst, shownFirst + static_cast<int>(below(lines)));
        ASSERT_EQ(text.differenceFromFreshScan(scanner), "") << "seed " << seed;
      }
    }
    text.show(0, text.lineCount() - 1);
    ASSERT_EQ(text.watermark(), text.lineCount());
    ASSERT_EQ(text.differenceFromFreshScan(scanner), "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace vog
