// Qt's own file dialog as each command shows it: its title, its accept button, and the name and
// filter the dialog's commands share.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/gradient_button.h"
#include "app/main_window.h"
#include "app/windows.h"
#include "editor/script_editor.h"
#include "support/shell_fixture.h"
#include "tools/village_builder_window.h"
#include "widgets/user_dialogs.h"

namespace vog::test {
namespace {

// What the user sees of a file dialog.
struct ShownDialog {
  QString title;
  QString acceptButton;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QStringList filters;
  QString typedName;
};

class RealFileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    // Whatever the dialog keeps of its last use stays in the scratch folder.
    qputenv("XDG_CONFIG_HOME", scratch.filePath("config").toLocal8Bit());
    CreateApplicationWindows(dialogs);
    Form1->show();
  }
  void TearDown() override { DestroyApplicationWindows(); }

  // Runs a command and answers the file dialog it shows: with `name` typed into it, or
  // cancelled when `name` is empty. Returns what the dialog showed. The answer is given again
  // while the dialog stays up, and any window still holding the command after some seconds is
  // closed, so that the test fails and says what it was instead of waiting forever.
  static ShownDialog answer(const std::function<void()>& command, const QString& name = {}) {
    ShownDialog shown;
    bool seen = false;
    QString stuck;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && clock.elapsed() > kPatienceMs) {
        stuck = QString("%1 \"%2\"").arg(modal->metaObject()->className(), modal->windowTitle());
        modal->close();
        return;
      }
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr) return;
      auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
      QAbstractButton* accept = nullptr;
      for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) accept = button;
      }
      if (!seen) {
        seen = true;
        shown.title = dialog->windowTitle();
        shown.acceptButton = accept ? accept->text() : QString();
        shown.mode = dialog->acceptMode();
        shown.filters = dialog->nameFilters();
        shown.typedName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
      }
      if (name.isEmpty()) {
        dialog->reject();
      } else {
        // Typed, as a user does: the dialog fills in a name it is given only while its name
        // box does not have the focus, which it gets soon after it comes up.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
        accept->click();
      }
    });
    poll.start(10);
    command();
    EXPECT_TRUE(seen) << "no file dialog came up";
    EXPECT_EQ(stuck, QString()) << "a window stayed up";
    return shown;
  }
  static constexpr int kPatienceMs = 20'000;

  static void click(QWidget* window, const char* button) {
    window->findChild<QPushButton*>(button)->click();
  }
  static void choose(const char* item) { Form1->menuAction(item)->trigger(); }

  QTemporaryDir scratch{QDir::tempPath() + "/vog-dialogs-XXXXXX"};
  QtUserDialogs dialogs;
};

TEST_F(RealFileDialogTest, TitleNamesTheCommandAndTheButtonWhatItDoes) {
  const struct {
    const char* command;
    std::function<void()> run;
    QFileDialog::AcceptMode mode;
    const char* acceptButton;
  } commands[] = {
      {"Decoden", [] { Control<GradientButton>(Form1, "Decode")->click(); },
       QFileDialog::AcceptOpen, "&Öffnen"},
      {"TXT laden", [] { choose("Load1"); }, QFileDialog::AcceptOpen, "&Öffnen"},
      {"TXT speichern", [] { choose("Save1"); }, QFileDialog::AcceptSave, "&Speichern"},
      {"Save as DAT", [] { Control<GradientButton>(Form1, "Button2")->click(); },
       QFileDialog::AcceptSave, "&Speichern"},
      {"Encode DAT", [] { choose("Encode1"); }, QFileDialog::AcceptSave, "&Umwandeln"},
      {"Save text", [] { click(Form3, "Button6"); }, QFileDialog::AcceptSave, "&Speichern"},
      {"Load text", [] { click(Form3, "Button7"); }, QFileDialog::AcceptOpen, "&Öffnen"},
  };
  for (const auto& command : commands) {
    const ShownDialog shown = answer(command.run);
    EXPECT_EQ(shown.title, command.command);
    EXPECT_EQ(shown.acceptButton, command.acceptButton) << command.command;
    EXPECT_EQ(shown.mode, command.mode) << command.command;
  }
}

TEST_F(RealFileDialogTest, TheSharedNameAndFilterReachTheNextCommandsDialog) {
  const QString text = scratch.filePath("script.txt");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("!SET_HOUSE 11");
  file.close();

  const ShownDialog first = answer([] { choose("Load1"); }, text);
  EXPECT_EQ(first.filters, QStringList{"All Files (*)"});
  EXPECT_EQ(MainEditor()->document().lines, std::vector<std::string>{"!SET_HOUSE 11"});

  // Decoden shares the open dialog: it offers the text file, and lists text files only.
  const ShownDialog decode = answer([] { Control<GradientButton>(Form1, "Decode")->click(); });
  EXPECT_EQ(decode.title, "Decoden");
  EXPECT_EQ(decode.filters, QStringList{kTextFileFilter});
  EXPECT_EQ(decode.typedName, "script.txt");
}

}  // namespace
}  // namespace vog::test
