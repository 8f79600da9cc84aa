// Tests of colouring an edit while the editor widget makes it: which changes the widget reports
// as made, and that their text holds its final colours before the widget lays it out or paints.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "editor/line_scanner.h"
#include "editor/scintilla_calls.h"
#include "editor/script_editor.h"
#include "editor/syntax_lexer.h"
#include "support/shown_editor.h"

namespace vog {
namespace {

using Sci = QsciScintillaBase;

constexpr int kNarrowMask = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;

// A line of about `bytes` bytes: `opening` and then words and numbers, all different.
std::string LongLine(const std::string& opening, std::size_t bytes) {
  std::string line = opening;
  for (int i = 0; line.size() < bytes; ++i) {
    line += i % 3 == 0 ? std::to_string(i * 7919 % 100000) : "w" + std::to_string(i);
    line += ' ';
  }
  return line;
}

class ColouringInPlaceTest : public test::ShownEditorTest {
 protected:
  void SetUp() override {
    showEditor({500, 300});
    QObject::connect(editor_, &Sci::SCN_MODIFIED,
                     [this](int, int type, const char*, int, int, int, int, int, int, int) {
                       if ((type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) != 0)
                         ++madeReports_;
                     });
  }

  long send(unsigned int message, unsigned long w = 0, long l = 0) const {
    return editor_->SendScintilla(message, w, l);
  }
  void load(const std::vector<std::string>& lines) {
    editor_->replaceDocument(ScriptDocument{lines, LineBreakStyle::CrLf});
    editor_->viewport()->repaint();
    madeReports_ = 0;
  }
  // Columns count from 1.
  void typeAt(Position at, Qt::Key key) {
    editor_->setCaretPosition(at);
    editor_->viewport()->repaint();
    QTest::keyClick(editor_, key, Qt::NoModifier);
  }

  // The first of the lines `from` .. `through` (0-based) whose styles or end state differ from
  // a scan from the first line, with what differs; "" when they agree. Widget and scan see the
  // same (ASCII) bytes.
  std::string wrongColours(int from, int through) const {
    const LineScanner scanner;
    const ScintillaCalls sci(*editor_);
    RangeId state = kRootRange;
    for (int line = 0; line <= through; ++line) {
      const std::string bytes(sci.lineText(line));
      std::vector<StyleId> expected(bytes.size());
      state = scanner.styleLine(state, bytes, expected.data());
      if (line < from) continue;
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        const long at = sci.lineStart(line) + static_cast<long>(i);
        const auto have =
            static_cast<StyleId>(send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)) & 0xFF);
        if (have != expected[i]) {
          return "line " + std::to_string(line) + " byte " + std::to_string(i) + ": style " +
                 std::to_string(have) + " instead of " + std::to_string(expected[i]);
        }
      }
      if (editor_->SynUniSyn1->endState(line) != state) {
        return "line " + std::to_string(line) + ": end state " +
               std::to_string(editor_->SynUniSyn1->endState(line)) + " instead of " +
               std::to_string(state);
      }
    }
    return "";
  }

  int madeReports_ = 0;  // the widget's notifications that a change is made
};

// --- Which changes are reported as made ----------------------------------------------------

