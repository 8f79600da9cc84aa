// Top-level placement by client size and frame position, and show-and-raise.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_placement.h"

#include <QWidget>

namespace vog {

void ShowAndRaise(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void PlaceWindow(QWidget* window, const QPoint& frameTopLeft, const QSize& clientSize) {
  // resize() sets the client area; move() on a top-level sets where its frame goes, which Qt
  // passes on to the window manager (north-west gravity on X11), so the frame's size never
  // needs to be known here.
  window->resize(clientSize);
  window->move(frameTopLeft);
}

}  // namespace vog
