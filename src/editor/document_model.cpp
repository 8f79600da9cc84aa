// The in-memory script document: caret and selection rules, insert at caret and its undo.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document_model.h"

#include <iterator>

namespace vog {

DocumentModel::DocumentModel() : DocumentModel(ScriptDocument{}) {}

DocumentModel::DocumentModel(ScriptDocument doc)
    : lines_(std::move(doc.lines)), style_(doc.style) {}

void DocumentModel::setCaret(Position pos) {
  const Position caret = ClampCaret(lines_, pos);
  selection_ = Selection{caret, caret};
}

void DocumentModel::setSelection(Position anchor, Position caret) {
  selection_ = Selection{ClampToLineEnd(lines_, anchor), ClampToLineEnd(lines_, caret)};
}

Position DocumentModel::collapseSelection() {
  // A caret alone may stand right of its line's end; the text always goes in at the line's end.
  const Position start = ClampToLineEnd(lines_, selection_.start());
  selection_ = Selection{start, start};
  return start;
}

void DocumentModel::insertAtCaret(std::string_view text) {
  const Position at = collapseSelection();
  if (text.empty()) return;
  const bool intoEmptyDocument = lines_.empty();
  if (intoEmptyDocument) lines_.emplace_back();
  const Position end = insertText(at, text);
  selection_ = Selection{end, end};
  undo_.push_back(Insertion{at, end, std::string(text), intoEmptyDocument});
  redo_.clear();
  notifyChange();
}

void DocumentModel::setSelStart(std::int64_t k) { setCaret(PositionOfCharIndex(lines_, k)); }

void DocumentModel::setSelLength(std::int64_t n) {
  const Position start = collapseSelection();
  const std::int64_t end = CharIndexOf(lines_, start) + std::max<std::int64_t>(n, 0);
  selection_ = Selection{start, ClampToLineEnd(lines_, PositionOfCharIndex(lines_, end))};
}

void DocumentModel::clear() {
  lines_.clear();
  selection_ = Selection{};
  undo_.clear();
  redo_.clear();
}

void DocumentModel::replace(ScriptDocument doc) {
  clear();
  lines_ = std::move(doc.lines);
  style_ = doc.style;
}

bool DocumentModel::undo() {
  if (undo_.empty()) return false;
  Insertion insertion = std::move(undo_.back());
  undo_.pop_back();
  removeRange(insertion.at, insertion.end);
  if (insertion.intoEmptyDocument) lines_.clear();
  selection_ = Selection{insertion.at, insertion.at};
  redo_.push_back(std::move(insertion));
  notifyChange();
  return true;
}

bool DocumentModel::redo() {
  if (redo_.empty()) return false;
  Insertion insertion = std::move(redo_.back());
  redo_.pop_back();
  if (lines_.empty()) lines_.emplace_back();
  insertText(insertion.at, insertion.text);
  selection_ = Selection{insertion.end, insertion.end};
  undo_.push_back(std::move(insertion));
  notifyChange();
  return true;
}

Position DocumentModel::insertText(Position at, std::string_view text) {
  const std::vector<std::string_view> pieces = SplitAtLineBreaks(text);
  std::string& first = lines_[static_cast<std::size_t>(at.line - 1)];
  std::string right = first.substr(static_cast<std::size_t>(at.column - 1));
  first.erase(static_cast<std::size_t>(at.column - 1));
  first.append(pieces.front());
  if (pieces.size() == 1) {
    first.append(right);
    return Position{at.line, at.column + static_cast<int>(pieces.front().size())};
  }
  // All new lines go in with one insert, so a long snippet moves the lines below only once.
  std::vector<std::string> added(std::next(pieces.begin()), pieces.end());
  const int lastColumn = static_cast<int>(added.back().size()) + 1;
  added.back().append(right);
  lines_.insert(lines_.begin() + at.line, std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
  return Position{at.line + static_cast<int>(added.size()), lastColumn};
}

void DocumentModel::removeRange(Position from, Position to) {
  const auto fromLine = static_cast<std::size_t>(from.line - 1);
  const auto toLine = static_cast<std::size_t>(to.line - 1);
  std::string joined = lines_[fromLine].substr(0, static_cast<std::size_t>(from.column - 1));
  joined.append(lines_[toLine], static_cast<std::size_t>(to.column - 1));
  lines_[fromLine] = std::move(joined);
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(fromLine) + 1,
               lines_.begin() + static_cast<std::ptrdiff_t>(toLine) + 1);
}

void DocumentModel::notifyChange() {
  ++changeCount_;
  if (onChange_) onChange_();
}

}  // namespace vog
