// The village builder window TForm3.
#pragma once

#include "editor/insert_at_caret.h"
#include "widgets/secondary_window.h"

namespace vog {

class UserDialogs;

class TForm3 : public SecondaryWindow {
  Q_OBJECT

 public:
  // Writes into the script only through insertAtCaret; failures go to the error box of dialogs.
  TForm3(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent = nullptr);

 private:
  UserDialogs& dialogs_;
  InsertAtCaret insertAtCaret_;
};

}  // namespace vog
