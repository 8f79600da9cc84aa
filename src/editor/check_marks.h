// The script check shown in the editor: each finding on the screen underlined with a squiggle,
// its message as a tooltip, kept up to date as the text changes.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "editor/command_vocabulary.h"
#include "editor/line_scanner.h"
#include "editor/script_check.h"

namespace vog {

class ScriptEditor;
struct TextChange;

// Marks the findings of the script check (see LineCheck) with an indicator: the text, its
// styles, the undo history and everything the editor reports stay as they are. A mark's value
// is its FindingKind.
//
// Only lines on the screen are checked, each from the range the colouring has in effect at its
// start, so check and colours never disagree; a line is checked again when an edit touches it
// or when the range at its start is no longer the one it was checked with (a remark opened or
// closed above it), and otherwise keeps its marks, which move with the text. The lines a paint
// colours are checked within that paint, right after the colouring (or, for an edit coloured
// as it was made, when the paint reports the changed content), so an edit or a load is
// painted once, marks included, and no more is checked than the screen shows; a scroll to
// text coloured before is checked after its paint. A mistyped word the caret stands right
// after, on a line just edited, is not marked until the caret leaves it: it is still being
// typed.
//
// A remark or string open at the end of the script is marked at its opening when the opening
// is on the screen. Whether it ever closes may take reading the rest of the text: that is
// done after the paint, once, and remembered until the text below changes.
class CheckMarks : public QObject {
  Q_OBJECT

 public:
  // Marks the script of `editor`, whose highlighter gives the colouring's ranges.
  CheckMarks(ScriptEditor& editor, const CommandVocabulary& vocabulary);

  // The indicator the marks use: below the highlighter's own.
  static int indicator();
  // The message of the mark at a widget position, or an empty text where there is none.
  QString messageAt(long position) const;

  // The two things the marks need to hear of every change of the widget's text, once the
  // widget holds it: the text of `line` (0-based) changed and `linesAdded` lines came after it
  // (negative: that many lines after it went); or the whole text went.
  void linesChanged(int line, int linesAdded);
  void documentReplaced();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onTextChanged(const TextChange& change);
  void queuePass();
  // Checks the lines on the screen that need it and places the mark of an open remark; only
  // when `mayScanToTheEnd` does it read the text below the screen for that.
  void markShownLines(bool mayScanToTheEnd);
  // Marks the findings of one line, which starts in `start`; when `holdAtCaret`, a word that
  // ends at the caret stays unmarked.
  void markLine(int line, RangeId start, bool holdAtCaret);
  void markOpening(int top, int bottom, bool mayScanToTheEnd);
  // Whether the range `state`, in effect at the start of `from`, stays open to the end; and
  // whether that is known without reading the text again.
  bool openToTheEnd(int from, RangeId state);
  bool tailKnown(int from, RangeId state) const;
  RangeId startStateOf(int line) const;
  std::string_view lineText(int line) const;

  ScriptEditor& editor_;
  QWidget* viewport_ = nullptr;  // the editor's, whose tooltip events come here
  LineCheck check_;
  std::vector<LineCheck::Word> words_;
  // Per line of the widget: the range at its start plus one when it was last marked, 0 when it
  // has not been marked since it last changed.
  std::vector<std::uint8_t> marked_;
  bool queued_ = false;
  bool changed_ = true;          // an edit since the last pass
  bool openingPending_ = false;  // the last pass left the open remark's mark to the next
  int editedTop_ = -1;           // lines edited since the last pass, -1 for none
  int editedBottom_ = -1;
  int lastTop_ = -1;  // what the last pass saw
  int lastBottom_ = -1;
  long lastCaret_ = -1;
  long heldAt_ = -1;  // the caret position a word is held back at, -1 for none
  int heldLine_ = -1;
  // The last answer of openToTheEnd: from `line` in `state` the range closes at the end of
  // line `closesAt`, or never (-1). Dropped when a line from `line` on changes.
  struct Tail {
    int line = -1;
    RangeId state = kRootRange;
    int closesAt = -1;
  } tail_;
};

}  // namespace vog
