// The AI defence setter window: its controls and start values, the defence line it writes at
// the main editor's caret, and a bad number that writes nothing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "editor/script_editor.h"
#include "tools/ai_defence_window.h"
#include "ui/shell_fixture.h"
#include "window_layout.h"

namespace vog::test {
namespace {

struct DefenceEntry {
  const char* x;
  const char* y;
  const char* direction;
  const char* troopType;
  const char* radius;
  bool yes;
  bool no;
};

void Fill(const DefenceEntry& entry) {
  Control<QLineEdit>(AiD, "Edit1")->setText(entry.x);
  Control<QLineEdit>(AiD, "Edit2")->setText(entry.y);
  Control<QComboBox>(AiD, "ComboBox1")->setEditText(entry.direction);
  Control<QComboBox>(AiD, "ComboBox2")->setEditText(entry.troopType);
  Control<QLineEdit>(AiD, "Edit3")->setText(entry.radius);
  Control<QCheckBox>(AiD, "CheckBox1")->setChecked(entry.yes);
  Control<QCheckBox>(AiD, "CheckBox2")->setChecked(entry.no);
}

TEST_F(ShellTest, DefenceSetterHasItsControlsAndStartsEmpty) {
  ExpectPlaces(AiD, {{"CoordinatesLabel", {8, 24, 0, 0}},
                     {"Label1", {72, 8, 0, 0}},
                     {"Label2", {160, 8, 0, 0}},
                     {"Edit1", {72, 24, 81, 21}},
                     {"Edit2", {160, 24, 81, 21}},
                     {"Label3", {8, 64, 0, 0}},
                     {"ComboBox1", {8, 88, 97, 21}},
                     {"Label4", {8, 112, 0, 0}},
                     {"ComboBox2", {8, 128, 153, 21}},
                     {"Label5", {8, 152, 0, 0}},
                     {"Edit3", {8, 168, 153, 21}},
                     {"GroupBox1", {8, 208, 153, 65}},
                     {"CheckBox1", {8, 16, 49, 17}},
                     {"CheckBox2", {8, 40, 97, 17}},
                     {"Label6", {72, 224, 0, 0}},
                     {"Button1", {8, 296, 97, 25}},
                     {"Button2", {112, 296, 89, 25}}});
  ExpectCaptions(AiD, {{"CoordinatesLabel", "Coordinates"},
                       {"Label1", "X"},
                       {"Label2", "Y"},
                       {"Label3", "Face Direction"},
                       {"Label4", "Type"},
                       {"Label5", "Defense-Radius"},
                       {"Label6", "Don't tick both!"},
                       {"GroupBox1", "Able to Attack"},
                       {"CheckBox1", "Yes"},
                       {"CheckBox2", "No"},
                       {"Button1", "Create"},
                       {"Button2", "Cancel"}});
  for (const char* box : {"CheckBox1", "CheckBox2"}) {
    EXPECT_EQ(Control(AiD, box)->parentWidget(), Control(AiD, "GroupBox1")) << box;
  }

  EXPECT_TRUE(Control<QComboBox>(AiD, "ComboBox1")->isEditable());
  EXPECT_TRUE(Control<QComboBox>(AiD, "ComboBox2")->isEditable());
  EXPECT_EQ(ItemsOf(Control<QComboBox>(AiD, "ComboBox1")),
            QStringList({"North", "North-East", "East", "South-East", "South", "South-West", "West",
                         "North-West"}));
  EXPECT_EQ(ItemsOf(Control<QComboBox>(AiD, "ComboBox2")),
            QStringList({"Fighters", "Bowmans", "Cavalleries", "Lancecarriers"}));
  for (const QString& text :
       {Control<QLineEdit>(AiD, "Edit1")->text(), Control<QLineEdit>(AiD, "Edit2")->text(),
        Control<QLineEdit>(AiD, "Edit3")->text(),
        Control<QComboBox>(AiD, "ComboBox1")->currentText(),
        Control<QComboBox>(AiD, "ComboBox2")->currentText()}) {
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
  }
  EXPECT_FALSE(Control<QCheckBox>(AiD, "CheckBox1")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(AiD, "CheckBox2")->isChecked());
}

TEST_F(ShellTest, DefenceSetterTabOrder) {
  ExpectTabOrder(AiD, {"Edit1", "Edit2", "ComboBox1", "ComboBox2", "Edit3", "CheckBox1",
                       "CheckBox2", "Button1", "Button2"});
}

TEST_F(ShellTest, CreateJoinsThePiecesAtTheCaretWithoutALineBreak) {
  Load({"ab", "cd"});
  MainEditor()->setCaretPosition(Position{2, 2});
  choose("AIDefenser1");
  Fill({"30", "40", "North-East", "Bowmans", "10", true, false});
  QSignalSpy changes(MainEditor(), &ScriptEditor::changed);
  Control<QPushButton>(AiD, "Button1")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", "c!SET_AI_DEFENSE 30 40 1 2 10 1d"}));
  EXPECT_EQ(MainEditor()->caretPosition(), (Position{2, 32}));
  EXPECT_EQ(changes.count(), 5);

  // A second press puts its line straight behind the first one.
  Fill({"007", "-3", "west", "Lancecarriers", "$1F", true, true});
  Control<QPushButton>(AiD, "Button1")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "ab", "c!SET_AI_DEFENSE 30 40 1 2 10 1!SET_AI_DEFENSE 7 -3 1 31 10d"}));
  EXPECT_TRUE(dialogs.errors.empty());
  // The inputs stay as they were typed.
  EXPECT_EQ(Control<QLineEdit>(AiD, "Edit1")->text(), "007");
  EXPECT_EQ(Control<QLineEdit>(AiD, "Edit3")->text(), "$1F");
}

