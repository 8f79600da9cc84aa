// The help window's controls and the built-in help text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_window.h"

#include <QFile>
#include <QStyle>

#include "widgets/error_box.h"

// The resources live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void InitHelpResources() { Q_INIT_RESOURCE(app_resources); }

namespace vog {

TForm2::TForm2(UserDialogs& dialogs, QWidget* parent) : SecondaryWindow(parent), dialogs_(dialogs) {
  setupUi(this);
  // Qt has no menu-bar colour role; the window colour is what its menu bars are painted in.
  QPalette palette = Memo1->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  Memo1->setPalette(palette);
  placeOnScreen({192, 114});

  ConnectGuarded(this, dialogs_, BitBtn1, &QPushButton::clicked, &TForm2::BitBtn1Click);
}

void TForm2::BitBtn1Click() { close(); }

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The text and the button's picture come with the first showing: laying out some 480 lines
  // and reading the style's icon files would hold up the program's start for a window most
  // runs never open. Later showings keep what the user made of the text.
  if (!textShown_) {
    Memo1->setPlainText(HelpText());
    textShown_ = true;
  }
  if (BitBtn1->icon().isNull())
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Memo1->setFocus();
}

QString HelpText() {
  InitHelpResources();
  QFile file(":/help_text.txt");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace vog
