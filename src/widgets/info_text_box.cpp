// The look of the info text boxes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/info_text_box.h"

#include <QColor>
#include <QPalette>

namespace vog {

namespace {

// The grey-text colour of the classic desktop: 4.5 : 1 on its button face (240, 240, 240).
const QColor kGrayText(109, 109, 109);

}  // namespace

InfoTextBox::InfoTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setEnabled(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A disabled text box keeps its base colour, so the face colour is set for every state.
  QPalette look = palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    look.setColor(group, QPalette::Base, look.color(group, QPalette::Button));
  }
  look.setColor(QPalette::Disabled, QPalette::Text, kGrayText);
  setPalette(look);
}

}  // namespace vog
