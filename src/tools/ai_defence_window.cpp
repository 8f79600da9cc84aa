// The AI defence setter window TAiD: its inputs and the "Create" command.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ai_defence_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

#include "tools/ai_defence.h"
#include "widgets/code_page_text.h"
#include "widgets/dialog_controls.h"
#include "widgets/error_box.h"
#include "widgets/user_dialogs.h"

namespace vog {

TAiD::TAiD(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent)
    : SecondaryWindow("AiD", "AI Defense Setter", QRect(192, 114, 257, 362), parent),
      dialogs_(dialogs),
      insertPieces_(std::move(insertPieces)) {
  setFont(DialogFont());
  createControls();
  connect(Button1, &QPushButton::clicked, this,
          Guarded(this, dialogs_, [this] { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this,
          Guarded(this, dialogs_, [this] { Button2Click(); }));
}

void TAiD::createControls() {
  // The designer gave this label no name of its own.
  CoordinatesLabel = AddLabel(this, "", {8, 24}, "Coordinates");
  Label1 = AddLabel(this, "Label1", {72, 8}, "X");
  Label2 = AddLabel(this, "Label2", {160, 8}, "Y");
  Edit1 = AddLineEdit(this, "Edit1", {72, 24, 81, 21});
  Edit2 = AddLineEdit(this, "Edit2", {160, 24, 81, 21});
  Label3 = AddLabel(this, "Label3", {8, 64}, "Face Direction");
  ComboBox1 = AddComboBox(this, "ComboBox1", {8, 88}, 97, true, ItemTexts(kDefenceDirections));
  Label4 = AddLabel(this, "Label4", {8, 112}, "Type");
  ComboBox2 = AddComboBox(this, "ComboBox2", {8, 128}, 153, true, ItemTexts(kDefenceTroopTypes));
  Label5 = AddLabel(this, "Label5", {8, 152}, "Defense-Radius");
  Edit3 = AddLineEdit(this, "Edit3", {8, 168, 153, 21});

  GroupBox1 = AddGroupBox(this, "GroupBox1", {8, 208, 153, 65}, "Able to Attack");
  CheckBox1 = new QCheckBox("Yes", GroupBox1);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(8, 16, 49, 17);
  CheckBox2 = new QCheckBox("No", GroupBox1);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setGeometry(8, 40, 97, 17);
  // Made after the frame, so it lies on top of it.
  Label6 = AddLabel(this, "Label6", {72, 224}, "Don't tick both!");

  Button1 = AddButton(this, "Button1", {8, 296, 97, 25}, "Create");
  Button2 = AddButton(this, "Button2", {112, 296, 89, 25}, "Cancel");

  SetTabOrder({Edit1, Edit2, ComboBox1, ComboBox2, Edit3, CheckBox1, CheckBox2, Button1, Button2});
  Edit1->setFocus();
}

void TAiD::Button1Click() {
  // The box texts go in as typed (UTF-8), so a failure quotes them as the user sees them; the
  // pieces themselves are all ASCII.
  const std::string x = ToUtf8(Edit1->text());
  const std::string y = ToUtf8(Edit2->text());
  const std::string direction = ToUtf8(ComboBox1->currentText());
  const std::string troopType = ToUtf8(ComboBox2->currentText());
  const std::string radius = ToUtf8(Edit3->text());
  const std::vector<std::string> pieces = DefenceLinePieces(
      {x, y, direction, troopType, radius, CheckBox1->isChecked(), CheckBox2->isChecked()});
  insertPieces_(pieces);
}

void TAiD::Button2Click() { close(); }

}  // namespace vog
