// The snippet box: Windows-1252 text in a QPlainTextEdit, through the shared code-page table.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snippet_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "base/vog_error.h"
#include "tools/snippet_file.h"
#include "tools/village_builder.h"
#include "widgets/code_page_input.h"
#include "widgets/code_page_text.h"

namespace vog {
namespace {

// Qt ends each paragraph of a text document with U+2029; the snippet's break is CR LF.
constexpr QChar kParagraphSeparator(0x2029);
// Shift+Enter would put a line separator inside a paragraph: a break no snippet byte stands for.
constexpr QChar kLineSeparator(0x2028);

// The bytes a text from outside makes in the box: Windows-1252, every break CR LF.
std::size_t BytesInBox(const QString& text) { return SnippetTextFromFile(ToCp1252(text)).size(); }

// The text a key puts into the box, or "" for a key that inserts nothing (a command, Backspace,
// the arrows, Ctrl with a key).
QString TextOfKey(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return QStringLiteral("\r");
  QString text = key.text();
  if (text.isEmpty() || !text.at(0).isPrint() || key.modifiers().testFlag(Qt::ControlModifier)) {
    return QString();
  }
  return text;
}

}  // namespace

SnippetBox::SnippetBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::size_t SnippetBox::byteSize() const {
  // Every character is one byte, every paragraph break two (CR LF); the document counts one
  // separator after its last paragraph as well.
  const QTextDocument* doc = document();
  return static_cast<std::size_t>(doc->characterCount() - 1) +
         static_cast<std::size_t>(doc->blockCount() - 1);
}

std::size_t SnippetBox::selectedBytes() const {
  const QString selected = textCursor().selectedText();
  return static_cast<std::size_t>(selected.size() + selected.count(kParagraphSeparator) +
                                  selected.count(kLineSeparator));
}

bool SnippetBox::fits(std::size_t removed, std::size_t added) const {
  return byteSize() - std::min(removed, byteSize()) + added <= kSnippetCapacity;
}

void SnippetBox::makeRoomFor(std::string_view bytes, std::size_t removed) const {
  if (!fits(removed, SnippetTextFromFile(bytes).size())) throw VogError(kSnippetTooLargeMessage);
}

std::string SnippetBox::text() const {
  // toPlainText() would turn a no-break space (byte A0) into a blank; the raw text keeps it.
  QString raw = document()->toRawText();
  raw.replace(kParagraphSeparator, QStringLiteral("\r\n"));
  raw.replace(kLineSeparator, QStringLiteral("\r\n"));
  return ToCp1252(raw);
}

void SnippetBox::setText(std::string_view bytes, bool undoable) {
  makeRoomFor(bytes, byteSize());
  if (!undoable) {
    setPlainText(FromCp1252(bytes));
    return;
  }
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(FromCp1252(bytes));
  cursor.endEditBlock();
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
}

void SnippetBox::insertAtCaret(std::string_view bytes) {
  makeRoomFor(bytes, 0);
  QTextCursor cursor = textCursor();
  cursor.setPosition(cursor.selectionStart());
  cursor.insertText(FromCp1252(bytes));
  setTextCursor(cursor);
}

void SnippetBox::appendAtEnd(std::string_view bytes) {
  makeRoomFor(bytes, 0);
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(FromCp1252(bytes));
  setTextCursor(cursor);
  ensureCursorVisible();
}

void SnippetBox::clearText() {
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  setTextCursor(cursor);
}

void SnippetBox::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter breaks the line as Enter does.
  const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers modifiers =
      isEnter ? event->modifiers() & ~Qt::ShiftModifier : event->modifiers();
  const QString typed = TextOfKey(*event);
  if (!typed.isEmpty() && !fits(selectedBytes(), BytesInBox(RestrictToCodePage(typed)))) {
    event->accept();
    emit capacityExceeded();
    return;
  }
  FilterKey(
      event, [this](QKeyEvent* key) { QPlainTextEdit::keyPressEvent(key); }, modifiers);
}

void SnippetBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (!commit.isEmpty() &&
      !fits(selectedBytes() + static_cast<std::size_t>(std::max(event->replacementLength(), 0)),
            BytesInBox(RestrictToCodePage(commit)))) {
    event->accept();
    emit capacityExceeded();
    return;
  }
  FilterInputMethod(event,
                    [this](QInputMethodEvent* input) { QPlainTextEdit::inputMethodEvent(input); });
}

void SnippetBox::insertFromMimeData(const QMimeData* source) {
  // Paste and drop both come through here; only the plain text is taken.
  if (source == nullptr || !source->hasText()) return;
  const QString text = RestrictToCodePage(source->text());
  if (!fits(selectedBytes(), BytesInBox(text))) {
    emit capacityExceeded();
    return;
  }
  QMimeData restricted;
  restricted.setText(text);
  QPlainTextEdit::insertFromMimeData(&restricted);
}

}  // namespace vog
