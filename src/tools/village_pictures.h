// The village builder's pictures: the four arrows of its road buttons and a cobbled street tile.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

#include "tools/village_builder.h"

namespace vog {

inline constexpr int kArrowSize = 28;
inline constexpr int kTileSize = 64;

// A filled arrow pointing in the direction, on a transparent ground, and a square tile of grey
// cobblestones in staggered rows. The program shows them from the pixel files that
// scripts/render-pictures makes of their drawings (tools/render-pictures): drawing them at
// start-up would hold up the first paint of the main window.
QPixmap ArrowPicture(StepDirection direction);
QPixmap StreetTilePicture();

// The file names of the pixel files, in src/tools and in the resources.
constexpr const char* ArrowPixelsName(StepDirection direction) {
  switch (direction) {
    case StepDirection::Right:
      return "arrow-right.rgba";
    case StepDirection::Down:
      return "arrow-down.rgba";
    case StepDirection::Left:
      return "arrow-left.rgba";
    case StepDirection::Up:
      break;
  }
  return "arrow-up.rgba";
}
inline constexpr const char* kStreetTilePixelsName = "street-tile.rgba";

}  // namespace vog
