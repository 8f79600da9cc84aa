// The highlighter: the styles the rules define, styling passes over the widget's text and the
// edits that tell the colouring which lines changed.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/syntax_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <algorithm>
#include <string_view>
#include <utility>

namespace vog {
namespace {

using Sci = QsciScintillaBase;

QColor ColourOf(StoredColour colour) {
  const Rgb rgb = RgbOf(colour);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// Text is read from the widget in pieces of whole lines of about this many bytes, so a pass
// that styles a few lines moves little of the widget's text and one that styles everything
// few times, and the styles of a piece stay in the processor's cache on their way to the
// widget.
constexpr long kPieceBytes = 64L * 1024;

}  // namespace

// The widget's text for one styling pass, read a piece of whole lines at a time from `first`
// down; the styles of each piece go to the widget in one call, the end states into the
// lexer's own list.
class SyntaxLexer::WidgetText {
 public:
  struct Piece {
    std::string_view bytes;
    StyleId* styles;
  };

  WidgetText(SyntaxLexer& lexer, const ScintillaCalls& sci, int first)
      : lexer_(lexer),
        sci_(sci),
        styles_(lexer.styles_),
        lines_(sci.lineCount()),
        length_(sci.length()),
        written_(sci.lineStart(first)) {
    lexer_.startStyling(static_cast<int>(written_));
  }

  // Where styling stands now.
  long finish() const { return written_; }

  int lineCount() const { return lines_; }

  RangeId storedState(int line) const { return lexer_.endStates_[static_cast<std::size_t>(line)]; }

  Piece piece(int line) {
    // Whole lines: up to the start of the line that holds the piece's last byte, or to the
    // end of the first line when that alone is longer.
    const long from = sci_.lineStart(line);
    long to = std::min(length_, from + kPieceBytes);
    if (to < length_) {
      const int end = std::max(sci_.lineAt(to), line + 1);
      to = end >= lines_ ? length_ : sci_.lineStart(end);
    }
    const auto size = static_cast<std::size_t>(to - from);
    if (styles_.size() < size + LineScanner::kStyleSlack)
      styles_.resize(size + LineScanner::kStyleSlack);
    return Piece{sci_.range(from, to), styles_.data()};
  }

  void styled(std::size_t bytes) {
    if (bytes == 0) return;
    lexer_.writeStyles(written_, styles_.data(), static_cast<long>(bytes));
    written_ += static_cast<long>(bytes);
  }

  RangeId storeLine(int line, RangeId end) {
    return std::exchange(lexer_.endStates_[static_cast<std::size_t>(line)], end);
  }

 private:
  SyntaxLexer& lexer_;
  const ScintillaCalls& sci_;
  std::vector<StyleId>& styles_;
  int lines_;
  long length_;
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
