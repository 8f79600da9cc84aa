// The AI defence setter window TAiD.
#pragma once

#include "editor/insert_at_caret.h"
#include "widgets/secondary_window.h"

namespace vog {

class UserDialogs;

class TAiD : public SecondaryWindow {
  Q_OBJECT

 public:
  // Writes into the script only through insertAtCaret; failures go to the error box of dialogs.
  TAiD(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent = nullptr);

 private:
  UserDialogs& dialogs_;
  InsertAtCaret insertAtCaret_;
};

}  // namespace vog
