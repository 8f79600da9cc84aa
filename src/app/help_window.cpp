// The help window's controls and the built-in help text.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "widgets/error_box.h"
#include "widgets/fonts.h"

// The resources live in a static library; naming their initialiser keeps the linker from
// dropping them.
static void InitHelpResources() { Q_INIT_RESOURCE(app_resources); }

namespace vog {

TForm2::TForm2(UserDialogs& dialogs, QWidget* parent)
    : SecondaryWindow("Form2", "Help-File", QRect(192, 114, 563, 411), parent), dialogs_(dialogs) {
  setFont(DialogFont());

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(0, 0, 553, 361);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt has no menu-bar colour role; the window colour is what its menu bars are painted in.
  QPalette palette = Memo1->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  Memo1->setPalette(palette);
  Memo1->setPlainText(HelpText());

  // Its picture comes with the first showing: reading the style's icon files would hold up
  // the program's start for a window most runs never open.
  BitBtn1 = new QPushButton("Close", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(0, 360, 553, 17);
  connect(BitBtn1, &QPushButton::clicked, this,
          Guarded(this, dialogs_, [this] { BitBtn1Click(); }));
}

void TForm2::BitBtn1Click() { close(); }

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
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
