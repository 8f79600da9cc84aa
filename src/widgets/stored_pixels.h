// Pictures built into the program as plain pixels: no image reader has to start for them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace vog {

// The uncompressed resource as a width x height picture of 4-byte pixels in the given byte
// order (Format_RGBX8888 or Format_RGBA8888_Premultiplied); a blank picture of that size if
// the resource is missing, compressed or of another size.
QPixmap StoredPixels(const QString& resource, int width, int height, QImage::Format format);

// Writes the picture's pixels, row after row, in the given byte order, as StoredPixels reads
// them; false if the file cannot be written.
bool WriteStoredPixels(const QImage& picture, const QString& path, QImage::Format format);

}  // namespace vog
