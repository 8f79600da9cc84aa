// The script editor widget: the Windows-1252 document in it, the operations on it, and the
// change notification raised after each edit of the user's.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/script_editor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <new>

#include "base/code_page.h"
#include "base/line_breaks.h"
#include "base/vog_error.h"
#include "editor/auto_corrector.h"
#include "editor/syntax_lexer.h"
#include "editor/word_search.h"
#include "widgets/code_page_input.h"
#include "widgets/code_page_text.h"

namespace vog {
namespace {

// Whether memory for the widget's share of a load is there: the text and one style byte per
// byte, a few words per line, and the UTF-16 copy of the text QScintilla makes to report the
// insertion to assistive technology. Asked for and given back at once.
bool RoomForWidgetText(std::size_t bytes, std::size_t lines) {
  const std::unique_ptr<char[]> room(new (std::nothrow) char[4 * bytes + 32 * lines]);
  return room != nullptr;
}

// The most lines a text of file bytes can make: one more than its break bytes.
std::size_t LinesAtMost(std::string_view bytes) {
  return CountByte(bytes, '\r') + CountByte(bytes, '\n') + 1;
}

}  // namespace

class ScriptEditor::ActionScope {
 public:
  explicit ActionScope(ScriptEditor& editor) : editor_(editor) { ++editor_.actionDepth_; }
  ~ActionScope() {
    if (--editor_.actionDepth_ > 0) return;
    editor_.caretLimit_.clamp();
    editor_.flushChange();
  }
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

 private:
  ScriptEditor& editor_;
};

class ScriptEditor::QuietScope {
 public:
  explicit QuietScope(ScriptEditor& editor) : editor_(editor) { ++editor_.quietDepth_; }
  ~QuietScope() {
    if (--editor_.quietDepth_ == 0) editor_.tracker_->complete();
  }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  ScriptEditor& editor_;
};

ScriptEditor::ScriptEditor(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  setEolMode(EolUnix);
  setAutoIndent(true);
  setIndentationsUseTabs(false);
  setOverwriteMode(false);
  EditorLook::SetUp(*this);
  // The lexer comes before any text: attached to a big document it would restyle all of it.
  SynUniSyn1 = new SyntaxLexer(look_.textFont(), this);
  setLexer(SynUniSyn1);
  SynAutoCorrect1 = new AutoCorrector(this);
  applyLook();

  // QScintilla's own textChanged() and linesChanged() do not come with the narrow notification
  // mask; the tracker's reports do.
  connect(tracker_, &TextChangeTracker::aboutToChange, this, &ScriptEditor::onAboutToChange);
  connect(tracker_, &TextChangeTracker::changed, this, &ScriptEditor::onTextChanged);
  connect(tracker_, &TextChangeTracker::changedInPlace, this, &ScriptEditor::styleInPlace);
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if ((updated & SC_UPDATE_SELECTION) != 0) caretLimit_.clamp();
  });
}

void ScriptEditor::applyLook() {
  look_.apply(*this);
  fitGutter();
}

// --- Reading -------------------------------------------------------------------------------

int ScriptEditor::lineCount() const {
  if (noLines_ && ScintillaCalls(*this).length() == 0) return 0;
  return positions_.lineCount();
}

std::string ScriptEditor::lineBytes(int line) const {
  if (line < 1 || line > lineCount()) return std::string();
  return Utf8ToCp1252(ScintillaCalls(*this).lineText(line - 1));
}

ScriptDocument ScriptEditor::document() const {
  ScriptDocument doc;
  doc.style = style_;
  doc.lines.clear();
  if (lineCount() == 0) return doc;
  const std::string bytes = Utf8ToCp1252(ScintillaCalls(*this).text());
  for (const std::string_view piece : SplitAtLineBreaks(bytes)) doc.lines.emplace_back(piece);
  return doc;
}

std::optional<Position> ScriptEditor::firstOccurrence(std::string_view text) const {
  if (lineCount() == 0) return std::nullopt;
  // The widget holds the document as UTF-8 with one LF per break: the text is converted
  // instead of the document, and a break of any style is one byte that no search text
  // matches. Its two pieces on each side of the gap are read where they lie; made one, the
  // text after the last edit would be moved now and moved back at the next edit.
  const ScintillaCalls sci(*this);
  const WidgetPos gap = sci.gapPosition();
  const std::optional<std::size_t> at =
      FirstOccurrence(sci.range(0, gap), sci.range(gap, sci.length()), Cp1252ToUtf8(text));
  if (!at) return std::nullopt;
  return positions_.positionAt(static_cast<WidgetPos>(*at), 0);
}

