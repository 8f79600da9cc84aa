// The main window TForm1: banner, button strip, script editor, status bar and menu bar.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <memory>
#include <string_view>

#include "app/caption_sets.h"
#include "widgets/user_dialogs.h"

class QAction;
class QLabel;
class QStatusBar;

namespace vog {

class GradientButton;
class MainMenu;
class ScriptEditor;

// Closing it ends the program: the secondary windows do not count as reasons to stay.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The menu action of an item by its name, or nullptr.
  QAction* menuAction(std::string_view name) const;
  const CaptionState& captionState() const { return captions_; }

  QLabel* Image1 = nullptr;
  GradientButton* EButton1 = nullptr;
  GradientButton* Decode = nullptr;
  GradientButton* Button2 = nullptr;
  GradientButton* Button3 = nullptr;
  ScriptEditor* SynMemo1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusBar1Panel0 = nullptr;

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
  // Shows the bytes of a loaded text file as the document, and its number of lines.
  void showLoadedText(std::string_view bytes);
  // The number of lines in the status bar: after each edit, and after each load and clear, which
  // raise no change of their own.
  void showRowCount();
  void createControls();
  void bindCommands();
  void bindCreateCommands();
  void insertTemplate(std::string_view item);
  void showCaptions();
  void placeControls();

  UserDialogs& dialogs_;
  std::unique_ptr<MainMenu> menu_;
  CaptionState captions_;
};

}  // namespace vog
