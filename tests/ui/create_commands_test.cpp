// The Create menu through its real actions: every item inserts its template, one undo takes
// it out again, the row count follows, and Ctrl+S inserts the street from any window.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menu_tree.h"
#include "editor/script_editor.h"
#include "editor/templates.h"
#include "editor/word_search_window.h"
#include "shell_fixture.h"

namespace vog::test {
namespace {

// An edit box that wants every key for itself, as some controls do with Ctrl combinations.
class GreedyEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  int keysTaken = 0;  // presses of the S key that reached the box

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    return QLineEdit::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_S) ++keysTaken;
    QLineEdit::keyPressEvent(event);
  }
};

class CreateCommandsTest : public ShellTest {
 protected:
  // What one Create item inserts into an empty document.
  std::string inserted(std::string_view item) {
    MainEditor()->replaceDocument(ScriptDocument{});
    choose(item);
    std::string text;
    const ScriptDocument doc = MainEditor()->document();
    for (std::size_t i = 0; i < doc.lines.size(); ++i) text += (i ? "\r" : "") + doc.lines[i];
    return text;
  }

  // The item names of one submenu, in menu order.
  static std::vector<std::string> itemsOf(std::string_view submenu) {
    std::vector<std::string> names;
    for (const MenuItem& item : FindMenuItem(submenu)->children) {
      if (!item.isSeparator() && !item.isSubmenu()) names.emplace_back(item.name);
    }
    return names;
  }

  // The numbers an item group inserts after its command word, in menu order; fails the test
  // when an item inserts anything else.
  std::vector<int> numbersOf(std::string_view submenu, const std::string& word) {
    std::vector<int> numbers;
    for (const std::string& item : itemsOf(submenu)) {
      const std::string text = inserted(item);
      const std::string prefix = word + " ";
      EXPECT_EQ(text.rfind(prefix, 0), 0u) << item << ": " << text;
      const std::string number = text.substr(std::min(prefix.size(), text.size()));
      EXPECT_FALSE(number.empty()) << item;
      EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << item << ": " << text;
      EXPECT_TRUE(number.size() == 1 || number[0] != '0') << item << ": " << text;
      numbers.push_back(number.empty() ? -1 : std::stoi(number));
    }
    return numbers;
  }

  static std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n) numbers.push_back(n);
    return numbers;
  }
};

TEST_F(CreateCommandsTest, HousesUseEveryNumberFromZeroTo28Except12And26Once) {
  std::vector<int> houses = numbersOf("SetHouse1", "!SET_HOUSE");
  std::sort(houses.begin(), houses.end());
  std::vector<int> expected = Range(0, 28);
  std::erase(expected, 12);
  std::erase(expected, 26);
  EXPECT_EQ(houses, expected);
  EXPECT_EQ(inserted("Storehouse1"), "!SET_HOUSE 11");
}

