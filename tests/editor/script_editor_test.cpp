// Tests of the script editor widget: its settings, the byte boundary, the shared insert and
// select case tables, undo and the change notification.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/script_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest/QTest>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "editor/accessibility_switch.h"
#include "editor/insert_at_caret_cases.h"
#include "mission/text_file.h"
#include "support/shown_editor.h"
#include "support/typing.h"

namespace vog {
namespace cases {

// Short names in failure messages instead of the cases' bytes.
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }

}  // namespace cases

namespace {

// Scintilla keeps colours as 0x00BBGGRR.
long Bgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

std::string StyleFont(const ScriptEditor& editor, int style) {
  char name[128] = {};
  editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                       static_cast<void*>(name));
  return name;
}

// The widget's own UTF-8 text of a line, without its break.
QString WidgetLine(const ScriptEditor& editor, int line) {
  QString text = editor.text(line - 1);
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  return text;
}

using test::TypeText;

int GutterWidthByRule(int lines) {
  int digits = 1;
  for (int n = lines; n >= 10; n /= 10) ++digits;
  const int digitWidth = QFontMetrics(QFont("Courier New", 8)).horizontalAdvance('0');
  return 16 + 2 + 2 + std::max(2, digits) * digitWidth;
}

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// A shown window with the editor and a line edit after it, and a count of changed().
class EditorTest : public test::ShownEditorTest {
 protected:
  void SetUp() override {
    neighbour_ = new QLineEdit;
    showEditor({500, 300}, neighbour_);
    editor_->setObjectName("SynMemo1");
    QObject::connect(editor_, &ScriptEditor::changed, [this] { ++changes_; });
    editor_->giveFocus();
  }

  // Also runs queued work, so a late notification would be counted.
  int changes() {
    QCoreApplication::processEvents();
    return changes_;
  }
  void load(std::vector<std::string> lines, LineBreakStyle style = LineBreakStyle::CrLf) {
    editor_->replaceDocument(ScriptDocument{std::move(lines), style});
    QCoreApplication::processEvents();
    changes_ = 0;
  }
  std::vector<std::string> lines() const { return editor_->document().lines; }
  long send(unsigned int message, unsigned long w = 0) const {
    return editor_->SendScintilla(message, w);
  }

  QLineEdit* neighbour_ = nullptr;
  int changes_ = 0;
};

// --- Settings ------------------------------------------------------------------------------

TEST_F(EditorTest, TextAndGutterFontsAndColours) {
  // The editor's font is bold; plain script text, in the colouring's first style, is regular
  // on the rules' white.
  const int plain = 0;
  for (const int style : {plain, int(QsciScintillaBase::STYLE_DEFAULT)}) {
    EXPECT_THAT(StyleFont(*editor_, style), testing::AnyOf("Courier New", "Liberation Mono"));
    EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETSIZE, style), 10);
  }
  // QScintilla hands Qt's own weight through, negated.
  EXPECT_EQ(std::abs(send(QsciScintillaBase::SCI_STYLEGETWEIGHT, QsciScintillaBase::STYLE_DEFAULT)),
            QFont::Bold);
  EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT),
            Bgr(editor_->palette().color(QPalette::Base)));
  EXPECT_EQ(std::abs(send(QsciScintillaBase::SCI_STYLEGETWEIGHT, plain)), QFont::Normal);
  EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETBACK, plain), Bgr(QColor(255, 255, 255)));
  const int gutter = QsciScintillaBase::STYLE_LINENUMBER;
  EXPECT_THAT(StyleFont(*editor_, gutter), testing::AnyOf("Courier New", "Liberation Mono"));
  EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETSIZE, gutter), 8);
  EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETBACK, gutter),
            Bgr(editor_->palette().color(QPalette::Button)));
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETMARGINTYPEN, 0), QsciScintillaBase::SC_MARGIN_NUMBER);
  for (int m = 1; m < editor_->margins(); ++m) EXPECT_EQ(editor_->marginWidth(m), 0) << m;
}

TEST_F(EditorTest, CaretLineEdgeScrollBarsAndEncoding) {
  EXPECT_TRUE(send(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
  EXPECT_TRUE(send(QsciScintillaBase::SCI_GETCARETLINEVISIBLEALWAYS));
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETCARETLINEBACK), Bgr(QColor(192, 192, 192)));
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETEDGEMODE), QsciScintillaBase::EDGE_LINE);
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETEDGECOLUMN), 50);
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETEDGECOLOUR), Bgr(QColor(192, 192, 192)));
  EXPECT_FALSE(send(QsciScintillaBase::SCI_GETHSCROLLBAR));
  EXPECT_TRUE(send(QsciScintillaBase::SCI_GETVSCROLLBAR));
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETCODEPAGE), QsciScintillaBase::SC_CP_UTF8);
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETEOLMODE), QsciScintillaBase::SC_EOL_LF);
}

