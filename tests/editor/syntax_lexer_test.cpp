// The colouring in the real editor widget: the shared case table read back from the widget's
// styles, the look of each style, recolouring after typed and removed brackets and quotes,
// styling only what is shown, strike-out, and random edits against a fresh scan.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/syntax_lexer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QtTest/QTest>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "editor/colouring_cases.h"
#include "editor/line_scanner.h"
#include "editor/scintilla_calls.h"
#include "editor/script_editor.h"
#include "support/shown_editor.h"
#include "widgets/fonts.h"

namespace vog {
namespace cases {
void PrintTo(const ColouringCase& c, std::ostream* os) { *os << c.name; }
}  // namespace cases

namespace {

using Sci = QsciScintillaBase;

long Bgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QFont BoldEditorFont() {
  QFont font = EditorFont(10);
  font.setBold(true);
  return font;
}

std::string Runs(const std::vector<StyleId>& styles) {
  std::ostringstream out;
  for (const StyleId style : styles) out << int{style} << ' ';
  return out.str();
}

class LexerTest : public test::ShownEditorTest {
 protected:
  void SetUp() override {
    showEditor();
    lexer_ = editor_->SynUniSyn1;
  }

  // The editor coloured by other rules instead.
  void useRules(const SyntaxRules& rules) {
    lexer_ = new SyntaxLexer(BoldEditorFont(), editor_, rules);
    editor_->setLexer(lexer_);
    editor_->applyLook();
  }

  long send(unsigned int message, unsigned long w = 0, long l = 0) const {
    return editor_->SendScintilla(message, w, l);
  }
  void load(const std::vector<std::string>& lines) {
    editor_->replaceDocument(ScriptDocument{lines, LineBreakStyle::CrLf});
  }
  void colourAll() { send(Sci::SCI_COLOURISE, 0, -1); }
  // QScintilla hands Qt's own weight through, negated.
  bool bold(int style) const {
    return std::abs(send(Sci::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(style))) >=
           QFont::Bold;
  }

  // The style of each Windows-1252 character of a line (1-based), read from the widget.
  std::vector<StyleId> stylesOfLine(int line) const {
    const long start = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long end = send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
    std::vector<StyleId> styles;
    for (long pos = start; pos < end;
         pos = send(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(pos))) {
      styles.push_back(
          static_cast<StyleId>(send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)) & 0xFF));
    }
    return styles;
  }

  // Where the lines above the widget's watermark, and lines shownFrom .. shownTo, differ from a
  // scan from the first line, in styles or line states; "" where they do not. The lines are
  // the widget's own.
  std::string differenceFromFreshScan(long shownFrom = 0, long shownTo = -1) const {
    const LineScanner scanner;
    RangeId state = kRootRange;
    const long watermark = send(Sci::SCI_GETENDSTYLED);
    const long lines = send(Sci::SCI_GETLINECOUNT);
    for (long line = 0; line < lines; ++line) {
      const long from = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
      const long end = send(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
      const bool shown = line >= shownFrom && line <= shownTo;
      if (end >= watermark && line + 1 < lines && line > shownTo) break;
      // Through the typed calls, which give a text read in place its whole address.
      const std::string bytes(ScintillaCalls(*editor_).range(from, end));
      std::vector<StyleId> expected(bytes.size());
      state = scanner.styleLine(state, bytes, expected.data());
      std::vector<StyleId> have;
      for (long pos = from; pos < (shown ? end : std::min(end, watermark)); ++pos) {
        have.push_back(static_cast<StyleId>(
            send(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)) & 0xFF));
      }
      expected.resize(have.size());
      const bool stateShown = shown || end < watermark || watermark == send(Sci::SCI_GETLENGTH);
      if (have != expected || (stateShown && lexer_->endState(static_cast<int>(line)) != state)) {
        return "line " + std::to_string(line) + " [" + bytes + "]: styles " + Runs(have) +
               "instead of " + Runs(expected) + ", line state " +
               std::to_string(lexer_->endState(static_cast<int>(line))) + " instead of " +
               std::to_string(state);
      }
    }
    return "";
  }

  SyntaxLexer* lexer_ = nullptr;
};

class WidgetColouringCaseTest : public LexerTest,
                                public testing::WithParamInterface<cases::ColouringCase> {};

