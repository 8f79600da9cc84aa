// Placing top-level windows on the screen and bringing them to the front.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace vog {

// Shows a secondary window without making it modal and brings it to the front; a window
// already shown is only brought to the front.
void ShowAndRaise(QWidget* window);

// Gives a top-level window a client area of `clientSize` and puts the top-left corner of its
// frame at `frameTopLeft`, whatever frame the window manager draws: the frame grows the window
// outwards and never eats into the client area. Without a frame (offscreen, a bare X server)
// the client area itself starts at `frameTopLeft`.
void PlaceWindow(QWidget* window, const QPoint& frameTopLeft, const QSize& clientSize);

}  // namespace vog
