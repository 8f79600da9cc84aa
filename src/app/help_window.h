// The help window TForm2: the reference text on writing mission scripts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Hidden from moc, which needs nothing of the form: uic writes it while moc runs, and moc
// would copy the form's own includes into its output only when uic happened to finish first.
#ifndef Q_MOC_RUN
#include "ui_help_window.h"
#endif
#include "widgets/secondary_window.h"

namespace vog {

class UserDialogs;

// Shows the help text in an editable box, filled when the window is first shown; edits last
// until the program ends and are never saved, and closing only hides the window. Its controls are
// those of its form (help_window.ui), by their names.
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
  bool textShown_ = false;
};

// The help text as built into the program.
QString HelpText();

}  // namespace vog
