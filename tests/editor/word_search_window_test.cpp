// The word search window on the real windows: its controls, searches selecting in the main
// editor (also in documents loaded with lone CR or LF breaks), what never searches or hides,
// and Ctrl+S from its box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "editor/script_editor.h"
#include "editor/word_search_window.h"
#include "support/shell_fixture.h"
#include "support/window_layout.h"

namespace vog {

void PrintTo(const Position& pos, std::ostream* os) { *os << pos.line << ':' << pos.column; }

namespace test {
namespace {

class WordSearchTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    editor = MainEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    choose("Suchen1");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));
  }

  // Loads a text file's bytes the way "TXT laden" does.
  void load(const std::string& bytes) { editor->loadScriptText(bytes); }

  void search(const QString& text) {
    Control<QLineEdit>(Form4, "Edit1")->setText(text);
    QTest::mouseClick(Control<QPushButton>(Form4, "Button1"), Qt::LeftButton);
  }

  ScriptEditor* editor = nullptr;
};

TEST_F(WordSearchTest, ControlsStandWhereTheWindowListsThem) {
  struct Expected {
    const char* name;
    QString text;
    QRect place;
  };
  const Expected table[] = {
      {"Edit1", "", {8, 8, 185, 21}},
      {"Button1", "Search", {200, 8, 49, 21}},
      {"Label1", "Important: Write down the EXACT word", {8, 32, 0, 0}},
      {"Button2", "Cancel", {200, 32, 49, 17}},
  };
  for (const Expected& e : table) {
    auto* widget = Form4->findChild<QWidget*>(e.name);
    ASSERT_NE(widget, nullptr) << e.name;
    if (e.place.isEmpty()) {
      EXPECT_EQ(widget->pos(), e.place.topLeft()) << e.name;
    } else {
      EXPECT_EQ(widget->geometry(), e.place) << e.name;
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), e.text);
      EXPECT_FALSE(button->isDefault()) << e.name;
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text(), e.text);
      EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
      // The whole text shows in the label's 186 pixels, well clear of the Cancel button, in
      // a font that still reads.
      EXPECT_EQ(label->width(), 186);
      EXPECT_LE(label->fontMetrics().horizontalAdvance(e.text), label->width());
      EXPECT_GE(
          Control<QPushButton>(Form4, "Button2")->geometry().left() - label->geometry().right(), 6);
      EXPECT_GE(QFontInfo(label->font()).pixelSize(), 9);
    } else {
      EXPECT_EQ(qobject_cast<QLineEdit*>(widget)->text(), e.text);
    }
  }
  ExpectTabOrder(Form4, {"Edit1", "Button1", "Button2"});
}

TEST_F(WordSearchTest, SelectsTheFirstMatchAndGivesTheEditorTheFocus) {
  struct Case {
    const char* file;  // the text file's bytes
    QString text;
    Position start;
    Position end;
  };
  const Case table[] = {
      // Lines 3 and 7 hold it: line 3 wins, and a second search finds the same.
      {"a\r\nb\r\nx key\r\nd\r\ne\r\nf\r\nkey", "key", {3, 3}, {3, 6}},
      {"one two two", "two", {1, 5}, {1, 8}},  // the leftmost in the line
      {"!SET_HOUSE_DAMAGE 1\r\n!SET_HOUSE 2", "SET_HOUSE", {1, 2}, {1, 11}},
      {"abc", "abc", {1, 1}, {1, 4}},            // index 0, ending at the line's end
      {"ab\rcd\rxy\ref", "ef", {4, 1}, {4, 3}},  // lone CR breaks: no shift per line
      {"ab\ncd\nxy\nef", "xy", {3, 1}, {3, 3}},  // lone LF breaks
      {"\xE9\x80 1\r\n\xE9\x80 key", "\u20AC key", {2, 2}, {2, 7}},  // "é€ key"
      {"\x81\x8D\r\nx\x81\x8Dy", "\u0081\u008Dy", {2, 2}, {2, 5}},   // bytes without a letter
      {"a b\r\na b ", "b ", {2, 3}, {2, 5}},  // the trailing space must be there
      {"\tx\r\nx", "x", {1, 2}, {1, 3}},      // a tab counts one character
  };
  for (const Case& c : table) {
    load(c.file);
    for (int again = 0; again < 2; ++again) {
      search(c.text);
      const Selection selection = editor->selectionRange();
      EXPECT_EQ(selection.start(), c.start) << c.file;
      EXPECT_EQ(selection.end(), c.end) << c.file;
      EXPECT_EQ(editor->caretPosition(), c.end) << c.file;
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1)) << c.file;
    EXPECT_TRUE(editor->hasFocus()) << c.file;
    EXPECT_TRUE(Form4->isVisible());
    Form4->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
  }
}

