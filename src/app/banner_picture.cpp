// The banner as the program shows it: the bitmap built into its resources.
#include <QPixmap>

#include "app/banner.h"

// The resources live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void InitBannerResources() { Q_INIT_RESOURCE(app_resources); }

namespace vog {

QPixmap BannerPicture() {
  InitBannerResources();
  return QPixmap(":/banner.bmp");
}

}  // namespace vog
