// The village builder window TForm3: its pictures, its controls' states and the handlers behind
// them.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/village_builder_window.h"

#include <utility>

#include "base/code_page.h"
#include "base/vog_error.h"
#include "tools/snippet_file.h"
#include "tools/village_pictures.h"
#include "widgets/code_page_text.h"
#include "widgets/dialog_controls.h"

namespace vog {
namespace {

// The snippet dialogs are titled with their buttons' captions.
const FileDialogText kSaveSnippetDialog{"Save text", "&Speichern"};
const FileDialogText kLoadSnippetDialog{"Load text", "&Öffnen"};

void ShowArrow(QToolButton* button, StepDirection direction) {
  const QPixmap arrow = ArrowPicture(direction);
  button->setIcon(arrow);
  button->setIconSize(arrow.size());
}

}  // namespace

TForm3::TForm3(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent)
    : GeneratorWindow(dialogs, std::move(insertPieces), parent) {
  setupUi(this);
  FitLabelsToText(this);
  showPictures();
  placeOnScreen({396, 160});
  bindHandlers();
  FormCreate();
}

void TForm3::showPictures() {
  ShowArrow(SpeedButton1, StepDirection::Up);
  ShowArrow(SpeedButton2, StepDirection::Right);
  ShowArrow(SpeedButton3, StepDirection::Down);
  ShowArrow(SpeedButton4, StepDirection::Left);
  Image1->setPixmap(StreetTilePicture());
}

void TForm3::bindHandlers() {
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

void TForm3::Button2Click() { insertIntoScript({Memo1->text()}); }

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
