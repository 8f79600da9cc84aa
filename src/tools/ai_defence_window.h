// The AI defence setter window TAiD.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/insert_at_caret.h"
#include "tools/generator_window.h"
#include "ui_ai_defence_window.h"

namespace vog {

class UserDialogs;

// Writes one AI defence line at the main editor's caret from position, facing, troop type,
// radius and attack flag. Its controls are those of its form (ai_defence_window.ui), by their
// names.
class TAiD : public GeneratorWindow, private Ui::TAiD {
  Q_OBJECT

 public:
  // Writes into the script only through insertPieces; failures go to the error box of dialogs.
  TAiD(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent = nullptr);

  // "Create": reads the three numbers, then inserts the line's pieces one by one at the caret,
  // one undo step together.
  void Button1Click();
  // "Cancel": hides the window.
  void Button2Click();
};

}  // namespace vog