TEST_F(EditorTest, StartsWithOneEmptyLineAndCrLf) {
  EXPECT_EQ(editor_->document(), ScriptDocument{});
  EXPECT_EQ(editor_->lineCount(), 1);
  EXPECT_EQ(editor_->caretPosition(), (Position{1, 1}));
}

TEST_F(EditorTest, GutterWidthFollowsTheDigitsOfTheLineCount) {
  for (const int count : {1, 99, 100, 1000}) {
    load(NumberedLines(count));
    EXPECT_EQ(editor_->marginWidth(0), GutterWidthByRule(count)) << count << " lines";
  }
  // Typing the 100th line widens the gutter at once; undoing it narrows it again.
  load(NumberedLines(99));
  editor_->setCaretPosition({99, 8});
  QTest::keyClick(editor_, Qt::Key_Return);
  EXPECT_EQ(editor_->marginWidth(0), GutterWidthByRule(100));
  editor_->undo();
  EXPECT_EQ(editor_->marginWidth(0), GutterWidthByRule(99));
  EXPECT_LT(GutterWidthByRule(99), GutterWidthByRule(100));
}

TEST_F(EditorTest, CaretRightOfLineEndStopsAtTheColumnLimit) {
  load({"abc", std::string(1100, 'x')});
  QTest::keyClick(editor_, Qt::Key_End);
  for (int i = 0; i < 1030; ++i) QTest::keyClick(editor_, Qt::Key_Right);
  EXPECT_EQ(editor_->caretPosition(), (Position{1, 1025}));
  // Typing there pads with spaces up to the caret, as a click far right and typing does.
  QTest::keyClicks(editor_, "z");
  EXPECT_EQ(editor_->lineBytes(1), "abc" + std::string(1021, ' ') + "z");
  // A line longer than the limit keeps its end reachable but gives no room beyond it.
  editor_->setCaretPosition({2, 1101});
  QTest::keyClick(editor_, Qt::Key_Right);
  EXPECT_EQ(editor_->caretPosition(), (Position{2, 1101}));
}

