// The script editor widget: settings, the Windows-1252 boundary and the document operations.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/script_editor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPalette>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "base/code_page.h"
#include "base/line_breaks.h"
#include "base/vog_error.h"
#include "editor/auto_corrector.h"
#include "editor/syntax_lexer.h"
#include "widgets/code_page_input.h"
#include "widgets/code_page_text.h"
#include "widgets/fonts.h"

namespace vog {
namespace {

constexpr int kGutter = 0;
const QColor kSilver(192, 192, 192);
constexpr int kEdgeColumn = 50;
// Fixed part of the gutter: the 16-pixel base plus 2 pixels left and right of the numbers.
constexpr int kGutterFixedWidth = 16 + 2 + 2;
constexpr int kMinGutterDigits = 2;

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

// Characters in a stretch of well-formed UTF-8: every byte that does not continue a sequence.
long CountUtf8Chars(const char* data, long length) {
  long count = 0;
  for (long i = 0; i < length; ++i) {
    if ((static_cast<unsigned char>(data[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Byte length of the first `chars` characters of well-formed UTF-8 (all of it if shorter).
long Utf8PrefixBytes(const char* data, long length, long chars) {
  long i = 0;
  while (i < length && chars > 0) {
    ++i;
    while (i < length && (static_cast<unsigned char>(data[i]) & 0xC0) == 0x80) ++i;
    --chars;
  }
  return i;
}

// A widget character takes at most three bytes (the code page has nothing beyond U+FFFF), so a
// line this long in bytes has at least kMaxCaretColumn characters, without counting them.
constexpr long kBytesSureToFillTheCaretLimit = 3L * kMaxCaretColumn;

int DecimalDigits(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

}  // namespace

class ScriptEditor::ActionScope {
 public:
  explicit ActionScope(ScriptEditor& editor) : editor_(editor) { ++editor_.actionDepth_; }
  ~ActionScope() {
    if (--editor_.actionDepth_ > 0) return;
    editor_.clampVirtualSpace();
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
    if (--editor_.quietDepth_ == 0) editor_.completeTextChange();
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
  setCaretLineVisible(true);
  setCaretLineBackgroundColor(kSilver);
  // The caret line stays marked while another control (the "To the Top" button, a tool
  // window) has the focus.
  SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1UL);
  setEdgeMode(EdgeLine);
  setEdgeColumn(kEdgeColumn);
  setEdgeColor(kSilver);
  SendScintilla(SCI_SETHSCROLLBAR, 0L);
  SendScintilla(SCI_SETVSCROLLBAR, 1L);
  SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, static_cast<long>(SCVS_USERACCESSIBLE));
  setOverwriteMode(false);

  textFont_ = EditorFont(10);
  textFont_.setBold(true);
  // The gutter is measured in the font the widget draws its numbers in, built as the widget
  // builds it (family, size, nothing else): any other settings would make a second font of
  // the same face, which costs a font lookup of its own at start-up.
  marginFont_ = QFont(EditorFont(8).family());
  marginFont_.setPointSize(8);
  // The lexer comes before any text: attached to a big document it would restyle all of it.
  SynUniSyn1 = new SyntaxLexer(textFont_, this);
  setLexer(SynUniSyn1);
  SynAutoCorrect1 = new AutoCorrector(this);
  applyLook();

  // The gutter follows the line count through textEdited(): QScintilla's own linesChanged()
  // does not come with the narrow notification mask.
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &ScriptEditor::onModified);
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &ScriptEditor::onUpdateUi);
}

void ScriptEditor::applyLook() {
  const QPalette pal = palette();
  setFont(textFont_);
  setPaper(pal.color(QPalette::Base));
  setColor(pal.color(QPalette::Text));
  // With a lexer the three calls above do nothing: the widget's own style, which shows where
  // no text is and wherever no rule speaks, gets the editor's font and colours directly.
  if (lexer() != nullptr) {
    const QByteArray family = textFont_.family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, static_cast<unsigned long>(STYLE_DEFAULT), family.constData());
    SendScintilla(SCI_STYLESETSIZE, static_cast<unsigned long>(STYLE_DEFAULT),
                  static_cast<long>(textFont_.pointSize()));
    SendScintilla(SCI_STYLESETBOLD, static_cast<unsigned long>(STYLE_DEFAULT),
                  static_cast<long>(textFont_.bold()));
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(STYLE_DEFAULT),
                  pal.color(QPalette::Text));
    SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(STYLE_DEFAULT),
                  pal.color(QPalette::Base));
  }

  setMarginType(kGutter, NumberMargin);
  for (int m = 1; m < margins(); ++m) setMarginWidth(m, 0);
  setMarginsFont(marginFont_);
  setMarginsBackgroundColor(pal.color(QPalette::Button));
  setMarginsForegroundColor(pal.color(QPalette::ButtonText));
  gutterWidth_ = -1;
  updateGutterWidth();
}

int ScriptEditor::gutterWidthFor(int lines) const {
  const int digits = std::max(kMinGutterDigits, DecimalDigits(lines));
  return kGutterFixedWidth + digits * QFontMetrics(marginFont_).horizontalAdvance(QLatin1Char('0'));
}

void ScriptEditor::updateGutterWidth() {
  const int width = gutterWidthFor(lineCount());
  if (width == gutterWidth_) return;
  gutterWidth_ = width;
  setMarginWidth(kGutter, width);
}

// --- Reading -------------------------------------------------------------------------------

int ScriptEditor::widgetLineCount() const {
  return static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
}

int ScriptEditor::lineCount() const {
  if (noLines_ && SendScintilla(SCI_GETLENGTH) == 0) return 0;
  return widgetLineCount();
}

long ScriptEditor::lineStart(int line) const {
  return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
}

int ScriptEditor::lineLength(int line) const {
  if (lineCharIndex_) {
    const long lfAfter = line < widgetLineCount() ? 1 : 0;
    return static_cast<int>(charsBeforeLine(line + 1) - charsBeforeLine(line) - lfAfter);
  }
  const long start = lineStart(line);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
  const auto* data = reinterpret_cast<const char*>(
      SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
  return static_cast<int>(CountUtf8Chars(data, end - start));
}

std::string ScriptEditor::lineBytes(int line) const {
  if (line < 1 || line > lineCount()) return std::string();
  const long start = lineStart(line);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
  const auto* data = reinterpret_cast<const char*>(
      SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
  return Utf8ToCp1252(std::string_view(data, static_cast<std::size_t>(end - start)));
}

ScriptDocument ScriptEditor::document() const {
  ScriptDocument doc;
  doc.style = style_;
  doc.lines.clear();
  if (lineCount() == 0) return doc;
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  const std::string bytes = Utf8ToCp1252(std::string_view(data, static_cast<std::size_t>(length)));
  for (const std::string_view piece : SplitAtLineBreaks(bytes)) doc.lines.emplace_back(piece);
  return doc;
}

// --- Positions -----------------------------------------------------------------------------

long ScriptEditor::widgetPosition(Position pos) const {
  const long start = lineStart(pos.line);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(pos.line - 1));
  const auto* data = reinterpret_cast<const char*>(
      SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
  return start + Utf8PrefixBytes(data, end - start, pos.column - 1);
}

Position ScriptEditor::positionAt(long widgetPos, long virtualSpace) const {
  const int line =
      static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(widgetPos))) +
      1;
  const long start = lineStart(line);
  const auto* data = reinterpret_cast<const char*>(
      SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), widgetPos - start));
  return Position{line,
                  static_cast<int>(CountUtf8Chars(data, widgetPos - start) + 1 + virtualSpace)};
}

