// The error box: the message through the full stop rule, shown by the dialogs interface.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/error_box.h"

#include <QString>
#include <string>

namespace vog {

void ShowErrorBox(QWidget* parent, UserDialogs& dialogs, std::string_view message) {
  dialogs.showError(parent, QString::fromStdString(ErrorBoxText(message)));
}

}  // namespace vog
