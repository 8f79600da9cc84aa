// The map options window TForm6.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "editor/insert_at_caret.h"
#include "tools/generator_window.h"
#include "tools/map_folder.h"
// Hidden from moc, which needs nothing of the form: uic writes it while moc runs, and moc
// would copy the form's own includes into its output only when uic happened to finish first.
#ifndef Q_MOC_RUN
#include "ui_map_options_window.h"
#endif

class QListWidgetItem;

namespace vog {

class UserDialogs;

// Writes the map and player-count header lines at the main editor's caret. The folder list
// shows the current folder's path level by level and its subfolders; entering one of them (a
// double click or Enter) makes it the current folder, and the file list beside it shows the
// map files there. Its controls are those of its form (map_options_window.ui), by their names.
class TForm6 : public GeneratorWindow, private Ui::TForm6 {
  Q_OBJECT

 public:
  // Writes into the script only through insertPieces; failures go to the error box of dialogs.
  // The current folder starts as the process's working folder; the lists are filled when the
  // window is first shown.
  TForm6(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent = nullptr);

  // "Done": inserts the map line, then the player-count line, at the caret; one Undo takes
  // both back.
  void Button1Click();
  // "Cancel": hides the window.
  void Button2Click();
  // Makes the folder of a folder-list entry the current folder; one that cannot be listed
  // fails, and the current folder stays.
  void enterFolder(QListWidgetItem* entry);

  // The current folder, absolute, as the OS names it.
  const std::string& currentFolder() const { return view_.folder; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showFolder(const MapFolderView& view);

  MapFolderView view_;
  bool listed_ = false;  // the lists were filled once, when the window was first shown
};

}  // namespace vog
