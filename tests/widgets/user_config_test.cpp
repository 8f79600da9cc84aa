// The real file dialogs store nothing in the user's configuration: the program keeps nothing
// between runs. Runs with its own main, which points HOME and XDG_CONFIG_HOME at a scratch
// folder before Qt first looks at them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_test_support.h"
#include "widgets/user_dialogs.h"

namespace vog::test {
namespace {

// Every file and folder under path, relative to it.
std::vector<std::string> EverythingUnder(const std::string& path) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
    found.push_back(std::filesystem::relative(entry.path(), path).string());
  }
  return found;
}

// Answers the file dialog that the event loop shows next: accepts it with name, or cancels it
// when name is empty.
void AnswerNextDialog(const QString& name) {
  QTimer::singleShot(0, [name] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no file dialog came up";
    if (name.isEmpty()) {
      dialog->reject();
    } else {
      dialog->selectFile(name);
      // QFileDialog::accept, which takes the chosen name, through the public QDialog one.
      static_cast<QDialog*>(dialog)->accept();
    }
  });
}

TEST(FileDialogs, StoreNothingInTheUsersConfiguration) {
  const std::string home = std::getenv("HOME");
  ScratchDir files;
  const QString chosen = QString::fromStdString(files.file("mission.dat"));
  QtUserDialogs dialogs;

  AnswerNextDialog(chosen);
  EXPECT_EQ(dialogs.saveFileName(nullptr, {}, QString(), QString()), chosen);
  AnswerNextDialog(chosen);
  EXPECT_EQ(dialogs.openFileName(nullptr, {}, chosen, QStringLiteral("Textdateien (*.txt *.TXT)")),
            chosen);
  AnswerNextDialog(QString());
  EXPECT_EQ(dialogs.openFileName(nullptr, {}, chosen, QString()), std::nullopt);

  EXPECT_EQ(EverythingUnder(home), std::vector<std::string>{".config"});
}

}  // namespace
}  // namespace vog::test

int main(int argc, char* argv[]) {
  // A home of its own, with an empty configuration folder in it, as a fresh user has.
  const vog::test::ScratchDir home;
  std::filesystem::create_directory(home.file(".config"));
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", home.file(".config").c_str(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
