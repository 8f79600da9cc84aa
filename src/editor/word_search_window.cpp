// The word search window TForm4: its controls and the search through the editor's lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/word_search_window.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <optional>
#include <string>

#include "editor/script_editor.h"
#include "widgets/code_page_text.h"
#include "widgets/error_box.h"

namespace vog {

namespace {

// The room the label has left of the Cancel button.
constexpr int kLabel1Width = 186;

// Lowers the label's font a pixel at a time until its whole text fits the width: the text was
// laid out for a narrower font than the sans-serif faces at hand, in which it would run into
// the button beside it.
void FitTextToWidth(QLabel* label, int width) {
  QFont font = label->font();
  int pixels = QFontInfo(font).pixelSize();
  while (QFontMetrics(font).horizontalAdvance(label->text()) > width && pixels > 1) {
    font.setPixelSize(--pixels);
  }
  label->setFont(font);
  label->resize(width, label->sizeHint().height());
}

}  // namespace

TForm4::TForm4(ScriptEditor& editor, UserDialogs& dialogs, QWidget* parent)
    : SecondaryWindow(parent), editor_(editor), dialogs_(dialogs) {
  setupUi(this);
  FitTextToWidth(Label1, kLabel1Width);
  placeOnScreen({194, 113});

  ConnectGuarded(this, dialogs_, Button1, &QPushButton::clicked, &TForm4::Button1Click);
  ConnectGuarded(this, dialogs_, Button2, &QPushButton::clicked, &TForm4::Button2Click);
}

void TForm4::Button1Click() {
  // The box holds Unicode, the document Windows-1252 bytes: a character the code page lacks
  // occurs nowhere in the document.
  const std::optional<std::string> exact = ToCp1252Exactly(Edit1->text());
  if (!exact) return;
  const std::optional<Position> found = editor_.firstOccurrence(*exact);
  if (!found) return;
  // What setting the selection start to the match's character index and its length to the
  // text's does: the match lies within its line, so its end is as many columns further on.
  editor_.setCaretPosition(*found);
  editor_.setSelectionRange(*found, {found->line, found->column + static_cast<int>(exact->size())});
  editor_.giveFocus();
}

void TForm4::Button2Click() { close(); }

}  // namespace vog
