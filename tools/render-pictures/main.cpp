// Renders the pictures the program shows into their pixel files (scripts/render-pictures):
// the main window's banner and the village builder's arrows and street tile.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/banner.h"
#include "drawings.h"
#include "tools/village_pictures.h"
#include "widgets/stored_pixels.h"

namespace {

bool Write(const QPixmap& picture, const QString& path, QImage::Format format) {
  if (vog::WriteStoredPixels(picture.toImage(), path, format)) return true;
  std::fprintf(stderr, "vog-render-pictures: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vog-render-pictures SOURCE_DIR\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QDir src(QString::fromLocal8Bit(argv[1]));
  bool written =
      Write(vog::DrawBannerPicture(), src.filePath("app/banner.rgbx"), QImage::Format_RGBX8888);
  for (const auto direction : {vog::StepDirection::Up, vog::StepDirection::Right,
                               vog::StepDirection::Down, vog::StepDirection::Left}) {
    written &= Write(vog::DrawArrowPicture(direction),
                     src.filePath(QString("tools/") + vog::ArrowPixelsName(direction)),
                     QImage::Format_RGBA8888_Premultiplied);
  }
  written &= Write(vog::DrawStreetTilePicture(),
                   src.filePath(QString("tools/") + vog::kStreetTilePixelsName),
                   QImage::Format_RGBA8888_Premultiplied);
  return written ? 0 : 1;
}