// --- Caret and selection -------------------------------------------------------------------

Position ScriptEditor::caretPosition() const {
  const ScintillaCalls sci(*this);
  return positions_.positionAt(sci.caret(), sci.caretVirtualSpace(sci.mainSelection()));
}

Selection ScriptEditor::selectionRange() const {
  const ScintillaCalls sci(*this);
  if (sci.caret() == sci.anchor()) {
    // Virtual space only counts for the caret; an empty selection sits wherever it is.
    const Position at = caretPosition();
    return Selection{at, at};
  }
  return Selection{positions_.positionAt(sci.anchor(), 0), positions_.positionAt(sci.caret(), 0)};
}

void ScriptEditor::setCaretPosition(Position pos) {
  const ScintillaCalls sci(*this);
  auto lengthOf = [this](int line) { return positions_.lineLength(line); };
  const Position at = ClampCaret(positions_.lineCount(), lengthOf, pos);
  const int length = lengthOf(at.line);
  sci.setEmptySelection(positions_.widgetPosition({at.line, std::min(at.column, length + 1)}));
  const long virtualSpace = std::max(0, at.column - (length + 1));
  if (virtualSpace > 0) {
    sci.setCaretVirtualSpace(0, virtualSpace);
    sci.setAnchorVirtualSpace(0, virtualSpace);
  }
  sci.scrollCaretIntoView();
}

void ScriptEditor::setSelectionRange(Position anchor, Position caret) {
  auto lengthOf = [this](int line) { return positions_.lineLength(line); };
  const int lines = positions_.lineCount();
  ScintillaCalls(*this).select(positions_.widgetPosition(ClampToLineEnd(lines, lengthOf, anchor)),
                               positions_.widgetPosition(ClampToLineEnd(lines, lengthOf, caret)));
}

void ScriptEditor::setSelStart(std::int64_t charIndex) {
  setCaretPosition(positions_.positionOfCharIndex(charIndex));
}

void ScriptEditor::setSelLength(std::int64_t length) {
  const Position start = positions_.positionAt(ScintillaCalls(*this).selectionStart(), 0);
  const std::int64_t index = positions_.charIndexOf(start);
  setSelectionRange(start,
                    positions_.positionOfCharIndex(index + std::max<std::int64_t>(length, 0)));
}

void ScriptEditor::scrollToTop() { ScintillaCalls(*this).setFirstVisibleLine(0); }

void ScriptEditor::giveFocus() {
  window()->activateWindow();
  setFocus(Qt::OtherFocusReason);
}

// --- Document operations -------------------------------------------------------------------

template <class Fill>
void ScriptEditor::loadWidgetText(std::size_t expectedBytes, std::size_t lines, bool noLines,
                                  Fill&& fill) {
  // Scintilla does not survive every allocation failing half way through a load, so the room
  // is made sure of while the old document is still whole: memory for the new text is taken
  // while the old one is still there, so that running out of it leaves that.
  if (!RoomForWidgetText(expectedBytes, lines)) throw VogError(kOutOfMemoryMessage);
  const ScintillaCalls sci(*this);
  sci.allocate(expectedBytes);
  sci.throwIfAllocationFailed();

  const TextChangeTracker::Replacement replacement(*tracker_);
  {
    QuietScope quiet(*this);
    noLines_ = noLines;
    positions_.forgetCharacterCounts();
    // A loaded file is no edit: keep it out of the history instead of recording and dropping it.
    sci.setUndoCollection(false);
    sci.clearAll();
    // Clearing gives the memory back; taken again in one piece, the text is not moved around
    // while it grows.
    sci.allocate(expectedBytes);
    fill([&sci](const char* data, std::size_t size) {
      if (size > 0) sci.append(std::string_view(data, size));
    });
    sci.setUndoCollection(true);
    sci.emptyUndoBuffer();
    setModified(false);
    try {
      sci.throwIfAllocationFailed();
    } catch (const VogError&) {
      // The old text is gone already; a part of the new one would pass for the whole.
      sci.clearAll();
      noLines_ = true;
      finishLoad();
      throw;
    }
  }
  finishLoad();
}

