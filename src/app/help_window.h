// The help window TForm2: the reference text on writing mission scripts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_help_window.h"
#include "widgets/secondary_window.h"

namespace vog {

class UserDialogs;

// Shows the help text in an editable box; edits last until the program ends and are never
// saved, and closing only hides the window. Its controls are those of its form
// (help_window.ui), by their names.
class TForm2 : public SecondaryWindow, private Ui::TForm2 {
  Q_OBJECT

 public:
  // Failures of its handlers go to the error box of dialogs.
  explicit TForm2(UserDialogs& dialogs, QWidget* parent = nullptr);

 public slots:
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UserDialogs& dialogs_;
};

// The help text as built into the program.
QString HelpText();

}  // namespace vog
