// The secondary windows: captions, places and client areas, opening from the menu, hiding, the help
// text, the about message and ending the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/after_first_paint.h"
#include "app/help_window.h"
#include "base/io_errors.h"
#include "base/vog_error.h"
#include "editor/script_editor.h"
#include "editor/word_search_window.h"
#include "support/shell_fixture.h"
#include "tools/ai_defence_window.h"
#include "tools/goal_definer_window.h"
#include "tools/map_options_window.h"
#include "tools/village_builder_window.h"
#include "widgets/screen_fit.h"

namespace vog::test {
namespace {

struct SecondaryWindow {
  const char* opener;  // menu item that shows it
  QWidget* (*window)();
  const char* objectName;
  const char* caption;
  QRect outer;
};

const SecondaryWindow kWindows[] = {
    {"Help1", []() -> QWidget* { return Form2; }, "Form2", "Help-File", {192, 114, 563, 411}},
    {"StreetHelper1",
     []() -> QWidget* { return Form3; },
     "Form3",
     "Village Builder",
     {396, 160, 635, 258}},
    {"Suchen1",
     []() -> QWidget* { return Form4; },
     "Form4",
     "Search for Words",
     {194, 113, 259, 87}},
    {"GoalDefiner1",
     []() -> QWidget* { return Form5; },
     "Form5",
     "Define goals",
     {672, 109, 348, 200}},
    {"MapOptions1",
     []() -> QWidget* { return Form6; },
     "Form6",
     "Map Options",
     {192, 114, 375, 214}},
    {"AIDefenser1",
     []() -> QWidget* { return AiD; },
     "AiD",
     "AI Defense Setter",
     {192, 114, 257, 362}},
};

int TopLevelsNamed(const QString& name) {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->objectName() == name;
  return count;
}

TEST_F(ShellTest, SecondaryWindowsStartHiddenWithTheirCaptionsAndPlaces) {
  for (const SecondaryWindow& expected : kWindows) {
    QWidget* window = expected.window();
    ASSERT_NE(window, nullptr) << expected.objectName;
    EXPECT_TRUE(window->isWindow()) << expected.objectName;
    EXPECT_FALSE(window->isVisible()) << expected.objectName;
    EXPECT_EQ(window->objectName(), expected.objectName);
    EXPECT_EQ(window->windowTitle(), expected.caption);
    EXPECT_FALSE(window->isModal()) << expected.objectName;
    // Not a reason for the program to keep running once the main window is gone.
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose)) << expected.objectName;
  }
}

TEST_F(ShellTest, MenuItemShowsItsWindowOnceAndClosingOnlyHidesIt) {
  for (const SecondaryWindow& expected : kWindows) {
    QWidget* window = expected.window();
    choose(expected.opener);
    EXPECT_TRUE(window->isVisible()) << expected.opener;

    choose(expected.opener);
    EXPECT_TRUE(window->isVisible()) << expected.opener;
    EXPECT_EQ(TopLevelsNamed(expected.objectName), 1) << expected.objectName;

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible()) << expected.objectName;
    EXPECT_EQ(window, expected.window()) << "closing must not destroy " << expected.objectName;
    EXPECT_TRUE(Form1->isVisible());
  }
}

// The windows as the program's start creates them: the six secondary ones once the main window
// has been painted, so that it shows sooner.
class StartShellTest : public ShellTest {
 protected:
  void SetUp() override {
    CreateApplicationWindows(dialogs, SecondaryWindows::AfterTheFirstPaint);
    Form1->show();
  }
};

TEST_F(StartShellTest, SecondaryWindowsComeAfterTheMainWindowsFirstPaintComplete) {
  for (const SecondaryWindow& expected : kWindows) {
    EXPECT_EQ(expected.window(), nullptr) << expected.objectName << " before the first paint";
  }
  ASSERT_TRUE(QTest::qWaitFor([] { return AiD != nullptr; })) << "not created after the paint";
  for (const SecondaryWindow& expected : kWindows) {
    QWidget* window = expected.window();
    ASSERT_NE(window, nullptr) << expected.objectName;
    EXPECT_FALSE(window->isVisible()) << expected.objectName;
    EXPECT_EQ(window->objectName(), expected.objectName);
    EXPECT_EQ(window->windowTitle(), expected.caption);
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose)) << expected.objectName;
    // What its menu item opens.
    choose(expected.opener);
    EXPECT_TRUE(window->isVisible()) << expected.opener;
    EXPECT_EQ(TopLevelsNamed(expected.objectName), 1) << expected.objectName;
    window->close();
  }
  // Built as at any other start: the defence setter's boxes, items and buttons.
  EXPECT_EQ(Control<QComboBox>(AiD, "ComboBox1")->count(), 8);
  EXPECT_EQ(Control<QPushButton>(AiD, "Button1")->text(), "Create");
}