TEST_P(WidgetColouringCaseTest, StylesReadBackFromTheWidget) {
  std::vector<std::string> lines;
  for (const auto& pieces : GetParam().lines) lines.push_back(cases::LineOf(pieces));
  load(lines);
  colourAll();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(Runs(stylesOfLine(static_cast<int>(i) + 1)),
              Runs(cases::StylesOf(GetParam().lines[i])))
        << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetColouringCaseTest, testing::ValuesIn(cases::kColouringCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LexerTest, StylesCarryTheRuleColoursAndFlagsInTheEditorFont) {
  EXPECT_EQ(editor_->lexer(), lexer_);
  EXPECT_EQ(lexer_->objectName(), "SynUniSyn1");
  const LineScanner& scanner = lexer_->scanner();
  for (std::size_t style = 0; style < scanner.styles().size(); ++style) {
    const SyntaxStyle& rule = scanner.styles()[style];
    const Rgb fore = RgbOf(rule.foreground);
    const Rgb back = RgbOf(rule.background);
    EXPECT_EQ(send(Sci::SCI_STYLEGETFORE, style), Bgr(QColor(fore.red, fore.green, fore.blue)));
    EXPECT_EQ(send(Sci::SCI_STYLEGETBACK, style), Bgr(QColor(back.red, back.green, back.blue)));
    EXPECT_EQ(bold(static_cast<int>(style)), rule.has('B')) << style;
    EXPECT_EQ(send(Sci::SCI_STYLEGETITALIC, style) != 0, rule.has('I')) << style;
    EXPECT_EQ(send(Sci::SCI_STYLEGETUNDERLINE, style) != 0, rule.has('U')) << style;
    EXPECT_EQ(send(Sci::SCI_STYLEGETSIZE, style), 10) << style;
    char name[128] = {};
    editor_->SendScintilla(Sci::SCI_STYLEGETFONT, style, static_cast<void*>(name));
    EXPECT_THAT(std::string(name), testing::AnyOf("Courier New", "Liberation Mono"));
  }
  // Plain text and numbers regular, groups 1 to 4 bold italic, group 5 regular.
  EXPECT_FALSE(bold(cases::kText));
  EXPECT_FALSE(bold(cases::kNumber));
  EXPECT_TRUE(bold(cases::kGroup4));
  EXPECT_TRUE(send(Sci::SCI_STYLEGETITALIC, cases::kGroup4));
  EXPECT_FALSE(bold(cases::kGroup5));
}

TEST_F(LexerTest, TypingABraceOrAQuoteRecoloursTheLinesBelowAndRemovingItRestoresThem) {
  load({"!SET_HOUSE 1", "!SET_HOUSE 2", "!SET_HOUSE 3", "!SET_HOUSE 4 }", "!SET_HOUSE 5"});
  colourAll();
  editor_->giveFocus();
  const std::vector<StyleId> plain = stylesOfLine(3);
  struct Case {
    Qt::Key key;
    const char* text;
    StyleId inside;  // styles of line 3 once the key is typed at the start of line 2
    StyleId number;
  };
  const Case table[] = {{Qt::Key_BraceLeft, "{", cases::kBraceRemark, cases::kBraceRemarkNumber},
                        {Qt::Key_QuoteDbl, "\"", cases::kString, cases::kStringNumber}};
  for (const Case& c : table) {
    editor_->setCaretPosition({2, 1});
    QTest::keyClick(editor_, c.key, Qt::NoModifier);
    ASSERT_EQ(editor_->lineBytes(2), std::string(c.text) + "!SET_HOUSE 2");
    colourAll();
    std::vector<StyleId> inside(12, c.inside);
    inside.back() = c.number;
    EXPECT_EQ(stylesOfLine(3), inside) << c.text;
    QTest::keyClick(editor_, Qt::Key_Backspace);
    colourAll();
    EXPECT_EQ(stylesOfLine(3), plain) << c.text;
    EXPECT_EQ(stylesOfLine(5), stylesOfLine(1)) << c.text;
  }
}

TEST_F(LexerTest, LoadingABigScriptStylesOnlyWhatIsShown) {
  std::vector<std::string> lines(200'000, "!SET_HOUSE 11 {");
  load(lines);
  window_->repaint();
  QCoreApplication::processEvents();
  const long styled = send(Sci::SCI_GETENDSTYLED);
  EXPECT_GT(styled, 0);
  EXPECT_LT(styled, send(Sci::SCI_POSITIONFROMLINE, 200));
  EXPECT_EQ(stylesOfLine(2).front(), cases::kBraceRemark);
}

TEST_F(LexerTest, AJumpToTheEndStylesTheShownLinesInTheRangeOpenedFarAbove) {
  constexpr int kLines = 50'000;
  std::vector<std::string> lines(kLines, "!SET_HOUSE 11");
  lines[100] = "(* a remark to the end";
  load(lines);
  window_->repaint();
  editor_->setCaretPosition({kLines, 1});
  window_->repaint();
  QCoreApplication::processEvents();
  const long top = send(Sci::SCI_GETFIRSTVISIBLELINE);
  ASSERT_GT(top, kLines - 100);
  std::vector<StyleId> remark(13, cases::kParenRemark);
  remark[11] = remark[12] = cases::kParenRemarkNumber;
  EXPECT_EQ(stylesOfLine(kLines), remark);
  // The lines in between were not styled: the watermark stays above them.
  EXPECT_LT(send(Sci::SCI_GETENDSTYLED), send(Sci::SCI_POSITIONFROMLINE, 1000));
  EXPECT_EQ(differenceFromFreshScan(top, kLines - 1), "");

  // Edits far above what is shown, made without scrolling: closing the remark, then opening
  // a string above the watermark. The shown lines follow each.
  const auto insertAtLine = [&](int line, const char* text) {
    editor_->SendScintilla(Sci::SCI_INSERTTEXT,
                           static_cast<uintptr_t>(send(Sci::SCI_POSITIONFROMLINE,
                                                       static_cast<unsigned long>(line - 1))),
                           text);
    QCoreApplication::processEvents();
    editor_->viewport()->repaint();
    ASSERT_EQ(send(Sci::SCI_GETFIRSTVISIBLELINE), top);
  };
  insertAtLine(20'000, "*)");
  std::vector<StyleId> plain(13, cases::kGroup1);  // the keyword, a blank, a number
  plain[10] = cases::kText;
  plain[11] = plain[12] = cases::kNumber;
  EXPECT_EQ(stylesOfLine(kLines), plain);
  EXPECT_EQ(differenceFromFreshScan(top, kLines - 1), "");
  insertAtLine(3, "\"");
  EXPECT_EQ(stylesOfLine(kLines).front(), cases::kString);
  EXPECT_EQ(differenceFromFreshScan(top, kLines - 1), "");

  // Shown from the top down, every line shows what a scan from the first gives.
  editor_->scrollToTop();
  colourAll();
  EXPECT_EQ(send(Sci::SCI_GETENDSTYLED), send(Sci::SCI_GETLENGTH));
  EXPECT_EQ(differenceFromFreshScan(), "");
}

TEST_F(LexerTest, TheCaretLineColourShowsOverTheRuleBackground) {
  load({"!SET_HOUSE    11", "!SET_HOUSE    11"});
  editor_->setCaretPosition({1, 1});
  QCoreApplication::processEvents();
  const QImage image = editor_->viewport()->grab().toImage();
  // A pixel inside the blanks between keyword and number on each line.
  const auto blank = [&](int line) {
    const long pos = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) + 12;
    const int x = static_cast<int>(send(Sci::SCI_POINTXFROMPOSITION, 0, pos));
    const int y = static_cast<int>(send(Sci::SCI_POINTYFROMPOSITION, 0, pos)) + 2;
    return image.pixelColor(x, y);
  };
  EXPECT_EQ(blank(0), QColor(192, 192, 192));
  EXPECT_EQ(blank(1), QColor(255, 255, 255));
}

TEST_F(LexerTest, StruckOutStylesGetAnIndicator) {
  static constexpr std::string_view kWords[] = {"gone"};
  static constexpr KeywordGroup kGroups[] = {{{255, 16777215, "S"}, kWords}};
  static const SyntaxRules rules{.name = "struck",
                                 .root = {.delimiterChars = ";", .keywords = kGroups}};
  useRules(rules);
  load({"keep gone keep", "gone"});
  colourAll();
  const int indicator = lexer_->strikeIndicator(3);  // after unstyled text, root text, numbers
  ASSERT_GE(indicator, SyntaxLexer::kFirstIndicator);
  EXPECT_EQ(lexer_->strikeIndicator(1), -1);
  EXPECT_EQ(send(Sci::SCI_INDICGETSTYLE, static_cast<unsigned long>(indicator)), Sci::INDIC_STRIKE);
  std::string marks;
  for (long pos = 0; pos < send(Sci::SCI_GETLENGTH); ++pos) {
    marks +=
        send(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), pos) ? 'x' : '.';
  }
  EXPECT_EQ(marks, ".....xxxx......xxxx");
}

TEST_F(LexerTest, AnEditAboveTheWatermarkSkipsExactlyTheLinesThatWereColoured) {
  // Every line ends in the root, so after an edit the colours agree again at once.
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) lines.push_back(i % 2 ? "!SET_HOUSE " + std::to_string(i) : "x");
  load(lines);
  const auto lineStart = [&](int line) {
    return send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  };
  const auto styleTo = [&](int line) {
    send(Sci::SCI_COLOURISE, static_cast<unsigned long>(send(Sci::SCI_GETENDSTYLED)),
         lineStart(line));
  };
  styleTo(50);
  long watermark = send(Sci::SCI_GETENDSTYLED);
  ASSERT_LT(watermark, lineStart(60));

  // Five lines go, then six come: the watermark moves past the coloured lines, no further.
  const long removed = lineStart(15) - lineStart(10);
  send(Sci::SCI_DELETERANGE, static_cast<unsigned long>(lineStart(10)), removed);
  styleTo(20);
  watermark -= removed;
  EXPECT_EQ(send(Sci::SCI_GETENDSTYLED), watermark);
  const std::string added = "a\nb\r\nc\rd\ne\n\n";
  // A text goes with a uintptr_t position, as QScintilla declares it: with an unsigned long the
  // call is ambiguous on Windows, where that type has 32 bits.
  editor_->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<uintptr_t>(lineStart(10)), added.c_str());
  styleTo(25);
  watermark += static_cast<long>(added.size());
  EXPECT_EQ(send(Sci::SCI_GETENDSTYLED), watermark);
  EXPECT_EQ(differenceFromFreshScan(), "");
}

