// The word search window TForm4: a text box and a button that select the text's first
// occurrence in the main editor.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_word_search_window.h"
#include "widgets/secondary_window.h"

namespace vog {

class ScriptEditor;
class UserDialogs;

// Its controls are those of its form (word_search_window.ui), by their names.
class TForm4 : public SecondaryWindow, private Ui::TForm4 {
  Q_OBJECT

 public:
  // Searches the lines of editor and selects a match there; failures go to the error box of
  // dialogs.
  TForm4(ScriptEditor& editor, UserDialogs& dialogs, QWidget* parent = nullptr);

 public slots:
  // Selects the first occurrence of Edit1's text in the editor and gives the editor the focus;
  // does nothing at all when there is none.
  void Button1Click();
  // Hides the window; its text stays for the next time.
  void Button2Click();

 private:
  ScriptEditor& editor_;
  UserDialogs& dialogs_;
};

}  // namespace vog
