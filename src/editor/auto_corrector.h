// The auto-correction SynAutoCorrect1: replaces a typed "SET_STREET" by "!SET_STREET" just
// before the editor carries out the key that ends the word.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QKeyEvent;
class QsciScintilla;

namespace vog {

// Runs the check of CorrectTypedWord for the keys that trigger it: Enter, and a typed character
// that is no letter or digit of Windows-1252. Paste, drops, undo, insertions by the program and
// every other key leave the text alone, as does a caret right of its line's end, a selection
// (the key replaces it) or a read-only editor.
class AutoCorrector : public QObject {
  Q_OBJECT

 public:
  explicit AutoCorrector(QObject* parent = nullptr);

  // Call before the editor handles `key`. When the word left of the caret is corrected, this
  // opens an undo action around the replacement and returns true: end it with
  // endUndoAction() once the key has been handled, so that the replacement and the key are
  // undone together.
  bool correctBefore(QsciScintilla& editor, const QKeyEvent& key) const;

  // Whether the key runs the check at all.
  static bool Triggers(const QKeyEvent& key);
};

}  // namespace vog