TEST_F(StartShellTest, AMenuItemChosenBeforeThePaintOpensItsWindowAndWhatIsTypedThereStays) {
  choose("AIDefenser1");
  ASSERT_NE(AiD, nullptr) << "the menu item found no window";
  EXPECT_TRUE(AiD->isVisible());
  Control<QLineEdit>(AiD, "Edit1")->setText("12");
  QWidget* const opened = AiD;
  QWidget* const help = Form2;
  ASSERT_NE(help, nullptr) << "the others come with it";

  // Past the main window's first paint, and the work queued behind it.
  bool painted = false;
  RunAfterFirstPaint(*Form1, [&painted] { painted = true; });
  ASSERT_TRUE(QTest::qWaitFor([&painted] { return painted; }));
  QTest::qWait(50);
  EXPECT_EQ(AiD, opened) << "created a second time";
  EXPECT_EQ(Form2, help);
  EXPECT_EQ(TopLevelsNamed("AiD"), 1);
  EXPECT_EQ(Control<QLineEdit>(AiD, "Edit1")->text(), "12");
  EXPECT_TRUE(AiD->isVisible());
}

// The outer sizes are those of a classic frame: the client area is what that frame leaves,
// whatever frame the window manager draws, and every control fits into it.
TEST_F(WindowGeometry, SecondaryWindowsOpenAtTheirCornerWithTheClientAreaOfAClassicFrame) {
  for (const SecondaryWindow& expected : kWindows) {
    QWidget* window = expected.window();
    choose(expected.opener);
    WaitUntilPlaced(window);
    EXPECT_EQ(window->frameGeometry().topLeft(), expected.outer.topLeft()) << expected.objectName;
    EXPECT_EQ(window->size(), expected.outer.size() - QSize(8, 30)) << expected.objectName;
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control->isWindow() || !control->isVisibleTo(window)) continue;
      EXPECT_TRUE(window->rect().contains(control->geometry()))
          << expected.objectName << " " << control->objectName().toStdString() << " at "
          << control->x() << ", " << control->y() << ", " << control->width() << " x "
          << control->height();
    }
    window->close();
  }
}

TEST(FitFrameIntoArea, MovesAWindowJustEnoughAndShrinksOnlyWhatIsLargerThanTheArea) {
  const QRect area(0, 0, 1366, 768);
  const QRect belowPanel(0, 30, 640, 482);  // a panel takes the screen's top 30 pixels
  const struct {
    const char* what;
    QRect frame;
    QSize minimum;
    QRect area;
    QRect fitted;
  } cases[] = {
      {"fits", {725, 102, 437, 600}, {437, 300}, area, {725, 102, 437, 600}},
      {"fits exactly at the far corner", {929, 68, 437, 700}, {0, 0}, area, {929, 68, 437, 700}},
      {"sticks out below", {725, 102, 437, 690}, {437, 300}, area, {725, 78, 437, 690}},
      {"sticks out to the right and below",
       {1200, 700, 300, 200},
       {300, 200},
       area,
       {1066, 568, 300, 200}},
      {"left of and above the area", {-50, -20, 300, 200}, {300, 200}, area, {0, 0, 300, 200}},
      {"under a panel", {192, 10, 300, 200}, {300, 200}, belowPanel, {192, 30, 300, 200}},
      {"too tall: as tall as the area",
       {725, 102, 437, 690},
       {437, 300},
       belowPanel,
       {203, 30, 437, 482}},
      {"too tall even at its least: at the top",
       {100, 100, 300, 690},
       {300, 600},
       belowPanel,
       {100, 30, 300, 600}},
      {"too wide and never narrower: at the left",
       {100, 100, 700, 200},
       {700, 200},
       belowPanel,
       {0, 100, 700, 200}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitFrameIntoArea(c.frame, c.minimum, c.area), c.fitted) << c.what;
  }
}

