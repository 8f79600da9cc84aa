// The drawings of the pictures the program shows: the main window's banner and the village
// builder's arrows and street tile, each drawn by code at the size the program shows it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

#include "tools/village_builder.h"

namespace vog {

// A parchment-coloured picture with the program's name, kBannerWidth x kBannerHeight.
QPixmap DrawBannerPicture();

// A filled arrow pointing in the direction, on a transparent ground, kArrowSize square.
QPixmap DrawArrowPicture(StepDirection direction);

// A square tile of grey cobblestones in staggered rows, kTileSize square.
QPixmap DrawStreetTilePicture();

}  // namespace vog
