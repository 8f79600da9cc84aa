// The script check's marks in the real editor widget: the typo script's indicator ranges and
// tooltips, marks that follow typing and remarks, a big script marked as it is shown, and a
// document, styles and history that the marks leave as they were.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/check_marks.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest/QTest>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "editor/check_cases.h"
#include "editor/script_editor.h"
#include "mission/text_file.h"
#include "scripted_dialogs.h"
#include "support/file_test_support.h"
#include "tools/script_vocabulary.h"

namespace vog {
namespace {

using Sci = QsciScintillaBase;

// One stretch of the marks' indicator: widget positions [start, end) and the value there.
struct Mark {
  long start = 0;
  long end = 0;
  long value = 0;
  bool operator==(const Mark&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Mark& m) {
  return os << '[' << m.start << ',' << m.end << ")=" << m.value;
}

long Send(QsciScintilla& editor, unsigned int message, unsigned long w = 0, long l = 0) {
  return editor.SendScintilla(message, w, l);
}

// Every marked stretch of the text, read back run by run.
std::vector<Mark> MarksOf(QsciScintilla& editor) {
  const auto id = static_cast<unsigned long>(CheckMarks::indicator());
  const long length = Send(editor, Sci::SCI_GETLENGTH);
  std::vector<Mark> marks;
  for (long at = 0; at < length;) {
    const long end = Send(editor, Sci::SCI_INDICATOREND, id, at);
    if (end <= at) break;
    if (const long value = Send(editor, Sci::SCI_INDICATORVALUEAT, id, at); value != 0) {
      marks.push_back({at, end, value});
    }
    at = end;
  }
  return marks;
}

long LineStart(QsciScintilla& editor, int line) {  // 1-based
  return Send(editor, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
}

Mark MarkOf(QsciScintilla& editor, const Finding& f) {
  const long start = LineStart(editor, f.line) + f.column - 1;
  return {start, start + f.length, static_cast<long>(f.kind)};
}

// Paints as the window system would after a change, then lets the marks that follow the paint
// be drawn.
void Settle(QsciScintilla& editor) {
  for (int i = 0; i < 3; ++i) {
    editor.viewport()->repaint();
    QCoreApplication::processEvents();
  }
}

void TypeText(ScriptEditor& editor, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&editor, &release);
    Settle(editor);
  }
}

// The tooltip the editor shows when the pointer rests on the character at a widget position.
QString TooltipAt(ScriptEditor& editor, long position) {
  const QPoint at(static_cast<int>(Send(editor, Sci::SCI_POINTXFROMPOSITION, 0, position)) + 2,
                  static_cast<int>(Send(editor, Sci::SCI_POINTYFROMPOSITION, 0, position)) + 4);
  QHelpEvent event(QEvent::ToolTip, at, editor.viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(editor.viewport(), &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Whether resting there shows no tooltip; a tooltip shown before is let go first, which Qt
// does a moment after it is told to.
bool NoTooltipAt(ScriptEditor& editor, long position) {
  QToolTip::hideText();
  for (int i = 0; i < 200 && QToolTip::isVisible(); ++i) QTest::qWait(10);
  return TooltipAt(editor, position).isEmpty();
}

class CheckMarksTest : public testing::Test {
 protected:
  void SetUp() override {
    editor_ = std::make_unique<ScriptEditor>();
    marks_ = new CheckMarks(*editor_, ScriptVocabulary());
    editor_->resize(500, 400);
    editor_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor_.get()));
  }
  void TearDown() override { QToolTip::hideText(); }

  void load(const std::vector<std::string>& lines) {
    editor_->replaceDocument(ScriptDocument{lines, LineBreakStyle::CrLf});
    Settle(*editor_);
  }
  std::vector<Mark> marks() { return MarksOf(*editor_); }
  void caretTo(int line, int column) {
    editor_->setCaretPosition({line, column});
    Settle(*editor_);
  }

  std::unique_ptr<ScriptEditor> editor_;
  CheckMarks* marks_ = nullptr;
};

TEST_F(CheckMarksTest, TheTypoScriptIsMarkedFindingByFindingWithItsMessageAsTooltip) {
  load(cases::kTypoScript);
  std::vector<Mark> expected;
  for (const Finding& f : cases::kTypoScriptFindings) expected.push_back(MarkOf(*editor_, f));
  EXPECT_EQ(marks(), expected);

  for (const Finding& f : cases::kTypoScriptFindings) {
    const Mark mark = MarkOf(*editor_, f);
    // Anywhere on the marked text, first character to last.
    for (const long at : {mark.start, mark.end - 1}) {
      EXPECT_EQ(marks_->messageAt(at).toStdString(), f.message) << f.line << ':' << at;
      EXPECT_EQ(TooltipAt(*editor_, at).toStdString(), f.message) << f.line << ':' << at;
    }
  }
  // No tooltip off the marks: a known word, the text after a mark, a word in a remark.
  for (const long at :
       {LineStart(*editor_, 1), LineStart(*editor_, 2) + 10, LineStart(*editor_, 8) + 3}) {
    EXPECT_EQ(marks_->messageAt(at), QString()) << at;
    EXPECT_TRUE(NoTooltipAt(*editor_, at)) << at;
  }
}

TEST_F(CheckMarksTest, ThePaintThatColoursTheLinesDrawsTheirMarks) {
  // Marks made after the paint would need a second one.
  Settle(*editor_);
  QSignalSpy paints(editor_.get(), &Sci::SCN_PAINTED);
  editor_->replaceDocument(ScriptDocument{cases::kTypoScript, LineBreakStyle::CrLf});
  editor_->viewport()->repaint();
  ASSERT_EQ(paints.count(), 1);
  EXPECT_EQ(marks().size(), cases::kTypoScriptFindings.size());
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(paints.count(), 1) << "nothing was left to paint again";

  // The same for a key: "!SET_MAP" made "!SETX_MAP", painted once, marked.
  editor_->setCaretPosition({1, 5});
  editor_->viewport()->repaint();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "X");
  QCoreApplication::sendEvent(editor_.get(), &key);
  editor_->viewport()->repaint();
  EXPECT_EQ(paints.count(), 3);
  EXPECT_EQ(marks().front(), (Mark{0, 9, 1}));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(paints.count(), 3);
}

TEST_F(CheckMarksTest, MarksChangeNeitherTextNorStylesNorHistory) {
  // The same script in an editor without marks gives the reference.
  ScriptEditor plain;
  plain.resize(500, 400);
  plain.show();
  plain.replaceDocument(ScriptDocument{cases::kTypoScript, LineBreakStyle::Lf});
  Settle(plain);
  QSignalSpy changed(editor_.get(), &ScriptEditor::changed);
  editor_->replaceDocument(ScriptDocument{cases::kTypoScript, LineBreakStyle::Lf});
  Settle(*editor_);
  ASSERT_FALSE(marks().empty());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(editor_->isModified());
  EXPECT_FALSE(Send(*editor_, Sci::SCI_CANUNDO));
  EXPECT_EQ(editor_->document(), plain.document());
  const long length = Send(*editor_, Sci::SCI_GETLENGTH);
  ASSERT_EQ(length, Send(plain, Sci::SCI_GETLENGTH));
  for (long at = 0; at < length; ++at) {
    ASSERT_EQ(Send(*editor_, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)) & 0xFF,
              Send(plain, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)) & 0xFF)
        << at;
  }
  // One typed key is one step of the history, marks or not.
  caretTo(7, 9);
  TypeText(*editor_, "X");
  EXPECT_EQ(changed.count(), 1);
  editor_->undo();
  Settle(*editor_);
  EXPECT_EQ(editor_->document(), plain.document());
  EXPECT_FALSE(Send(*editor_, Sci::SCI_CANUNDO));
}

