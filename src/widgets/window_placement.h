// Placing top-level windows on the screen and bringing them to the front.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vog {

// What a classic desktop frame (a sizeable border on each side, the title bar above) takes of
// a window's outer size. The secondary windows are laid out for the client area their outer
// size leaves inside such a frame; every control of their layouts fits into it.
inline constexpr QSize kClassicFrameAllowance(8, 30);

// The client area a classic frame leaves of an outer size.
QSize ClientSizeInClassicFrame(const QSize& outer);

// Shows a secondary window without making it modal and brings it to the front; a window
// already shown is only brought to the front.
void ShowAndRaise(QWidget* window);

// Gives a top-level window a client area of `clientSize` and puts the top-left corner of its
// frame at `frameTopLeft`, whatever frame the window manager draws: the frame grows the window
// outwards and never eats into the client area. Without a frame (offscreen, a bare X server)
// the client area itself starts at `frameTopLeft`.
void PlaceWindow(QWidget* window, const QPoint& frameTopLeft, const QSize& clientSize);

// Places a secondary window laid out for a classic frame: the frame's top-left corner at the
// outer rectangle's, the client area as a classic frame would leave of its size.
void PlaceInClassicFrame(QWidget* window, const QRect& outer);

}  // namespace vog
