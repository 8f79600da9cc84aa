// Colouring a text line by line as it is shown and edited: each line keeps the range in effect
// at its end, and after an edit only the lines whose colours can have changed are scanned again.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <climits>
#include <string_view>

#include "editor/line_scanner.h"

namespace vog {

// Drives a LineScanner over a text whose styles and per-line end states are kept by the text's
// owner (the editor widget, or an in-memory text in tests), which styles everything before its
// styling watermark and asks for more as lines come into view: style() is told the first line
// after the watermark and the last line that must be coloured.
//
// Between passes it remembers which lines an edit touched (a span from the topmost to the
// bottommost, kept as lines are added and removed) and how far the colouring was last known to
// be sound. A pass colours the lines asked for and then carries on downwards while the new end
// state of a line differs from the one stored for it; at the first line below every touched
// line whose end state is unchanged, the lines after it still hold what a scan from the first
// line would give, and the pass moves the watermark past all of them at once. So typing that
// changes no range costs one line, and a "{" costs the lines it turns into a remark.
class IncrementalColouring {
 public:
  // A pass goes at most maxLinesPastLast lines beyond the lines asked for, looking for the line
  // where the colours agree again; the lines left over are coloured when they are shown.
  explicit IncrementalColouring(const LineScanner& scanner, int maxLinesPastLast = 20000)
      : scanner_(scanner), maxLinesPastLast_(maxLinesPastLast) {}

  const LineScanner& scanner() const { return scanner_; }

  // Text went into line `line` (0-based) and brought `added` new lines with it.
  void noteInsert(int line, int added);
  // Text was removed from line `line` on and took `removed` line breaks with it.
  void noteDelete(int line, int removed);
  // The whole text is replaced or its styles cleared: nothing coloured is trusted any more.
  void reset();

  // The text being coloured. Lines are 0-based and read in order, from `first` down, a piece of
  // whole lines at a time: piece(line) gives the bytes of that line and of none or more lines
  // after it, each with its line break (only the text's last line has none), and room for one
  // style per byte; once they are written, styled(bytes) says how many of them got their
  // styles. storeLine() keeps a line's end state and answers the one stored before.
  //   int lineCount();
  //   RangeId storedState(int line);
  //   struct { std::string_view bytes; StyleId* styles; } piece(int line);
  //   void styled(std::size_t bytes);
  //   RangeId storeLine(int line, RangeId endState);
  //
  // Colours lines from `first` (the first line after the owner's watermark) through at least
  // `last` and returns the line the watermark moves to: every line above it now shows what a
  // scan from the first line would give.
  template <class Text>
  int style(Text& text, int first, int last);

 private:
  void touch(int top, int bottom);

  const LineScanner& scanner_;
  int maxLinesPastLast_;
  // Lines from the watermark up to sound_ were coloured right and still are, unless touched or
  // below a line whose end state changes; from sound_ on nothing is known.
  int sound_ = 0;
  // The owner's watermark as far as we know it: it only moves back to an edited line.
  int watermark_ = 0;
  int touchedTop_ = INT_MAX;  // no touched line when top > bottom
  int touchedBottom_ = INT_MIN;
};

template <class Text>
int IncrementalColouring::style(Text& text, int first, int last) {
  const int count = text.lineCount();
  first = std::clamp(first, 0, count);
  // Asked for lines we coloured and nobody edited: their styles were cleared behind our back.
  if (first < watermark_) sound_ = std::min(sound_, first);

  int next = count;
  RangeId state = first == 0 ? kRootRange : text.storedState(first - 1);
  int line = first;
  bool stop = false;
  // After each line: whether the pass goes on, and if not, where the watermark moves.
  const auto lineDone = [&](RangeId end) {
    const RangeId before = text.storeLine(line, end);
    state = end;
    const int done = line++;
    if (done < last) return true;
    if (done + 1 >= sound_) {
      next = done + 1;  // nothing coloured lies ahead to agree with
    } else if (done > touchedBottom_ && end == before) {
      next = sound_;  // the colours agree again: skip the sound lines
    } else if (std::max(done, touchedBottom_) - last >= maxLinesPastLast_) {
      next = done + 1;  // going on pays only while every touched line lies within reach
    } else {
      return true;
    }
    stop = true;
    return false;
  };
  while (!stop && line < count) {
    const auto piece = text.piece(line);
    if (piece.bytes.empty()) {
      // The empty last line: its state is that of a line end.
      text.styled(0);
      lineDone(scanner_.stateAfterLineEnd(state));
      continue;
    }
    text.styled(scanner_.styleLines(state, piece.bytes, piece.styles,
                                    [&](RangeId end, std::size_t) { return lineDone(end); }));
  }
  if (touchedBottom_ < next) {
    touchedTop_ = INT_MAX;
    touchedBottom_ = INT_MIN;
  } else {
    touchedTop_ = std::max(touchedTop_, next);
  }
  // A pass that stopped short of the sound lines leaves the next one out of step with the
  // end state it just stored, so nothing beyond it is trusted any more.
  sound_ = next;
  watermark_ = next;
  return next;
}

}  // namespace vog