Position ScriptEditor::caretPosition() const {
  const long main = SendScintilla(SCI_GETMAINSELECTION);
  return positionAt(
      SendScintilla(SCI_GETCURRENTPOS),
      SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main)));
}

Selection ScriptEditor::selectionRange() const {
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const long anchor = SendScintilla(SCI_GETANCHOR);
  if (caret == anchor) {
    // Virtual space only counts for the caret; an empty selection sits wherever it is.
    const Position at = caretPosition();
    return Selection{at, at};
  }
  return Selection{positionAt(anchor, 0), positionAt(caret, 0)};
}

void ScriptEditor::setCaretPosition(Position pos) {
  auto lengthOf = [this](int line) { return lineLength(line); };
  const Position at = ClampCaret(widgetLineCount(), lengthOf, pos);
  const int length = lineLength(at.line);
  const long widgetPos = widgetPosition(Position{at.line, std::min(at.column, length + 1)});
  SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(widgetPos));
  const long virtualSpace = std::max(0, at.column - (length + 1));
  if (virtualSpace > 0) {
    SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace);
    SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virtualSpace);
  }
  SendScintilla(SCI_SCROLLCARET);
}

void ScriptEditor::useLineCharacterIndex() {
  if (lineCharIndex_) return;
  SendScintilla(SCI_ALLOCATELINECHARACTERINDEX,
                static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF32));
  lineCharIndex_ = true;
}

long ScriptEditor::charsBeforeLine(int line) const {
  return SendScintilla(SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line - 1),
                       static_cast<long>(SC_LINECHARACTERINDEX_UTF32));
}

