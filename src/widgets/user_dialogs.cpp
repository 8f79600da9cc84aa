// The production dialogs: QFileDialog for file names, QMessageBox for errors and messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include "widgets/dialog_state.h"

namespace vog {

namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogText& text,
                                     const QString& initialName, const QString& filter,
                                     QFileDialog::AcceptMode mode) {
  // Made before the dialog, gone after it: the dialog reads no state of earlier runs or other
  // programs, and what it stores when it is destroyed does not stay.
  const FileDialogStateGuard noState;
  QFileDialog dialog(parent, text.title);
  // AnyFile also for opening: a name that does not exist must reach the command, which then
  // reports the failure in its own words.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(mode);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Qt's own dialog keeps an explicit caption, except that a save dialog reads "Open" for as
  // long as the typed name is a folder, which pressing it enters.
  if (!text.acceptLabel.isEmpty()) dialog.setLabelText(QFileDialog::Accept, text.acceptLabel);
  if (!filter.isEmpty()) dialog.setNameFilter(filter);
  if (!initialName.isEmpty()) dialog.selectFile(initialName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

// Qt makes a message box as wide as its text plus 50 pixels beside the title, too little for
// the title bar's icon and buttons on most desktops, which then cut the application's title
// short ("Vog-ER… ecoder"). A box gets room for its title in a bold caption font and for
// four title-bar buttons' worth of icon and buttons beside it.
constexpr int kTitleBarControls = 128;

void MakeRoomForTitle(QMessageBox& box) {
  QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
  captionFont.setBold(true);
  const int width =
      QFontMetrics(captionFont).horizontalAdvance(box.windowTitle()) + kTitleBarControls;
  // An empty item across the top row: the box grows to it, and nothing moves down.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1,
                  grid->columnCount());
  }
}

}  // namespace

QtUserDialogs::QtUserDialogs() = default;

std::optional<QString> QtUserDialogs::openFileName(QWidget* parent, const FileDialogText& text,
                                                   const QString& initialName,
                                                   const QString& filter) {
  return RunFileDialog(parent, text, initialName, filter, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUserDialogs::saveFileName(QWidget* parent, const FileDialogText& text,
                                                   const QString& initialName,
                                                   const QString& filter) {
  return RunFileDialog(parent, text, initialName, filter, QFileDialog::AcceptSave);
}

void QtUserDialogs::showError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), TextForDisplay(text),
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  MakeRoomForTitle(box);
  box.exec();
}

void QtUserDialogs::showMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), TextForDisplay(text),
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  MakeRoomForTitle(box);
  // Centred on the screen rather than on the parent; an explicit move keeps Qt from
  // re-centring the box on its parent when it is shown.
  box.adjustSize();
  if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen()) {
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
  }
  box.exec();
}

std::optional<QString> AskOpenFileName(UserDialogs& dialogs, QWidget* parent,
                                       FileDialogState& state, const FileDialogText& text) {
  auto chosen = dialogs.openFileName(parent, text, state.fileName, state.filter);
  if (chosen) state.fileName = *chosen;
  return chosen;
}

std::optional<QString> AskSaveFileName(UserDialogs& dialogs, QWidget* parent,
                                       FileDialogState& state, const FileDialogText& text) {
  auto chosen = dialogs.saveFileName(parent, text, state.fileName, state.filter);
  if (chosen) state.fileName = *chosen;
  return chosen;
}

QString TextForDisplay(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace vog
