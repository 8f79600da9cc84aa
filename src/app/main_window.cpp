// The main window's controls, their placement and the commands behind its menu and buttons.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <array>
#include <string>
#include <utility>

#include "app/about_box.h"
#include "app/banner.h"
#include "app/main_menu.h"
#include "editor/check_marks.h"
#include "mission/file_commands.h"
#include "tools/script_vocabulary.h"
#include "widgets/code_page_text.h"
#include "widgets/error_box.h"
#include "widgets/fonts.h"
#include "widgets/screen_fit.h"
#include "widgets/wait_cursor.h"
#include "widgets/window_placement.h"

namespace vog {

namespace {

// The designed client area below the menu bar, status bar included; the editor keeps its
// distance to the right edge.
constexpr int kDesignedClientWidth = 435;
constexpr int kDesignedClientHeight = 645;
const QPoint kFrameTopLeft(725, 102);
// The least of the editor a screen too low for the window still shows: about six lines.
constexpr int kLeastEditorHeight = 100;

// Each file dialog is titled with its command and its button says what pressing it does.
const FileDialogText kDecodeDialog{"Decoden", "&Öffnen"};
const FileDialogText kLoadDialog{"TXT laden", "&Öffnen"};
const FileDialogText kSaveTextDialog{"TXT speichern", "&Speichern"};
const FileDialogText kSaveDatDialog{"Save as DAT", "&Speichern"};
const FileDialogText kEncodeDialog{"Encode DAT", "&Umwandeln"};

}  // namespace

TForm1::TForm1(UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), captions_(StartCaptionState()) {
  // Set before the form builds the controls, which take it from the window.
  setFont(DialogFont());
  setupUi(this);
  setUpControls();
  bindCommands();
  showCaptions();
  // The menu bar sits above the designed client area; its height is the platform's.
  ensurePolished();
  const int menuBarHeight = menuBar()->heightForWidth(kDesignedClientWidth);
  PlaceWindow(this, kFrameTopLeft,
              QSize(kDesignedClientWidth, kDesignedClientHeight + menuBarHeight));
  // On a screen too low for it, the window gets shorter, and only the editor with it.
  KeepOnScreen(
      this, QSize(kDesignedClientWidth, menuBarHeight + designedEditor_.top() + kLeastEditorHeight +
                                            StatusBar1->minimumHeight()));
  SynMemo1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::setUpControls() {
  // The editor follows the window's right edge (placeControls) from the place the form gives
  // it.
  designedEditor_ = SynMemo1->geometry();
  Form1Client->installEventFilter(this);
  menu_ = std::make_unique<MainMenu>(MainMenu1);
  Image1->setPixmap(BannerPicture());
  // The script check underlines what it finds; it lives as long as the editor.
  new CheckMarks(*SynMemo1, ScriptVocabulary());
  // A status bar lays out only the widgets added to it.
  StatusBar1->addWidget(StatusBar1Panel0);
}

void TForm1::bindCommands() {
  const auto bind = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, Guarded(this, dialogs_, [this, handler] { (this->*handler)(); }));
  };
  const std::pair<const char*, void (TForm1::*)()> items[] = {
      {"Clear1", &TForm1::Clear1Click},
      {"Encode1", &TForm1::Encode1Click},
      {"Load1", &TForm1::Load1Click},
      {"Save1", &TForm1::Save1Click},
      {"Exit1", &TForm1::Exit1Click},
      {"StreetHelper1", &TForm1::StreetHelper1Click},
      {"GoalDefiner1", &TForm1::GoalDefiner1Click},
      {"MapOptions1", &TForm1::MapOptions1Click},
      {"AIDefenser1", &TForm1::AIDefenser1Click},
      {"Englisch1", &TForm1::Englisch1Click},
      {"Deutsch1", &TForm1::Deutsch1Click},
      {"Suchen1", &TForm1::Suchen1Click},
      {"Help1", &TForm1::Help1Click},
      {"Info1", &TForm1::Info1Click},
  };
  for (const auto& [name, handler] : items) bind(menuAction(name), &QAction::triggered, handler);
  bind(Decode, &GradientButton::clicked, &TForm1::DecodeClick);
  bind(Button2, &GradientButton::clicked, &TForm1::Button2Click);
  bind(Button3, &GradientButton::clicked, &TForm1::Button3Click);
  bind(SynMemo1, &ScriptEditor::changed, &TForm1::SynMemo1Change);
  bindCreateCommands();
}

QAction* TForm1::menuAction(std::string_view name) const { return menu_->action(name); }