TEST_F(EditorTest, TabMovesTheFocusAndInsertsNothing) {
  load({"abc"});
  ASSERT_TRUE(editor_->hasFocus());
  QTest::keyClick(editor_, Qt::Key_Tab);
  EXPECT_TRUE(neighbour_->hasFocus());
  EXPECT_EQ(lines(), (std::vector<std::string>{"abc"}));

  // Alone in its window the editor keeps the focus but still takes no Tab.
  ScriptEditor alone;
  alone.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&alone));
  QTest::keyClick(&alone, Qt::Key_Tab);
  QTest::keyClick(&alone, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(&alone, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(alone.lineBytes(1), "");
  EXPECT_EQ(changes(), 0);
}

TEST_F(EditorTest, InsertKeyTogglesOverwrite) {
  load({"abc"});
  EXPECT_FALSE(editor_->overwriteMode());
  QTest::keyClick(editor_, Qt::Key_Insert);
  EXPECT_TRUE(editor_->overwriteMode());
  QTest::keyClicks(editor_, "XY");
  EXPECT_EQ(editor_->lineBytes(1), "XYc");
  QTest::keyClick(editor_, Qt::Key_Insert);
  EXPECT_FALSE(editor_->overwriteMode());
  QTest::keyClicks(editor_, "Z");
  EXPECT_EQ(editor_->lineBytes(1), "XYZc");
}

TEST_F(EditorTest, EnterCopiesTheIndentationOfTheLineAbove) {
  load({"   !A 1"});
  editor_->setCaretPosition({1, 8});
  QTest::keyClick(editor_, Qt::Key_Return);
  QTest::keyClicks(editor_, "!B");
  EXPECT_EQ(lines(), (std::vector<std::string>{"   !A 1", "   !B"}));
  EXPECT_EQ(editor_->caretPosition(), (Position{2, 6}));
}

// --- The shared case tables ----------------------------------------------------------------

class EditorInsertCases : public EditorTest,
                          public testing::WithParamInterface<cases::InsertCase> {};

TEST_P(EditorInsertCases, MatchTheModel) {
  const cases::InsertCase& c = GetParam();
  load(c.lines);
  if (c.anchor) {
    editor_->setSelectionRange(*c.anchor, c.caret);
  } else {
    editor_->setCaretPosition(c.caret);
  }
  for (const std::string& text : c.texts) editor_->insertAtCaret(text);
  EXPECT_EQ(lines(), c.expectLines);
  EXPECT_EQ(editor_->lineCount(), static_cast<int>(c.expectLines.size()));
  EXPECT_EQ(editor_->caretPosition(), c.expectCaret);
  EXPECT_TRUE(editor_->selectionRange().empty());
  EXPECT_EQ(changes(), c.expectNotifications);
  EXPECT_EQ(editor_->lineBreakStyle(), LineBreakStyle::CrLf);
  EXPECT_FALSE(neighbour_->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Table, EditorInsertCases, testing::ValuesIn(cases::kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The select table under every save style: the index counts two per break whatever the style.
class EditorSelectCases
    : public EditorTest,
      public testing::WithParamInterface<std::tuple<cases::SelectCase, LineBreakStyle>> {};

TEST_P(EditorSelectCases, MatchTheModel) {
  const auto& [c, style] = GetParam();
  load(c.lines, style);
  editor_->setSelStart(c.start);
  if (c.length) editor_->setSelLength(*c.length);
  EXPECT_EQ(editor_->selectionRange(), (Selection{c.expectAnchor, c.expectCaret}));
  EXPECT_EQ(changes(), 0);
  EXPECT_EQ(lines(), c.lines.empty() ? std::vector<std::string>{} : c.lines);
}

std::string SelectCaseName(
    const testing::TestParamInfo<std::tuple<cases::SelectCase, LineBreakStyle>>& info) {
  static const char* const kStyles[] = {"crlf", "lf", "cr"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kStyles[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Table, EditorSelectCases,
                         testing::Combine(testing::ValuesIn(cases::kSelectCases),
                                          testing::Values(LineBreakStyle::CrLf, LineBreakStyle::Lf,
                                                          LineBreakStyle::Cr)),
                         SelectCaseName);

TEST_F(EditorTest, SelectionScrollsIntoView) {
  load(NumberedLines(400));
  // Index of line 300, column 1: 299 lines above, each its length plus two.
  std::int64_t index = 0;
  for (int i = 1; i < 300; ++i)
    index += static_cast<std::int64_t>(editor_->lineBytes(i).size()) + 2;
  editor_->setSelStart(index);
  editor_->setSelLength(4);
  EXPECT_EQ(editor_->selectionRange(), (Selection{{300, 1}, {300, 5}}));
  EXPECT_EQ(editor_->selectedText(), "line");
  const int top = editor_->firstVisibleLine();
  EXPECT_GT(top, 200);
  EXPECT_LE(top, 299);
}

// --- Document operations and undo ----------------------------------------------------------

TEST_F(EditorTest, OneUndoRemovesAWholeTemplateAndRedoPutsItBack) {
  const std::vector<std::string> before = {"ab", "cd"};
  load(before);
  editor_->setCaretPosition({1, 2});
  std::string twelveLines;
  for (int i = 1; i <= 12; ++i) twelveLines += "!T " + std::to_string(i) + (i < 12 ? "\r" : "");
  editor_->insertAtCaret(twelveLines);
  ASSERT_EQ(editor_->lineCount(), 13);
  EXPECT_EQ(changes(), 1);

  editor_->undo();
  EXPECT_EQ(lines(), before);
  EXPECT_EQ(changes(), 2);
  EXPECT_FALSE(editor_->isUndoAvailable());

  editor_->redo();
  EXPECT_EQ(editor_->lineCount(), 13);
  EXPECT_EQ(editor_->lineBytes(1), "a!T 1");
  EXPECT_EQ(editor_->lineBytes(12), "!T 12b");
  EXPECT_EQ(changes(), 3);
}

TEST_F(EditorTest, ReplaceResetsCaretViewAndHistoryQuietly) {
  load(NumberedLines(300));
  QTest::keyClicks(editor_, "typed");
  editor_->setCaretPosition({250, 3});
  ASSERT_GT(editor_->firstVisibleLine(), 0);
  changes_ = 0;

  editor_->replaceDocument(ScriptDocument{{"new", "text"}, LineBreakStyle::Cr});
  EXPECT_EQ(editor_->document(), (ScriptDocument{{"new", "text"}, LineBreakStyle::Cr}));
  EXPECT_EQ(editor_->caretPosition(), (Position{1, 1}));
  EXPECT_EQ(editor_->firstVisibleLine(), 0);
  EXPECT_FALSE(editor_->isUndoAvailable());
  EXPECT_FALSE(editor_->isRedoAvailable());
  EXPECT_FALSE(editor_->isModified());
  EXPECT_EQ(changes(), 0);
}

TEST_F(EditorTest, ClearLeavesNoLinesUntilTheUserTypes) {
  load({"abc", "def"}, LineBreakStyle::Lf);
  QTest::keyClicks(editor_, "x");
  changes_ = 0;
  editor_->clearDocument();
  EXPECT_EQ(editor_->lineCount(), 0);
  EXPECT_EQ(editor_->document(), (ScriptDocument{{}, LineBreakStyle::Lf}));
  EXPECT_FALSE(editor_->isUndoAvailable());
  EXPECT_EQ(editor_->lineBytes(1), "");
  EXPECT_EQ(changes(), 0);

  QTest::keyClicks(editor_, "a");
  EXPECT_EQ(editor_->lineCount(), 1);
  EXPECT_EQ(editor_->document(), (ScriptDocument{{"a"}, LineBreakStyle::Lf}));
  EXPECT_EQ(changes(), 1);
  editor_->undo();
  EXPECT_EQ(editor_->lineCount(), 0);
  editor_->redo();
  EXPECT_EQ(editor_->lineCount(), 1);
  // Emptied by deleting rather than by undo, the document keeps its one empty line.
  QTest::keyClick(editor_, Qt::Key_Backspace);
  EXPECT_EQ(editor_->document(), (ScriptDocument{{""}, LineBreakStyle::Lf}));
  EXPECT_EQ(changes(), 4);

  load({});
  EXPECT_EQ(editor_->lineCount(), 0);
}

TEST_F(EditorTest, ScrollToTopLeavesCaretAndSelectionAlone) {
  load(NumberedLines(300));
  editor_->setSelectionRange({200, 2}, {200, 5});
  ASSERT_GT(editor_->firstVisibleLine(), 100);
  editor_->scrollToTop();
  EXPECT_EQ(editor_->firstVisibleLine(), 0);
  EXPECT_EQ(editor_->selectionRange(), (Selection{{200, 2}, {200, 5}}));
  EXPECT_EQ(changes(), 0);
}

// --- Change notification -------------------------------------------------------------------

TEST_F(EditorTest, EachKeyboardEditNotifiesOnce) {
  load({"abcdef"});
  editor_->setCaretPosition({1, 4});
  QTest::keyClicks(editor_, "xyz");
  EXPECT_EQ(changes(), 3);
  QTest::keyClick(editor_, Qt::Key_Backspace);
  QTest::keyClick(editor_, Qt::Key_Delete);
  EXPECT_EQ(changes(), 5);
  QTest::keyClick(editor_, Qt::Key_Return);
  EXPECT_EQ(changes(), 6);
  EXPECT_EQ(lines(), (std::vector<std::string>{"abcxy", "ef"}));

  // Typing is grouped: one undo takes the typed run back, and notifies once.
  QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(changes(), 7);
  QTest::keyClick(editor_, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(changes(), 8);
  EXPECT_EQ(lines(), (std::vector<std::string>{"abcxy", "ef"}));
}

TEST_F(EditorTest, CutAndPasteNotifyOnceEach) {
  load({"one two"});
  editor_->setSelectionRange({1, 1}, {1, 5});
  QTest::keyClick(editor_, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(changes(), 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"two"}));
  QTest::keyClick(editor_, Qt::Key_End);
  QTest::keyClick(editor_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(changes(), 2);
  editor_->paste();
  EXPECT_EQ(changes(), 3);
  EXPECT_EQ(lines(), (std::vector<std::string>{"twoone one "}));
}

TEST_F(EditorTest, LoadClearEmptyInsertAndCaretMovesDoNotNotify) {
  load(NumberedLines(50));
  editor_->replaceDocument(ScriptDocument{NumberedLines(20), LineBreakStyle::Lf});
  editor_->insertAtCaret("");
  QTest::keyClick(editor_, Qt::Key_Down);
  QTest::keyClick(editor_, Qt::Key_End);
  QTest::keyClick(editor_, Qt::Key_Right, Qt::ShiftModifier);
  QTest::mouseClick(editor_->viewport(), Qt::LeftButton, {}, QPoint(60, 5));
  editor_->setSelStart(30);
  editor_->setSelLength(5);
  editor_->scrollToTop();
  editor_->clearDocument();
  EXPECT_EQ(changes(), 0);
}

TEST_F(EditorTest, DroppedTextIsOneEditAndLosesForeignCharacters) {
  load({"ab"});
  QMimeData data;
  data.setText(QString::fromUtf8("\xce\xa9\xe2\x82\xac"));  // Omega, euro sign
  // Between the a and the b.
  const QPoint at(int(editor_->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 1L)),
                  5);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(editor_->viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(editor_->viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(editor_->viewport(), &drop);
  EXPECT_EQ(WidgetLine(*editor_, 1), QString::fromUtf8("a?\xe2\x82\xac"
                                                       "b"));
  EXPECT_EQ(changes(), 1);
}

// --- The byte boundary ---------------------------------------------------------------------

TEST_F(EditorTest, EveryByteValueRoundTripsPerLine) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') all.push_back(static_cast<char>(b));
  }
  const ScriptDocument doc{{all, "", std::string("\0\0x\0", 4), "\x81\x8d\x8f\x90\x9d", "\x80"},
                           LineBreakStyle::Cr};
  editor_->replaceDocument(doc);
  EXPECT_EQ(editor_->document(), doc);
  EXPECT_EQ(editor_->lineCount(), 5);
  EXPECT_EQ(editor_->lineBytes(1), all);
  EXPECT_EQ(editor_->lineBytes(3), std::string("\0\0x\0", 4));
  EXPECT_EQ(WidgetLine(*editor_, 5), QString::fromUtf8("\xe2\x82\xac"));  // shown as the euro sign
  // Columns count bytes, not the widget's UTF-8.
  editor_->setCaretPosition({1, 200});
  EXPECT_EQ(editor_->caretPosition(), (Position{1, 200}));
  editor_->insertAtCaret("|");
  EXPECT_EQ(editor_->lineBytes(1), all.substr(0, 199) + "|" + all.substr(199));
  EXPECT_EQ(changes(), 1);
}

TEST_F(EditorTest, TypedCharactersOutsideTheCodePageBecomeQuestionMarks) {
  load({""});
  TypeText(editor_, QString::fromUtf8("\xe2\x82\xac\xce\xa9\xc3\xa4"));  // euro, Omega, a-umlaut
  EXPECT_EQ(editor_->lineBytes(1), "\x80?\xe4");
  EXPECT_EQ(WidgetLine(*editor_, 1), QString::fromUtf8("\xe2\x82\xac?\xc3\xa4"));

  QInputMethodEvent compose(QString::fromUtf8("\xce\xa9"), {});
  QCoreApplication::sendEvent(editor_, &compose);
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("\xce\xa9\xe2\x80\x9e"));  // Omega, low quote
  QCoreApplication::sendEvent(editor_, &commit);
  EXPECT_EQ(editor_->lineBytes(1), "\x80?\xe4?\x84");
  EXPECT_EQ(WidgetLine(*editor_, 1), QString::fromUtf8("\xe2\x82\xac?\xc3\xa4?\xe2\x80\x9e"));
  EXPECT_EQ(changes(), 4);
}

TEST_F(EditorTest, PastedLinesBreakAtEveryBreakAndKeepTheSaveStyle) {
  load({"[]"}, LineBreakStyle::CrLf);
  editor_->setCaretPosition({1, 2});
  QApplication::clipboard()->setText(QString::fromUtf8("a\r\nb\rc\nd\n\re\xe2\x82\xac\xce\xa9"));
  editor_->paste();
  EXPECT_EQ(editor_->document(),
            (ScriptDocument{{"[a", "b", "c", "d", "", "e\x80?]"}, LineBreakStyle::CrLf}));
  EXPECT_EQ(WidgetLine(*editor_, 6), QString::fromUtf8("e\xe2\x82\xac?]"));
  EXPECT_EQ(editor_->caretPosition(), (Position{6, 4}));
  EXPECT_EQ(changes(), 1);
}

// --- Loading file bytes --------------------------------------------------------------------

// Pieces of 64 KiB go to the widget one at a time; a break must survive the cut between two.
constexpr std::size_t kLoadPiece = std::size_t{1} << 16;

TEST_F(EditorTest, LoadedBytesGiveTheDocumentTheTextFileRulesGive) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  const std::string beforeCut(kLoadPiece - 1, 'x');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"no break", "abc"},
      {"crlf", "a\r\nb\r\n"},
      {"lone cr", "a\rb\r"},
      {"lone lf", "a\nb"},
      {"lf cr is two", "a\n\rb"},
      {"mixed", "a\r\nb\nc\rd\n\r"},
      {"only breaks", "\r\n\n\r\r"},
      {"nul and high bytes", std::string("\0\x80\r\n\x81\0", 6)},
      {"every byte", everyByte},
      {"pair across the cut", beforeCut + "\r\ny"},
      {"lone cr at the cut", beforeCut + "\ry"},
      {"lf cr at the cut", beforeCut + "\n\ry"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    editor_->loadScriptText(bytes);
    const ScriptDocument expected = ParseScriptText(bytes);
    EXPECT_EQ(editor_->document(), expected);
    EXPECT_EQ(editor_->lineCount(), static_cast<int>(expected.lines.size()));
    EXPECT_EQ(editor_->caretPosition(), (Position{1, 1}));
    EXPECT_FALSE(editor_->isUndoAvailable());
  }
  EXPECT_EQ(changes(), 0);
  // A load is no edit to take back: after it and a typed key, one undo gives the file again.
  editor_->loadScriptText("one\r\ntwo");
  QTest::keyClicks(editor_, "x");
  editor_->undo();
  EXPECT_EQ(editor_->document(), (ScriptDocument{{"one", "two"}, LineBreakStyle::CrLf}));
  EXPECT_FALSE(editor_->isUndoAvailable());
}

// --- Reports of text changes ---------------------------------------------------------------

// What the text-change tracker said, and what the widget held when it said it.
struct Report {
  TextChange::Kind kind;
  long position;
  long length;
  int linesAdded;
  long widgetLength;
  int widgetLines;
  bool operator==(const Report&) const = default;
};

void PrintTo(const Report& r, std::ostream* out) {
  *out << (r.kind == TextChange::Kind::Inserted ? "inserted" : "deleted") << " at " << r.position
       << " len " << r.length << " lines " << r.linesAdded << " / widget " << r.widgetLength
       << " bytes " << r.widgetLines << " lines";
}

class TextEditedTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    QObject::connect(&editor_->textChanges(), &TextChangeTracker::changed,
                     [this](const TextChange& c) {
                       reports_.push_back({c.kind, c.position, c.length, c.linesAdded,
                                           send(QsciScintillaBase::SCI_GETLENGTH),
                                           int(send(QsciScintillaBase::SCI_GETLINECOUNT))});
                       order_.push_back('e');
                     });
    QObject::connect(editor_, &ScriptEditor::changed, [this] { order_.push_back('c'); });
  }
  std::vector<Report> take() {
    QCoreApplication::processEvents();
    return std::exchange(reports_, {});
  }

  std::vector<Report> reports_;
  std::string order_;
};

constexpr auto kIns = TextChange::Kind::Inserted;
constexpr auto kDel = TextChange::Kind::Deleted;

TEST_F(TextEditedTest, EachChangeIsReportedOnceTheWidgetHoldsIt) {
  load({"abc", "def"});
  EXPECT_EQ(take(), (std::vector<Report>{{kIns, 0, 7, 1, 7, 2}}));

  editor_->setCaretPosition({1, 4});
  QTest::keyClicks(editor_, "x");
  QTest::keyClick(editor_, Qt::Key_Return);
  QTest::keyClick(editor_, Qt::Key_Backspace);
  EXPECT_EQ(take(), (std::vector<Report>{
                        {kIns, 3, 1, 0, 8, 2}, {kIns, 4, 1, 1, 9, 3}, {kDel, 4, 1, -1, 8, 2}}));

  editor_->insertAtCaret("1\r2\r\n3");
  EXPECT_EQ(take(), (std::vector<Report>{{kIns, 4, 5, 2, 13, 4}}));
  editor_->undo();
  EXPECT_EQ(take(), (std::vector<Report>{{kDel, 4, 5, -2, 8, 2}}));

  // Replacing the document: the old text goes, then the new comes.
  editor_->replaceDocument(ScriptDocument{{"z"}, LineBreakStyle::Lf});
  EXPECT_EQ(take(), (std::vector<Report>{{kDel, 0, 8, -1, 0, 1}, {kIns, 0, 1, 0, 1, 1}}));
  editor_->clearDocument();
  EXPECT_EQ(take(), (std::vector<Report>{{kDel, 0, 1, 0, 0, 1}}));
}

TEST_F(TextEditedTest, ReportsComeBeforeTheChangeNotificationAndNotForCaretMoves) {
  load({"abc"});
  order_.clear();
  QTest::keyClicks(editor_, "xy");
  QTest::keyClick(editor_, Qt::Key_End);
  editor_->setSelectionRange({1, 1}, {1, 3});
  // Deleting a selection is one change, and so is a paste.
  QTest::keyClick(editor_, Qt::Key_Delete);
  QApplication::clipboard()->setText("p");
  editor_->paste();
  QCoreApplication::processEvents();
  EXPECT_EQ(order_, "ecececec");
  EXPECT_EQ(lines(), (std::vector<std::string>{"pabc"}));
}

// The lines a change touches, as a subscriber that re-checks lines learns them.
struct Touched {
  TextChange::Kind kind;
  int linesAdded;
  int firstLine;
  int lastLine;
  bool replacing;
  bool operator==(const Touched&) const = default;
};

void PrintTo(const Touched& t, std::ostream* out) {
  *out << (t.kind == TextChange::Kind::Inserted ? "inserted" : "deleted") << " lines "
       << t.linesAdded << " touching " << t.firstLine << ".." << t.lastLine
       << (t.replacing ? " (replacing)" : "");
}

// One subscriber, connected once, the way any further one would be.
class TrackerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    TextChangeTracker& tracker = editor_->textChanges();
    QObject::connect(&tracker, &TextChangeTracker::changed, [this](const TextChange& c) {
      touched_.push_back({c.kind, c.linesAdded, c.firstLine, c.lastLine, c.replacing});
    });
    QObject::connect(&tracker, &TextChangeTracker::replaced, [this] { ++replaced_; });
  }
  std::vector<Touched> take() {
    QCoreApplication::processEvents();
    return std::exchange(touched_, {});
  }
  void insertRaw(long at, const std::string& text) {
    // uintptr_t: the overload that takes a text, also where unsigned long is 32 bits (Windows).
    editor_->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<std::uintptr_t>(at),
                           text.c_str());
  }
  void deleteRaw(long at, long length) {
    editor_->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(at),
                           length);
  }

  std::vector<Touched> touched_;
  int replaced_ = 0;
};

