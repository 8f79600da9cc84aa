// The snippet box: Windows-1252 text in a QPlainTextEdit, through the shared code-page table.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snippet_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "widgets/code_page_input.h"
#include "widgets/code_page_text.h"

namespace vog {
namespace {

// Qt ends each paragraph of a text document with U+2029; the snippet's break is CR LF.
constexpr QChar kParagraphSeparator(0x2029);
// Shift+Enter would put a line separator inside a paragraph: a break no snippet byte stands for.
constexpr QChar kLineSeparator(0x2028);

}  // namespace

SnippetBox::SnippetBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::string SnippetBox::text() const {
  // toPlainText() would turn a no-break space (byte A0) into a blank; the raw text keeps it.
  QString raw = document()->toRawText();
  raw.replace(kParagraphSeparator, QStringLiteral("\r\n"));
  raw.replace(kLineSeparator, QStringLiteral("\r\n"));
  return ToCp1252(raw);
}

void SnippetBox::setText(std::string_view bytes, bool undoable) {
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
  QTextCursor cursor = textCursor();
  cursor.setPosition(cursor.selectionStart());
  cursor.insertText(FromCp1252(bytes));
  setTextCursor(cursor);
}

void SnippetBox::appendAtEnd(std::string_view bytes) {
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
  FilterKey(
      event, [this](QKeyEvent* key) { QPlainTextEdit::keyPressEvent(key); }, modifiers);
}

void SnippetBox::inputMethodEvent(QInputMethodEvent* event) {
  FilterInputMethod(event,
                    [this](QInputMethodEvent* input) { QPlainTextEdit::inputMethodEvent(input); });
}

void SnippetBox::insertFromMimeData(const QMimeData* source) {
  // Paste and drop both come through here; only the plain text is taken.
  if (source == nullptr || !source->hasText()) return;
  QMimeData restricted;
  restricted.setText(RestrictToCodePage(source->text()));
  QPlainTextEdit::insertFromMimeData(&restricted);
}

}  // namespace vog
