// The main window TForm1: banner, button strip, script editor, status bar and menu bar.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "app/caption_sets.h"
// Hidden from moc, which needs nothing of the form: uic writes it while moc runs, and moc
// would copy the form's own includes into its output only when uic happened to finish first.
#ifndef Q_MOC_RUN
#include "ui_main_window.h"
#endif
#include "widgets/user_dialogs.h"

class QAction;

namespace vog {

class MainMenu;

// The secondary windows the main window's menu opens, each shown and brought to the front by
// its item; an item whose window is missing does nothing.
struct MenuWindows {
  QWidget* help = nullptr;            // Help1
  QWidget* villageBuilder = nullptr;  // StreetHelper1
  QWidget* wordSearch = nullptr;      // Suchen1
  QWidget* goalDefiner = nullptr;     // GoalDefiner1
  QWidget* mapOptions = nullptr;      // MapOptions1
  QWidget* aiDefence = nullptr;       // AIDefenser1
};

// Closing it ends the program: the secondary windows do not count as reasons to stay. Its
// controls are those of its form (main_window.ui), by their names.
class TForm1 : public QMainWindow, private Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The script editor, the one document of the program: the windows that write into the
  // script or search it are handed it.
  using Ui::TForm1::SynMemo1;

  // The windows its menu opens, from a source asked each time an item opens its window: they
  // are created after it, and may be created only when first needed.
  void setMenuWindows(std::function<MenuWindows()> source) { menuWindows_ = std::move(source); }

  // The menu action of an item by its name, or nullptr.
  QAction* menuAction(std::string_view name) const;
  const CaptionState& captionState() const { return captions_; }

  // The two file dialogs keep their chosen name and filter for the whole run.
  FileDialogState OpenDialog1;
  FileDialogState SaveDialog1;

  // One handler per Create menu item, named after it (Storehouse1Click, ...): each inserts
  // the item's command template at the editor's caret.
#define VOG_CREATE_ITEM(menu, name, ...) void name##Click();
#include "editor/create_items.def"

 public slots:
  void Clear1Click();
  void Encode1Click();
  void Load1Click();
  void Save1Click();
  void Exit1Click();
  void DecodeClick();
  void Button2Click();
  void Button3Click();
  void Help1Click();
  void Info1Click();
  void StreetHelper1Click();
  void Suchen1Click();
  void GoalDefiner1Click();
  void MapOptions1Click();
  void AIDefenser1Click();
  void Englisch1Click();
  void Deutsch1Click();
  void SynMemo1Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the bytes of a loaded text file as the document, and its number of lines: takes them
  // into the editor and the status bar, then paints.
  void showLoadedText(std::string_view bytes);
  void takeLoadedText(std::string_view bytes);
  void paintLoadedText();
  // The number of lines in the status bar: after each edit, and after each load and clear, which
  // raise no change of their own.
  void showRowCount();
  void setUpControls();
  void bindCommands();
  void bindCreateCommands();
  void insertTemplate(std::string_view item);
  // Shows a window of the menu and brings it to the front, if there is one.
  void open(QWidget* MenuWindows::*window);
  void showCaptions();
  void placeControls();

  UserDialogs& dialogs_;
  std::unique_ptr<MainMenu> menu_;
  CaptionState captions_;
  std::function<MenuWindows()> menuWindows_;
  // The editor's place as the form puts it; resizing the window moves its right edge only.
  QRect designedEditor_;
};

}  // namespace vog
