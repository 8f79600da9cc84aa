// Placing top-level windows on the screen and bringing them to the front.
#pragma once

#include <QRect>

class QWidget;

namespace vog {

// Shows a secondary window without making it modal and brings it to the front; a window
// already shown is only brought to the front.
void ShowAndRaise(QWidget* window);

// Places a top-level window so that its outer rectangle, frame included, is `outer`. Until
// the window manager has told us the frame, the client area takes the whole rectangle; the
// first time the frame is known the client area shrinks to fit. Without a frame (offscreen,
// a bare X server) client and outer rectangle are the same.
void SetOuterGeometry(QWidget* window, const QRect& outer);

}  // namespace vog
