// The seven windows built as at start-up, with scripted dialogs, for one test each.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <ostream>
#include <string_view>

#include "app/main_window.h"
#include "app/windows.h"
#include "editor/script_editor.h"
#include "scripted_dialogs.h"

// Failure messages show texts as text, not as lists of UTF-16 units, and geometry as numbers;
// GoogleTest finds these next to the Qt types.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ", " << p.y(); }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height();
}

namespace vog::test {

// The window's control of that object name and class; nullptr, and a failed expectation, when
// there is none.
template <class T = QWidget>
T* Control(const QWidget* window, const char* name) {
  T* control = window->findChild<T*>(name);
  EXPECT_NE(control, nullptr) << window->objectName().toStdString() << " has no " << name;
  return control;
}

// The main window's script editor.
inline ScriptEditor* MainEditor() { return Control<ScriptEditor>(Form1, "SynMemo1"); }

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateApplicationWindows(dialogs);
    Form1->show();
  }
  void TearDown() override {
    DestroyApplicationWindows();
    EXPECT_EQ(dialogs.unexpectedDialogs, 0);
    EXPECT_EQ(dialogs.shownUnderWaitCursor, 0);
  }

  // Chooses a menu item the way a click does.
  void choose(std::string_view item) {
    QAction* action = Form1->menuAction(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }

  ScriptedDialogs dialogs;
};

// Waits until a shown window is on the screen and, under a window manager, framed, so that
// its geometry is the one the user sees. Offscreen windows are placed at once and unframed.
inline void WaitUntilPlaced(QWidget* window) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString();
  if (QGuiApplication::platformName() == "offscreen") return;
  EXPECT_TRUE(QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }))
      << "no window manager framed " << window->objectName().toStdString();
}

// Window placement and sizes. These tests also run on a real X server under a window manager,
// where the frame comes from the window manager a moment after a window is shown.
class WindowGeometry : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WaitUntilPlaced(Form1);
  }
};

// A caption as shown, without its access-key mark.
inline QString WithoutAccessKey(QString text) {
  text.replace("&&", QString(QChar(0x1)));
  text.remove('&');
  text.replace(QString(QChar(0x1)), "&");
  return text;
}

}  // namespace vog::test