constexpr bool kEdit = false;
constexpr bool kLoad = true;

TEST_F(TrackerTest, EveryEditTellsTheLinesItTouched) {
  load({"one", "two", "three", "four"});
  take();
  editor_->setCaretPosition({2, 2});
  editor_->insertAtCaret("a\rb\r\nc");  // into line 2 (widget line 1), two new lines
  EXPECT_EQ(take(), (std::vector<Touched>{{kIns, 2, 1, 3, kEdit}}));
  editor_->setSelectionRange({1, 2}, {4, 1});  // from inside line 1 into line 4: joins them
  QTest::keyClick(editor_, Qt::Key_Delete);
  EXPECT_EQ(take(), (std::vector<Touched>{{kDel, -3, 0, 0, kEdit}}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"ocwo", "three", "four"}));
  QTest::keyClicks(editor_, "x");
  editor_->undo();
  EXPECT_EQ(take(), (std::vector<Touched>{{kIns, 0, 0, 0, kEdit}, {kDel, 0, 0, 0, kEdit}}));
  // A message sent to the widget directly is reported too, once the event loop runs.
  insertRaw(send(QsciScintillaBase::SCI_GETLENGTH), "\nfive");
  EXPECT_EQ(take(), (std::vector<Touched>{{kIns, 1, 2, 3, kEdit}}));
}