TEST_F(CreateCommandsTest, NumberedGroupsInsertTheirNumbersInMenuOrder) {
  EXPECT_EQ(numbersOf("SetGroup1", "!SET_GROUP"), Range(14, 29));
  EXPECT_EQ(numbersOf("Animals1", "!SET_UNIT"), Range(24, 31));
  EXPECT_EQ(numbersOf("toBarracks1", "!ADD_WEAPON"), Range(16, 26));

  // Wares 0 to 27 in order, except that Corn repeats Coal's 5 where 9 would stand.
  std::vector<int> wares = Range(0, 27);
  wares[9] = 5;
  EXPECT_EQ(numbersOf("Ware1", "!ADD_WARE"), wares);

  // Workers: unit 10 twice (Stonemason, Woodcutter), no unit 1.
  std::vector<int> workers = numbersOf("SetUnit1", "!SET_UNIT");
  EXPECT_EQ(std::count(workers.begin(), workers.end(), 10), 2);
  EXPECT_EQ(std::count(workers.begin(), workers.end(), 1), 0);
  std::set<int> distinct(workers.begin(), workers.end());
  EXPECT_EQ(distinct, (std::set<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(CreateCommandsTest, BlocksHaveTheirLengthsAndLines) {
  const std::map<std::string, std::pair<std::size_t, int>> blocks = {
      {"Human1", {53, 3}},         {"AI1", {298, 12}},
      {"SimpleAttack1", {208, 8}}, {"Attackafteramountoftime1", {231, 9}},
      {"akeallAttack1", {135, 6}},
  };
  for (const auto& [item, shape] : blocks) {
    const std::string text = inserted(item);
    EXPECT_EQ(text.size(), shape.first) << item;
    EXPECT_EQ(MainEditor()->lineCount(), shape.second) << item;
  }
  inserted("AI1");
  EXPECT_EQ(MainEditor()->lineBytes(8), " ");
  inserted("SimpleAttack1");
  EXPECT_EQ(MainEditor()->lineBytes(7), "!SET_AI_ATTACK TARGET ");
  EXPECT_EQ(inserted("Field1"), "!SET_FIELD");
  EXPECT_EQ(inserted("Winefield1"), "!SET_WINEFIELD");
  EXPECT_EQ(inserted("SetStreet1"), "!SET_STREET");
}

TEST_F(CreateCommandsTest, TemplateJoinsTheCaretLineAndOneUndoTakesItOut) {
  ScriptDocument doc;
  doc.lines = {"left|right"};
  MainEditor()->replaceDocument(doc);
  MainEditor()->setCaretPosition(Position{1, 6});
  choose("Human1");
  EXPECT_EQ(MainEditor()->document().lines,
            (std::vector<std::string>{"left|!SET_CURR_PLAYER 0", "!ENABLE_PLAYER 0",
                                      "!SET_HUMAN_PLAYERright"}));
  EXPECT_EQ(MainEditor()->caretPosition(), (Position{3, 18}));
  MainEditor()->undo();
  EXPECT_EQ(MainEditor()->document().lines, doc.lines);
}

TEST_F(CreateCommandsTest, RowCountFollowsInsertionsAndClearing) {
  ScriptDocument doc;
  doc.lines.assign(10, "x");
  MainEditor()->replaceDocument(doc);
  choose("SimpleAttack1");
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->text(), "Row Count 17");
  choose("Clear1");
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->text(), "Row Count 0");
  MainEditor()->replaceDocument(doc);
  MainEditor()->setCaretPosition(Position{10, 2});
  choose("Human1");
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->text(), "Row Count 12");
}

TEST_F(CreateCommandsTest, EveryItemInsertsTheSameTextInEitherLanguage) {
  std::map<std::string, std::string> german;
  for (const MenuItem* item : AllMenuItems()) {
    if (TemplateFor(item->name)) german[std::string(item->name)] = inserted(item->name);
  }
  EXPECT_EQ(german.size(), 112u);
  choose("Englisch1");
  for (const auto& [item, text] : german) EXPECT_EQ(inserted(item), text) << item;
}

TEST_F(CreateCommandsTest, CtrlSInsertsTheStreetFromAnyWindowAndSavesNothing) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  MainEditor()->replaceDocument(ScriptDocument{});
  QTest::keyClick(MainEditor(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(MainEditor()->lineBytes(1), "!SET_STREET");

  // The shortcut wins over an edit box of a secondary window that would take the key; the
  // street goes into the main editor.
  choose("Suchen1");
  auto* box = new GreedyEdit(Form4);
  box->setText("abc");
  box->show();
  box->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "abc");
  EXPECT_EQ(box->keysTaken, 0);
  EXPECT_EQ(MainEditor()->lineBytes(1), "!SET_STREET!SET_STREET");
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(Form1->menuAction("SetStreet1")->shortcut(), QKeySequence("Ctrl+S"));
}

}  // namespace
}  // namespace vog::test
