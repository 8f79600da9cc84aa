// The AI defence setter window TAiD: its drop-down items and the "Create" command.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ai_defence_window.h"

#include <string>
#include <utility>
#include <vector>

#include "tools/ai_defence.h"
#include "widgets/code_page_text.h"
#include "widgets/dialog_controls.h"

namespace vog {

TAiD::TAiD(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent)
    : GeneratorWindow(dialogs, std::move(insertPieces), parent) {
  setupUi(this);
  FitLabelsToText(this);
  SetItems(ComboBox1, ItemTexts(kDefenceDirections));
  SetItems(ComboBox2, ItemTexts(kDefenceTroopTypes));
  Edit1->setFocus();
  placeOnScreen({192, 114});

  bind(Button1, &QPushButton::clicked, &TAiD::Button1Click);
  bind(Button2, &QPushButton::clicked, &TAiD::Button2Click);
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
  insertIntoScript(pieces);
}

void TAiD::Button2Click() { close(); }

}  // namespace vog