TEST_F(TrackerTest, LoadingAndClearingSayTheWholeDocumentWasReplaced) {
  load({"a", "b"});
  EXPECT_EQ(replaced_, 1);
  EXPECT_EQ(take(), (std::vector<Touched>{{kIns, 1, 0, 1, kLoad}}));
  // A big text goes in piece by piece; every piece is part of one replacement.
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "!SET_STREET 10 20\r\n";
  editor_->loadScriptText(big);
  const std::vector<Touched> pieces = take();
  ASSERT_GT(pieces.size(), 2u);
  for (const Touched& piece : pieces) EXPECT_TRUE(piece.replacing);
  EXPECT_EQ(pieces.front(), (Touched{kDel, -1, 0, 0, kLoad}));
  EXPECT_EQ(replaced_, 2);
  editor_->clearDocument();
  EXPECT_EQ(take(), (std::vector<Touched>{{kDel, -20000, 0, 0, kLoad}}));
  EXPECT_EQ(replaced_, 3);
  // Edits after it are no part of any replacement.
  QTest::keyClicks(editor_, "x");
  EXPECT_EQ(take(), (std::vector<Touched>{{kIns, 0, 0, 0, kEdit}}));
  EXPECT_EQ(replaced_, 3);
}

// CR LF, a lone CR and a lone LF each end a line, so bytes inserted next to a CR or an LF can
// join a break or split one: the line count, not the bytes alone, says what was added.
TEST_F(TrackerTest, LinesAddedCountBreaksThatJoinOrSplitAtTheEdges) {
  struct Case {
    std::string before;
    std::string text;
    std::string after;
    int breaks;
  };
  const Case table[] = {
      {"a", "xy", "b", 0},   {"a", "\n", "b", 1},  {"a", "\r\n\r\n", "b", 2},
      {"a", "\n\r", "b", 2}, {"a", "\r", "b", 1},  {"\r", "\n", "b", 0},   // joins the CR
      {"a", "\r", "\n", 0},  {"\r", "x", "\n", 1}, {"\r", "\n", "\n", 1},  // splits a pair
      {"\r", "\r", "\n", 1}, {"", "\r\n", "", 1},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(testing::PrintToString(c.before + "|" + c.text + "|" + c.after));
    editor_->clearDocument();
    insertRaw(0, c.before + c.after);
    take();
    const long at = static_cast<long>(c.before.size());
    insertRaw(at, c.text);
    std::vector<Touched> seen = take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].linesAdded, c.breaks);
    deleteRaw(at, static_cast<long>(c.text.size()));
    seen = take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].linesAdded, -c.breaks);
  }
}