// The corner a frame of that size gets on the screen: its listed one where the frame fits
// there, otherwise moved just enough into the free area.
QPoint FittedCorner(QPoint listed, QSize frame, const QRect& area) {
  return {std::max(area.left(), std::min(listed.x(), area.right() + 1 - frame.width())),
          std::max(area.top(), std::min(listed.y(), area.bottom() + 1 - frame.height()))};
}

// Whether the window's frame lies inside the area at the corner it should have there. Under a
// window manager that takes a moment: the window is placed again once its frame is known.
bool PlacedInside(const QWidget* window, QPoint listed, const QRect& area) {
  const QRect frame = window->frameGeometry();
  return area.contains(frame) && frame.topLeft() == FittedCorner(listed, frame.size(), area);
}

std::string Where(const QWidget* window, const QRect& area) {
  const QRect frame = window->frameGeometry();
  return window->objectName().toStdString() + " at " + std::to_string(frame.x()) + ", " +
         std::to_string(frame.y()) + ", " + std::to_string(frame.width()) + " x " +
         std::to_string(frame.height()) + " on " + std::to_string(area.width()) + " x " +
         std::to_string(area.height());
}

// Every window on whatever screen the tests run on: small ones, scaled ones, with and without a
// window manager (the CTest runs screen_fit_*).
using ScreenFit = WindowGeometry;

TEST_F(ScreenFit, TheMainWindowOpensWhollyOnTheScreenAndOnlyALowScreenMakesItShorter) {
  const QRect area = Form1->screen()->availableGeometry();
  const QSize designed(435, 645 + Form1->menuBar()->height());
  // Its frame, and so whether the screen is high enough, is known once it is framed.
  const auto sizedAndPlaced = [&] {
    const int frameHeight = Form1->frameGeometry().height() - Form1->height();
    const bool fits = designed.height() + frameHeight <= area.height();
    return Form1->width() == designed.width() &&
           (fits ? Form1->height() == designed.height()
                 : Form1->frameGeometry().height() == area.height()) &&
           PlacedInside(Form1, {725, 102}, area);
  };
  EXPECT_TRUE(QTest::qWaitFor(sizedAndPlaced)) << Where(Form1, area);
  // The editor ends at the status bar at the latest: its last line and scroll arrow show.
  const int editorBottom = MainEditor()->mapTo(Form1, QPoint(0, MainEditor()->height())).y();
  EXPECT_LE(editorBottom, Control<QStatusBar>(Form1, "StatusBar1")->geometry().top());
  EXPECT_EQ(Control<QStatusBar>(Form1, "StatusBar1")->geometry().bottom(), Form1->height() - 1);
}

TEST_F(ScreenFit, EverySecondaryWindowOpensWhollyOnTheScreenInItsOwnSize) {
  const QRect area = Form1->screen()->availableGeometry();
  for (const SecondaryWindow& expected : kWindows) {
    QWidget* window = expected.window();
    // Opened again after closing, too: the window manager frames it anew.
    for (const char* opening : {"first", "second"}) {
      choose(expected.opener);
      WaitUntilPlaced(window);
      EXPECT_TRUE(QTest::qWaitFor([&] {
        return PlacedInside(window, expected.outer.topLeft(), area);
      })) << Where(window, area)
          << ", " << opening << " opening";
      EXPECT_EQ(window->size(), expected.outer.size() - QSize(8, 30)) << expected.objectName;
      window->close();
    }
  }
}

TEST_F(ShellTest, HelpWindowHoldsTheBuiltInTextAndKeepsEditsWhileHidden) {
  QFile source(VOG_SOURCE_DIR "/src/app/help_text.txt");
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(source.readAll());
  ASSERT_FALSE(text.isEmpty());
  choose("Help1");
  EXPECT_EQ(Control<QPlainTextEdit>(Form2, "Memo1")->toPlainText(), text);
  EXPECT_FALSE(Control<QPlainTextEdit>(Form2, "Memo1")->isReadOnly());
  EXPECT_EQ(Control<QPlainTextEdit>(Form2, "Memo1")->geometry(), QRect(0, 0, 553, 361));
  EXPECT_EQ(Control<QPushButton>(Form2, "BitBtn1")->geometry(), QRect(0, 360, 553, 17));
  EXPECT_EQ(Control<QPushButton>(Form2, "BitBtn1")->text(), "Close");
  EXPECT_FALSE(Control<QPushButton>(Form2, "BitBtn1")->icon().isNull());
  EXPECT_EQ(Form2->focusWidget(), Control<QPlainTextEdit>(Form2, "Memo1"));
  Control<QPlainTextEdit>(Form2, "Memo1")->setPlainText("my own notes");
  Control<QPushButton>(Form2, "BitBtn1")->click();
  EXPECT_FALSE(Form2->isVisible());

  choose("Help1");
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(Control<QPlainTextEdit>(Form2, "Memo1")->toPlainText(), "my own notes");
}

