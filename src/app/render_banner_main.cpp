// Renders the banner of the main window into the bitmap the program shows (scripts/render-banner).
#include <QApplication>
#include <cstdio>

#include "app/banner.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vog-render-banner OUT.bmp\n");
    return 2;
  }
  QApplication app(argc, argv);
  if (!vog::DrawBannerPicture().save(QString::fromLocal8Bit(argv[1]), "BMP")) {
    std::fprintf(stderr, "vog-render-banner: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
