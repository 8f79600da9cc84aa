// The seven windows built as at start-up, with scripted dialogs, for one test each.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <ostream>
#include <string_view>

#include "app/main_window.h"
#include "app/windows.h"
#include "scripted_dialogs.h"

// Failure messages show texts as text, not as lists of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace vog::test {

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateApplicationWindows(dialogs);
    Form1->show();
  }
  void TearDown() override {
    DestroyApplicationWindows();
    EXPECT_EQ(dialogs.unexpectedDialogs, 0);
  }

  // Chooses a menu item the way a click does.
  void choose(std::string_view item) {
    QAction* action = Form1->menuAction(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }

  ScriptedDialogs dialogs;
};

// A caption as shown, without its access-key mark.
inline QString WithoutAccessKey(QString text) {
  text.replace("&&", QString(QChar(0x1)));
  text.remove('&');
  text.replace(QString(QChar(0x1)), "&");
  return text;
}

}  // namespace vog::test
