// The goal definer window TForm5.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/insert_at_caret.h"
#include "tools/generator_window.h"
#include "ui_goal_definer_window.h"

namespace vog {

class UserDialogs;

// Writes one mission-goal line at the main editor's caret from four boxes. Its controls are
// those of its form (goal_definer_window.ui), by their names.
class TForm5 : public GeneratorWindow, private Ui::TForm5 {
  Q_OBJECT

 public:
  // Writes into the script only through insertPieces; failures go to the error box of dialogs.
  TForm5(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent = nullptr);

  // "Add goal": inserts the goal line's pieces one by one at the caret, one undo step together.
  void Button1Click();
  // "Cancel": hides the window.
  void Button2Click();
};

}  // namespace vog
