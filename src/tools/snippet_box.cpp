// The snippet box: Windows-1252 text in a QPlainTextEdit, through the shared code-page table.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/snippet_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "base/code_page.h"

namespace vog {
namespace {

// Qt ends each paragraph of a text document with U+2029; the snippet's break is CR LF.
constexpr QChar kParagraphSeparator(0x2029);
// Shift+Enter would put a line separator inside a paragraph: a break no snippet byte stands for.
constexpr QChar kLineSeparator(0x2028);

QString ToQt(std::string_view bytes) {
  const std::string utf8 = Cp1252ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQt(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString RestrictToCodePage(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::string allowed = Utf8RestrictToCp1252(
      std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  return QString::fromUtf8(allowed.data(), static_cast<qsizetype>(allowed.size()));
}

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
  return FromQt(raw);
}

void SnippetBox::setText(std::string_view bytes, bool undoable) {
  if (!undoable) {
    setPlainText(ToQt(bytes));
    return;
  }
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(ToQt(bytes));
  cursor.endEditBlock();
  cursor.movePosition(QTextCursor::Start);
  setTextCursor(cursor);
}

void SnippetBox::insertAtCaret(std::string_view bytes) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(cursor.selectionStart());
  cursor.insertText(ToQt(bytes));
  setTextCursor(cursor);
}

void SnippetBox::appendAtEnd(std::string_view bytes) {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ToQt(bytes));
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
  const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString allowed = RestrictToCodePage(event->text());
  if (!(isEnter && event->modifiers().testFlag(Qt::ShiftModifier)) && allowed == event->text()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // Shift+Enter breaks the line as Enter does.
  const Qt::KeyboardModifiers modifiers =
      isEnter ? event->modifiers() & ~Qt::ShiftModifier : event->modifiers();
  QKeyEvent copy(event->type(), event->key(), modifiers, event->nativeScanCode(),
                 event->nativeVirtualKey(), event->nativeModifiers(), allowed,
                 event->isAutoRepeat(), static_cast<quint16>(event->count()));
  QPlainTextEdit::keyPressEvent(&copy);
  event->setAccepted(copy.isAccepted());
}

void SnippetBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString allowed = RestrictToCodePage(event->commitString());
  if (allowed == event->commitString()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent copy(event->preeditString(), event->attributes());
  copy.setCommitString(allowed, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&copy);
  event->setAccepted(copy.isAccepted());
}

void SnippetBox::insertFromMimeData(const QMimeData* source) {
  // Paste and drop both come through here; only the plain text is taken.
  if (source == nullptr || !source->hasText()) return;
  QMimeData restricted;
  restricted.setText(RestrictToCodePage(source->text()));
  QPlainTextEdit::insertFromMimeData(&restricted);
}

}  // namespace vog