// The index counts two characters per break where the widget has one LF, so a line's start
// index is its widget character count plus one per line above. These give what CharIndexOf and
// PositionOfCharIndex give over the same lines.
std::int64_t ScriptEditor::charIndexOf(Position pos) {
  useLineCharacterIndex();
  const int lines = widgetLineCount();
  const int line = std::clamp(pos.line, 1, lines + 1);
  // Past the last line: every line with its two break characters, the last one's included.
  const std::int64_t lineStartIndex =
      line <= lines ? charsBeforeLine(line) + (line - 1) : charsBeforeLine(lines + 1) + lines + 1;
  return lineStartIndex + std::max(pos.column, 1) - 1;
}

Position ScriptEditor::positionOfCharIndex(std::int64_t k) {
  useLineCharacterIndex();
  k = std::max<std::int64_t>(k, 0);
  const int lines = widgetLineCount();
  auto startIndex = [this](int line) -> std::int64_t { return charsBeforeLine(line) + (line - 1); };
  // The last line starting at or before k.
  int low = 1;
  int high = lines;
  while (low < high) {
    const int mid = low + (high - low + 1) / 2;
    if (startIndex(mid) <= k) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  const std::int64_t offset = k - startIndex(low);
  if (offset < static_cast<std::int64_t>(lineLength(low)) + kLineBreakChars) {
    return Position{low, static_cast<int>(offset) + 1};
  }
  return Position{lines + 1, 1};
}

void ScriptEditor::setSelectionRange(Position anchor, Position caret) {
  auto lengthOf = [this](int line) { return lineLength(line); };
  const int lines = widgetLineCount();
  const long from = widgetPosition(ClampToLineEnd(lines, lengthOf, anchor));
  const long to = widgetPosition(ClampToLineEnd(lines, lengthOf, caret));
  SendScintilla(SCI_SETSEL, static_cast<unsigned long>(from), to);
}

// --- Document operations -------------------------------------------------------------------

template <class Fill>
void ScriptEditor::loadWidgetText(std::size_t expectedBytes, std::size_t lines, bool noLines,
                                  Fill&& fill) {
  // Scintilla does not survive every allocation failing half way through a load, so the room
  // is made sure of while the old document is still whole.
  if (!RoomForWidgetText(expectedBytes, lines)) throw VogError(kOutOfMemoryMessage);
  {
    QuietScope quiet(*this);
    // Room for the new text while the old one is still there, so that running out of memory
    // leaves it: Scintilla reports a failed allocation in its status instead of throwing.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(expectedBytes));
    if (SendScintilla(SCI_GETSTATUS) == SC_STATUS_BADALLOC) {
      SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
      throw VogError(kOutOfMemoryMessage);
    }
    noLines_ = noLines;
    // Counting characters per line would double the cost of a big load; the counts come back
    // with the next use of the character index.
    if (lineCharIndex_) {
      SendScintilla(SCI_RELEASELINECHARACTERINDEX,
                    static_cast<unsigned long>(SC_LINECHARACTERINDEX_UTF32));
      lineCharIndex_ = false;
    }
    // A loaded file is no edit: keep it out of the history instead of recording and dropping it.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    // Clearing gives the memory back; taken again in one piece, the text is not moved around
    // while it grows.
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(expectedBytes));
    fill([this](const char* data, std::size_t size) {
      if (size > 0) SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(size), data);
    });
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
    if (SendScintilla(SCI_GETSTATUS) == SC_STATUS_BADALLOC) {
      // The old text is gone already; a part of the new one would pass for the whole.
      SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
      SendScintilla(SCI_CLEARALL);
      noLines_ = true;
      finishLoad();
      throw VogError(kOutOfMemoryMessage);
    }
  }
  finishLoad();
}

void ScriptEditor::finishLoad() {
  historyStartsEmpty_ = noLines_;
  SendScintilla(SCI_SETEMPTYSELECTION, 0UL);
  SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL);
  SendScintilla(SCI_SETXOFFSET, 0UL);
  updateGutterWidth();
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
                     std::size_t n = std::min(kPiece, bytes.size() - at);
                     // A CR LF pair stays in one piece, or it would count as two breaks.
                     n = CutOutsideBreakPair(bytes, at + n) - at;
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
  const long at = SendScintilla(SCI_GETSELECTIONSTART);
  SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(at));
  if (text.empty()) return;

  const std::string utf8 = Cp1252ToUtf8WithLf(text);
  {
    QuietScope quiet(*this);
    beginUndoAction();
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(at), at);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
    endUndoAction();
  }
  noLines_ = false;
  SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(at + static_cast<long>(utf8.size())));
  emit changed();
}