void ScriptEditor::finishLoad() {
  historyStartsEmpty_ = noLines_;
  const ScintillaCalls sci(*this);
  sci.setEmptySelection(0);
  sci.setFirstVisibleLine(0);
  sci.setHorizontalOffset(0);
  fitGutter();
}

void ScriptEditor::replaceDocument(const ScriptDocument& doc) {
  // The whole text is converted straight into one buffer of its exact size: a big mission
  // would otherwise pay for a temporary string per line.
  std::size_t size = doc.lines.empty() ? 0 : doc.lines.size() - 1;
  for (const std::string& line : doc.lines) size += Cp1252Utf8Length(line);
  const auto utf8 = std::make_unique_for_overwrite<char[]>(size);
  char* next = utf8.get();
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    if (i > 0) *next++ = '\n';
    next = Cp1252ToUtf8(doc.lines[i], next);
  }
  loadWidgetText(size, doc.lines.size(), doc.lines.empty(),
                 [&](auto&& append) { append(utf8.get(), size); });
  style_ = doc.style;
}

void ScriptEditor::loadScriptText(std::string_view bytes) {
  // Converted a piece at a time into one small buffer: the text never exists a second time
  // in full outside the widget. Scripts are nearly all ASCII, for which the file's size is
  // enough room (pairs lose their CR); the widget grows for the rest.
  static constexpr std::size_t kPiece = std::size_t{1} << 16;
  loadWidgetText(Cp1252Utf8Length(bytes), LinesAtMost(bytes), bytes.empty(),
                 [bytes](auto&& append) {
                   // A piece may take one more byte (the LF of a pair), and each byte up to three.
                   const auto buffer = std::make_unique_for_overwrite<char[]>(3 * (kPiece + 1));
                   std::size_t at = 0;
                   while (at < bytes.size()) {
                     // A CR LF pair stays in one piece, or it would count as two breaks.
                     const std::size_t n =
                         CutOutsideBreakPair(bytes, std::min(at + kPiece, bytes.size())) - at;
                     const char* end = Cp1252ToUtf8WithLf(bytes.substr(at, n), buffer.get());
                     append(buffer.get(), static_cast<std::size_t>(end - buffer.get()));
                     at += n;
                   }
                 });
  style_ = LineBreakStyleOf(bytes);
}

void ScriptEditor::clearDocument() {
  loadWidgetText(0, 0, true, [](auto&&) {});
}

void ScriptEditor::insertAtCaret(std::string_view text) {
  // The selection start never lies in virtual space, so a caret right of its line's end
  // comes back to the end here and nothing gets padded.
  const ScintillaCalls sci(*this);
  const WidgetPos at = sci.selectionStart();
  sci.setEmptySelection(at);
  if (text.empty()) return;

  const std::string utf8 = Cp1252ToUtf8WithLf(text);
  {
    QuietScope quiet(*this);
    beginUndoAction();
    sci.replace(at, at, utf8);
    endUndoAction();
  }
  noLines_ = false;
  sci.goTo(at + static_cast<WidgetPos>(utf8.size()));
  emit changed();
}

// --- Change notification -------------------------------------------------------------------

void ScriptEditor::onAboutToChange() {
  if (quietDepth_ > 0) return;
  noLines_ = false;
  changePending_ = true;
  // Edits outside the actions we wrap (a context-menu delete, a middle-click paste) are still
  // reported, and raise one notification, once the event that made them is over.
  if (actionDepth_ == 0) queueFlush();
}

void ScriptEditor::onTextChanged(const TextChange& change) {
  if (change.linesAdded != 0) fitGutter();
}

// The widget lays the changed line out right after the change to place the caret, with the new
// text in style 0, and again at the next paint once the highlighter has styled it. Styled now,
// while the widget reports the change, the line is laid out once, with its final styles; the
// paint then finds it styled. Lines off the screen are left to the paint that shows them.
void ScriptEditor::styleInPlace(const TextChange& change) {
  if (change.replacing || lexer() != SynUniSyn1) return;
  const ScintillaCalls sci(*this);
  const WidgetLine top = sci.firstShownLine();
  const WidgetLine bottom = top + sci.linesOnScreen();
  if (change.lastLine < top || change.firstLine > bottom) return;
  const WidgetLine last = std::min(change.lastLine, bottom);
  const WidgetPos end = last + 1 < sci.lineCount() ? sci.lineStart(last + 1) : sci.length();
  // From the first line without styles on, as the widget asks before it paints.
  const WidgetPos start = sci.lineStart(sci.lineAt(sci.endStyled()));
  if (start < end) SynUniSyn1->styleText(static_cast<int>(start), static_cast<int>(end));
}

