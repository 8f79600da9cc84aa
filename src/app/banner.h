// The banner picture at the top of the main window.
#pragma once

#include <QPixmap>

namespace vog {

inline constexpr int kBannerWidth = 433;
inline constexpr int kBannerHeight = 113;

// A parchment-coloured picture with the program's name, drawn rather than loaded so that the
// program carries no image file.
QPixmap BannerPicture();

}  // namespace vog