TEST_F(TrackerTest, BeforeAChangeTheOldTextIsStillThere) {
  load({"keep", "gone"});
  take();
  std::string seenBefore;
  QObject::connect(
      &editor_->textChanges(), &TextChangeTracker::aboutToChange, [&](const TextChange& c) {
        if (c.kind == TextChange::Kind::Deleted) {
          seenBefore = ScintillaCalls(*editor_).range(c.position, c.position + c.length);
        }
      });
  deleteRaw(4, 5);
  EXPECT_EQ(seenBefore, "\ngone");
  EXPECT_EQ(take(), (std::vector<Touched>{{kDel, -1, 0, 0, kEdit}}));
}

// --- Accessibility -------------------------------------------------------------------------

// Stands in for a screen reader: tells Qt's activation observers that one listens, as the
// platform does, and takes it back at the end.
class ScreenReader {
 public:
  ScreenReader() { QAccessible::setActive(true); }
  ~ScreenReader() { QAccessible::setActive(false); }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
};

constexpr long kNarrowMask =
    QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

TEST_F(EditorTest, WithoutAScreenReaderOnlyTheCheapNotificationsCome) {
  ASSERT_FALSE(QAccessible::isActive());
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETMODEVENTMASK), kNarrowMask);
  // QScintilla's text interface would count the characters up to the caret at every update.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(editor_);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->textInterface(), nullptr);
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
}

