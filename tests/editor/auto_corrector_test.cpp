// The auto-correction through typed keys in the editor widget: the words it corrects and those
// it leaves, the case of the replacement, one undo step, and what never triggers it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/auto_corrector.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QtTest/QTest>
#include <memory>
#include <string>

#include "colouring_cases.h"
#include "editor/script_editor.h"
#include "support/shown_editor.h"
#include "support/typing.h"

namespace vog {

void PrintTo(const Position& pos, std::ostream* os) { *os << pos.line << ':' << pos.column; }

namespace {

using test::TypeText;

class AutoCorrectorTest : public test::ShownEditorTest {
 protected:
  void SetUp() override {
    showEditor({500, 300});
    editor_->giveFocus();
  }

  // The document's lines, joined by "|".
  std::string text() const {
    std::string joined;
    for (int line = 1; line <= editor_->lineCount(); ++line) {
      joined += (line > 1 ? "|" : "") + editor_->lineBytes(line);
    }
    return joined;
  }
};

TEST_F(AutoCorrectorTest, TypedWordsAndWhatBecomesOfThem) {
  EXPECT_EQ(editor_->SynAutoCorrect1->objectName(), "SynAutoCorrect1");
  struct Case {
    QString typed;
    std::string expected;
  };
  const Case table[] = {
      {"SET_STREET ", "!SET_STREET "},
      {"set_street\n", "!set_street|"},
      {"Set_street,", "!set_street,"},
      {"Set_Street ", "!SET_STREET "},
      {"SET_STREET_", "!SET_STREET_"},  // the underscore is no letter and ends the word
      {"SET_STREET!", "!SET_STREET!"},
      {"!SET_HOUSE 1 SET_STREET ", "!SET_HOUSE 1 !SET_STREET "},
      {"!SET_STREET ", "!SET_STREET "},  // no second "!"
      {"xSET_STREET ", "xSET_STREET "},
      {"1SET_STREET ", "1SET_STREET "},
      {"(SET_STREET ", "(SET_STREET "},
      {"SET_STREETx ", "SET_STREETx "},
      {"SET_STREET1 ", "SET_STREET1 "},
      {QString::fromUtf8("SET_STREET\u00e9 "), "SET_STREET\xE9 "},  // an accented letter
      {QString::fromUtf8("\u00e9SET_STREET "), "\xE9SET_STREET "},
      {"SET_STREE ", "SET_STREE "},
  };
  for (const Case& c : table) {
    editor_->clearDocument();
    TypeText(editor_, c.typed);
    EXPECT_EQ(text(), c.expected) << c.typed.toStdString();
  }
  // A tab before the word ends it as a blank does.
  editor_->replaceDocument(ScriptDocument{{"\t"}, LineBreakStyle::CrLf});
  editor_->setCaretPosition({1, 2});
  TypeText(editor_, "SET_STREET ");
  EXPECT_EQ(text(), "\t!SET_STREET ");
  // A character the code page lacks is stored as "?", punctuation, and triggers as such.
  editor_->clearDocument();
  TypeText(editor_, QString::fromUtf8("SET_STREET\u2192"));
  EXPECT_EQ(text(), "!SET_STREET?");
}

TEST_F(AutoCorrectorTest, TheCorrectedWordIsColouredAsAKeyword) {
  TypeText(editor_, "set_street\n");
  ASSERT_EQ(text(), "!set_street|");
  editor_->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
  for (unsigned long pos = 0; pos < 11; ++pos) {
    EXPECT_EQ(editor_->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos) & 0xFF, cases::kGroup1)
        << pos;
  }
}

TEST_F(AutoCorrectorTest, TheCaretEndsAfterTheKeyAndOneUndoTakesBothBack) {
  TypeText(editor_, "a SET_STREET");
  int changes = 0;
  QObject::connect(editor_, &ScriptEditor::changed, [&] { ++changes; });
  TypeText(editor_, " b");
  EXPECT_EQ(changes, 2);  // one for the corrected space, one for the "b"
  EXPECT_EQ(text(), "a !SET_STREET b");
  EXPECT_EQ(editor_->caretPosition(), (Position{1, 16}));
  QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);  // the "b"
  QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);  // the space and the "!"
  EXPECT_EQ(text(), "a SET_STREET");
  QTest::keyClick(editor_, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(text(), "a !SET_STREET ");
}

