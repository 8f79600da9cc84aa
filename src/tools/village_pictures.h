// The village builder's pictures: the four arrows of its road buttons and a cobbled street tile.
#pragma once

#include <QPixmap>

#include "tools/village_builder.h"

namespace vog {

// A filled arrow pointing in the direction, on a transparent ground.
QPixmap ArrowPicture(StepDirection direction);

// A square tile of grey cobblestones in staggered rows.
QPixmap StreetTilePicture();

}  // namespace vog
