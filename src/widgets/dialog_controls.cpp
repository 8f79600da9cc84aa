// Label sizes and drop-down items of the tool windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dialog_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace vog {

void FitLabelsToText(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) label->adjustSize();
  }
}

void SetItems(QComboBox* box, const QStringList& items) {
  box->addItems(items);
  if (box->isEditable()) {
    box->setCurrentIndex(-1);
    box->clearEditText();
  }
}

}  // namespace vog