TEST_F(CheckMarksTest, AWordBeingTypedIsMarkedOnceTheCaretLeavesIt) {
  load({"!SET_HOUSE 11", ""});
  caretTo(2, 1);
  TypeText(*editor_, "!SET_HUOSE");
  EXPECT_EQ(marks(), std::vector<Mark>{}) << "the word is still being typed";
  TypeText(*editor_, " ");
  const long word = LineStart(*editor_, 2);
  EXPECT_EQ(marks(), (std::vector<Mark>{{word, word + 10, 1}}));

  // Typed on at its end, it is held back again; the caret moving away shows it.
  caretTo(2, 11);
  TypeText(*editor_, "S");
  EXPECT_EQ(marks(), std::vector<Mark>{});
  QTest::keyClick(editor_.get(), Qt::Key_Left);
  Settle(*editor_);
  EXPECT_EQ(marks(), (std::vector<Mark>{{word, word + 11, 1}}));
  EXPECT_EQ(marks_->messageAt(word).toStdString(),
            "Unbekannter Befehl !SET_HUOSES \u2013 meinten Sie !SET_HOUSE?");

  // Put right, the mark goes.
  editor_->setSelectionRange({2, 6}, {2, 12});
  TypeText(*editor_, "HOUSE");
  caretTo(1, 1);
  EXPECT_EQ(marks(), std::vector<Mark>{});
  // Clicking at the end of a marked word does not hide it: only typing holds a word back.
  load({"!SET_FOO"});
  caretTo(1, 9);
  EXPECT_EQ(marks().size(), 1u);
}

