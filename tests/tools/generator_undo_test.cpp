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
      {"GoalDefiner1", [] { Control<QPushButton>(Form5, "Button1")->click(); }, 4},
      {"AIDefenser1",
       [] {
         Control<QLineEdit>(AiD, "Edit1")->setText("30");
         Control<QLineEdit>(AiD, "Edit2")->setText("40");
         Control<QComboBox>(AiD, "ComboBox1")->setEditText("North-East");
         Control<QComboBox>(AiD, "ComboBox2")->setEditText("Bowmans");
         Control<QLineEdit>(AiD, "Edit3")->setText("10");
         Control<QCheckBox>(AiD, "CheckBox1")->setChecked(true);
         Control<QPushButton>(AiD, "Button1")->click();
       },
       5},
      {"MapOptions1",
       [] {
         Control<QComboBox>(Form6, "ComboBox1")->setEditText("4");
         Control<QPushButton>(Form6, "Button1")->click();
       },
       2},
  };
}

TEST_F(ShellTest, OneUndoTakesBackAWholeGeneratedLineAndOneRedoBringsItBack) {
  for (const GeneratorPress& generator : Presses()) {
    SCOPED_TRACE(generator.menuItem);
    const std::vector<std::string> before{"abcd", "next"};
    Load(before);
    MainEditor()->setCaretPosition(Position{1, 3});
    choose(generator.menuItem);
    QSignalSpy changes(MainEditor(), &ScriptEditor::changed);
    generator.press();
    EXPECT_EQ(changes.count(), generator.pieces);
    const std::vector<std::string> after = Lines();
    const Position caretAfter = MainEditor()->caretPosition();
    ASSERT_NE(after, before);

    MainEditor()->undo();
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(MainEditor()->caretPosition(), (Position{1, 3}));
    EXPECT_FALSE(MainEditor()->isUndoAvailable()) << "the document came in by a load";

    MainEditor()->redo();
    EXPECT_EQ(Lines(), after);
    EXPECT_EQ(MainEditor()->caretPosition(), caretAfter);
    EXPECT_EQ(changes.count(), generator.pieces + 2);
  }
}

TEST_F(ShellTest, AnEditAfterAGeneratedLineIsAStepOfItsOwn) {
  Load({""});
  choose("GoalDefiner1");
  Control<QPushButton>(Form5, "Button1")->click();
  Control<QPushButton>(Form5, "Button1")->click();
  MainEditor()->giveFocus();
  QTest::keyClicks(MainEditor(), "x");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!ADD_GOAL 3 1 0 1", "!ADD_GOAL 3 1 0 1", "x"}));

  MainEditor()->undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!ADD_GOAL 3 1 0 1", "!ADD_GOAL 3 1 0 1", ""}));
  MainEditor()->undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!ADD_GOAL 3 1 0 1", ""}));
  MainEditor()->undo();
  EXPECT_EQ(Lines(), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace vog::test
