// The about message of the main window.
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
