// The village builder window TForm3: its controls, their states and the handlers behind them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/village_builder_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "base/code_page.h"
#include "base/vog_error.h"
#include "tools/snippet_box.h"
#include "tools/snippet_file.h"
#include "tools/village_pictures.h"
#include "widgets/code_page_text.h"
#include "widgets/dialog_controls.h"
#include "widgets/error_box.h"

namespace vog {
namespace {

constexpr int kArrowButtonSize = 41;

// The lines of the info box beside the snippet; the trailing blanks belong to them.
const char* const kSnippetInfoLines[] = {
    "To avoid bugs and issues, ",     "i've added this box. Build ", "the script u want to add to ",
    "ur existin' script, select the", "position u want to add it ",  "and click \"Add to script\"!",
};

const char* const kBuildingInfoLines[] = {
    "Enter the buidling ID u ",
    "want to place. This tool",
    "places the build above",
    "the street ;)",
};

// The snippet dialogs are titled with their buttons' captions.
const FileDialogText kSaveSnippetDialog{"Save text", "&Speichern"};
const FileDialogText kLoadSnippetDialog{"Load text", "&Öffnen"};

QToolButton* MakeArrowButton(QWidget* parent, const char* name, QPoint at,
                             StepDirection direction) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setGeometry(at.x(), at.y(), kArrowButtonSize, kArrowButtonSize);
  const QPixmap arrow = ArrowPicture(direction);
  button->setIcon(arrow);
  button->setIconSize(arrow.size());
  // Picture buttons take no keyboard focus; the tab order runs past them.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

TForm3::TForm3(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent)
    : SecondaryWindow("Form3", "Village Builder", QRect(396, 160, 635, 258), parent),
      dialogs_(dialogs),
      insertAtCaret_(std::move(insertAtCaret)) {
  setFont(DialogFont());
  createControls();
  bindHandlers();
  FormCreate();
}

void TForm3::createControls() {
  SpeedButton1 = MakeArrowButton(this, "SpeedButton1", {56, 8}, StepDirection::Up);
  SpeedButton4 = MakeArrowButton(this, "SpeedButton4", {8, 56}, StepDirection::Left);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(56, 56, 41, 41);
  Image1->setScaledContents(true);
  Image1->setPixmap(StreetTilePicture());
  SpeedButton2 = MakeArrowButton(this, "SpeedButton2", {104, 56}, StepDirection::Right);
  SpeedButton3 = MakeArrowButton(this, "SpeedButton3", {56, 104}, StepDirection::Down);

  Label1 = AddLabel(this, "Label1", {8, 152}, "X");
  Label2 = AddLabel(this, "Label2", {72, 152}, "Y");
  Edit1 = AddLineEdit(this, "Edit1", {8, 168, 57, 21});
  Edit2 = AddLineEdit(this, "Edit2", {72, 168, 57, 21});
  Button5 = AddButton(this, "Button5", {8, 192, 121, 17}, "Go");

  GroupBox1 = AddGroupBox(this, "GroupBox1", {136, 160, 153, 57}, "Info");
  // Left of the usual inset: the longer caption would otherwise touch the frame's right edge.
  AddLabel(GroupBox1, "Label3", {4, 18}, "Just put in Start position X+Y");
  AddLabel(GroupBox1, "Label4", {4, 34}, "and press go! Happy Scriptin'!");

  Label5 = AddLabel(this, "Label5", {160, 12}, "ID:");
  Edit3 = AddLineEdit(this, "Edit3", {176, 8, 113, 21});
  Button1 = AddButton(this, "Button1", {160, 40, 129, 17}, "Place House");

  GroupBox2 = AddGroupBox(this, "GroupBox2", {160, 64, 129, 81}, "Building Info");
  const char* const buildingInfoNames[] = {"Label6", "Label7", "Label8", "Label9"};
  for (int i = 0; i < 4; ++i) {
    AddLabel(GroupBox2, buildingInfoNames[i], {8, 18 + 15 * i}, kBuildingInfoLines[i]);
  }

  Memo1 = new SnippetBox(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(296, 8, 145, 177);
  Button2 = AddButton(this, "Button2", {296, 192, 145, 25}, "Add to Script");

  Button6 = AddButton(this, "Button6", {448, 8, 177, 17}, "Save text");
  Button7 = AddButton(this, "Button7", {448, 32, 177, 17}, "Load text");
  Button4 = AddButton(this, "Button4", {448, 56, 177, 17}, "Select text");
  Button3 = AddButton(this, "Button3", {448, 80, 177, 17}, "Delete text");

  GroupBox3 = AddGroupBox(this, "GroupBox3", {448, 96, 169, 121}, "Info");
  Memo2 = new QPlainTextEdit(GroupBox3);
  Memo2->setObjectName("Memo2");
  Memo2->setGeometry(8, 16, 153, 97);
  QStringList infoLines;
  for (const char* line : kSnippetInfoLines) infoLines << line;
  Memo2->setPlainText(infoLines.join('\n'));
  ShowAsInfoText(Memo2);

  setTabOrder(Button5, Edit1);
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Button1);
  setTabOrder(Button1, Memo1);
  setTabOrder(Memo1, Button2);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, Button4);
  setTabOrder(Button4, Button6);
  setTabOrder(Button6, Button7);
}

void TForm3::bindHandlers() {
  const auto bind = [this](auto* sender, auto signal, void (TForm3::*handler)()) {
    connect(sender, signal, this, Guarded(this, dialogs_, [this, handler] { (this->*handler)(); }));
  };
  bind(Edit1, &QLineEdit::textChanged, &TForm3::Edit1Change);
  bind(Edit2, &QLineEdit::textChanged, &TForm3::Edit2Change);
  bind(Button5, &QPushButton::clicked, &TForm3::Button5Click);
  bind(SpeedButton1, &QToolButton::clicked, &TForm3::SpeedButton1Click);
  bind(SpeedButton2, &QToolButton::clicked, &TForm3::SpeedButton2Click);
  bind(SpeedButton3, &QToolButton::clicked, &TForm3::SpeedButton3Click);
  bind(SpeedButton4, &QToolButton::clicked, &TForm3::SpeedButton4Click);
  bind(Button1, &QPushButton::clicked, &TForm3::Button1Click);
  bind(Button2, &QPushButton::clicked, &TForm3::Button2Click);
  bind(Button3, &QPushButton::clicked, &TForm3::Button3Click);
  bind(Button4, &QPushButton::clicked, &TForm3::Button4Click);
  bind(Button6, &QPushButton::clicked, &TForm3::Button6Click);
  bind(Button7, &QPushButton::clicked, &TForm3::Button7Click);
  // Told once the key or paste is over, not from inside the box's handling of it.
  connect(Memo1, &SnippetBox::capacityExceeded, this,
          Guarded(this, dialogs_, [this] { Memo1CapacityExceeded(); }), Qt::QueuedConnection);
}

void TForm3::FormCreate() {
  setArrowsEnabled(false);
  Button5->setEnabled(true);
  // One line break, with the caret before it: the first road lands on the first line.
  Memo1->setText("\r\n", false);
  Button5->setFocus();
}

void TForm3::setArrowsEnabled(bool enabled) {
  for (QToolButton* arrow : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
    arrow->setEnabled(enabled);
  }
}

void TForm3::Edit1Change() { Button5->setEnabled(true); }

void TForm3::Edit2Change() { Button5->setEnabled(true); }

void TForm3::Button5Click() {
  const std::string line = StreetStartLine(ToUtf8(Edit1->text()), ToUtf8(Edit2->text()));
  Memo1->insertAtCaret(Utf8ToCp1252(line));
  Button5->setEnabled(false);
  setArrowsEnabled(true);
}

void TForm3::SpeedButton1Click() { step(StepDirection::Up); }

void TForm3::SpeedButton2Click() { step(StepDirection::Right); }

void TForm3::SpeedButton3Click() { step(StepDirection::Down); }

void TForm3::SpeedButton4Click() { step(StepDirection::Left); }

void TForm3::step(StepDirection direction) { appendLines({StreetStepLine(lastLine(), direction)}); }

void TForm3::Button1Click() {
  const HousePlacement placed = HouseLines(ToUtf8(Edit3->text()), lastLine());
  appendLines({placed.houseLine, placed.streetRepeatLine});
  if (placed.idAboveKnown) {
    dialogs_.showMessage(this, QString::fromStdString(UnknownHouseMessage(placed.id)));
  }
}

void TForm3::Button2Click() { insertAtCaret_(Memo1->text()); }

void TForm3::Button3Click() { Memo1->clearText(); }

void TForm3::Button4Click() {
  Memo1->selectAll();
  Memo1->setFocus();
}

void TForm3::Button6Click() {
  const auto chosen = AskSaveFileName(dialogs_, this, SaveDialog1, kSaveSnippetDialog);
  if (!chosen) return;
  SaveSnippetFile(SnippetFileName(ToPath(*chosen)), Memo1->text());
  SaveDialog1.filter = kSnippetSaveFilter;
}

void TForm3::Button7Click() {
  const auto chosen = AskOpenFileName(dialogs_, this, OpenDialog1, kLoadSnippetDialog);
  if (!chosen) return;
  // In force from the next showing on, even when this file cannot be read.
  OpenDialog1.filter = kSnippetOpenFilter;
  Memo1->setText(LoadSnippetFile(ToPath(*chosen)), true);
}

void TForm3::Memo1CapacityExceeded() { throw VogError(kSnippetTooLargeMessage); }

std::string TForm3::lastLine() const { return Cp1252ToUtf8(LastLine(Memo1->text())); }

void TForm3::appendLines(std::initializer_list<std::string_view> lines) {
  std::string text = Memo1->text();
  const std::size_t before = text.size();
  for (std::string_view line : lines) AppendLine(text, Utf8ToCp1252(line));
  Memo1->appendAtEnd(std::string_view(text).substr(before));
}

}  // namespace vog
