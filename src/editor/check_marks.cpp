// The marks of the script check in the editor widget: which lines are checked when, the
// indicator ranges, and the tooltip.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/check_marks.h"

#include <QColor>
#include <QHelpEvent>
#include <QRect>
#include <QToolTip>
#include <algorithm>

#include "editor/scintilla_calls.h"
#include "editor/script_editor.h"
#include "editor/syntax_lexer.h"
#include "editor/text_change_tracker.h"

namespace vog {
namespace {

using Sci = QsciScintillaBase;

// Red reads on the white page and on the silver caret line alike.
const QColor kMarkColour(230, 0, 0);

}  // namespace

CheckMarks::CheckMarks(ScriptEditor& editor, const CommandVocabulary& vocabulary)
    : QObject(&editor), editor_(editor), check_(vocabulary, editor.SynUniSyn1->scanner()) {
  setObjectName("SynMemo1Marks");
  const auto id = static_cast<unsigned long>(indicator());
  editor_.SendScintilla(Sci::SCI_INDICSETSTYLE, id, static_cast<long>(Sci::INDIC_SQUIGGLELOW));
  editor_.SendScintilla(Sci::SCI_INDICSETFORE, id, kMarkColour);
  marked_.assign(static_cast<std::size_t>(editor_.SendScintilla(Sci::SCI_GETLINECOUNT)), 0);

  // The one hook into the editor's change reporting.
  TextChangeTracker& changes = editor_.textChanges();
  connect(&changes, &TextChangeTracker::changed, this, &CheckMarks::onTextChanged);
  connect(&changes, &TextChangeTracker::replaced, this, &CheckMarks::documentReplaced);
  // A paint that styles text asks for it first; the highlighter, attached before, styles it,
  // and the marks of the lines it shows are made right after, so that the same paint draws
  // them. A paint that styles nothing (a scroll back to coloured text) is followed by a pass.
  connect(&editor_, &Sci::SCN_STYLENEEDED, this, [this] { markShownLines(false); });
  // An edit styled while the widget made it (see TextChangeTracker) needs no styling at the
  // paint; the paint reports the changed content before it draws, with the caret in place.
  connect(&editor_, &Sci::SCN_UPDATEUI, this, [this](int updated) {
    if (changed_ && (updated & Sci::SC_UPDATE_CONTENT) != 0) markShownLines(false);
  });
  connect(&editor_, &Sci::SCN_PAINTED, this, &CheckMarks::queuePass);
  viewport_ = editor_.viewport();
  viewport_->installEventFilter(this);
}

int CheckMarks::indicator() { return SyntaxLexer::kFirstIndicator - 1; }

// --- Changes of the text -------------------------------------------------------------------

void CheckMarks::onTextChanged(const TextChange& change) {
  // The changes of a load or clear are followed by replaced(), which starts over.
  if (change.replacing) return;
  linesChanged(static_cast<int>(change.firstLine), change.linesAdded);
}

void CheckMarks::linesChanged(int line, int linesAdded) {
  changed_ = true;
  const auto at = static_cast<std::size_t>(std::max(line, 0));
  if (at >= marked_.size()) marked_.resize(at + 1, 0);
  marked_[at] = 0;
  const auto after = marked_.begin() + static_cast<std::ptrdiff_t>(at) + 1;
  if (linesAdded > 0) {
    marked_.insert(after, static_cast<std::size_t>(linesAdded), 0);
  } else if (linesAdded < 0) {
    const auto gone =
        std::min<std::size_t>(static_cast<std::size_t>(-linesAdded), marked_.size() - at - 1);
    marked_.erase(after, after + static_cast<std::ptrdiff_t>(gone));
  }
  const int last = line + std::max(linesAdded, 0);
  if (editedBottom_ > line) editedBottom_ += linesAdded;
  editedTop_ = editedTop_ < 0 ? line : std::min(editedTop_, line);
  editedBottom_ = std::max(editedBottom_, last);

  // The remembered end of an open range holds for text below the change only.
  if (tail_.line >= 0) {
    if (line + std::max(-linesAdded, 0) >= tail_.line) {
      tail_.line = -1;
    } else {
      tail_.line += linesAdded;
      if (tail_.closesAt >= 0) tail_.closesAt += linesAdded;
    }
  }
  if (heldLine_ > line) heldLine_ += linesAdded;
}

void CheckMarks::documentReplaced() {
  changed_ = true;
  marked_.assign(static_cast<std::size_t>(editor_.SendScintilla(Sci::SCI_GETLINECOUNT)), 0);
  editedTop_ = editedBottom_ = -1;
  heldAt_ = -1;
  heldLine_ = -1;
  tail_.line = -1;
}

// --- Marking the screen --------------------------------------------------------------------

void CheckMarks::queuePass() {
  if (queued_) return;
  queued_ = true;
  // After the paint: indicators set while the widget paints would not be drawn.
  QMetaObject::invokeMethod(
      this,
      [this] {
        queued_ = false;
        markShownLines(true);
      },
      Qt::QueuedConnection);
}

RangeId CheckMarks::startStateOf(int line) const {
  return line == 0 ? kRootRange : editor_.SynUniSyn1->endState(line - 1);
}

std::string_view CheckMarks::lineText(int line) const {
  const long start =
      editor_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end =
      editor_.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  // Through the typed calls: a text read in place comes back as a pointer.
  return ScintillaCalls(editor_).range(start, end);
}

void CheckMarks::markShownLines(bool mayScanToTheEnd) {
  // Another highlighter (none is attached in normal use) reads the text its own way.
  if (editor_.lexer() != editor_.SynUniSyn1) return;
  const int lines = static_cast<int>(editor_.SendScintilla(Sci::SCI_GETLINECOUNT));
  marked_.resize(static_cast<std::size_t>(lines), 0);
  const int top = static_cast<int>(editor_.SendScintilla(
      Sci::SCI_DOCLINEFROMVISIBLE,
      static_cast<unsigned long>(editor_.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE))));
  int bottom = std::min<int>(lines - 1,
                             top + static_cast<int>(editor_.SendScintilla(Sci::SCI_LINESONSCREEN)));
  // Only lines whose ranges at their start and end the colouring has settled.
  bottom = std::min(bottom, editor_.SynUniSyn1->linesWithKnownState() - 1);
  const long caret = editor_.SendScintilla(Sci::SCI_GETCURRENTPOS);
  if (!changed_ && !(openingPending_ && mayScanToTheEnd) && top == lastTop_ &&
      bottom == lastBottom_ && caret == lastCaret_) {
    return;
  }
  lastTop_ = top;
  lastBottom_ = bottom;
  lastCaret_ = caret;

