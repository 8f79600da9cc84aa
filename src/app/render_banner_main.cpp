// Renders the banner of the main window into the pixel file the program shows
// (scripts/render-banner): RGBX bytes, row after row, kBannerWidth x kBannerHeight.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "app/banner.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vog-render-banner OUT.rgbx\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QImage image = vog::DrawBannerPicture().toImage().convertToFormat(QImage::Format_RGBX8888);
  QFile out(QString::fromLocal8Bit(argv[1]));
  bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  for (int y = 0; written && y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
    const qint64 length = static_cast<qint64>(image.width()) * 4;
    written = out.write(row, length) == length;
  }
  if (!written || !out.flush()) {
    std::fprintf(stderr, "vog-render-banner: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
