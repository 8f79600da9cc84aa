// The script document in memory with its caret, stream selection, insert at caret and undo.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/char_index.h"
#include "mission/text_file.h"

namespace vog {

// A stream selection: everything from start() to end(). Empty when anchor == caret.
struct Selection {
  Position anchor;
  Position caret;
  bool empty() const { return anchor == caret; }
  Position start() const { return std::min(anchor, caret); }
  Position end() const { return std::max(anchor, caret); }
  bool operator==(const Selection&) const = default;
};

// The editor's document without a window: the same operations the editor widget offers, on
// plain lines, so the rules can be checked quickly and the widget checked against them.
//
// The caret may stand right of its line's end (see ClampCaret); a non-empty selection's ends
// never do. Every edit is an insertion, recorded as one undoable step each; the history has no
// depth limit.
class DocumentModel {
 public:
  DocumentModel();  // one empty line, CR LF
  explicit DocumentModel(ScriptDocument doc);

  // Reading the document.
  int lineCount() const { return static_cast<int>(lines_.size()); }
  const std::string& line(int i) const { return lines_.at(static_cast<std::size_t>(i - 1)); }
  const std::vector<std::string>& lines() const { return lines_; }
  LineBreakStyle style() const { return style_; }
  ScriptDocument document() const { return ScriptDocument{lines_, style_}; }

  Position caret() const { return selection_.caret; }
  Selection selection() const { return selection_; }

  // Moves the caret (clamped by ClampCaret); the selection becomes empty there.
  void setCaret(Position pos);
  // Selects from anchor to caret, both clamped to their line's end. Equal ends give an empty
  // selection at that point.
  void setSelection(Position anchor, Position caret);

  // Collapses the selection to its start (the selected text stays), brings a caret standing
  // right of its line's end back to the end, then inserts text there as one undoable change and
  // leaves the caret directly after it. CR LF, lone CR and lone LF each break a line; LF CR is
  // two breaks. An empty text only collapses the selection. The document's style is untouched.
  void insertAtCaret(std::string_view text);
  // Caret to the position of character index k (clamped as the caret is); empty selection.
  void setSelStart(std::int64_t k);
  // Selects n characters from the selection's start (n < 0 counts as 0); the caret goes to the
  // far end. n = 0 is the collapse step of insertAtCaret.
  void setSelLength(std::int64_t n);

  // No lines, style kept, caret 1:1, nothing selected, undo and redo emptied. No notification.
  void clear();
  // As clear(), then doc's lines and style are the document.
  void replace(ScriptDocument doc);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // Takes back the last insertion whole (the caret returns to where it was inserted) or
  // puts it in again. False, and no notification, when there is nothing to take back or redo.
  bool undo();
  bool redo();

  // Counts the change notifications: one per non-empty insertion, undo and redo; none for
  // clear, replace, an empty insertion or caret and selection moves.
  std::uint64_t changeCount() const { return changeCount_; }
  // Called after each change notification (after changeCount() has gone up).
  void setChangeCallback(std::function<void()> callback) { onChange_ = std::move(callback); }

 private:
  // One recorded insertion: text went in at `at` and ended at `end` (the caret after it).
  struct Insertion {
    Position at;
    Position end;
    std::string text;
    bool intoEmptyDocument = false;  // the document had no lines before
  };

  Position collapseSelection();
  Position insertText(Position at, std::string_view text);
  void removeRange(Position from, Position to);
  void notifyChange();

  std::vector<std::string> lines_;
  LineBreakStyle style_ = LineBreakStyle::CrLf;
  Selection selection_;
  std::vector<Insertion> undo_;
  std::vector<Insertion> redo_;
  std::uint64_t changeCount_ = 0;
  std::function<void()> onChange_;
};

}  // namespace vog