  // A word held back while it was typed is marked once the caret has left it.
  if (heldAt_ >= 0 && caret != heldAt_) {
    if (heldLine_ >= 0 && heldLine_ < lines) marked_[static_cast<std::size_t>(heldLine_)] = 0;
    heldAt_ = -1;
    heldLine_ = -1;
  }
  const int caretLine = static_cast<int>(
      editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
  const bool caretLineEdited = caretLine >= editedTop_ && caretLine <= editedBottom_;
  for (int line = top; line <= bottom; ++line) {
    const RangeId start = startStateOf(line);
    if (marked_[static_cast<std::size_t>(line)] == start + 1) continue;
    markLine(line, start, caretLineEdited && line == caretLine);
  }
  if (bottom >= top) markOpening(top, bottom, mayScanToTheEnd);
  changed_ = false;
  editedTop_ = editedBottom_ = -1;
}

void CheckMarks::markLine(int line, RangeId start, bool holdAtCaret) {
  const std::string_view text = lineText(line);
  const long lineStart =
      editor_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  words_.clear();
  check_.checkLine(start, text, words_);
  const auto id = static_cast<unsigned long>(indicator());
  editor_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, id);
  editor_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(lineStart),
                        static_cast<long>(text.size()));
  const long caret = editor_.SendScintilla(Sci::SCI_GETCURRENTPOS);
  editor_.SendScintilla(Sci::SCI_SETINDICATORVALUE,
                        static_cast<unsigned long>(FindingKind::UnknownCommand));
  for (const LineCheck::Word& word : words_) {
    const long from = lineStart + static_cast<long>(word.start);
    const long length = static_cast<long>(word.length);
    if (holdAtCaret && from + length == caret) {
      heldAt_ = caret;
      heldLine_ = line;
      continue;
    }
    editor_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), length);
  }
  marked_[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(start + 1);
}

void CheckMarks::markOpening(int top, int bottom, bool mayScanToTheEnd) {
  // The opening of the range in effect at the end of the screen, if it is on the screen, and
  // only if nothing below closes it. Finding that out may mean reading the rest of the text,
  // which is left to the pass after the paint.
  long opening = -1;
  long openingLength = 0;
  FindingKind kind = FindingKind::UnclosedRemark;
  const RangeId open = editor_.SynUniSyn1->endState(bottom);
  openingPending_ = open != kRootRange && !mayScanToTheEnd && !tailKnown(bottom + 1, open);
  if (openingPending_) return;
  if (open != kRootRange && openToTheEnd(bottom + 1, open)) {
    for (int line = bottom; line >= top; --line) {
      words_.clear();
      const LineCheck::LineEnd end = check_.checkLine(startStateOf(line), lineText(line), words_);
      if (end.openedAt == std::string_view::npos) continue;
      opening = editor_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) +
                static_cast<long>(end.openedAt);
      openingLength = static_cast<long>(check_.openingLength(open));
      kind = check_.unclosedKind(open);
      break;
    }
  }
  // Marks of openings on the screen that are no longer open at the end go; one that is comes.
  const auto id = static_cast<unsigned long>(indicator());
  editor_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, id);
  const long from =
      editor_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(top));
  const long to =
      editor_.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(bottom));
  bool placed = false;
  for (long at = from; at < to;) {
    const long end = editor_.SendScintilla(Sci::SCI_INDICATOREND, id, at);
    const long value = editor_.SendScintilla(Sci::SCI_INDICATORVALUEAT, id, at);
    if (end <= at) break;
    if (value != 0 && value != static_cast<long>(FindingKind::UnknownCommand)) {
      if (at == opening && end - at == openingLength && value == static_cast<long>(kind)) {
        placed = true;
      } else {
        editor_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(at),
                              end - at);
      }
    }
    at = end;
  }
  if (opening >= 0 && !placed) {
    editor_.SendScintilla(Sci::SCI_SETINDICATORVALUE, static_cast<unsigned long>(kind));
    editor_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(opening),
                          openingLength);
  }
}

