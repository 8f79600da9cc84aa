// Labels, buttons, edit boxes and drop-down boxes for the tool windows, and their tab order.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dialog_controls.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "widgets/classic_group_box.h"

namespace vog {

namespace {

// The height of a one-line box in the dialog font.
constexpr int kBoxHeight = 21;

// The grey-text colour of the classic desktop: 4.5 : 1 on its button face (240, 240, 240).
const QColor kGrayText(109, 109, 109);

// A completer that no box keeps: an edit box that has one when it joins a drop-down box keeps
// QComboBox from building its own over the item list, which would cost more than the rest of
// the box. Each box lets go of it at once, so one serves them all; it lives with the
// application.
QCompleter* StandInCompleter() {
  static QPointer<QCompleter> completer;
  if (completer.isNull()) completer = new QCompleter(QCoreApplication::instance());
  return completer;
}

}  // namespace

QLabel* AddLabel(QWidget* parent, const char* name, QPoint at, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->move(at);
  label->adjustSize();
  return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QRect& place, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  button->setAutoDefault(true);
  return button;
}

QLineEdit* AddLineEdit(QWidget* parent, const char* name, const QRect& place) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setGeometry(place);
  return box;
}

QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QRect& place,
                       const QString& caption) {
  auto* group = new ClassicGroupBox(caption, parent);
  group->setObjectName(name);
  group->setGeometry(place);
  return group;
}

QComboBox* AddComboBox(QWidget* parent, const char* name, QPoint at, int width, bool editable,
                       const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setGeometry(at.x(), at.y(), width, kBoxHeight);
  if (editable) {
    auto* edit = new QLineEdit(box);
    edit->setCompleter(StandInCompleter());
    box->setLineEdit(edit);
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  box->addItems(items);
  if (editable) {
    box->setCurrentIndex(-1);
    box->clearEditText();
  }
  return box;
}

void ShowAsInfoText(QPlainTextEdit* box) {
  box->setEnabled(false);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A disabled text box keeps its base colour, so the face colour is set for every state.
  QPalette look = box->palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    look.setColor(group, QPalette::Base, look.color(group, QPalette::Button));
  }
  look.setColor(QPalette::Disabled, QPalette::Text, kGrayText);
  box->setPalette(look);
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* widget : order) {
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace vog
