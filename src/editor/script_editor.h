// The script editor SynMemo1: QScintilla in UTF-8 mode holding the Windows-1252 document.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mission/text_file.h"

namespace vog {

// Shows and edits the one script document. Content crosses the widget boundary as
// Windows-1252 bytes (std::string); the widget holds UTF-8 with LF line ends and the
// document's save style is kept beside it.
class ScriptEditor : public QsciScintilla {
  Q_OBJECT

 public:
  explicit ScriptEditor(QWidget* parent = nullptr);

  // Reading the document.
  int lineCount() const;                 // 0 for a document without lines
  std::string lineBytes(int line) const;  // line is 1-based
  ScriptDocument document() const;       // lines and save style

  // Document operations; none raises changed().
  void replaceDocument(const ScriptDocument& doc);  // caret 1:1, view at top, undo emptied
  void clearDocument();                            // no lines, style kept, undo emptied

  // Editing operations used by the commands; see the model in document_model.h.
  void insertAtCaret(std::string_view text);  // one undoable change, one changed()
  void setSelStart(std::int64_t charIndex);
  void setSelLength(std::int64_t length);
  void scrollToTop();

 signals:
  // Raised once after each undoable edit (typing, deleting, paste, cut, drag, undo, redo,
  // insert at caret); never for load, clear, an empty insertion or caret moves.
  void changed();
};

}  // namespace vog
