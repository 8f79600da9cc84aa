// Grouping several edits of an editor into one step of its undo history.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintilla.h>

namespace vog {

// Everything the editor records between construction and destruction is one undo step, also
// when an edit in between throws. Steps nest: only the outermost one counts.
class UndoStep {
 public:
  explicit UndoStep(QsciScintilla& editor) : editor_(editor) { editor_.beginUndoAction(); }
  ~UndoStep() { editor_.endUndoAction(); }
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

 private:
  QsciScintilla& editor_;
};

}  // namespace vog
