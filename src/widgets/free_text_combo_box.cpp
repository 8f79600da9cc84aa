// An editable drop-down box made editable without the completer QComboBox would build for it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/free_text_combo_box.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace vog {

namespace {

// A completer that no box keeps: an edit box that has one when it joins a drop-down box keeps
// QComboBox from building its own over the item list, which would cost more than the rest of
// the box (setEditable(true) takes about five times as long). Each box lets go of it at once,
// so one serves them all; it lives with the application.
QCompleter* StandInCompleter() {
  static QPointer<QCompleter> completer;
  if (completer.isNull()) completer = new QCompleter(QCoreApplication::instance());
  return completer;
}

}  // namespace

FreeTextComboBox::FreeTextComboBox(QWidget* parent) : QComboBox(parent) {
  auto* edit = new QLineEdit(this);
  edit->setCompleter(StandInCompleter());
  setLineEdit(edit);
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
}

}  // namespace vog