// Compares against code points, not against the file read the same way the window reads it,
// so a text stored or decoded in another encoding shows up here as mojibake or U+FFFD.
TEST_F(ShellTest, HelpTextShowsUmlautsAndTheAcuteAccentAsThemselves) {
  choose("Help1");
  const QString shown = Control<QPlainTextEdit>(Form2, "Memo1")->toPlainText();
  for (const char16_t* expected : {u"\u00DCber", u"H\u00E4user", u"Stra\u00DFe", u"dosn\u00B4t"})
    EXPECT_TRUE(shown.contains(QString::fromUtf16(expected)))
        << QString::fromUtf16(expected).toStdString();
  EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
  EXPECT_FALSE(shown.contains(QString::fromUtf16(u"\u00C3"))) << "UTF-8 bytes read as Latin-1";
}

// What the program can say in its error and message boxes, each explained under "Messages you
// may see"; a long message is quoted there up to its first comma.
TEST(HelpText, ExplainsEveryMessageTheProgramCanShow) {
  std::vector<std::string> messages;
  for (const int code :
       {kIoFileNotFound, kIoInvalidName, kIoTooManyFiles, kIoAccessDenied, kIoReadPastEnd,
        kIoDiskFull, kIoNotRegularFile, kIoUnsafeOverwrite, kIoForeignLink, kIoKernelFileSystem,
        kIoFileLocked, kIoInputIsOutput, kIoSharingViolation, kIoLockViolation}) {
    messages.push_back(IoMessage(code));
  }
  for (const char* message :
       {kOutOfMemoryMessage, "E/A-Fehler", "Unbekannter Fehler",
        "Der alte Inhalt konnte nicht zurückgeschrieben werden", "ist kein gültiger Integerwert",
        "Listenindex überschreitet das Maximum", "kann nicht geöffnet werden",
        "kann nicht erstellt werden", "Text überschreitet Memo-Kapazität",
        "Der Ordnername enthält einen Zeilenumbruch", "dosn\xC2\xB4t exist!"}) {
    messages.emplace_back(message);
  }
  const QString help = HelpText();
  const QString section = help.mid(help.lastIndexOf("MESSAGES YOU MAY SEE"));
  for (const std::string& message : messages) {
    const QString quoted = QString::fromStdString(message.substr(0, message.find(',')));
    EXPECT_TRUE(section.contains(quoted)) << message;
  }
}

TEST_F(ShellTest, AboutShowsTwoLinesSeparatedByOneCr) {
  choose("Info1");
  ASSERT_EQ(dialogs.messages.size(), 1);
  const QString text = dialogs.messages.front();
  EXPECT_EQ(text, AboutText());
  const QStringList lines = text.split('\r');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_FALSE(lines[0].isEmpty());
  EXPECT_FALSE(lines[0].contains('\n'));
  EXPECT_EQ(lines[1], "Version 1.0.1");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST(DisplayText, LineBreaksOfEveryKindBecomeLineFeeds) {
  EXPECT_EQ(TextForDisplay("a\rb"), "a\nb");
  EXPECT_EQ(TextForDisplay("a\r\nb\nc\r"), "a\nb\nc\n");
  EXPECT_EQ(TextForDisplay("plain"), "plain");
}

TEST_F(ShellTest, EndingTheProgramNeedsNoQuestionAndIgnoresOpenSecondaryWindows) {
  int result = -1;
  QTimer::singleShot(0, [this] {
    choose("StreetHelper1");
    choose("Help1");
    choose("Exit1");
  });
  // Fails the test instead of hanging when the loop does not end by itself.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  result = QApplication::exec();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
}  // namespace vog::test
