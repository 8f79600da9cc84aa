// The goal definer window: its controls and start values, and the goal line it writes at the
// main editor's caret.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "editor/script_editor.h"
#include "tools/goal_definer_window.h"
#include "ui/shell_fixture.h"
#include "window_layout.h"

namespace vog::test {
namespace {

// Types text into a box key by key, also characters that have no key of their own.
void Type(QWidget* box, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(box, &release);
  }
}

TEST_F(ShellTest, GoalDefinerHasItsControlsAndStartValues) {
  ExpectPlaces(Form5, {{"Label4", {8, 0, 0, 0}},
                       {"Label1", {80, 0, 0, 0}},
                       {"Label2", {176, 0, 0, 0}},
                       {"Label3", {240, 0, 0, 0}},
                       {"ComboBox4", {8, 16, 65, 21}},
                       {"ComboBox1", {80, 16, 89, 21}},
                       {"ComboBox2", {176, 16, 57, 21}},
                       {"ComboBox3", {240, 16, 97, 21}},
                       {"GroupBox1", {8, 48, 321, 81}},
                       {"Memo1", {8, 16, 305, 57}},
                       {"Button1", {8, 136, 97, 25}},
                       {"Button2", {112, 136, 97, 25}}});
  ExpectCaptions(Form5, {{"Label4", "Select:"},
                         {"Label1", "Destroy "},
                         {"Label2", "Kill?"},
                         {"Label3", "Player"},
                         {"GroupBox1", "Info"},
                         {"Button1", "Add goal"},
                         {"Button2", "Cancel"}});
  EXPECT_EQ(Control(Form5, "Memo1")->parentWidget(), Control(Form5, "GroupBox1"));

  struct Box {
    QComboBox* box;
    bool editable;
    QStringList items;
    QString start;
  };
  const Box boxes[] = {
      {Control<QComboBox>(Form5, "ComboBox4"), true, {"Win", "Lost"}, "Win"},
      {Control<QComboBox>(Form5, "ComboBox1"),
       false,
       {"All buildings", "All troops"},
       "All buildings"},
      {Control<QComboBox>(Form5, "ComboBox2"), false, {"Yes", "No"}, "Yes"},
      {Control<QComboBox>(Form5, "ComboBox3"),
       true,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       "1"},
  };
  for (const Box& b : boxes) {
    EXPECT_EQ(b.box->isEditable(), b.editable) << b.box->objectName().toStdString();
    EXPECT_EQ(ItemsOf(b.box), b.items) << b.box->objectName().toStdString();
    EXPECT_EQ(b.box->currentText(), b.start) << b.box->objectName().toStdString();
  }

  EXPECT_FALSE(Control<QPlainTextEdit>(Form5, "Memo1")->isEnabled());
  const QStringList info = Control<QPlainTextEdit>(Form5, "Memo1")->toPlainText().split('\n');
  ASSERT_EQ(info.size(), 3);
  EXPECT_EQ(info[0], "Just select the things u want to have for goal");
  EXPECT_EQ(info[1], "and press \"Add goal\".");
  EXPECT_FALSE(info[2].isEmpty());
}

TEST_F(ShellTest, GoalDefinerTabOrder) {
  ExpectTabOrder(Form5, {"Button1", "Button2", "ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"});
}

TEST_F(ShellTest, AddGoalInsertsEachPieceAtTheCaretAndSplitsTheLine) {
  Load({"abcd", "next"});
  MainEditor()->setCaretPosition(Position{1, 3});
  QSignalSpy changes(MainEditor(), &ScriptEditor::changed);
  choose("GoalDefiner1");
  Control<QPushButton>(Form5, "Button1")->click();

  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab!ADD_GOAL 3 1 0 1", "cd", "next"}));
  EXPECT_EQ(MainEditor()->caretPosition(), (Position{2, 1}));
  // One insertion, and so one change, per piece.
  EXPECT_EQ(changes.count(), 4);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ShellTest, AddGoalCollapsesASelectionAndTwoPressesGiveTwoLines) {
  Load({"keep this"});
  MainEditor()->setSelectionRange(Position{1, 1}, Position{1, 5});
  Control<QComboBox>(Form5, "ComboBox4")->setCurrentIndex(1);
  Control<QComboBox>(Form5, "ComboBox1")->setCurrentIndex(1);
  Control<QComboBox>(Form5, "ComboBox2")->setCurrentIndex(1);
  Control<QComboBox>(Form5, "ComboBox3")->setCurrentIndex(3);
  Control<QPushButton>(Form5, "Button1")->click();
  Control<QPushButton>(Form5, "Button1")->click();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"!ADD_LOST_GOAL 4 0 0 4", "!ADD_LOST_GOAL 4 0 0 4",
                                               "keep this"}));
}

TEST_F(ShellTest, GoalBoxesTakeTypedTextAsItStands) {
  choose("GoalDefiner1");
  const struct {
    const char* goalKind;
    const char* player;
    const char* line;
  } cases[] = {
      {"win", "1", " 3 1 0 1"},
      {"Lost", "", "!ADD_LOST_GOAL 3 1 0 "},
      {"Win", "12", "!ADD_GOAL 3 1 0 12"},
      {"Win", "x", "!ADD_GOAL 3 1 0 x"},
      // Typed characters go into the script in its code page.
      {"Win", "S\xC3\xBC\xE2\x82\xAC", "!ADD_GOAL 3 1 0 S\xFC\x80"},
  };
  for (const auto& c : cases) {
    Load({""});
    for (auto [box, text] : {std::pair{Control<QComboBox>(Form5, "ComboBox4"), c.goalKind},
                             {Control<QComboBox>(Form5, "ComboBox3"), c.player}}) {
      box->lineEdit()->selectAll();
      QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
      Type(box->lineEdit(), QString::fromUtf8(text));
      // Enter neither completes the text nor adds it to the items.
      QTest::keyClick(box->lineEdit(), Qt::Key_Return);
      EXPECT_EQ(box->currentText().toStdString(), text);
      EXPECT_EQ(box->lineEdit()->completer(), nullptr);
    }
    Control<QPushButton>(Form5, "Button1")->click();
    EXPECT_EQ(Lines(), (std::vector<std::string>{c.line, ""})) << c.line;
  }
  EXPECT_EQ(Control<QComboBox>(Form5, "ComboBox4")->count(), 2);
  EXPECT_EQ(Control<QComboBox>(Form5, "ComboBox3")->count(), 10);
}

TEST_F(ShellTest, GoalDefinerKeepsItsBoxesWhenHiddenAndShownAgain) {
  choose("GoalDefiner1");
  Control<QComboBox>(Form5, "ComboBox4")->setEditText("Lost");
  Control<QComboBox>(Form5, "ComboBox2")->setCurrentIndex(1);
  Control<QComboBox>(Form5, "ComboBox3")->setEditText("7");
  Control<QPushButton>(Form5, "Button2")->click();
  EXPECT_FALSE(Form5->isVisible());
  choose("GoalDefiner1");
  EXPECT_TRUE(Form5->isVisible());
  EXPECT_EQ(Control<QComboBox>(Form5, "ComboBox4")->currentText(), "Lost");
  EXPECT_EQ(Control<QComboBox>(Form5, "ComboBox2")->currentText(), "No");
  EXPECT_EQ(Control<QComboBox>(Form5, "ComboBox3")->currentText(), "7");
}

}  // namespace
}  // namespace vog::test