TEST_F(ShellTest, BadNumberShowsTheErrorBoxAndInsertsNothing) {
  const struct {
    DefenceEntry entry;
    const char* error;
  } cases[] = {
      // The radius is read before anything is written, not even the command word.
      {{"30", "40", "North", "Fighters", "ten", true, false},
       "'ten' ist kein gültiger Integerwert."},
      {{"30", "40", "North", "Fighters", "", true, false}, "'' ist kein gültiger Integerwert."},
      {{"x", "y", "North", "Fighters", "z", true, false}, "'x' ist kein gültiger Integerwert."},
      {{"30", " 4 ", "North", "Fighters", "z", true, false},
       "' 4 ' ist kein gültiger Integerwert."},
      {{"30", "40", "North", "Fighters", "zwölf", true, false},
       "'zwölf' ist kein gültiger Integerwert."},
  };
  choose("AIDefenser1");
  for (const auto& c : cases) {
    Load({"untouched"});
    MainEditor()->setCaretPosition(Position{1, 3});
    dialogs.errors.clear();
    QSignalSpy changes(MainEditor(), &ScriptEditor::changed);
    Fill(c.entry);
    Control<QPushButton>(AiD, "Button1")->click();
    EXPECT_EQ(dialogs.errors, QStringList{QString::fromUtf8(c.error)}) << c.error;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"untouched"})) << c.error;
    EXPECT_EQ(changes.count(), 0) << c.error;
    EXPECT_FALSE(MainEditor()->isUndoAvailable()) << c.error;
    EXPECT_EQ(MainEditor()->caretPosition(), (Position{1, 3})) << c.error;
  }
  // The program goes on: the next command with good inputs works.
  Fill({"1", "2", "South", "Cavalleries", "3", false, true});
  Control<QPushButton>(AiD, "Button1")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"un!SET_AI_DEFENSE 1 2 4 3 3 0touched"}));
}

TEST_F(ShellTest, DefenceSetterKeepsItsInputsWhenHiddenAndShownAgain) {
  choose("AIDefenser1");
  Fill({"5", "6", "South", "Bowmans", "7", false, true});
  Control<QPushButton>(AiD, "Button2")->click();
  EXPECT_FALSE(AiD->isVisible());
  choose("AIDefenser1");
  EXPECT_TRUE(AiD->isVisible());
  EXPECT_EQ(Control<QLineEdit>(AiD, "Edit1")->text(), "5");
  EXPECT_EQ(Control<QLineEdit>(AiD, "Edit2")->text(), "6");
  EXPECT_EQ(Control<QComboBox>(AiD, "ComboBox1")->currentText(), "South");
  EXPECT_EQ(Control<QComboBox>(AiD, "ComboBox2")->currentText(), "Bowmans");
  EXPECT_EQ(Control<QLineEdit>(AiD, "Edit3")->text(), "7");
  EXPECT_FALSE(Control<QCheckBox>(AiD, "CheckBox1")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(AiD, "CheckBox2")->isChecked());
}

}  // namespace
}  // namespace vog::test
