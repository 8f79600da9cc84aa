// The highlighter: the styles the rules define, styling passes over the widget's text and the
// edits that tell the colouring which lines changed.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/syntax_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <algorithm>
#include <string_view>
#include <utility>

#include "base/line_breaks.h"

namespace vog {
namespace {

using Sci = QsciScintillaBase;

QColor ColourOf(StoredColour colour) {
  const Rgb rgb = RgbOf(colour);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// Text is read from the widget in pieces of at least this many bytes, so a pass that styles
// a few lines moves little of the widget's text and one that styles everything few times.
constexpr long kPieceBytes = 64L * 1024;
// Styles go to the widget in pieces of about this size, which stay in the processor's cache.
constexpr std::size_t kStyleBytes = std::size_t{128} * 1024;

}  // namespace

// The widget's text for one styling pass, read line by line from `first` down; the new styles
// go to the widget in bulk, a piece at a time, and the end states into the lexer's own list.
class SyntaxLexer::WidgetText {
 public:
  WidgetText(SyntaxLexer& lexer, const ScintillaCalls& sci, int first)
      : lexer_(lexer),
        sci_(sci),
        styles_(lexer.styles_),
        lines_(sci.lineCount()),
        length_(sci.length()),
        next_(sci.lineStart(first)),
        written_(next_) {
    lexer_.startStyling(static_cast<int>(written_));
  }

  // Hands the styles not yet written to the widget; returns where styling stands now.
  long finish() {
    flush();
    return written_;
  }

  int lineCount() const { return lines_; }

  std::string_view lineText(int) {
    // A line ends at CR LF, a lone CR or a lone LF, as the widget counts lines.
    lineStart_ = next_;
    if (data_ == nullptr || lineStart_ < pieceStart_ || lineStart_ >= pieceEnd_) {
      reach(lineStart_, kPieceBytes);
    }
    for (;;) {
      const long available = pieceEnd_ - lineStart_;
      const bool atTextEnd = pieceEnd_ == length_;
      if (available == 0) {  // the empty last line
        breakBytes_ = lineLength_ = 0;
        return std::string_view();
      }
      const char* from = data_ + (lineStart_ - pieceStart_);
      const std::string_view rest(from, static_cast<std::size_t>(available));
      const long end = NextLineBreak(from, from + available) - from;
      breakBytes_ = static_cast<long>(LineBreakLengthAt(rest, static_cast<std::size_t>(end)));
      // Unless the text ends here, a line that reaches the piece's end may go on beyond it,
      // and an LF may follow a CR that ends the piece.
      const bool complete =
          atTextEnd || (end < available && !(from[end] == '\r' && end + 1 == available));
      if (!complete) {
        reach(lineStart_, std::max(kPieceBytes, 2 * available));
        continue;
      }
      lineLength_ = end;
      next_ = lineStart_ + end + breakBytes_;
      return std::string_view(from, static_cast<std::size_t>(end));
    }
  }

  RangeId storedState(int line) const { return lexer_.endStates_[static_cast<std::size_t>(line)]; }

  StyleId* stylesOf(int) {
    const std::size_t needed = static_cast<std::size_t>(lineLength_ + breakBytes_);
    if (used_ > 0 && used_ + needed > kStyleBytes) flush();
    if (styles_.size() < used_ + needed) styles_.resize(std::max(used_ + needed, kStyleBytes));
    return styles_.data() + used_;
  }

  RangeId storeLine(int line, RangeId end) {
    StyleId* lineEnd = styles_.data() + used_ + lineLength_;
    std::fill(lineEnd, lineEnd + breakBytes_, lexer_.scanner_.textStyleOf(end));
    used_ += static_cast<std::size_t>(lineLength_ + breakBytes_);
    return std::exchange(lexer_.endStates_[static_cast<std::size_t>(line)], end);
  }

 private:
  void flush() {
    if (used_ == 0) return;
    lexer_.writeStyles(written_, styles_.data(), static_cast<long>(used_));
    written_ += static_cast<long>(used_);
    used_ = 0;
  }

  // Makes [start, start + want) (or up to the end of the text) readable through data_.
  void reach(long start, long want) {
    const long end = std::min(length_, start + want);
    pieceStart_ = start;
    pieceEnd_ = end;
    data_ = sci_.range(start, end).data();
  }

