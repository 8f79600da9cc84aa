// The banner as the program shows it: the pixels built into its resources.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPixmap>

#include "app/banner.h"
#include "widgets/stored_pixels.h"

// The resources live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void InitBannerResources() { Q_INIT_RESOURCE(app_resources); }

namespace vog {

QPixmap BannerPicture() {
  InitBannerResources();
  return StoredPixels(":/banner.rgbx", kBannerWidth, kBannerHeight, QImage::Format_RGBX8888);
}

}  // namespace vog
