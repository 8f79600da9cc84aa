// The village builder's snippet box: a plain text box that holds Windows-1252 text.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <cstddef>
#include <string>
#include <string_view>

namespace vog {

// Content crosses the box's boundary as Windows-1252 bytes with CR LF line breaks, converted
// by the program's one code-page table, so every byte value shows as the main editor shows it
// and comes back unchanged. A typed, pasted or dropped character outside the code page becomes
// "?" as it enters, so the box always shows what will be saved. Tab moves the focus.
//
// The box holds at most kSnippetCapacity bytes, the size "Load text" takes, so whatever it
// saves loads back. A key, a commit of an input method, a paste or a drop that would make the
// text larger is refused whole and raises capacityExceeded(); the operations below refuse
// such a text with VogError kSnippetTooLargeMessage. Either way the text stays as it was.
class SnippetBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit SnippetBox(QWidget* parent = nullptr);

  // The whole text as Windows-1252 bytes, lines separated by CR LF.
  std::string text() const;
  // The length of text(), without building it.
  std::size_t byteSize() const;
  // Replaces the whole text; CR LF, and a lone CR or LF, each break a line. With undoable,
  // the replacement is one step the user can undo; otherwise the undo history starts anew.
  void setText(std::string_view bytes, bool undoable);
  // Collapses the selection to its start and inserts the text there, leaving the caret after
  // it; nothing selected is removed.
  void insertAtCaret(std::string_view bytes);
  // Adds the text at the very end, puts the caret after it and scrolls it into view.
  void appendAtEnd(std::string_view bytes);
  // Empties the box as one step the user can undo.
  void clearText();

 signals:
  // The user's input was refused because the text would grow beyond the box's capacity.
  void capacityExceeded();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Whether the text stays within the capacity when `added` bytes replace `removed` ones.
  bool fits(std::size_t removed, std::size_t added) const;
  // The bytes the selection holds.
  std::size_t selectedBytes() const;
  // Throws kSnippetTooLargeMessage unless `added` bytes more fit.
  void makeRoomFor(std::string_view bytes, std::size_t removed) const;
};

}  // namespace vog
