// The script editor SynMemo1: QScintilla in UTF-8 mode holding the Windows-1252 document.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/accessibility_switch.h"
#include "editor/caret_limit.h"
#include "editor/char_index.h"
#include "editor/document_model.h"
#include "editor/editor_look.h"
#include "editor/text_change_tracker.h"
#include "editor/widget_positions.h"
#include "mission/text_file.h"

namespace vog {

class AutoCorrector;
class SyntaxLexer;

// Shows and edits the one script document. Content crosses the widget boundary as
// Windows-1252 bytes (std::string); the widget holds UTF-8 with LF line ends and the
// document's save style is kept beside it. Positions and columns count Windows-1252
// characters, never widget bytes.
//
// A document without lines shows as an empty widget: lineCount() is 0 after clearing or
// loading an empty file, until text is typed or inserted; from then on the widget's own line
// count holds (an empty widget the user has edited has one empty line), except that undoing
// every edit since then gives the document without lines back.
class ScriptEditor : public QsciScintilla {
  Q_OBJECT

 public:
  explicit ScriptEditor(QWidget* parent = nullptr);

  // Reading the document.
  int lineCount() const;                  // 0 for a document without lines
  std::string lineBytes(int line) const;  // line is 1-based; "" outside the document
  ScriptDocument document() const;        // lines and save style
  // Where the Windows-1252 text first occurs: the first line that holds it, at its leftmost
  // place there (see FirstOccurrence). Searched in the widget's own text, converted once.
  std::optional<Position> firstOccurrence(std::string_view text) const;
  LineBreakStyle lineBreakStyle() const { return style_; }

  // Document operations; none raises changed().
  void replaceDocument(const ScriptDocument& doc);  // caret 1:1, view at top, undo emptied
  // The same for the bytes of a script text file: the document ParseScriptText(bytes) gives,
  // converted straight into the widget without cutting it into lines first. Memory for the
  // text is taken before the old document goes, so running out of it ("Zu wenig
  // Arbeitsspeicher") leaves the document as it was.
  void loadScriptText(std::string_view bytes);
  void clearDocument();  // no lines, style kept, undo emptied

  // Editing operations used by the commands; see the model in document_model.h.
  void insertAtCaret(std::string_view text);  // one undoable change, one changed()
  void setSelStart(std::int64_t charIndex);
  void setSelLength(std::int64_t length);
  void scrollToTop();
  // Activates the window holding the editor and gives the editor the keyboard focus.
  void giveFocus();

  // Every change of the widget's text, loads and clears included, for whatever keeps state per
  // line: connect to its changed() and replaced() (see TextChangeTracker).
  TextChangeTracker& textChanges() const { return *tracker_; }

  // Caret and selection in document terms. The caret may stand right of its line's end;
  // the ends of a non-empty selection are reported at most at the line's end.
  Position caretPosition() const;
  Selection selectionRange() const;
  // Places the caret (clamped like a user's click, up to the column limit) with nothing selected.
  void setCaretPosition(Position pos);
  // Selects from anchor to caret, both brought back to their line's end at most.
  void setSelectionRange(Position anchor, Position caret);

  // Re-applies fonts, colours and margins; needed again after setLexer(), which resets styles.
  void applyLook();

  // The gutter width for a document of lineCount lines, in pixels.
  int gutterWidthFor(int lineCount) const { return look_.gutterWidthFor(lineCount); }

  // The highlighter that colours the script and the correction of typed words, both attached
  // for the editor's whole life.
  SyntaxLexer* SynUniSyn1 = nullptr;
  AutoCorrector* SynAutoCorrect1 = nullptr;

 public slots:
  // The edits reachable from menus and the context menu, so each raises changed() at once.
  void undo() override;
  void redo() override;
  void paste() override;
  void cut() override;

 signals:
  // Raised once after each undoable edit (typing, deleting, paste, cut, drag, undo, redo,
  // insert at caret); never for load, clear, an empty insertion or caret moves. The row count
  // of the main window follows it.
  void changed();

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

 private:
  // One user action (a key, a mouse event, a menu edit): its text changes raise one changed()
  // when the outermost action ends.
  class ActionScope;
  // Text changes made by the program itself (load, clear, insert) that raise nothing by
  // themselves.
  class QuietScope;

  void onAboutToChange();
  void onTextChanged(const TextChange& change);
  // Styles the shown lines of a change reported in place, as the next paint would.
  void styleInPlace(const TextChange& change);
  // Raises changed() once if an undoable edit is pending, after the tracker's report of it.
  void flushChange();
  void queueFlush();
  void fitGutter() { look_.fitGutter(*this, lineCount()); }
  // Clears the widget and appends the text that fill(append) hands over in pieces, outside
  // the undo history; expectedBytes is reserved first, noLines is the new document's.
  template <class Fill>
  void loadWidgetText(std::size_t expectedBytes, std::size_t lines, bool noLines, Fill&& fill);
  void finishLoad();

  LineBreakStyle style_ = LineBreakStyle::CrLf;
  bool noLines_ = false;
  bool historyStartsEmpty_ = false;  // the undo history begins at a document without lines
  int actionDepth_ = 0;
  int quietDepth_ = 0;
  bool changePending_ = false;
  bool flushQueued_ = false;

  EditorLook look_;
  TextChangeTracker* tracker_ = &TextChangeTracker::Of(*this);
  WidgetPositions positions_{*this};
  CaretLimit caretLimit_{*this, positions_};
  AccessibilitySwitch accessibility_{*this};
};

}  // namespace vog
