// Colouring a text line by line as it is shown and edited: each line keeps the range in effect
// at its end, and after an edit only the lines whose colours can have changed are scanned again.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

#include "editor/line_scanner.h"

namespace vog {

// Drives a LineScanner over a text whose styles and per-line end states are kept by the text's
// owner (the editor widget, or an in-memory text in tests), which styles everything before its
// styling watermark and asks for more as lines come into view: style() is told the first line
// after the watermark, the first line shown and the last line that must be coloured.
//
// Only the lines shown get styles. Of the lines between the watermark and the first line
// shown, the pass needs only the range in effect at their ends, which a scan without styles
// finds many times faster; those lines stay unstyled (the watermark stays above them) and get
// their styles once they are shown. So a jump to the end of a freshly loaded script styles one
// screen. The owner keeps, beside each line's end state, whether the line below the watermark
// already holds its styles, and a pass skips such lines.
//
// Between passes it remembers which lines an edit touched (a span from the topmost to the
// bottommost, kept as lines are added and removed) and how far the end states were last known
// to be sound. A pass colours the lines asked for and then carries on downwards, without
// styles, while the new end state of a line differs from the one stored for it; at the first
// line below every touched line whose end state is unchanged, the lines after it still hold
// what a scan from the first line would give. So typing that changes no range costs one line,
// and a "{" costs the shown lines it turns into a remark and a scan of the rest.
class IncrementalColouring {
 public:
  // A pass goes at most maxLinesPastLast lines beyond the lines asked for, looking for the line
  // where the end states agree again; the lines left over are scanned when they are needed.
  explicit IncrementalColouring(const LineScanner& scanner, int maxLinesPastLast = 20000)
      : scanner_(scanner), maxLinesPastLast_(maxLinesPastLast) {}

  const LineScanner& scanner() const { return scanner_; }

  // Text went into line `line` (0-based) and brought `added` new lines with it.
  void noteInsert(int line, int added);
  // Text was removed from line `line` on and took `removed` line breaks with it.
  void noteDelete(int line, int removed);
  // The whole text is replaced or its styles cleared: nothing coloured is trusted any more.
  void reset();

  // How many lines from the first on hold the end state a scan from the first line gives.
  int linesWithKnownState() const { return std::min(sound_, touchedTop_); }

  // The text being coloured. Lines are 0-based and read in order, from `first` down, a piece of
  // whole lines at a time: piece(line) gives the bytes of that line and of none or more lines
  // after it, each with its line break (only the text's last line has none), and room for one
  // style per byte and LineScanner::kStyleSlack more; once they are written, styled(bytes)
  // says how many of the piece's bytes got their styles. bytesFrom(line) gives the same bytes
  // for a scan without styles. storeLine() keeps a line's end state and whether the line now
  // holds its styles, and answers the end state stored before. hasStyles(line) answers what
  // was kept; unstyledFrom(from, to) is the first line in [from, to) without them, or `to`;
  // forgetStyles(from) says no line from `from` on holds its styles any more.
  //   int lineCount();
  //   RangeId storedState(int line);
  //   struct { std::string_view bytes; StyleId* styles; } piece(int line);
  //   void styled(std::size_t bytes);
  //   std::string_view bytesFrom(int line);
  //   RangeId storeLine(int line, RangeId endState, bool styled);
  //   bool hasStyles(int line);
  //   int unstyledFrom(int from, int to);
  //   void forgetStyles(int from);
  //
  // Colours lines from `first` (the first line after the owner's watermark) on: styles for
  // those from `shownFrom` through at least `last`, end states for those above. Returns the
  // line the watermark moves to: every line above it now shows what a scan from the first
  // line would give.
  template <class Text>
  int style(Text& text, int first, int shownFrom, int last);

 private:
  void touch(int top, int bottom);

