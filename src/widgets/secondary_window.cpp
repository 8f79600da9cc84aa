// Font, close behaviour and place shared by the secondary windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/secondary_window.h"

#include "widgets/fonts.h"
#include "widgets/screen_fit.h"
#include "widgets/window_placement.h"

namespace vog {

SecondaryWindow::SecondaryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  // Set before the form builds the controls, which take it from the window.
  setFont(DialogFont());
  // Closing hides a top-level QWidget unless WA_DeleteOnClose is set; the program ends with
  // the main window alone.
  setAttribute(Qt::WA_QuitOnClose, false);
}

void SecondaryWindow::placeOnScreen(QPoint frameTopLeft) {
  PlaceWindow(this, frameTopLeft, size());
  KeepOnScreen(this, size());
}

}  // namespace vog
