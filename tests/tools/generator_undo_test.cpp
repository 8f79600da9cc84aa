// One press of a generator button that inserts its line in pieces is one step for Undo and Redo,
// while each piece still raises its own change notification.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "editor/script_editor.h"
#include "tools/ai_defence_window.h"
#include "tools/goal_definer_window.h"
#include "tools/map_options_window.h"
#include "ui/shell_fixture.h"
#include "window_layout.h"

namespace vog::test {
namespace {

struct GeneratorPress {
  const char* menuItem;
  std::function<void()> press;
  int pieces;  // change notifications of one press
};

std::vector<GeneratorPress> Presses() {
  return {
      {"GoalDefiner1", [] { Form5->Button1->click(); }, 4},
      {"AIDefenser1",
       [] {
         AiD->Edit1->setText("30");
         AiD->Edit2->setText("40");
         AiD->ComboBox1->setEditText("North-East");
         AiD->ComboBox2->setEditText("Bowmans");
         AiD->Edit3->setText("10");
         AiD->CheckBox1->setChecked(true);
         AiD->Button1->click();
       },
       5},
      {"MapOptions1",
       [] {
         Form6->ComboBox1->setEditText("4");
         Form6->Button1->click();
       },
       2},
  };
}

TEST_F(ShellTest, OneUndoTakesBackAWholeGeneratedLineAndOneRedoBringsItBack) {
  for (const GeneratorPress& generator : Presses()) {
    SCOPED_TRACE(generator.menuItem);
    const std::vector<std::string> before{"abcd", "next"};
    Load(before);
    Form1->SynMemo1->setCaretPosition(Position{1, 3});
    choose(generator.menuItem);
    QSignalSpy changes(Form1->SynMemo1, &ScriptEditor::changed);
    generator.press();
    EXPECT_EQ(changes.count(), generator.pieces);
    const std::vector<std::string> after = Lines();
    const Position caretAfter = Form1->SynMemo1->caretPosition();
    ASSERT_NE(after, before);

    Form1->SynMemo1->undo();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Form1->SynMemo1->caretPosition(), (Position{1, 3}));
    EXPECT_FALSE(Form1->SynMemo1->isUndoAvailable()) << "the document came in by a load";

    Form1->SynMemo1->redo();
    EXPECT_EQ(Lines(), after);
    EXPECT_EQ(Form1->SynMemo1->caretPosition(), caretAfter);
    EXPECT_EQ(changes.count(), generator.pieces + 2);
  }
}

TEST_F(ShellTest, AnEditAfterAGeneratedLineIsAStepOfItsOwn) {
  Load({""});
  choose("GoalDefiner1");
  Form5->Button1->click();
  Form5->Button1->click();
  Form1->SynMemo1->giveFocus();
  QTest::keyClicks(Form1->SynMemo1, "x");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!ADD_GOAL 3 1 0 1", "!ADD_GOAL 3 1 0 1", "x"}));

  Form1->SynMemo1->undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!ADD_GOAL 3 1 0 1", "!ADD_GOAL 3 1 0 1", ""}));
  Form1->SynMemo1->undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!ADD_GOAL 3 1 0 1", ""}));
  Form1->SynMemo1->undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace vog::test
