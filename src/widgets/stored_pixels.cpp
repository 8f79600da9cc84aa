// Reading and writing the plain pixel files of the built-in pictures.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/stored_pixels.h"

#include <QFile>
#include <QResource>

namespace vog {

QPixmap StoredPixels(const QString& resource, int width, int height, QImage::Format format) {
  const QResource pixels(resource);
  const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
  if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
      pixels.size() != rowBytes * height) {
    QPixmap blank(width, height);
    blank.fill(format == QImage::Format_RGBX8888 ? Qt::white : Qt::transparent);
    return blank;
  }
  // The image only borrows the resource's bytes, which live as long as the program; the
  // pixmap gets its own copy in the screen's format.
  return QPixmap::fromImage(QImage(pixels.data(), width, height, rowBytes, format));
}

bool WriteStoredPixels(const QImage& picture, const QString& path, QImage::Format format) {
  const QImage image = picture.convertToFormat(format);
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
    const qint64 length = static_cast<qint64>(image.width()) * 4;
    if (out.write(row, length) != length) return false;
  }
  return out.flush();
}

}  // namespace vog