void TForm1::showCaptions() {
  menu_->applyCaptions(captions_);
  // A switch gives each button one text; all three looks show it, as a user would expect.
  const std::array<GradientButton*, 3> buttons{Decode, Button2, Button3};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setAllCaptions(QString::fromStdString(captions_.buttons[i]));
  }
}

void TForm1::placeControls() {
  const int clientWidth = centralWidget()->width();
  const int left = designedEditor_.left();
  const int top = designedEditor_.top();
  const int rightGap = kDesignedClientWidth - (left + designedEditor_.width());
  // Taller than designed leaves a gap above the status bar; shorter ends the editor at the
  // status bar, so that its last lines and its lower scroll arrow stay in view.
  const int height = qBound(0, centralWidget()->height() - top, designedEditor_.height());
  SynMemo1->setGeometry(left, top, qMax(0, clientWidth - rightGap - left), height);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) placeControls();
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::Clear1Click() {
  SynMemo1->clearDocument();
  showRowCount();
}

void TForm1::Encode1Click() {
  const auto chosen = AskSaveFileName(dialogs_, this, SaveDialog1, kEncodeDialog);
  if (!chosen) return;
  const WaitCursor busy;
  EncodeFileInPlace(ToPath(*chosen));
}

void TForm1::Load1Click() {
  const auto chosen = AskOpenFileName(dialogs_, this, OpenDialog1, kLoadDialog);
  if (!chosen) return;
  // The filter is in force from the next showing on, even if this load fails.
  OpenDialog1.filter = kTextFileFilter;
  const WaitCursor busy;
  showLoadedText(LoadTextDocumentBytes(ToPath(*chosen)));
}

void TForm1::Save1Click() {
  const auto chosen = AskSaveFileName(dialogs_, this, SaveDialog1, kSaveTextDialog);
  if (!chosen) return;
  const WaitCursor busy;
  SaveDocumentAsText(ToPath(*chosen), SynMemo1->document());
  SaveDialog1.filter = kTextFileFilter;
}

void TForm1::Exit1Click() { close(); }

void TForm1::DecodeClick() {
  const auto chosen = AskOpenFileName(dialogs_, this, OpenDialog1, kDecodeDialog);
  if (!chosen) return;
  const WaitCursor busy;
  // The editor takes the text straight from the transfer buffer, which is given back (for a
  // mission beyond its capacity) before the first paint.
  DecodeMissionInto(ToPath(*chosen), [this](std::string_view bytes) { takeLoadedText(bytes); });
  paintLoadedText();
}

void TForm1::showLoadedText(std::string_view bytes) {
  takeLoadedText(bytes);
  paintLoadedText();
}

void TForm1::takeLoadedText(std::string_view bytes) {
  SynMemo1->loadScriptText(bytes);
  showRowCount();
}

void TForm1::paintLoadedText() {
  // A very long line takes the editor seconds to lay out; it does so in the first paint, which
  // happens here, under the command's wait cursor, instead of after the command.
  SynMemo1->viewport()->repaint();
}

void TForm1::Button2Click() {
  const auto chosen = AskSaveFileName(dialogs_, this, SaveDialog1, kSaveDatDialog);
  if (!chosen) return;
  const WaitCursor busy;
  SaveDocumentAsDat(ToPath(*chosen), SynMemo1->document());
}

void TForm1::Button3Click() { SynMemo1->scrollToTop(); }

void TForm1::Help1Click() { open(&MenuWindows::help); }

void TForm1::Info1Click() { ShowAboutBox(this, dialogs_); }

void TForm1::StreetHelper1Click() { open(&MenuWindows::villageBuilder); }

void TForm1::Suchen1Click() { open(&MenuWindows::wordSearch); }

void TForm1::GoalDefiner1Click() { open(&MenuWindows::goalDefiner); }

void TForm1::MapOptions1Click() { open(&MenuWindows::mapOptions); }

void TForm1::AIDefenser1Click() { open(&MenuWindows::aiDefence); }

void TForm1::open(QWidget* MenuWindows::*window) {
  if (!menuWindows_) return;
  QWidget* shown = menuWindows_().*window;
  if (shown != nullptr) ShowAndRaise(shown);
}

void TForm1::Englisch1Click() {
  ApplyCaptionSet(captions_, Language::English);
  showCaptions();
}

void TForm1::Deutsch1Click() {
  ApplyCaptionSet(captions_, Language::German);
  showCaptions();
}

void TForm1::SynMemo1Change() { showRowCount(); }

void TForm1::showRowCount() {
  StatusBar1Panel0->setText(QStringLiteral("Row Count %1").arg(SynMemo1->lineCount()));
}

}  // namespace vog
