// The file dialogs and message boxes the windows ask the user through, behind one interface.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace vog {

// What a file dialog says of the command that shows it: its window title (the command's
// caption) and the caption of its accept button (what pressing it does).
struct FileDialogText {
  QString title;
  QString acceptLabel;
};

// Windows receive this instead of calling QFileDialog / QMessageBox themselves, so that tests
// can answer every question without a modal loop.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // An open-file dialog with the given title and accept button that offers initialName and
  // lists only what filter matches (an empty filter lists all files). The chosen name need not
  // exist. nullopt when cancelled.
  virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogText& text,
                                              const QString& initialName,
                                              const QString& filter) = 0;
  // A save-file dialog alike; it never asks before an existing file is replaced.
  virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogText& text,
                                              const QString& initialName,
                                              const QString& filter) = 0;
  // The error box: application title, error icon, one OK button.
  virtual void showError(QWidget* parent, const QString& text) = 0;
  // A plain message box: application title, no icon, one OK button, centred on the screen.
  virtual void showMessage(QWidget* parent, const QString& text) = 0;
};

// The real dialogs: Qt's own file dialog and message boxes.
class QtUserDialogs final : public UserDialogs {
 public:
  // Keeps Qt's file dialog from reading or storing its state (history, last folder, view) in
  // the user's configuration: the program stores nothing between runs.
  QtUserDialogs();

  std::optional<QString> openFileName(QWidget* parent, const FileDialogText& text,
                                      const QString& initialName, const QString& filter) override;
  std::optional<QString> saveFileName(QWidget* parent, const FileDialogText& text,
                                      const QString& initialName, const QString& filter) override;
  void showError(QWidget* parent, const QString& text) override;
  void showMessage(QWidget* parent, const QString& text) override;
};

// What a file dialog of a window keeps for the run: the name last chosen, offered again the
// next time, and its filter (empty: all files are listed).
struct FileDialogState {
  QString fileName;
  QString filter;
};

// Asks through an open or save dialog with the state's name and filter; a chosen name is
// kept in the state. nullopt when cancelled, with the state untouched. The state is the
// dialog's, shared by its commands; the text is the asking command's own.
std::optional<QString> AskOpenFileName(UserDialogs& dialogs, QWidget* parent,
                                       FileDialogState& state, const FileDialogText& text);
std::optional<QString> AskSaveFileName(UserDialogs& dialogs, QWidget* parent,
                                       FileDialogState& state, const FileDialogText& text);

// The filter of the text-file commands: lower- and upper-case extension alike.
inline constexpr char kTextFileFilter[] = "Textdateien (*.txt *.TXT)";

// Message texts separate lines by a lone CR, which a Qt label does not break on; this gives
// the same text with every CR LF and lone CR turned into LF, for display only.
QString TextForDisplay(const QString& text);

}  // namespace vog