void ScriptEditor::queueFlush() {
  if (flushQueued_) return;
  flushQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        flushQueued_ = false;
        if (actionDepth_ == 0) flushChange();
      },
      Qt::QueuedConnection);
}

void ScriptEditor::flushChange() {
  tracker_->complete();
  if (!changePending_) return;
  changePending_ = false;
  // Undoing everything since a load or clear of an empty document gives that document back,
  // without lines.
  const ScintillaCalls sci(*this);
  if (historyStartsEmpty_ && sci.length() == 0 && !sci.canUndo()) noLines_ = true;
  emit changed();
}

void ScriptEditor::undo() {
  ActionScope action(*this);
  QsciScintilla::undo();
}

void ScriptEditor::redo() {
  ActionScope action(*this);
  QsciScintilla::redo();
}

void ScriptEditor::paste() {
  ActionScope action(*this);
  QsciScintilla::paste();
}

void ScriptEditor::cut() {
  ActionScope action(*this);
  QsciScintilla::cut();
}

// --- Input ---------------------------------------------------------------------------------

bool ScriptEditor::focusNextPrevChild(bool next) {
  // The base class keeps Tab for itself unless read-only; here Tab always leaves the editor,
  // so QScintilla's own override is passed over on purpose.
  return QWidget::focusNextPrevChild(next);  // NOLINT(bugprone-parent-virtual-call)
}

void ScriptEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    // Tab belongs to focus moving; reached here only when no other control takes the focus
    // (or with a modifier), and still inserts nothing.
    event->ignore();
    return;
  }
  ActionScope action(*this);
  // A correction of the word before the caret and the key itself are one step for undo.
  const bool corrected = SynAutoCorrect1->correctBefore(*this, *event);
  FilterKey(event, [this](QKeyEvent* key) { QsciScintilla::keyPressEvent(key); });
  if (corrected) endUndoAction();
}

void ScriptEditor::inputMethodEvent(QInputMethodEvent* event) {
  // While composing, the widget shows the preedit text as a tentative edit; only a committed
  // string is an edit of the document.
  if (event->commitString().isEmpty()) {
    QuietScope quiet(*this);
    QsciScintilla::inputMethodEvent(event);
    return;
  }
  ActionScope action(*this);
  // A committed character that ends a word (a dead key, a compose sequence) corrects it as the
  // same key typed would; the correction and the commit are one step for undo.
  const bool corrects = SynAutoCorrect1->commitCorrects(*this, *event);
  if (corrects) beginUndoAction();
  FilterInputMethod(event,
                    [this](QInputMethodEvent* input) { QsciScintilla::inputMethodEvent(input); });
  if (corrects) {
    SynAutoCorrect1->correctBeforeCommit(*this,
                                         RestrictToCodePage(event->commitString()).toStdString());
    endUndoAction();
  }
}

void ScriptEditor::mousePressEvent(QMouseEvent* event) {
  ActionScope action(*this);
  QsciScintilla::mousePressEvent(event);
}

void ScriptEditor::mouseReleaseEvent(QMouseEvent* event) {
  ActionScope action(*this);
  QsciScintilla::mouseReleaseEvent(event);
}

void ScriptEditor::mouseMoveEvent(QMouseEvent* event) {
  // A drag of selected text runs its drop inside this event.
  ActionScope action(*this);
  QsciScintilla::mouseMoveEvent(event);
}

void ScriptEditor::dropEvent(QDropEvent* event) {
  ActionScope action(*this);
  QsciScintilla::dropEvent(event);
}

QByteArray ScriptEditor::fromMimeData(const QMimeData* source, bool& rectangular) const {
  // Paste and drop both come through here: what enters the document is what will be saved.
  return RestrictToCodePage(QsciScintilla::fromMimeData(source, rectangular));
}

}  // namespace vog
