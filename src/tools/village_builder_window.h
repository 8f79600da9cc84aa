// The village builder window TForm3: roads and houses laid tile by tile into a snippet.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/insert_at_caret.h"
#include "tools/village_builder.h"
#include "widgets/secondary_window.h"
#include "widgets/user_dialogs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vog {

class SnippetBox;

// Collects road and house lines in its own snippet box and hands the whole snippet to the
// script on request. Everything it holds lasts, hidden or shown, until the program ends.
class TForm3 : public SecondaryWindow {
  Q_OBJECT

 public:
  // Writes into the script only through insertAtCaret; failures go to the error box of dialogs.
  TForm3(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent = nullptr);

  QToolButton* SpeedButton1 = nullptr;  // up
  QToolButton* SpeedButton2 = nullptr;  // right
  QToolButton* SpeedButton3 = nullptr;  // down
  QToolButton* SpeedButton4 = nullptr;  // left
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;      // X
  QLineEdit* Edit2 = nullptr;      // Y
  QPushButton* Button5 = nullptr;  // Go
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* Edit3 = nullptr;      // house ID
  QPushButton* Button1 = nullptr;  // Place House
  QGroupBox* GroupBox2 = nullptr;
  SnippetBox* Memo1 = nullptr;
  QPushButton* Button2 = nullptr;  // Add to Script
  QPushButton* Button6 = nullptr;  // Save text
  QPushButton* Button7 = nullptr;  // Load text
  QPushButton* Button4 = nullptr;  // Select text
  QPushButton* Button3 = nullptr;  // Delete text
  QGroupBox* GroupBox3 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;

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
  void createControls();
  void bindHandlers();
  void setArrowsEnabled(bool enabled);
  void step(StepDirection direction);
  // The snippet's last line as UTF-8, so that a failure's message shows it as the box does.
  std::string lastLine() const;
  // Adds the lines (UTF-8, as the line builders return them) at the end of the snippet.
  void appendLines(std::initializer_list<std::string_view> lines);

  UserDialogs& dialogs_;
  InsertAtCaret insertAtCaret_;
};

// The filters the two dialogs get once a file has been chosen through them.
inline constexpr char kSnippetSaveFilter[] = "ScriptEditor (*.vset)";
inline constexpr char kSnippetOpenFilter[] = "ScriptEditor (*.vset *.VSET)";

}  // namespace vog
