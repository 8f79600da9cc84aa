// The keys that run the auto-correction and the replacement in the editor widget.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/auto_corrector.h"

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>
#include <optional>
#include <string_view>

#include "base/code_page.h"
#include "editor/auto_correct.h"

namespace vog {
namespace {

using Sci = QsciScintillaBase;

}  // namespace

AutoCorrector::AutoCorrector(QObject* parent) : QObject(parent) {
  setObjectName("SynAutoCorrect1");
}

bool AutoCorrector::Triggers(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    return (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;  // the editor's line break
  }
  // A typed character: one printable character with no command modifier.
  if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
  const QString text = key.text();
  const QList<uint> characters = text.toUcs4();
  if (characters.size() != 1 || !text.at(0).isPrint()) return false;
  // The editor stores a character the code page lacks as "?", which triggers.
  const std::optional<unsigned char> byte = UnicodeToCp1252(characters.front());
  return TriggersAutoCorrect(byte.value_or('?'));
}

bool AutoCorrector::correctBefore(QsciScintilla& editor, const QKeyEvent& key) const {
  if (editor.isReadOnly() || !Triggers(key)) return false;
  const long caret = editor.SendScintilla(Sci::SCI_GETCURRENTPOS);
  if (caret != editor.SendScintilla(Sci::SCI_GETANCHOR)) return false;
  // A caret right of its line's end has no word before it.
  const long main = editor.SendScintilla(Sci::SCI_GETMAINSELECTION);
  if (editor.SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE,
                           static_cast<unsigned long>(main)) > 0) {
    return false;
  }
  const long line =
      editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
  const long start =
      editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  // The widget's UTF-8 bytes will do: the word looked for is ASCII, and every byte of a
  // character beyond ASCII lies above 0x20 and keeps a word from matching.
  const auto* text = reinterpret_cast<const char*>(editor.SendScintilla(
      Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), caret - start));
  const std::optional<Correction> correction =
      CorrectTypedWord(std::string_view(text, static_cast<std::size_t>(caret - start)));
  if (!correction) return false;

  const long from = caret - static_cast<long>(correction->length);
  editor.beginUndoAction();
  editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), caret);
  editor.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(correction->text.size()),
                       correction->text.c_str());
  editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(
                                             from + static_cast<long>(correction->text.size())));
  return true;
}

}  // namespace vog
