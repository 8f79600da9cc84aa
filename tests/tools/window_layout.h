// Checks shared by the tool window tests: controls at their places and with their captions, the
// tab order as the Tab key walks it, the items of a drop-down box, and the main editor's lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/windows.h"
#include "editor/script_editor.h"
#include "mission/text_file.h"
#include "ui/shell_fixture.h"

namespace vog::test {

struct ControlPlace {
  const char* name;
  QRect place;  // an empty size checks only the top left corner
};

inline void ExpectPlaces(const QWidget* window, const std::vector<ControlPlace>& places) {
  for (const ControlPlace& expected : places) {
    const auto* control = window->findChild<const QWidget*>(expected.name);
    ASSERT_NE(control, nullptr) << expected.name;
    if (expected.place.size().isEmpty()) {
      EXPECT_EQ(control->pos(), expected.place.topLeft()) << expected.name;
    } else {
      EXPECT_EQ(control->geometry(), expected.place) << expected.name;
    }
  }
}

struct ControlCaption {
  const char* name;
  const char* caption;  // a label's or button's text, a frame's title
};

inline void ExpectCaptions(const QWidget* window, const std::vector<ControlCaption>& captions) {
  for (const ControlCaption& expected : captions) {
    const auto* control = window->findChild<const QWidget*>(expected.name);
    ASSERT_NE(control, nullptr) << expected.name;
    QString shown;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      shown = label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      shown = button->text();
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
      shown = frame->title();
    }
    EXPECT_EQ(shown.toStdString(), expected.caption) << expected.name;
  }
}

// The control among names that has the keyboard focus, or holds what has it (an editable
// drop-down box passes the focus to its edit line).
inline QString FocusedControl(const QWidget* window, const std::vector<const char*>& names) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus->window() != window) return "(outside the window)";
  for (; focus != window; focus = focus->parentWidget()) {
    for (const char* name : names) {
      if (focus->objectName() == name) return name;
    }
  }
  return "(none)";
}

// Shows the window and presses Tab once per control: the focus starts on the first control,
// visits the others in order and comes back to the first.
inline void ExpectTabOrder(QWidget* window, const std::vector<const char*>& order) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(FocusedControl(window, order), order.front()) << "first focus";
  for (std::size_t i = 1; i <= order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(window, order), order[i % order.size()]) << "after Tab " << i;
  }
}

inline QStringList ItemsOf(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Replaces the main editor's document by these lines.
inline void Load(const std::vector<std::string>& lines) {
  ScriptDocument doc;
  doc.lines = lines;
  MainEditor()->replaceDocument(doc);
}

// The main editor's lines.
inline std::vector<std::string> Lines() { return MainEditor()->document().lines; }

}  // namespace vog::test
