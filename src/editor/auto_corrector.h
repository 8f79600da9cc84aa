// The auto-correction SynAutoCorrect1: replaces a typed "SET_STREET" by "!SET_STREET" just
// before the editor carries out the key that ends the word.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <string_view>

class QInputMethodEvent;
class QKeyEvent;
class QString;
class QsciScintilla;

namespace vog {

// Runs the check of CorrectTypedWord for the keys that trigger it: Enter, and a typed character
// that is no letter or digit of Windows-1252, whether it comes as a key or as the one character
// an input method commits (a dead key, a compose sequence). Paste, drops, undo, insertions by
// the program and every other key leave the text alone, as does a caret right of its line's
// end, a selection (the key replaces it) or a read-only editor.
class AutoCorrector : public QObject {
  Q_OBJECT

 public:
  explicit AutoCorrector(QObject* parent = nullptr);

  // Call before the editor handles `key`. When the word left of the caret is corrected, this
  // opens an undo action around the replacement and returns true: end it with
  // endUndoAction() once the key has been handled, so that the replacement and the key are
  // undone together.
  bool correctBefore(QsciScintilla& editor, const QKeyEvent& key) const;

  // An input method puts its commit where its composition stood, which only the widget knows;
  // so the word is corrected once the commit is in. Call commitCorrects() before the editor
  // takes the commit: when it is true, open an undo action, let the editor take the commit, call
  // correctBeforeCommit() with the committed text as the widget holds it (UTF-8), and end the
  // undo action.
  bool commitCorrects(const QsciScintilla& editor, const QInputMethodEvent& event) const;
  void correctBeforeCommit(QsciScintilla& editor, std::string_view committed) const;

  // Whether the key runs the check at all.
  static bool Triggers(const QKeyEvent& key);
  // Whether typing this text runs it: one printable character that is no letter or digit.
  static bool TriggersOn(const QString& typed);
};

}  // namespace vog
