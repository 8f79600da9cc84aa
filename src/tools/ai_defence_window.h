// The AI defence setter window TAiD.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/insert_at_caret.h"
#include "widgets/secondary_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vog {

class UserDialogs;

// Writes one AI defence line at the main editor's caret from position, facing, troop type,
// radius and attack flag.
class TAiD : public SecondaryWindow {
  Q_OBJECT

 public:
  // Writes into the script only through insertPieces; failures go to the error box of dialogs.
  TAiD(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent = nullptr);

  // "Create": reads the three numbers, then inserts the line's pieces one by one at the caret,
  // one undo step together.
  void Button1Click();
  // "Cancel": hides the window.
  void Button2Click();

  QLabel* CoordinatesLabel = nullptr;  // the unnamed "Coordinates" label
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;  // X
  QLineEdit* Edit2 = nullptr;  // Y
  QLabel* Label3 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // facing direction
  QLabel* Label4 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // troop type
  QLabel* Label5 = nullptr;
  QLineEdit* Edit3 = nullptr;  // radius
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // may attack: yes
  QCheckBox* CheckBox2 = nullptr;  // may attack: no
  QLabel* Label6 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 private:
  void createControls();

  UserDialogs& dialogs_;
  InsertPiecesAtCaret insertPieces_;
};

}  // namespace vog
