// Tests of the in-memory document: the shared case tables, undo and redo, clear and replace.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor/char_index.h"
#include "insert_at_caret_cases.h"

namespace vog {

void PrintTo(const Position& pos, std::ostream* os) { *os << pos.line << ':' << pos.column; }
void PrintTo(const Selection& sel, std::ostream* os) {
  PrintTo(sel.anchor, os);
  *os << "..";
  PrintTo(sel.caret, os);
}

namespace cases {
// Failures name the case instead of dumping its bytes.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const CharIndexCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }
}  // namespace cases

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

DocumentModel ModelOf(std::vector<std::string> lines, LineBreakStyle style = LineBreakStyle::CrLf) {
  return DocumentModel(ScriptDocument{std::move(lines), style});
}

class InsertAtCaretTest : public ::testing::TestWithParam<cases::InsertCase> {
 protected:
  // The model with the case's lines, caret and selection, before anything is inserted.
  DocumentModel start() const {
    const cases::InsertCase& c = GetParam();
    DocumentModel model = ModelOf(c.lines, LineBreakStyle::Lf);
    if (c.anchor)
      model.setSelection(*c.anchor, c.caret);
    else
      model.setCaret(c.caret);
    return model;
  }
};

TEST_P(InsertAtCaretTest, GivesTheExpectedLinesCaretAndNotifications) {
  const cases::InsertCase& c = GetParam();
  DocumentModel model = start();
  int callbacks = 0;
  model.setChangeCallback([&] { ++callbacks; });
  for (const std::string& text : c.texts) model.insertAtCaret(text);

  EXPECT_EQ(model.lines(), c.expectLines);
  EXPECT_EQ(model.selection(), (Selection{c.expectCaret, c.expectCaret}));
  EXPECT_EQ(model.changeCount(), static_cast<std::uint64_t>(c.expectNotifications));
  EXPECT_EQ(callbacks, c.expectNotifications);
  EXPECT_EQ(model.style(), LineBreakStyle::Lf) << "breaks in the text never change the style";
}

// Each non-empty insertion is one undo step; undoing them all gives the start lines back and
// redoing them all gives the result again.
TEST_P(InsertAtCaretTest, UndoesAndRedoesOneStepPerInsertion) {
  const cases::InsertCase& c = GetParam();
  DocumentModel model = start();
  for (const std::string& text : c.texts) model.insertAtCaret(text);

  for (int i = 0; i < c.expectNotifications; ++i) ASSERT_TRUE(model.undo());
  EXPECT_FALSE(model.canUndo());
  EXPECT_EQ(model.lines(), c.lines);
  for (int i = 0; i < c.expectNotifications; ++i) ASSERT_TRUE(model.redo());
  EXPECT_FALSE(model.canRedo());
  EXPECT_EQ(model.lines(), c.expectLines);
  EXPECT_EQ(model.caret(), c.expectCaret);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertAtCaretTest, ::testing::ValuesIn(cases::kInsertCases),
                         CaseName<cases::InsertCase>);

class CharIndexTest : public ::testing::TestWithParam<cases::CharIndexCase> {};

TEST_P(CharIndexTest, MapsIndexAndPosition) {
  const cases::CharIndexCase& c = GetParam();
  EXPECT_EQ(PositionOfCharIndex(c.lines, c.index), c.position);
  if (c.roundTrip) {
    EXPECT_EQ(CharIndexOf(c.lines, c.position), c.index);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CharIndexTest, ::testing::ValuesIn(cases::kCharIndexCases),
                         CaseName<cases::CharIndexCase>);

class SelectTest : public ::testing::TestWithParam<cases::SelectCase> {};

TEST_P(SelectTest, SelectsByCharacterIndex) {
  const cases::SelectCase& c = GetParam();
  DocumentModel model = ModelOf(c.lines, LineBreakStyle::Cr);
  model.setSelStart(c.start);
  if (c.length) model.setSelLength(*c.length);
  EXPECT_EQ(model.selection(), (Selection{c.expectAnchor, c.expectCaret}));
  EXPECT_EQ(model.lines(), c.lines);
  EXPECT_EQ(model.changeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectTest, ::testing::ValuesIn(cases::kSelectCases),
                         CaseName<cases::SelectCase>);

TEST(Clamp, KeepsTheCaretInTheDocument) {
  const std::vector<std::string> lines = {"abcde", std::string(2000, 'x')};
  EXPECT_EQ(ClampCaret(lines, {1, 3000}), (Position{1, kMaxCaretColumn}));
  EXPECT_EQ(ClampCaret(lines, {1, 9}), (Position{1, 9})) << "right of the end is allowed";
  EXPECT_EQ(ClampCaret(lines, {2, 3000}), (Position{2, 2001}))
      << "a long line's end stays reachable";
  EXPECT_EQ(ClampCaret(lines, {7, 0}), (Position{2, 1}));
  EXPECT_EQ(ClampCaret({}, {4, 9}), (Position{1, 9}));
  EXPECT_EQ(ClampToLineEnd(lines, {1, 9}), (Position{1, 6}));
  EXPECT_EQ(ClampToLineEnd(lines, {0, 3}), (Position{1, 3}));
  EXPECT_EQ(ClampToLineEnd({}, {4, 9}), (Position{1, 1}));
}

TEST(DocumentModel, StartsWithOneEmptyLine) {
  DocumentModel model;
  EXPECT_THAT(model.lines(), ElementsAre(""));
  EXPECT_EQ(model.style(), LineBreakStyle::CrLf);
  EXPECT_EQ(model.caret(), (Position{1, 1}));
  EXPECT_FALSE(model.canUndo());
}

// A template of several lines goes away in one undo, caret back where it was inserted.
TEST(DocumentModel, UndoRemovesAWholeTemplateAndRedoPutsItBack) {
  DocumentModel model = ModelOf({"!SET_MAP 1", "end"});
  model.setCaret({1, 11});
  model.insertAtCaret("\r!SET_HOUSE 11\r!SET_HOUSE 12\r");
  ASSERT_EQ(model.lineCount(), 5);

  ASSERT_TRUE(model.undo());
  EXPECT_THAT(model.lines(), ElementsAre("!SET_MAP 1", "end"));
  EXPECT_EQ(model.selection(), (Selection{{1, 11}, {1, 11}}));
  EXPECT_EQ(model.changeCount(), 2u);
  EXPECT_FALSE(model.undo());
  EXPECT_EQ(model.changeCount(), 2u) << "nothing to undo raises nothing";

  ASSERT_TRUE(model.redo());
  EXPECT_THAT(model.lines(),
              ElementsAre("!SET_MAP 1", "!SET_HOUSE 11", "!SET_HOUSE 12", "", "end"));
  EXPECT_EQ(model.caret(), (Position{4, 1}));
  EXPECT_EQ(model.changeCount(), 3u);
  EXPECT_FALSE(model.redo());
}

TEST(DocumentModel, NewInsertionDropsTheRedoList) {
  DocumentModel model = ModelOf({""});
  model.insertAtCaret("a");
  model.insertAtCaret("b");
  model.undo();
  model.insertAtCaret("c");
  EXPECT_FALSE(model.canRedo());
  EXPECT_THAT(model.lines(), ElementsAre("ac"));
  model.undo();
  model.undo();
  EXPECT_THAT(model.lines(), ElementsAre(""));
}

TEST(DocumentModel, UndoOfTheFirstInsertionIntoAnEmptyDocumentLeavesNoLines) {
  DocumentModel model = ModelOf({});
  model.insertAtCaret("!A\r\n");
  EXPECT_THAT(model.lines(), ElementsAre("!A", ""));
  model.undo();
  EXPECT_THAT(model.lines(), IsEmpty());
  model.redo();
  EXPECT_THAT(model.lines(), ElementsAre("!A", ""));
}

TEST(DocumentModel, ClearEmptiesLinesAndHistoryButKeepsTheStyle) {
  DocumentModel model = ModelOf({"abc", "def"}, LineBreakStyle::Cr);
  model.setCaret({2, 3});
  model.insertAtCaret("x");
  model.insertAtCaret("y");
  model.undo();
  model.setSelection({1, 1}, {2, 2});
  const std::uint64_t before = model.changeCount();

  model.clear();
  EXPECT_THAT(model.lines(), IsEmpty());
  EXPECT_EQ(model.style(), LineBreakStyle::Cr);
  EXPECT_EQ(model.selection(), (Selection{{1, 1}, {1, 1}}));
  EXPECT_FALSE(model.canUndo());
  EXPECT_FALSE(model.canRedo());
  EXPECT_EQ(model.changeCount(), before) << "clearing raises no notification";
}

TEST(DocumentModel, ReplaceTakesLinesAndStyleAndEmptiesHistory) {
  DocumentModel model = ModelOf({"old"});
  model.setCaret({1, 4});
  model.insertAtCaret("x\ry");
  model.undo();
  const std::uint64_t before = model.changeCount();

  model.replace(ScriptDocument{{"!A", "!B"}, LineBreakStyle::Lf});
  EXPECT_EQ(model.document(), (ScriptDocument{{"!A", "!B"}, LineBreakStyle::Lf}));
  EXPECT_EQ(model.caret(), (Position{1, 1}));
  EXPECT_FALSE(model.canUndo());
  EXPECT_FALSE(model.canRedo());
  EXPECT_EQ(model.changeCount(), before);
}

TEST(DocumentModel, CaretAndSelectionMovesRaiseNothing) {
  DocumentModel model = ModelOf({"abc", "de"});
  model.setCaret({2, 50});
  EXPECT_EQ(model.caret(), (Position{2, 50}));
  model.setSelection({1, 9}, {2, 1});
  EXPECT_EQ(model.selection(), (Selection{{1, 4}, {2, 1}})) << "selection ends stop at line end";
  model.setSelStart(3);
  model.setSelLength(4);
  EXPECT_EQ(model.changeCount(), 0u);
}

// The search's match sits after line breaks of a lone-LF file: with two per break the
// selection still covers exactly the match.
TEST(DocumentModel, SelectsASearchMatchInAnLfDocument) {
  DocumentModel model = ModelOf({"!SET_MAP 1", "", "\t!SET_HOUSE_DAMAGE 3"}, LineBreakStyle::Lf);
  const std::int64_t k = (10 + 2) + (0 + 2) + 2;  // "SET_HOUSE" at line 3, column 3
  model.setSelStart(k);
  EXPECT_EQ(model.caret(), (Position{3, 3}));
  model.setSelLength(9);
  EXPECT_EQ(model.selection(), (Selection{{3, 3}, {3, 12}}));
  model.insertAtCaret("!");
  EXPECT_EQ(model.line(3), "\t!!SET_HOUSE_DAMAGE 3") << "the selection collapses to its start";
}

}  // namespace
}  // namespace vog
