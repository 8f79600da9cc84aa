// Painting of the classic group frame: an etched rectangle with the caption on its top line.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/classic_group_box.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace vog {

namespace {

// Where the caption starts and the gap it leaves in the line on either side.
constexpr int kCaptionLeft = 6;
constexpr int kCaptionGap = 2;

}  // namespace

ClassicGroupBox::ClassicGroupBox(QWidget* parent) : QGroupBox(parent) {}

void ClassicGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int lineTop = metrics.height() / 2;
  // An etched line: dark, with a light one inside and below it.
  qDrawShadeRect(&painter, QRect(0, lineTop, width(), height() - lineTop), palette(), true, 1, 0);
  if (title().isEmpty()) return;
  const QRect caption(kCaptionLeft, 0,
                      metrics.horizontalAdvance(QString(title()).remove('&')) + 2 * kCaptionGap,
                      metrics.height());
  painter.fillRect(caption, palette().brush(backgroundRole()));
  style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                        isEnabled(), title(), foregroundRole());
}

}  // namespace vog