  SyntaxLexer& lexer_;
  const ScintillaCalls& sci_;
  std::vector<StyleId>& styles_;
  std::size_t used_ = 0;  // styles waiting to be written
  int lines_;
  long length_;
  long next_;           // where the next line starts
  long lineStart_ = 0;  // the line last read: where it starts, its bytes and its break's
  long lineLength_ = 0;
  long breakBytes_ = 0;
  long pieceStart_ = 0;
  long pieceEnd_ = 0;
  const char* data_ = nullptr;
  long written_;  // where the styles written so far end
};

SyntaxLexer::SyntaxLexer(const QFont& editorFont, QObject* parent, const SyntaxRules& rules)
    : QsciLexerCustom(parent),
      language_(rules.name),
      font_(editorFont),
      scanner_(rules),
      colouring_(scanner_) {
  setObjectName("SynUniSyn1");
  setDefaultFont(editorFont);
  int indicator = kFirstIndicator;
  for (const SyntaxStyle& style : scanner_.styles()) {
    strikeIndicators_.push_back(style.has('S') ? indicator++ : -1);
  }
}

const char* SyntaxLexer::language() const { return language_.c_str(); }

QString SyntaxLexer::description(int style) const {
  // Only styles with a description exist for the widget.
  if (style < 0 || style >= static_cast<int>(scanner_.styles().size())) return QString();
  return QStringLiteral("Style %1").arg(style);
}

QColor SyntaxLexer::defaultColor(int style) const {
  // Text no rule styles keeps the editor's own colours and font.
  if (style < 0 || style >= static_cast<int>(scanner_.styles().size()))
    return QsciLexer::defaultColor();
  return ColourOf(scanner_.styles()[static_cast<std::size_t>(style)].foreground);
}

QColor SyntaxLexer::defaultPaper(int style) const {
  if (style < 0 || style >= static_cast<int>(scanner_.styles().size()))
    return QsciLexer::defaultPaper();
  return ColourOf(scanner_.styles()[static_cast<std::size_t>(style)].background);
}

QFont SyntaxLexer::defaultFont(int style) const {
  if (style < 0 || style >= static_cast<int>(scanner_.styles().size())) return font_;
  const SyntaxStyle& rule = scanner_.styles()[static_cast<std::size_t>(style)];
  QFont font = font_;
  font.setBold(rule.has('B'));
  font.setItalic(rule.has('I'));
  font.setUnderline(rule.has('U'));
  return font;
}

int SyntaxLexer::strikeIndicator(int style) const {
  if (style < 0 || style >= static_cast<int>(strikeIndicators_.size())) return -1;
  return strikeIndicators_[static_cast<std::size_t>(style)];
}

void SyntaxLexer::setEditor(QsciScintilla* editor) {
  if (tracker_) disconnect(tracker_, nullptr, this, nullptr);
  tracker_ = nullptr;
  QsciLexerCustom::setEditor(editor);
  forget();
  if (editor == nullptr) return;
  tracker_ = &TextChangeTracker::Of(*editor);
  connect(tracker_, &TextChangeTracker::changed, this, &SyntaxLexer::onTextChanged);
  setUpIndicators();
}

void SyntaxLexer::setUpIndicators() {
  for (std::size_t style = 0; style < strikeIndicators_.size(); ++style) {
    const int indicator = strikeIndicators_[style];
    if (indicator < 0) continue;
    ScintillaCalls(*editor()).setIndicatorLook(indicator, Sci::INDIC_STRIKE,
                                               ColourOf(scanner_.styles()[style].foreground));
  }
}

void SyntaxLexer::onTextChanged(const TextChange& change) {
  if (change.kind == TextChange::Kind::Deleted && ScintillaCalls(*editor()).length() == 0) {
    forget();  // the whole text went
    return;
  }
  if (change.kind == TextChange::Kind::Inserted) {
    colouring_.noteInsert(change.firstLine, change.linesAdded);
  } else {
    colouring_.noteDelete(change.firstLine, -change.linesAdded);
  }
  moveEndStates(change.firstLine, change.linesAdded);
}

void SyntaxLexer::forget() {
  colouring_.reset();
  endStates_.clear();
}

// The end states move with their lines; the new lines get the root until a pass stores theirs.
void SyntaxLexer::moveEndStates(int line, int added) {
  const auto after = static_cast<std::size_t>(line) + 1;
  if (after > endStates_.size()) return;
  const auto at = endStates_.begin() + static_cast<std::ptrdiff_t>(after);
  if (added > 0) {
    endStates_.insert(at, static_cast<std::size_t>(added), kRootRange);
  } else if (added < 0) {
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(-added), endStates_.size() - after);
    endStates_.erase(at, at + static_cast<std::ptrdiff_t>(count));
  }
}

RangeId SyntaxLexer::endState(int line) const {
  if (line < 0 || static_cast<std::size_t>(line) >= endStates_.size()) return kRootRange;
  return endStates_[static_cast<std::size_t>(line)];
}

void SyntaxLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (ed == nullptr) return;
  // An edit the tracker has not reported yet must move the end states first.
  if (tracker_) tracker_->complete();
  const ScintillaCalls sci(*ed);
  const int lines = sci.lineCount();
  endStates_.resize(static_cast<std::size_t>(lines), kRootRange);
  const long length = sci.length();
  const auto lineStart = [&](int line) { return line >= lines ? length : sci.lineStart(line); };
  int first = sci.lineAt(start);
  int last = sci.lineAt(end);
  for (;;) {
    WidgetText text(*this, sci, first);
    const int next = colouring_.style(text, first, last);
    const long styled = text.finish();
    // Past the lines that still hold their colours, when the pass found where they agree again.
    const long watermark = lineStart(next);
    if (watermark != styled) startStyling(static_cast<int>(watermark));
    // An empty last line left over would never be asked for: the watermark already stands at
    // the end of the text.
    if (next >= lines || watermark < length) return;
    first = next;
    last = lines - 1;
  }
}

void SyntaxLexer::writeStyles(long from, const StyleId* styles, long count) {
  ScintillaCalls(*editor()).setStyles(static_cast<std::size_t>(count), styles);
  strikeOut(from, styles, count);
}

void SyntaxLexer::strikeOut(long from, const StyleId* styles, long count) {
  const ScintillaCalls sci(*editor());
  for (std::size_t style = 0; style < strikeIndicators_.size(); ++style) {
    const int indicator = strikeIndicators_[style];
    if (indicator < 0) continue;
    sci.clearIndicator(indicator, from, count);
    for (long i = 0; i < count;) {
      if (styles[i] != style) {
        ++i;
        continue;
      }
      long j = i;
      while (j < count && styles[j] == style) ++j;
      sci.fillIndicator(from + i, j - i);
      i = j;
    }
  }
}

}  // namespace vog