TEST_F(EditorTest, AScreenReaderGetsTheTextChangesAndTheCaret) {
  load({"abc"});
  std::vector<int> afterChange;  // the notification QScintilla turns into text events
  QObject::connect(editor_, &QsciScintillaBase::SCN_MODIFIED,
                   [&](int, int type, const char*, int, int, int, int, int, int, int) {
                     if ((type & (QsciScintillaBase::SC_MOD_INSERTTEXT |
                                  QsciScintillaBase::SC_MOD_DELETETEXT)) != 0) {
                       afterChange.push_back(type & 3);
                     }
                   });
  {
    const ScreenReader reader;
    EXPECT_EQ(send(QsciScintillaBase::SCI_GETMODEVENTMASK), QsciScintillaBase::SC_MODEVENTMASKALL);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(editor_);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);

    editor_->setCaretPosition({1, 4});
    QTest::keyClicks(editor_, "xy");
    QTest::keyClick(editor_, Qt::Key_Backspace);
    editor_->viewport()->repaint();
    EXPECT_EQ(afterChange, (std::vector<int>{QsciScintillaBase::SC_MOD_INSERTTEXT,
                                             QsciScintillaBase::SC_MOD_INSERTTEXT,
                                             QsciScintillaBase::SC_MOD_DELETETEXT}));
    QAccessibleTextInterface* text = iface->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()), "abcx");
    EXPECT_EQ(text->cursorPosition(), 4);
    // The editor's own notifications are the same either way.
    EXPECT_EQ(changes(), 3);
  }
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETMODEVENTMASK), kNarrowMask);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(editor_)->textInterface(), nullptr);
  QTest::keyClicks(editor_, "z");
  // A change into a line this long for its place is still reported as made (see
  // TextChangeTracker), for that change alone.
  EXPECT_EQ(send(QsciScintillaBase::SCI_GETMODEVENTMASK), kNarrowMask);
  EXPECT_EQ(changes(), 4);
  EXPECT_EQ(lines(), (std::vector<std::string>{"abcxz"}));
}

