// The goal definer window TForm5: its boxes' items and start values, and the "Add goal"
// command.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/goal_definer_window.h"

#include <string>
#include <utility>
#include <vector>

#include "tools/goal_definer.h"
#include "widgets/code_page_text.h"
#include "widgets/dialog_controls.h"

namespace vog {

TForm5::TForm5(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent)
    : GeneratorWindow(dialogs, std::move(insertPieces), parent) {
  setupUi(this);
  FitLabelsToText(this);
  SetItems(ComboBox4, ItemTexts(kGoalKinds));
  ComboBox4->setCurrentIndex(0);
  SetItems(ComboBox1, ItemTexts(kGoalTargets));
  SetItems(ComboBox2, ItemTexts(kGoalKillFlags));
  SetItems(ComboBox3, ItemTexts(kGoalPlayers));
  ComboBox3->setCurrentIndex(0);
  Button1->setFocus();
  placeOnScreen({672, 109});

  bind(Button1, &QPushButton::clicked, &TForm5::Button1Click);
  bind(Button2, &QPushButton::clicked, &TForm5::Button2Click);
}

void TForm5::Button1Click() {
  const std::vector<std::string> pieces =
      GoalLinePieces(ToCp1252(ComboBox4->currentText()), ToCp1252(ComboBox1->currentText()),
                     ToCp1252(ComboBox2->currentText()), ToCp1252(ComboBox3->currentText()));
  insertIntoScript(pieces);
}

void TForm5::Button2Click() { close(); }

}  // namespace vog
