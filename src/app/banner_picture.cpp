// The banner as the program shows it: the pixels built into its resources.
#include <QImage>
#include <QPixmap>
#include <QResource>

#include "app/banner.h"

// The resources live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void InitBannerResources() { Q_INIT_RESOURCE(app_resources); }

namespace vog {

QPixmap BannerPicture() {
  InitBannerResources();
  // Plain pixels, stored uncompressed, rather than an image file: decoding one would start
  // Qt's image reader and its search for format plugins, a noticeable part of start-up.
  const QResource pixels(":/banner.rgbx");
  const qsizetype rowBytes = static_cast<qsizetype>(kBannerWidth) * 4;
  if (pixels.compressionAlgorithm() != QResource::NoCompression ||
      pixels.size() != rowBytes * kBannerHeight) {
    QPixmap blank(kBannerWidth, kBannerHeight);
    blank.fill(Qt::white);
    return blank;
  }
  // The image only borrows the resource's bytes; the pixmap gets its own copy.
  return QPixmap::fromImage(QImage(pixels.data(), kBannerWidth, kBannerHeight,
                                   static_cast<qsizetype>(rowBytes), QImage::Format_RGBX8888));
}

}  // namespace vog