TEST_F(CheckMarksTest, OnlyEditedLinesAndThoseARemarkChangesAreCheckedAgain) {
  load({"a", "!SET_FOO 1", "b", "!SET_BAR 2"});
  ASSERT_EQ(marks().size(), 2u);
  // A mark the check did not make, on line 3: a pass that checked line 3 would remove it.
  const auto id = static_cast<unsigned long>(CheckMarks::indicator());
  Send(*editor_, Sci::SCI_SETINDICATORCURRENT, id);
  Send(*editor_, Sci::SCI_SETINDICATORVALUE, 1);
  Send(*editor_, Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(LineStart(*editor_, 3)),
       1);

  caretTo(1, 2);
  TypeText(*editor_, "x");  // line 1 only
  EXPECT_EQ(marks().size(), 3u) << "line 3 was not touched";

  // A remark opened on line 1 changes how every line below reads: all are checked again.
  caretTo(1, 1);
  TypeText(*editor_, "{");
  const long open = static_cast<long>(FindingKind::UnclosedRemark);
  EXPECT_EQ(marks(), (std::vector<Mark>{{0, 1, open}}));
  EXPECT_EQ(TooltipAt(*editor_, 0), "Kommentar wird nicht geschlossen");
  // Closed on line 3, the last line is a command again.
  caretTo(3, 2);
  TypeText(*editor_, "}");
  const long bar = LineStart(*editor_, 4);
  EXPECT_EQ(marks(), (std::vector<Mark>{{bar, bar + 8, 1}}));
  // Taken out again, the first opening is open to the end once more.
  QTest::keyClick(editor_.get(), Qt::Key_Backspace);
  Settle(*editor_);
  EXPECT_EQ(marks(), (std::vector<Mark>{{0, 1, open}}));
  // Back to the text before the remark, by undo.
  while (editor_->lineBytes(1) != "ax" && Send(*editor_, Sci::SCI_CANUNDO)) editor_->undo();
  Settle(*editor_);
  ASSERT_EQ(editor_->document().lines,
            (std::vector<std::string>{"ax", "!SET_FOO 1", "b", "!SET_BAR 2"}));
  const long foo = LineStart(*editor_, 2);
  EXPECT_EQ(marks(), (std::vector<Mark>{{foo, foo + 8, 1}, {foo + 13, foo + 21, 1}}));
}

TEST_F(CheckMarksTest, AStringLeftOpenAndPositionsInUtf8Text) {
  // "ä" takes two bytes in the widget: marks are widget positions.
  load({"\xE4 !SET_HUOSE 1", "!SET_MAP \"D:\\maps"});
  const long second = LineStart(*editor_, 2);
  EXPECT_EQ(
      marks(),
      (std::vector<Mark>{
          {3, 13, 1}, {second + 9, second + 10, static_cast<long>(FindingKind::UnclosedString)}}));
  EXPECT_EQ(marks_->messageAt(3).toStdString(),
            "Unbekannter Befehl !SET_HUOSE \u2013 meinten Sie !SET_HOUSE?");
  EXPECT_EQ(marks_->messageAt(second + 9), "Zeichenkette wird nicht geschlossen");
}

TEST_F(CheckMarksTest, ABigScriptIsMarkedWhereItIsShown) {
  constexpr int kLines = 200'000;
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) lines.push_back("!SET_HUOSE " + std::to_string(i));
  load(lines);
  const std::vector<Mark> shown = marks();
  EXPECT_GT(shown.size(), 5u);
  EXPECT_LT(shown.size(), 100u) << "only the lines shown are checked";
  EXPECT_LT(shown.back().end, LineStart(*editor_, 100));
  Send(*editor_, Sci::SCI_DOCUMENTEND);
  Settle(*editor_);
  const long last = LineStart(*editor_, kLines);
  EXPECT_EQ(marks().back(), (Mark{last, last + 10, 1}));

  // A remark from the first line to the last: nothing on the screen is a command, and the
  // opening, closed at the very end, is not marked.
  lines.front() = "{ a remark until the last line";
  lines.back() = "} !SET_HUOSE";
  load(lines);
  EXPECT_EQ(marks(), std::vector<Mark>{});
  Send(*editor_, Sci::SCI_DOCUMENTEND);
  Settle(*editor_);
  const long closer = LineStart(*editor_, kLines);
  EXPECT_EQ(marks(), (std::vector<Mark>{{closer + 2, closer + 12, 1}}));
  // Its closer taken out, the opening is marked once it is shown again.
  editor_->setSelectionRange({kLines, 1}, {kLines, 2});
  TypeText(*editor_, " ");
  editor_->scrollToTop();
  Settle(*editor_);
  EXPECT_EQ(marks().front(), (Mark{0, 1, static_cast<long>(FindingKind::UnclosedRemark)}));
}

TEST(CheckMarksMainWindowTest, TheMainWindowMarksWhatItLoads) {
  test::ScratchDir dir;
  std::string text;
  for (const std::string& line : cases::kTypoScript) text += line + "\r\n";
  test::WriteBytes(dir.file("typos.txt"), text);
  test::ScriptedDialogs dialogs;
  dialogs.answers.push_back(QString::fromStdString(dir.file("typos.txt")));
  TForm1 window(dialogs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.Load1Click();
  ASSERT_EQ(dialogs.errors, QStringList());
  const QString status = window.findChild<QLabel*>("StatusBar1Panel0")->text();
  ScriptEditor& editor = *window.findChild<ScriptEditor*>("SynMemo1");
  Settle(editor);
  EXPECT_EQ(MarksOf(editor).size(), cases::kTypoScriptFindings.size());
  EXPECT_EQ(window.findChild<QLabel*>("StatusBar1Panel0")->text(), status);
}

}  // namespace
}  // namespace vog
