// Keeping the touched lines and the soundly coloured part of the text as lines come and go.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/incremental_colouring.h"

namespace vog {

void IncrementalColouring::touch(int top, int bottom) {
  watermark_ = std::min(watermark_, top);
  // Nothing from sound_ on is trusted anyway.
  if (top >= sound_) return;
  touchedTop_ = std::min(touchedTop_, top);
  touchedBottom_ = std::max(touchedBottom_, std::min(bottom, sound_ - 1));
}

void IncrementalColouring::noteInsert(int line, int added) {
  // Lines below the one the text goes into move down; that line and the new ones are touched.
  const auto moved = [&](int x) { return x > line ? x + added : x; };
  if (touchedTop_ <= touchedBottom_) {
    touchedTop_ = moved(touchedTop_);
    touchedBottom_ = moved(touchedBottom_);
  }
  sound_ = moved(sound_);
  touch(line, line + added);
}

void IncrementalColouring::noteDelete(int line, int removed) {
  // Lines line .. line + removed become one; the lines below move up.
  const auto moved = [&](int x) { return x > line + removed ? x - removed : std::min(x, line); };
  if (touchedTop_ <= touchedBottom_) {
    touchedTop_ = moved(touchedTop_);
    touchedBottom_ = moved(touchedBottom_);
  }
  if (sound_ > line) sound_ = std::max(line + 1, sound_ - removed);
  touch(line, line);
}

void IncrementalColouring::reset() {
  sound_ = 0;
  watermark_ = 0;
  touchedTop_ = INT_MAX;
  touchedBottom_ = INT_MIN;
}

}  // namespace vog