// --- Character index over widget lines -----------------------------------------------------

// The widget finds positions through Scintilla's per-line character counts; they must agree
// with the walk over the lines for every index, also after edits that change those counts.
TEST_F(EditorTest, CharIndexAgreesWithTheLineWalkBeforeAndAfterEdits) {
  load({"ab\x80", "", "\xe4\xf6\xfc x", "end"}, LineBreakStyle::Lf);
  const auto sweep = [this] {
    const std::vector<std::string> now = lines();
    const std::int64_t total = CharIndexOf(now, {static_cast<int>(now.size()) + 1, 1});
    for (std::int64_t k = -1; k <= total + 2; ++k) {
      SCOPED_TRACE(k);
      editor_->setSelStart(k);
      const Position expected = ClampCaret(now, PositionOfCharIndex(now, k));
      ASSERT_EQ(editor_->caretPosition(), expected);
      editor_->setSelLength(2);
      const Position far = ClampToLineEnd(
          now, PositionOfCharIndex(now, CharIndexOf(now, ClampToLineEnd(now, expected)) + 2));
      ASSERT_EQ(editor_->selectionRange(), (Selection{ClampToLineEnd(now, expected), far}));
    }
  };
  sweep();
  editor_->setCaretPosition({3, 2});
  TypeText(editor_, QString::fromUtf8("\xe2\x82\xac"));  // the euro sign, one byte in the file
  QTest::keyClick(editor_, Qt::Key_Return);
  editor_->setCaretPosition({1, 1});
  QTest::keyClick(editor_, Qt::Key_Delete);
  sweep();
  EXPECT_EQ(changes(), 3);
}

// The caret may go right of a line's end up to column 1025; lines past the limit give no room.
TEST_F(EditorTest, CaretLimitHoldsForWideCharactersAndLongLines) {
  const std::string euro = "\x80";  // three bytes in the widget
  const std::vector<std::pair<std::string, int>> cases = {
      {std::string(1000, 'a'), 1025},
      {[&] {
         std::string s;
         for (int i = 0; i < 1000; ++i) s += euro;
         return s;
       }(),
       1025},
      {[&] {
         std::string s;
         for (int i = 0; i < 1100; ++i) s += euro;
         return s;
       }(),
       1101},
      {std::string(200'000, 'a'), 200'001},
  };
  for (const auto& [line, limit] : cases) {
    SCOPED_TRACE(limit);
    load({line});
    QTest::keyClick(editor_, Qt::Key_End);
    for (int i = 0; i < 30; ++i) QTest::keyClick(editor_, Qt::Key_Right);
    EXPECT_EQ(editor_->caretPosition(), (Position{1, limit}));
  }
}

}  // namespace
}  // namespace vog