void ScriptEditor::setSelStart(std::int64_t charIndex) {
  setCaretPosition(positionOfCharIndex(charIndex));
}

void ScriptEditor::setSelLength(std::int64_t length) {
  const Position start = positionAt(SendScintilla(SCI_GETSELECTIONSTART), 0);
  const std::int64_t index = charIndexOf(start);
  setSelectionRange(start, positionOfCharIndex(index + std::max<std::int64_t>(length, 0)));
}

void ScriptEditor::scrollToTop() { SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL); }

void ScriptEditor::giveFocus() {
  window()->activateWindow();
  setFocus(Qt::OtherFocusReason);
}

// --- Change notification -------------------------------------------------------------------

// Every change of the text comes as a before-change notification, whatever the mask. The
// change itself follows at once inside Scintilla, so it is in the widget by the next
// notification, and by the end of the scope or event that made it: there it is reported.
void ScriptEditor::onModified(int position, int type, const char*, int length, int, int, int, int,
                              int, int) {
  if ((type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) == 0) {
    // With the full mask the change's own notification comes too.
    if ((type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) != 0) completeTextChange();
    return;
  }
  completeTextChange();
  changeInProgress_ = true;
  inProgress_ = TextChange{
      (type & SC_MOD_BEFOREINSERT) != 0 ? TextChange::Kind::Inserted : TextChange::Kind::Deleted,
      position, length, 0};
  linesBefore_ = widgetLineCount();
  if (quietDepth_ > 0) return;
  noLines_ = false;
  changePending_ = true;
  // Edits outside the actions we wrap (a context-menu delete, a middle-click paste) are still
  // reported, and raise one notification, once the event that made them is over.
  if (actionDepth_ == 0) queueFlush();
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

void ScriptEditor::completeTextChange() {
  if (!changeInProgress_) return;
  changeInProgress_ = false;
  inProgress_.linesAdded = widgetLineCount() - linesBefore_;
  if (inProgress_.linesAdded != 0) updateGutterWidth();
  emit textEdited(inProgress_);
}

void ScriptEditor::flushChange() {
  completeTextChange();
  if (!changePending_) return;
  changePending_ = false;
  // Undoing everything since a load or clear of an empty document gives that document back,
  // without lines.
  if (historyStartsEmpty_ && SendScintilla(SCI_GETLENGTH) == 0 && !SendScintilla(SCI_CANUNDO)) {
    noLines_ = true;
  }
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
  const auto handle = [this](QInputMethodEvent* input) { QsciScintilla::inputMethodEvent(input); };
  // While composing, the widget shows the preedit text as a tentative edit; only a committed
  // string is an edit of the document.
  if (event->commitString().isEmpty()) {
    QuietScope quiet(*this);
    QsciScintilla::inputMethodEvent(event);
    return;
  }
  ActionScope action(*this);
  FilterInputMethod(event, handle);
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

// --- Caret limit ---------------------------------------------------------------------------

void ScriptEditor::onUpdateUi(int updated) {
  if ((updated & SC_UPDATE_SELECTION) != 0) clampVirtualSpace();
}

// The room right of a line's end up to the caret column limit. Runs after every key, so a long
// line is not counted through.
long ScriptEditor::virtualSpaceLimit(int line) const {
  const long bytes =
      SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1)) - lineStart(line);
  if (bytes >= kBytesSureToFillTheCaretLimit) return 0;
  return std::max(0, kMaxCaretColumn - (lineLength(line) + 1));
}

// Scintilla has no limit of its own for virtual space. The update notification only comes
// with painting, so every key and mouse action also clamps when it ends.
void ScriptEditor::clampVirtualSpace() {
  const long selections = SendScintilla(SCI_GETSELECTIONS);
  for (long s = 0; s < selections; ++s) {
    const auto n = static_cast<unsigned long>(s);
    const long caretSpace = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, n);
    const long anchorSpace = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, n);
    if (caretSpace == 0 && anchorSpace == 0) continue;
    // Virtual space only exists at a line's end, so the line's length gives the caret's column.
    const long caret = SendScintilla(SCI_GETSELECTIONNCARET, n);
    const int line =
        static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))) +
        1;
    const long limit = virtualSpaceLimit(line);
    if (caretSpace > limit) SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, n, limit);
    const long anchor = SendScintilla(SCI_GETSELECTIONNANCHOR, n);
    const int anchorLine =
        static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(anchor))) +
        1;
    const long anchorLimit = virtualSpaceLimit(anchorLine);
    if (anchorSpace > anchorLimit)
      SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, n, anchorLimit);
  }
}

}  // namespace vog
