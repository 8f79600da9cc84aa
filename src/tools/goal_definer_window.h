// The goal definer window TForm5.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/insert_at_caret.h"
#include "widgets/secondary_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vog {

class UserDialogs;

// Writes one mission-goal line at the main editor's caret from four boxes.
class TForm5 : public SecondaryWindow {
  Q_OBJECT

 public:
  // Writes into the script only through insertPieces; failures go to the error box of dialogs.
  TForm5(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent = nullptr);

  // "Add goal": inserts the goal line's pieces one by one at the caret, one undo step together.
  void Button1Click();
  // "Cancel": hides the window.
  void Button2Click();

  QLabel* Label4 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* ComboBox4 = nullptr;  // goal kind
  QComboBox* ComboBox1 = nullptr;  // target
  QComboBox* ComboBox2 = nullptr;  // kill flag
  QComboBox* ComboBox3 = nullptr;  // player
  QGroupBox* GroupBox1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 private:
  void createControls();

  UserDialogs& dialogs_;
  InsertPiecesAtCaret insertPieces_;
};

}  // namespace vog
