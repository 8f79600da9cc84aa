// The goal definer window TForm5: four boxes, an info text and the "Add goal" command.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/goal_definer_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

#include "tools/goal_definer.h"
#include "widgets/code_page_text.h"
#include "widgets/dialog_controls.h"
#include "widgets/error_box.h"
#include "widgets/user_dialogs.h"

namespace vog {

namespace {

const QString kInfoText = QStringLiteral(
    "Just select the things u want to have for goal\n"
    "and press \"Add goal\".\n"
    "Written by the Vog script editor team");

}  // namespace

TForm5::TForm5(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent)
    : SecondaryWindow("Form5", "Define goals", QRect(672, 109, 348, 200), parent),
      dialogs_(dialogs),
      insertPieces_(std::move(insertPieces)) {
  setFont(DialogFont());
  createControls();
  connect(Button1, &QPushButton::clicked, this,
          Guarded(this, dialogs_, [this] { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this,
          Guarded(this, dialogs_, [this] { Button2Click(); }));
}

void TForm5::createControls() {
  Label4 = AddLabel(this, "Label4", {8, 0}, "Select:");
  Label1 = AddLabel(this, "Label1", {80, 0}, "Destroy ");
  Label2 = AddLabel(this, "Label2", {176, 0}, "Kill?");
  Label3 = AddLabel(this, "Label3", {240, 0}, "Player");

  ComboBox4 = AddComboBox(this, "ComboBox4", {8, 16}, 65, true, ItemTexts(kGoalKinds));
  ComboBox4->setCurrentIndex(0);
  ComboBox1 = AddComboBox(this, "ComboBox1", {80, 16}, 89, false, ItemTexts(kGoalTargets));
  ComboBox2 = AddComboBox(this, "ComboBox2", {176, 16}, 57, false, ItemTexts(kGoalKillFlags));
  ComboBox3 = AddComboBox(this, "ComboBox3", {240, 16}, 97, true, ItemTexts(kGoalPlayers));
  ComboBox3->setCurrentIndex(0);

  GroupBox1 = AddGroupBox(this, "GroupBox1", {8, 48, 321, 81}, "Info");
  Memo1 = new QPlainTextEdit(kInfoText, GroupBox1);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(8, 16, 305, 57);
  ShowAsInfoText(Memo1);

  Button1 = AddButton(this, "Button1", {8, 136, 97, 25}, "Add goal");
  Button2 = AddButton(this, "Button2", {112, 136, 97, 25}, "Cancel");

  SetTabOrder({Button1, Button2, ComboBox1, ComboBox2, ComboBox3, ComboBox4});
  Button1->setFocus();
}

void TForm5::Button1Click() {
  const std::vector<std::string> pieces =
      GoalLinePieces(ToCp1252(ComboBox4->currentText()), ToCp1252(ComboBox1->currentText()),
                     ToCp1252(ComboBox2->currentText()), ToCp1252(ComboBox3->currentText()));
  insertPieces_(pieces);
}

void TForm5::Button2Click() { close(); }

}  // namespace vog
