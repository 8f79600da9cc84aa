// The village builder's pictures as the program shows them: the pixels built into its
// resources.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/village_pictures.h"

#include "widgets/stored_pixels.h"

// The resources live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void InitVillageResources() { Q_INIT_RESOURCE(village_pictures); }

namespace vog {

QPixmap ArrowPicture(StepDirection direction) {
  InitVillageResources();
  return StoredPixels(QString(":/village/") + ArrowPixelsName(direction), kArrowSize, kArrowSize,
                      QImage::Format_RGBA8888_Premultiplied);
}

QPixmap StreetTilePicture() {
  InitVillageResources();
  return StoredPixels(QString(":/village/") + kStreetTilePixelsName, kTileSize, kTileSize,
                      QImage::Format_RGBA8888_Premultiplied);
}

}  // namespace vog
