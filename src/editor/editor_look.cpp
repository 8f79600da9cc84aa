// The editor's fonts, colours and settings, and the width of its gutter.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_look.h"

#include <Qsci/qsciscintilla.h>

#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

#include "editor/scintilla_calls.h"
#include "widgets/fonts.h"

namespace vog {
namespace {

using Sci = QsciScintillaBase;

constexpr int kGutter = 0;
const QColor kSilver(192, 192, 192);
constexpr int kEdgeColumn = 50;
// Fixed part of the gutter: the 16-pixel base plus 2 pixels left and right of the numbers.
constexpr int kGutterFixedWidth = 16 + 2 + 2;
constexpr int kMinGutterDigits = 2;

int DecimalDigits(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

}  // namespace

EditorLook::EditorLook() : textFont_(EditorFont(10)) {
  textFont_.setBold(true);
  // The gutter is measured in the font the widget draws its numbers in, built as the widget
  // builds it (family, size, nothing else): any other settings would make a second font of
  // the same face, which costs a font lookup of its own at start-up.
  marginFont_ = QFont(EditorFont(8).family());
  marginFont_.setPointSize(8);
}

void EditorLook::SetUp(QsciScintilla& editor) {
  const ScintillaCalls sci(editor);
  editor.setCaretLineVisible(true);
  editor.setCaretLineBackgroundColor(kSilver);
  // The caret line stays marked while another control (the "To the Top" button, a tool
  // window) has the focus.
  sci.setSetting(Sci::SCI_SETCARETLINEVISIBLEALWAYS, 1);
  editor.setEdgeMode(QsciScintilla::EdgeLine);
  editor.setEdgeColumn(kEdgeColumn);
  editor.setEdgeColor(kSilver);
  sci.setSetting(Sci::SCI_SETHSCROLLBAR, 0);
  sci.setSetting(Sci::SCI_SETVSCROLLBAR, 1);
  sci.setSetting(Sci::SCI_SETVIRTUALSPACEOPTIONS, Sci::SCVS_USERACCESSIBLE);
}

void EditorLook::apply(QsciScintilla& editor) {
  const QPalette pal = editor.palette();
  editor.setFont(textFont_);
  editor.setPaper(pal.color(QPalette::Base));
  editor.setColor(pal.color(QPalette::Text));
  // With a lexer the three calls above do nothing: the widget's own style, which shows where
  // no text is and wherever no rule speaks, gets the editor's font and colours directly.
  if (editor.lexer() != nullptr) {
    const ScintillaCalls sci(editor);
    const QByteArray family = textFont_.family().toUtf8();
    sci.setStyleFont(Sci::STYLE_DEFAULT, family.constData());
    sci.setStyleSize(Sci::STYLE_DEFAULT, textFont_.pointSize());
    sci.setStyleBold(Sci::STYLE_DEFAULT, textFont_.bold());
    sci.setStyleColours(Sci::STYLE_DEFAULT, pal.color(QPalette::Text), pal.color(QPalette::Base));
  }

  editor.setMarginType(kGutter, QsciScintilla::NumberMargin);
  for (int m = 1; m < editor.margins(); ++m) editor.setMarginWidth(m, 0);
  editor.setMarginsFont(marginFont_);
  editor.setMarginsBackgroundColor(pal.color(QPalette::Button));
  editor.setMarginsForegroundColor(pal.color(QPalette::ButtonText));
  gutterWidth_ = -1;
}

int EditorLook::gutterWidthFor(int lines) const {
  const int digits = std::max(kMinGutterDigits, DecimalDigits(lines));
  return kGutterFixedWidth + digits * QFontMetrics(marginFont_).horizontalAdvance(QLatin1Char('0'));
}

void EditorLook::fitGutter(QsciScintilla& editor, int lines) {
  const int width = gutterWidthFor(lines);
  if (width == gutterWidth_) return;
  gutterWidth_ = width;
  editor.setMarginWidth(kGutter, width);
}

}  // namespace vog
