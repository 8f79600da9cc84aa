// The about message of the main window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vog {

class UserDialogs;

// Two lines separated by one CR: the credit line, then the version.
QString AboutText();
// Shows AboutText() in a plain message box.
void ShowAboutBox(QWidget* parent, UserDialogs& dialogs);

}  // namespace vog