// Random edits through the widget's own operations, with parts of the text styled between
// them as painting would: whatever is styled must equal a fresh scan, and so must all of it once
// the rest is styled.
TEST_F(LexerTest, RandomEditsColourLikeAFreshScan) {
  constexpr long kSpoilt = 20;  // a style no rule gives
  const std::vector<std::string> pieces = {
      "{",  "}",    "\"", "(*",         "*)",
      "/*", "*/",   "//", "*",          "\n",
      "\n", "\r\n", "\r", "!SET_HOUSE", "!SET_AI_CHARACTER TROUP_PARAM",
      " ",  "12",   "x",  "\xC3\xA9",   "\xE2\x82\xAC"};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 random(seed);
    const auto below = [&](long n) {
      return std::uniform_int_distribution<long>(0, n - 1)(random);
    };
    // Lines that differ, so colours left over from before an edit are seldom right by chance.
    std::vector<std::string> start;
    for (int line = 0; line < 80; ++line) {
      std::string text;
      for (long n = below(6); n > 0; --n) {
        const std::string& piece =
            pieces[static_cast<std::size_t>(below(static_cast<long>(pieces.size())))];
        if (piece.find_first_of("\r\n") == std::string::npos) text += piece;
      }
      start.push_back(Utf8ToCp1252(text));
    }
    load(start);
    // Text no pass has styled yet carries a style no rule gives, so that nothing can pass for
    // coloured by chance.
    const auto spoil = [&](long from, long length) {
      const long watermark = send(Sci::SCI_GETENDSTYLED);
      send(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(from));
      send(Sci::SCI_SETSTYLING, static_cast<unsigned long>(length), kSpoilt);
      send(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(std::min(watermark, from)));
    };
    spoil(0, send(Sci::SCI_GETLENGTH));
    // Inserted text, the widget's style 0 in it replaced before any pass can style it, also
    // the one styled while the widget makes the change (and what undo and redo put back).
    const QMetaObject::Connection spoiler = QObject::connect(
        &editor_->textChanges(), &TextChangeTracker::changed, [&](const TextChange& change) {
          if (change.kind == TextChange::Kind::Inserted) spoil(change.position, change.length);
        });
    for (int step = 0; step < 150; ++step) {
      const long length = send(Sci::SCI_GETLENGTH);
      long at = below(length + 1);
      at = send(
          Sci::SCI_POSITIONBEFORE,
          static_cast<unsigned long>(send(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(at))));
      switch (below(5)) {
        case 0:
          if (at < length) {
            const long end = send(Sci::SCI_POSITIONAFTER,
                                  static_cast<unsigned long>(std::min(length, at + below(30))));
            send(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at), end - at);
          }
          break;
        case 1:
          send(Sci::SCI_UNDO);
          break;
        case 2:
          send(Sci::SCI_REDO);
          break;
        default: {
          std::string text;
          for (long n = 1 + below(3); n > 0; --n)
            text += pieces[static_cast<std::size_t>(below(static_cast<long>(pieces.size())))];
          editor_->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<uintptr_t>(at), text.c_str());
        }
      }
      // Painting styles from the widget's watermark on to what it shows, the top of the text or
      // further down as after a jump: the lines shown down to where styling was asked for
      // must show their colours.
      if (below(3) == 0) {
        const long lines = send(Sci::SCI_GETLINECOUNT);
        editor_->setFirstVisibleLine(below(2) ? static_cast<int>(below(lines)) : 0);
        const long shownFrom = send(Sci::SCI_GETFIRSTVISIBLELINE);
        const long to = below(send(Sci::SCI_GETLENGTH) + 1);
        send(Sci::SCI_COLOURISE, static_cast<unsigned long>(send(Sci::SCI_GETENDSTYLED)), to);
        const long shownTo = send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(to));
        ASSERT_EQ(differenceFromFreshScan(shownFrom, shownTo), "")
            << "seed " << seed << " step " << step;
      }
    }
    QObject::disconnect(spoiler);
    editor_->setFirstVisibleLine(0);
    send(Sci::SCI_COLOURISE, static_cast<unsigned long>(send(Sci::SCI_GETENDSTYLED)), -1);

    EXPECT_EQ(differenceFromFreshScan(), "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace vog
