// A dialogs object for window tests: file dialogs answer from a script, boxes are recorded.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "widgets/user_dialogs.h"

namespace vog::test {

class ScriptedDialogs final : public UserDialogs {
 public:
  // What a file dialog was asked with.
  struct FileQuestion {
    bool save = false;
    QString initialName;
    QString filter;
    QString title;
    QString acceptLabel;
  };

  // The answers of the next file dialogs in order; nullopt cancels. A dialog shown with no
  // answer left cancels too, and is recorded as unexpected.
  std::deque<std::optional<QString>> answers;
  std::vector<FileQuestion> questions;
  QStringList errors;
  QStringList messages;
  int unexpectedDialogs = 0;
  // Dialogs and boxes that came up under the wait cursor; none should.
  int shownUnderWaitCursor = 0;

  std::optional<QString> openFileName(QWidget*, const FileDialogText& text,
                                      const QString& initialName, const QString& filter) override {
    return answer({false, initialName, filter, text.title, text.acceptLabel});
  }
  std::optional<QString> saveFileName(QWidget*, const FileDialogText& text,
                                      const QString& initialName, const QString& filter) override {
    return answer({true, initialName, filter, text.title, text.acceptLabel});
  }
  void showError(QWidget*, const QString& text) override {
    noteCursor();
    errors.push_back(text);
  }
  void showMessage(QWidget*, const QString& text) override {
    noteCursor();
    messages.push_back(text);
  }

 private:
  void noteCursor() { shownUnderWaitCursor += QGuiApplication::overrideCursor() != nullptr; }

  std::optional<QString> answer(FileQuestion question) {
    noteCursor();
    questions.push_back(question);
    if (answers.empty()) {
      ++unexpectedDialogs;
      return std::nullopt;
    }
    // Read the answer field by field: copying the optional whole trips a false
    // maybe-uninitialized warning of g++ 12 at -O2.
    const bool chosen = answers.front().has_value();
    const QString name = chosen ? *answers.front() : QString();
    answers.pop_front();
    if (!chosen) return std::nullopt;
    return name;
  }
};

}  // namespace vog::test
