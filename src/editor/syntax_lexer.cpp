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

  std::string_view bytesFrom(int line) {
    // Whole lines: up to the start of the line that holds the piece's last byte, or to the
    // end of the first line when that alone is longer.
    pieceStart_ = sci_.lineStart(line);
    long to = std::min(length_, pieceStart_ + kPieceBytes);
    if (to < length_) {
      const int end = std::max(sci_.lineAt(to), line + 1);
      to = end >= lines_ ? length_ : sci_.lineStart(end);
    }
    return sci_.range(pieceStart_, to);
  }

  Piece piece(int line) {
    const std::string_view bytes = bytesFrom(line);
    if (styles_.size() < bytes.size() + LineScanner::kStyleSlack)
      styles_.resize(bytes.size() + LineScanner::kStyleSlack);
    return Piece{bytes, styles_.data()};
  }

  void styled(std::size_t bytes) {
    if (bytes == 0) return;
    // After lines that got only their end states, styling goes on further down.
    if (written_ != pieceStart_) lexer_.startStyling(static_cast<int>(pieceStart_));
    lexer_.writeStyles(pieceStart_, styles_.data(), static_cast<long>(bytes));
    written_ = pieceStart_ + static_cast<long>(bytes);
  }

  RangeId storeLine(int line, RangeId end, bool styled) {
    lexer_.styledLines_[static_cast<std::size_t>(line)] = styled ? 1 : 0;
    return std::exchange(lexer_.endStates_[static_cast<std::size_t>(line)], end);
  }

  bool hasStyles(int line) const {
    return lexer_.styledLines_[static_cast<std::size_t>(line)] != 0;
  }

  int unstyledFrom(int from, int to) const {
    const auto begin = lexer_.styledLines_.begin();
    return static_cast<int>(std::find(begin + from, begin + to, 0) - begin);
  }

  void forgetStyles(int from) {
    std::fill(lexer_.styledLines_.begin() + from, lexer_.styledLines_.end(), 0);
  }

 private:
  SyntaxLexer& lexer_;
  const ScintillaCalls& sci_;
  std::vector<StyleId>& styles_;
  int lines_;
  long length_;
  long pieceStart_ = 0;  // where the bytes last read start
  long written_;         // where the styles written so far end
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
  styledLines_.clear();
}

// The end states and the styled marks move with their lines; the new lines get the root and no
// styles until a pass stores theirs, and the changed line loses its styles.
void SyntaxLexer::moveEndStates(int line, int added) {
  const auto after = static_cast<std::size_t>(line) + 1;
  if (after > endStates_.size()) return;
  styledLines_[after - 1] = 0;
  const auto move = [&](auto& list, auto fresh) {
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(after);
    if (added > 0) {
      list.insert(at, static_cast<std::size_t>(added), fresh);
    } else if (added < 0) {
      const auto count =
          std::min<std::size_t>(static_cast<std::size_t>(-added), list.size() - after);
      list.erase(at, at + static_cast<std::ptrdiff_t>(count));
    }
  };
  move(endStates_, kRootRange);
  move(styledLines_, std::uint8_t{0});
}

int SyntaxLexer::linesWithKnownState() {
  if (tracker_) tracker_->complete();
  return std::min(colouring_.linesWithKnownState(), static_cast<int>(endStates_.size()));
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
  styledLines_.resize(static_cast<std::size_t>(lines), 0);
  const long length = sci.length();
  const auto lineStart = [&](int line) { return line >= lines ? length : sci.lineStart(line); };
  int first = sci.lineAt(start);
  int last = sci.lineAt(end);
  // Lines above the shown ones need only their end states; they get styles when shown.
  int shownFrom = sci.firstShownLine();
  for (;;) {
    WidgetText text(*this, sci, first);
    const int next = colouring_.style(text, first, shownFrom, last);
    const long styled = text.finish();
    // Past the lines that still hold their colours, when the pass found where they agree again.
    const long watermark = lineStart(next);
    if (watermark != styled) startStyling(static_cast<int>(watermark));
    // An empty last line left over would never be asked for: the watermark already stands at
    // the end of the text.
    if (next >= lines || watermark < length) return;
    first = next;
    last = lines - 1;
    shownFrom = first;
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