// What an input method sends: first the composition as preedit text (some methods show none,
// such as the compose sequences and dead keys of X11, "dead_circumflex space" giving "^"), then
// the commit of the composed character.
void Compose(QWidget* widget, const QString& preedit, const QString& commit) {
  if (!preedit.isEmpty()) {
    QInputMethodEvent composing(preedit, {});
    QCoreApplication::sendEvent(widget, &composing);
  }
  QInputMethodEvent done;
  done.setCommitString(commit);
  QCoreApplication::sendEvent(widget, &done);
}

TEST_F(AutoCorrectorTest, ACharacterAnInputMethodCommitsTriggersItLikeTheKey) {
  struct Case {
    QString preedit;
    QString commit;
    std::string expected;
  };
  const Case table[] = {
      {"", "^", "!SET_STREET^"},
      {"", QString::fromUtf8("\u00b4"), "!SET_STREET\xB4"},  // the acute accent, dead key ´
      {"", "`", "!SET_STREET`"},
      {"^", "^", "!SET_STREET^"},                           // shown while composing
      {"", QString::fromUtf8("\u2192"), "!SET_STREET?"},    // stored as "?", which triggers
      {"", QString::fromUtf8("\u00ea"), "SET_STREET\xEA"},  // a composed letter: no
      {"^", QString::fromUtf8("\u00ea"), "SET_STREET\xEA"},
      {"", "^^", "SET_STREET^^"},  // more than one character is no typed key
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.preedit.toStdString() + " " + c.commit.toStdString());
    editor_->clearDocument();
    TypeText(editor_, "SET_STREET");
    Compose(editor_, c.preedit, c.commit);
    EXPECT_EQ(text(), c.expected);
  }
  // The caret stands after the commit, and one undo takes back the commit with the correction.
  editor_->clearDocument();
  TypeText(editor_, "x SET_STREET");
  Compose(editor_, "", "^");
  TypeText(editor_, "1");
  EXPECT_EQ(text(), "x !SET_STREET^1");
  QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(text(), "x SET_STREET");
}

TEST_F(AutoCorrectorTest, NothingButTypedKeysTriggersIt) {
  // Paste, insert at caret, a caret right of the line's end, a selection.
  QApplication::clipboard()->setText("SET_STREET ");
  editor_->paste();
  editor_->insertAtCaret("SET_STREET\r");
  EXPECT_EQ(text(), "SET_STREET SET_STREET|");

  editor_->replaceDocument(ScriptDocument{{"SET_STREET"}, LineBreakStyle::CrLf});
  editor_->setCaretPosition({1, 14});
  TypeText(editor_, " ");
  EXPECT_EQ(text(), "SET_STREET    ");

  editor_->replaceDocument(ScriptDocument{{"SET_STREET xy"}, LineBreakStyle::CrLf});
  editor_->setSelectionRange({1, 11}, {1, 14});
  TypeText(editor_, "!");
  EXPECT_EQ(text(), "SET_STREET!");

  // Letters and digits, also beyond ASCII, never trigger.
  for (const QString& key : {QString("a"), QString("Z"), QString("7"), QString::fromUtf8("\u00fc"),
                             QString::fromUtf8("\u0160")}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    EXPECT_FALSE(AutoCorrector::Triggers(press)) << key.toStdString();
  }
  const QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
  EXPECT_FALSE(AutoCorrector::Triggers(ctrlS));
  const QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
  EXPECT_TRUE(AutoCorrector::Triggers(shiftEnter));
}

}  // namespace
}  // namespace vog
