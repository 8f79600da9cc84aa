// The banner picture at the top of the main window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace vog {

inline constexpr int kBannerWidth = 433;
inline constexpr int kBannerHeight = 113;

// A parchment-coloured picture with the program's name. The program shows it from the pixels
// that scripts/render-pictures makes of its drawing (tools/render-pictures): drawing the text at
// start-up would cost more than all the rest of the main window.
QPixmap BannerPicture();

}  // namespace vog