  const LineScanner& scanner_;
  int maxLinesPastLast_;
  // From the watermark up to sound_, lines hold their right end states (and, where the owner
  // says so, their styles), unless touched or below a touched line; from sound_ on nothing is
  // known.
  int sound_ = 0;
  // The owner's watermark as far as we know it: it only moves back to an edited line.
  int watermark_ = 0;
  int touchedTop_ = INT_MAX;  // no touched line when top > bottom
  int touchedBottom_ = INT_MIN;
};

template <class Text>
int IncrementalColouring::style(Text& text, int first, int shownFrom, int last) {
  const int count = text.lineCount();
  first = std::clamp(first, 0, count);
  shownFrom = std::max(shownFrom, first);
  // Asked for lines we styled and nobody edited: their styles were cleared behind our back.
  if (first < watermark_) text.forgetStyles(first);

  RangeId state = first == 0 ? kRootRange : text.storedState(first - 1);
  int line = first;
  // Lines from here down to sound_ hold their right states: set where the end states agree
  // again below every touched line.
  bool agreed = false;
  int reach = count;  // where the sound lines end once the pass is done
  bool done = false;
  const auto trusted = [&](int at) { return at < sound_ && (agreed || at < touchedTop_); };
  const auto wanted = [&](int at) { return at >= shownFrom && at <= last; };
  // After each line scanned: whether the run of lines scanned the same way goes on.
  const auto lineDone = [&](RangeId end, bool withStyles) {
    const RangeId before = text.storeLine(line, end, withStyles);
    state = end;
    const int scanned = line++;
    const bool agrees = scanned > touchedBottom_ && end == before && scanned + 1 < sound_;
    if (scanned >= last) {
      // Done when nothing known lies ahead to agree with, or when going on no longer pays
      // because a touched line lies out of reach; or, when the states agree again, with the
      // lines below sound.
      const bool ahead = scanned + 1 < sound_;
      const bool inReach = std::max(scanned, touchedBottom_) - last < maxLinesPastLast_;
      if (ahead && !agrees && inReach) return withStyles == wanted(line);
      reach = ahead && agrees ? sound_ : scanned + 1;
      done = true;
      return false;
    }
    if (agrees) agreed = true;  // the lines below are sound
    // A sound line that needs nothing more is skipped.
    if (trusted(line) && (!wanted(line) || text.hasStyles(line))) return false;
    return withStyles == wanted(line);
  };
  while (!done && line < count) {
    if (trusted(line)) {
      // Sound lines above the shown ones are passed at once, shown ones that hold their styles
      // one by one.
      const int soundEnd = agreed ? sound_ : std::min(sound_, touchedTop_);
      int to = line;
      if (line < shownFrom) {
        to = std::min(soundEnd, shownFrom);
      } else {
        while (to < soundEnd && to <= last && text.hasStyles(to)) ++to;
      }
      if (to > line) {
        line = to;
        state = text.storedState(line - 1);
        if (line > last) {
          reach = sound_;  // everything asked for holds its colours
          break;
        }
        continue;
      }
    }
    const bool withStyles = wanted(line);
    if (withStyles) {
      const auto piece = text.piece(line);
      if (piece.bytes.empty()) {  // the empty last line
        text.styled(0);
        lineDone(scanner_.stateAfterLineEnd(state), true);
        continue;
      }
      text.styled(
          scanner_.styleLines(state, piece.bytes, piece.styles,
                              [&](RangeId end, std::size_t) { return lineDone(end, true); }));
    } else {
      const std::string_view bytes = text.bytesFrom(line);
      if (bytes.empty()) {
        lineDone(scanner_.stateAfterLineEnd(state), false);
        continue;
      }
      scanner_.scanStates(state, bytes, [&](RangeId end) { return lineDone(end, false); });
    }
  }
  // The touched lines above `line` were all scanned again.
  if (touchedBottom_ < line) {
    touchedTop_ = INT_MAX;
    touchedBottom_ = INT_MIN;
  } else {
    touchedTop_ = std::max(touchedTop_, line);
  }
  // A pass that stopped short of the sound lines leaves the next one out of step with the
  // end state it just stored, so nothing beyond it is trusted any more, touched or not.
  sound_ = reach;
  if (touchedTop_ >= sound_) {
    touchedTop_ = INT_MAX;
    touchedBottom_ = INT_MIN;
  } else {
    touchedBottom_ = std::min(touchedBottom_, sound_ - 1);
  }
  watermark_ = text.unstyledFrom(first, std::min(count, linesWithKnownState()));
  return watermark_;
}

}  // namespace vog
