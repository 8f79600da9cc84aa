// Name, caption, place and close behaviour shared by the secondary windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/secondary_window.h"

#include "widgets/screen_fit.h"
#include "widgets/window_placement.h"

namespace vog {

SecondaryWindow::SecondaryWindow(const char* objectName, const QString& title, const QRect& outer,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(objectName);
  setWindowTitle(title);
  // Closing hides a top-level QWidget unless WA_DeleteOnClose is set; the program ends with
  // the main window alone.
  setAttribute(Qt::WA_QuitOnClose, false);
  PlaceInClassicFrame(this, outer);
  // The controls stand at fixed places: the window is never made smaller than its layout.
  KeepOnScreen(this, ClientSizeInClassicFrame(outer.size()));
}

}  // namespace vog
