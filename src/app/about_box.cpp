// The about message's text and how it is shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_box.h"

#include "widgets/user_dialogs.h"

namespace vog {

QString AboutText() {
  return QStringLiteral(
      "Vog-ERV/ORD Decoder, written for the mission makers of Vog; free software under the GNU "
      "GPL, version 3 or later\r"
      "Version 1.0.1");
}

void ShowAboutBox(QWidget* parent, UserDialogs& dialogs) {
  dialogs.showMessage(parent, AboutText());
}

}  // namespace vog
