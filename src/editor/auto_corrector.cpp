// The keys and commits that run the auto-correction, and the replacement in the editor widget.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/auto_corrector.h"

#include <Qsci/qsciscintilla.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <optional>

#include "base/code_page.h"
#include "editor/auto_correct.h"
#include "editor/scintilla_calls.h"

namespace vog {
namespace {

// The correction of the word that ends at `end`, on end's line. The widget's UTF-8 bytes will
// do: the word looked for is ASCII, and every byte of a character beyond ASCII lies above 0x20
// and keeps a word from matching.
std::optional<Correction> CorrectionAt(const ScintillaCalls& sci, WidgetPos end) {
  return CorrectTypedWord(sci.range(sci.lineStart(sci.lineAt(end)), end));
}

// Whether a word may be corrected at the caret: the editor takes typing, nothing is selected
// (the key would replace it) and the caret is not right of its line's end (no word is there).
bool CaretTakesCorrection(const QsciScintilla& editor) {
  if (editor.isReadOnly()) return false;
  const ScintillaCalls sci(editor);
  return sci.caret() == sci.anchor() && sci.caretVirtualSpace(sci.mainSelection()) == 0;
}

// Replaces the word that ends at `end` and puts the caret at `caretAfter` bytes past it.
void Replace(const ScintillaCalls& sci, WidgetPos end, const Correction& correction,
             WidgetPos caretAfter) {
  const WidgetPos from = end - static_cast<WidgetPos>(correction.length);
  sci.replace(from, end, correction.text);
  sci.goTo(from + static_cast<WidgetPos>(correction.text.size()) + caretAfter);
}

}  // namespace

AutoCorrector::AutoCorrector(QObject* parent) : QObject(parent) {
  setObjectName("SynAutoCorrect1");
}

bool AutoCorrector::TriggersOn(const QString& typed) {
  const QList<uint> characters = typed.toUcs4();
  if (characters.size() != 1 || !typed.at(0).isPrint()) return false;
  // The editor stores a character the code page lacks as "?", which triggers.
  const std::optional<unsigned char> byte = UnicodeToCp1252(characters.front());
  return TriggersAutoCorrect(byte.value_or('?'));
}

bool AutoCorrector::Triggers(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    return (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;  // the editor's line break
  }
  // A typed character: one printable character with no command modifier.
  if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
  return TriggersOn(key.text());
}

bool AutoCorrector::correctBefore(QsciScintilla& editor, const QKeyEvent& key) const {
  if (!Triggers(key) || !CaretTakesCorrection(editor)) return false;
  const ScintillaCalls sci(editor);
  const std::optional<Correction> correction = CorrectionAt(sci, sci.caret());
  if (!correction) return false;
  editor.beginUndoAction();
  Replace(sci, sci.caret(), *correction, 0);
  return true;
}

bool AutoCorrector::commitCorrects(const QsciScintilla& editor,
                                   const QInputMethodEvent& event) const {
  // A commit that replaces text around the caret is an input method's own edit, not typing.
  if (event.replacementLength() != 0 || !TriggersOn(event.commitString())) return false;
  if (!CaretTakesCorrection(editor)) return false;
  const ScintillaCalls sci(editor);
  return CorrectionAt(sci, sci.caret()).has_value();
}

void AutoCorrector::correctBeforeCommit(QsciScintilla& editor, std::string_view committed) const {
  const ScintillaCalls sci(editor);
  const WidgetPos caret = sci.caret();
  const WidgetPos start = caret - static_cast<WidgetPos>(committed.size());
  // The commit stands right before the caret, unless the input method put the caret elsewhere.
  if (start < 0 || sci.range(start, caret) != committed) return;
  const std::optional<Correction> correction = CorrectionAt(sci, start);
  if (correction) Replace(sci, start, *correction, static_cast<WidgetPos>(committed.size()));
}

}  // namespace vog
