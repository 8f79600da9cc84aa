// The real file dialogs store nothing in the registry, where Qt's dialog keeps its state on
// Windows, and read nothing another program stored there; what that program stored stays.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <string>

#include "support/file_test_support.h"
#include "widgets/user_dialogs.h"

namespace vog::test {
namespace {

constexpr wchar_t kQtProject[] = L"Software\\QtProject";
constexpr wchar_t kFileDialog[] = L"Software\\QtProject\\OrganizationDefaults\\FileDialog";

bool KeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

std::optional<std::wstring> StringValue(const wchar_t* path, const wchar_t* name) {
  wchar_t text[1024] = {};
  DWORD size = sizeof text;
  if (::RegGetValueW(HKEY_CURRENT_USER, path, name, RRF_RT_REG_SZ, nullptr, text, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(text);
}

// The dialog's state as another Qt program leaves it: its last folder.
void StoreAnotherProgramsState(const std::wstring& lastVisited) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kFileDialog, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(key, L"lastVisited", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(lastVisited.c_str()),
                   static_cast<DWORD>((lastVisited.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
}

// Answers the file dialog that the event loop shows next with name, noting the folder it
// showed.
void AnswerNextDialog(const QString& name, QString* shownFolder) {
  QTimer::singleShot(0, [name, shownFolder] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no file dialog came up";
    if (shownFolder != nullptr) *shownFolder = dialog->directory().absolutePath();
    dialog->selectFile(name);
    static_cast<QDialog*>(dialog)->accept();
  });
}

// chosen in the form Qt's dialog gives names back, with "/".
void UseBothDialogs(const QString& chosen, QString* shownFolder = nullptr) {
  QtUserDialogs dialogs;
  AnswerNextDialog(chosen, shownFolder);
  EXPECT_EQ(dialogs.saveFileName(nullptr, {}, QString(), QString()), chosen);
  AnswerNextDialog(chosen, nullptr);
  EXPECT_EQ(dialogs.openFileName(nullptr, {}, chosen, QStringLiteral("Textdateien (*.txt)")),
            chosen);
}

TEST(FileDialogs, StoreNothingInTheRegistry) {
  ::RegDeleteTreeW(HKEY_CURRENT_USER, kQtProject);
  ::RegDeleteKeyW(HKEY_CURRENT_USER, kQtProject);
  ASSERT_FALSE(KeyExists(kQtProject));
  ScratchDir files;
  UseBothDialogs(QDir::fromNativeSeparators(QString::fromStdString(files.file("mission.dat"))));
  EXPECT_FALSE(KeyExists(kQtProject))
      << "the dialogs left their state in HKCU\\Software\\QtProject";
}

TEST(FileDialogs, ReadNothingAnotherProgramStoredAndLeaveItAsItWas) {
  ScratchDir theirs;
  // As Qt's dialog stores a folder: a file URL.
  const std::wstring theirFolder =
      QUrl::fromLocalFile(QString::fromStdString(theirs.path())).toString().toStdWString();
  StoreAnotherProgramsState(theirFolder);
  ScratchDir files;
  QString shown;
  UseBothDialogs(QDir::fromNativeSeparators(QString::fromStdString(files.file("mission.dat"))),
                 &shown);
  EXPECT_NE(QDir::toNativeSeparators(shown).toStdString(), theirs.path())
      << "the dialog started in the other program's folder";
  EXPECT_EQ(StringValue(kFileDialog, L"lastVisited"), theirFolder);
  EXPECT_EQ(StringValue(kFileDialog, L"viewMode"), std::nullopt);
  ::RegDeleteTreeW(HKEY_CURRENT_USER, kQtProject);
  ::RegDeleteKeyW(HKEY_CURRENT_USER, kQtProject);
}

}  // namespace
}  // namespace vog::test