struct ReportCase {
  const char* name;
  int shortLinesBefore;  // lines of "abc" above the edited line
  std::size_t lineBytes;
  Qt::Key key;
  bool inPlace;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class ReportedAsMadeTest : public ColouringInPlaceTest,
                           public testing::WithParamInterface<ReportCase> {};

TEST_P(ReportedAsMadeTest, OnlyWhereTheReportCostsLessThanALayoutOfTheLine) {
  // The report makes QScintilla count the characters from the start of the text; a layout of
  // the line costs far more per byte of the line.
  const ReportCase& c = GetParam();
  std::vector<std::string> lines(static_cast<std::size_t>(c.shortLinesBefore), "abc");
  const std::string line = LongLine("// ", c.lineBytes);
  lines.push_back(line);
  load(lines);
  const int row = c.shortLinesBefore + 1;
  typeAt({row, static_cast<int>(line.size() / 2) + 1}, c.key);
  EXPECT_EQ(madeReports_, c.inPlace ? 1 : 0);
  EXPECT_EQ(send(Sci::SCI_GETMODEVENTMASK), kNarrowMask) << "the mask is narrow again";
  const std::string expected =
      c.key == Qt::Key_Backspace
          ? line.substr(0, line.size() / 2 - 1) + line.substr(line.size() / 2)
          : line.substr(0, line.size() / 2) + "x" + line.substr(line.size() / 2);
  EXPECT_EQ(editor_->lineBytes(row), expected);
  editor_->viewport()->repaint();
  EXPECT_EQ(wrongColours(row - 1, row - 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ReportedAsMadeTest,
    testing::Values(ReportCase{"key_in_a_long_line", 0, 3000, Qt::Key_X, true},
                    ReportCase{"backspace_in_a_long_line", 0, 3000, Qt::Key_Backspace, true},
                    ReportCase{"key_in_a_long_line_far_down", 2000, 3000, Qt::Key_X, true},
                    ReportCase{"key_in_a_short_line_far_down", 2000, 40, Qt::Key_X, false},
                    ReportCase{"backspace_in_a_short_line_far_down", 2000, 40, Qt::Key_Backspace,
                               false}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(ColouringInPlaceTest, AScreenReadersFullMaskStaysAsItIs) {
  load({LongLine("// ", 3000)});
  send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MODEVENTMASKALL);
  typeAt({1, 1500}, Qt::Key_X);
  EXPECT_EQ(madeReports_, 1);
  EXPECT_EQ(send(Sci::SCI_GETMODEVENTMASK), Sci::SC_MODEVENTMASKALL);
  EXPECT_EQ(wrongColours(0, 0), "");
  send(Sci::SCI_SETMODEVENTMASK, kNarrowMask);
}

// --- The colours of a change before the widget lays it out ---------------------------------

struct LineKind {
  const char* name;
  const char* opening;
  const char* typed;
  bool colouringChangesBelow;  // what is typed changes the range in effect at the line's end
};

void PrintTo(const LineKind& k, std::ostream* out) { *out << k.name; }

class TypedIntoALongLineTest : public ColouringInPlaceTest,
                               public testing::WithParamInterface<LineKind> {};

TEST_P(TypedIntoALongLineTest, TheTypedTextHasItsColoursBeforeTheWidgetLaysItOut) {
  const LineKind& kind = GetParam();
  load({LongLine(kind.opening, 4000), "!SET_HOUSE 1 2", "after"});
  // Read while the widget still reports the change, before it lays the line out for the caret.
  const ScintillaCalls sci(*editor_);
  std::vector<std::string> seen;
  QObject::connect(&editor_->textChanges(), &TextChangeTracker::changedInPlace,
                   [&](const TextChange& change) {
                     if (change.kind == TextChange::Kind::Inserted)
                       seen.push_back(wrongColours(0, 0));
                   });
  editor_->setCaretPosition({1, 2001});
  editor_->viewport()->repaint();
  QTest::keyClicks(editor_, kind.typed);
  ASSERT_EQ(seen.size(), std::string(kind.typed).size());
  for (const std::string& s : seen) EXPECT_EQ(s, "");
  // The paint that follows finds nothing to style but the lines below whose colours changed.
  QSignalSpy styleRequests(editor_, &Sci::SCN_STYLENEEDED);
  editor_->viewport()->repaint();
  EXPECT_EQ(styleRequests.count(), kind.colouringChangesBelow ? 1 : 0);
  EXPECT_EQ(wrongColours(0, 2), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedIntoALongLineTest,
    testing::Values(
        LineKind{"distinct_tokens", "", "x5 9", false}, LineKind{"comment", "// ", "x5 9", false},
        LineKind{"remark", "{ ", "x5 9", false}, LineKind{"string", "\"", "x5 9", false},
        LineKind{"command_typed", "", " !SET_MAP ", false},
        // These change the colours of the rest of the line and of the lines below.
        LineKind{"remark_closed", "{ ", "}", true}, LineKind{"string_opened", "", "\"", true}),
    [](const testing::TestParamInfo<LineKind>& info) { return std::string(info.param.name); });

TEST_F(ColouringInPlaceTest, UndoRedoAndPastesAcrossLinesColourAtOnce) {
  // A long remark that a typed "}" closes, with lines below it coloured by where it ends.
  load({LongLine("{ ", 3000), "!SET_HOUSE 1 2", "} !SET_MAP 3"});
  editor_->setCaretPosition({1, 1500});
  QTest::keyClicks(editor_, "}");
  EXPECT_EQ(wrongColours(0, 0), "") << "typed";

  editor_->undo();
  EXPECT_EQ(wrongColours(0, 0), "") << "undone";
  editor_->redo();
  EXPECT_EQ(wrongColours(0, 0), "") << "redone";

  // Text of several lines pasted into the middle: the line it splits and the lines it brings.
  QApplication::clipboard()->setText("a {\n!SET_HOUSE 4\n} b \"");
  editor_->setCaretPosition({1, 1000});
  editor_->paste();
  ASSERT_EQ(editor_->lineCount(), 5);
  EXPECT_EQ(wrongColours(0, 2), "") << "pasted";
  editor_->undo();
  ASSERT_EQ(editor_->lineCount(), 3);
  EXPECT_EQ(wrongColours(0, 0), "") << "paste undone";
  editor_->redo();
  EXPECT_EQ(wrongColours(0, 2), "") << "paste redone";

  // Whatever the paint styles besides, every line shown ends as a fresh scan colours it.
  editor_->viewport()->repaint();
  EXPECT_EQ(wrongColours(0, 4), "");
}

}  // namespace
}  // namespace vog
