// Keeping windows on the screen: each opens at its listed place where that fits the screen's
// free area, moved just enough where it does not.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace vog {

// The frame rectangle placed so that it lies wholly inside `available`: unchanged where it
// fits; otherwise moved towards the area by no more than it sticks out. Only a frame larger
// than the area is made smaller, down to the area's size but never below `minimum`; what is
// still larger then starts at the area's top left corner, so that its title bar stays in reach.
QRect FitFrameIntoArea(const QRect& frame, const QSize& minimum, const QRect& available);

// From now on, each time the program shows the top-level window, fits its frame into the free
// area of its screen (the screen less task bars and panels, at whatever scale factor) as
// FitFrameIntoArea does, its client area kept at least `minimumClient`. Where a window manager
// frames the window only once it is on the screen (X11), it is fitted then; a window that
// fits is never moved. Without any window manager on X11 nothing frames the window, and it
// stays where it was asked to go.
void KeepOnScreen(QWidget* window, const QSize& minimumClient);

}  // namespace vog