bool CheckMarks::tailKnown(int from, RangeId state) const {
  const int lines = static_cast<int>(editor_.SendScintilla(Sci::SCI_GETLINECOUNT));
  return from >= lines || (tail_.line >= 0 && tail_.state == state && from >= tail_.line &&
                           (tail_.closesAt < 0 || from <= tail_.closesAt));
}

bool CheckMarks::openToTheEnd(int from, RangeId state) {
  const int lines = static_cast<int>(editor_.SendScintilla(Sci::SCI_GETLINECOUNT));
  if (from >= lines) return true;
  if (tailKnown(from, state)) return tail_.closesAt < 0;
  const RangeId given = state;
  const auto remember = [&](int closesAt) {
    tail_ = Tail{from, given, closesAt};
    return closesAt < 0;
  };
  // The rest of the text at once: the widget's text is one buffer, read line by line here.
  const long start =
      editor_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(from));
  const long length = editor_.SendScintilla(Sci::SCI_GETLENGTH) - start;
  const char* text = ScintillaCalls(editor_).range(start, start + length).data();
  std::size_t at = 0;
  const auto size = static_cast<std::size_t>(length);
  for (int line = from; line < lines; ++line) {
    // Reached where the last scan started, in the same range: its answer holds from here.
    if (line == tail_.line && state == tail_.state) return remember(tail_.closesAt);
    // A line ends at CR LF, a lone CR or a lone LF, as the widget counts lines.
    std::size_t end = at;
    while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
    words_.clear();
    state = check_.checkLine(state, std::string_view(text + at, end - at), words_).range;
    if (state == kRootRange) return remember(line);
    at = end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? end + 2
                                                                                    : end + 1;
  }
  return remember(-1);
}

// --- Tooltip -------------------------------------------------------------------------------

QString CheckMarks::messageAt(long position) const {
  const auto id = static_cast<unsigned long>(indicator());
  const long value = editor_.SendScintilla(Sci::SCI_INDICATORVALUEAT, id, position);
  if (value == 0) return QString();
  const auto kind = static_cast<FindingKind>(value);
  if (kind != FindingKind::UnknownCommand) {
    return QString::fromUtf8(UnclosedMessage(kind).data(),
                             static_cast<qsizetype>(UnclosedMessage(kind).size()));
  }
  const long start = editor_.SendScintilla(Sci::SCI_INDICATORSTART, id, position);
  const long end = editor_.SendScintilla(Sci::SCI_INDICATOREND, id, position);
  return QString::fromStdString(
      UnknownCommandMessage(check_.vocabulary(), ScintillaCalls(editor_).range(start, end)));
}

bool CheckMarks::eventFilter(QObject* watched, QEvent* event) {
  // Compared by address alone: the viewport hands events on while the editor is destroyed.
  if (watched != viewport_ || event->type() != QEvent::ToolTip) {
    return QObject::eventFilter(watched, event);
  }
  const auto* help = static_cast<QHelpEvent*>(event);
  const long position = editor_.SendScintilla(Sci::SCI_CHARPOSITIONFROMPOINTCLOSE,
                                              static_cast<unsigned long>(help->pos().x()),
                                              static_cast<long>(help->pos().y()));
  const QString message = position >= 0 ? messageAt(position) : QString();
  if (message.isEmpty()) {
    QToolTip::hideText();
    return true;
  }
  // The tip goes when the pointer leaves the marked text.
  const auto id = static_cast<unsigned long>(indicator());
  const long start = editor_.SendScintilla(Sci::SCI_INDICATORSTART, id, position);
  const long end = editor_.SendScintilla(Sci::SCI_INDICATOREND, id, position);
  const auto x = [this](long at) {
    return static_cast<int>(editor_.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at));
  };
  const int top = static_cast<int>(editor_.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, start));
  const int height = static_cast<int>(editor_.SendScintilla(
      Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(editor_.SendScintilla(
                               Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)))));
  QToolTip::showText(help->globalPos(), message, viewport_,
                     QRect(x(start), top, std::max(1, x(end) - x(start)), height));
  return true;
}

}  // namespace vog
