// The village builder window TForm3: roads and houses laid tile by tile into a snippet.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/insert_at_caret.h"
#include "tools/generator_window.h"
#include "tools/village_builder.h"
#include "ui_village_builder_window.h"
#include "widgets/user_dialogs.h"

namespace vog {

// Collects road and house lines in its own snippet box and hands the whole snippet to the
// script on request. Everything it holds lasts, hidden or shown, until the program ends. Its
// controls are those of its form (village_builder_window.ui), by their names: SpeedButton1 to
// SpeedButton4 step up, right, down and left; Edit1, Edit2 and Edit3 take X, Y and the house
// ID; Button5 is "Go", Button1 "Place House"; Memo1 is the snippet box.
class TForm3 : public GeneratorWindow, private Ui::TForm3 {
  Q_OBJECT

 public:
  // Writes into the script only through insertPieces; failures go to the error box of dialogs.
  TForm3(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent = nullptr);

  // The window's own file dialogs; each keeps its name and filter for the run.
  FileDialogState OpenDialog1;
  FileDialogState SaveDialog1;

 public slots:
  void FormCreate();
  void Edit1Change();
  void Edit2Change();
  void Button5Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button6Click();
  void Button7Click();
  // The snippet box refused what the user typed, pasted or dropped: too much text.
  void Memo1CapacityExceeded();

 private:
  void showPictures();
  void bindHandlers();
  void setArrowsEnabled(bool enabled);
  void step(StepDirection direction);
  // The snippet's last line as UTF-8, so that a failure's message shows it as the box does.
  std::string lastLine() const;
  // Adds the lines (UTF-8, as the line builders return them) at the end of the snippet.
  void appendLines(std::initializer_list<std::string_view> lines);
};

// The filters the two dialogs get once a file has been chosen through them.
inline constexpr char kSnippetSaveFilter[] = "ScriptEditor (*.vset)";
inline constexpr char kSnippetOpenFilter[] = "ScriptEditor (*.vset *.VSET)";

}  // namespace vog