TEST_F(WordSearchTest, FindsAMatchAcrossThePlaceOfTheLastEdit) {
  // The widget keeps its text in two pieces around the last edit: a match may run across it,
  // and one before it still comes first. The edited line lies far enough down for its length
  // that the colouring leaves the text where the edit put it.
  struct Case {
    QString text;
    Position start;
  };
  const Case table[] = {
      {"SET_HOUSE 11 \u20AC", {42, 2}},  // ends at the seam
      {"HOUSE 11 \u20AC 5", {42, 6}},    // starts before the edit, ends after it
      {"!SET_HOUSE", {1, 1}},            // before the edit, although one follows it
      {"\u20AC 5\t7", {42, 15}},         // inside the inserted text and after it
      {"8", {43, 1}},                    // after the edit only
  };
  std::string script = "!SET_HOUSE 1\r\n";
  for (int filler = 0; filler < 40; ++filler) script += "........\r\n";
  script += "!SET_HOUSE 11 5\t7\r\n8";
  for (const Case& c : table) {
    load(script);
    editor->setCaretPosition({42, 15});
    editor->insertAtCaret("\x80 ");
    // The widget's bytes: 13 for line 1 and its break, 9 for each filler line, then
    // "!SET_HOUSE 11 \u20AC " (18 in UTF-8); the seam lies after them, inside line 42.
    ASSERT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION), 13 + 40 * 9 + 18);
    search(c.text);
    EXPECT_EQ(editor->selectionRange().start(), c.start) << c.text.toStdString();
    EXPECT_EQ(editor->selectionRange().end(),
              (Position{c.start.line, c.start.column + static_cast<int>(c.text.size())}))
        << c.text.toStdString();
    Form4->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
  }
}

TEST_F(WordSearchTest, NoMatchChangesNothing) {
  const char* texts[] = {"set_house", "", "!SET_HOUSE 11 ", "\u2192", "x"};
  load("!SET_HOUSE 11\r\n?\r\nabc");
  editor->setSelectionRange({3, 1}, {3, 3});
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
  Control<QLineEdit>(Form4, "Edit1")->setFocus();
  for (const char* text : texts) {
    search(QString::fromUtf8(text));
    EXPECT_EQ(editor->selectionRange(), (Selection{{3, 1}, {3, 3}})) << text;
    EXPECT_FALSE(editor->hasFocus()) << text;
  }
  editor->clearDocument();
  search("a");
  EXPECT_EQ(editor->lineCount(), 0);
}

TEST_F(WordSearchTest, EnterAndEscapeNeitherSearchNorHide) {
  load("abc key");
  editor->setCaretPosition({1, 1});
  Control<QLineEdit>(Form4, "Edit1")->setText("key");
  Control<QLineEdit>(Form4, "Edit1")->setFocus();
  QTest::keyClick(Control<QLineEdit>(Form4, "Edit1"), Qt::Key_Return);
  QTest::keyClick(Control<QLineEdit>(Form4, "Edit1"), Qt::Key_Enter);
  QTest::keyClick(Control<QLineEdit>(Form4, "Edit1"), Qt::Key_Escape);
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_TRUE(editor->selectionRange().empty());
  EXPECT_EQ(editor->caretPosition(), (Position{1, 1}));
}

TEST_F(WordSearchTest, CancelHidesAndTheTextStays) {
  Control<QLineEdit>(Form4, "Edit1")->setText("!SET_MAP");
  QTest::mouseClick(Control<QPushButton>(Form4, "Button2"), Qt::LeftButton);
  EXPECT_FALSE(Form4->isVisible());
  choose("Suchen1");
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_EQ(Control<QLineEdit>(Form4, "Edit1")->text(), "!SET_MAP");
}

TEST_F(WordSearchTest, CtrlSInTheBoxInsertsTheStreetIntoTheMainEditor) {
  editor->replaceDocument(ScriptDocument{});
  Control<QLineEdit>(Form4, "Edit1")->setText("abc");
  Control<QLineEdit>(Form4, "Edit1")->setFocus();
  QTest::keyClick(Control<QLineEdit>(Form4, "Edit1"), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(editor->lineBytes(1), "!SET_STREET");
  EXPECT_EQ(Control<QLineEdit>(Form4, "Edit1")->text(), "abc");
}

}  // namespace
}  // namespace test
}  // namespace vog
