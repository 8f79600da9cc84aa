// Drawing the banner: parchment gradient, a double frame, the title and a subtitle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "app/banner.h"
#include "drawings.h"

namespace vog {

QPixmap DrawBannerPicture() {
  QPixmap picture(kBannerWidth, kBannerHeight);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area(0, 0, kBannerWidth, kBannerHeight);

  QLinearGradient parchment(0, 0, 0, kBannerHeight);
  parchment.setColorAt(0.0, QColor(236, 220, 178));
  parchment.setColorAt(0.5, QColor(246, 234, 200));
  parchment.setColorAt(1.0, QColor(214, 189, 138));
  painter.fillRect(area, parchment);

  // Darkened edges, as on old paper.
  QRadialGradient edges(area.center(), kBannerWidth * 0.62);
  edges.setColorAt(0.55, QColor(120, 80, 30, 0));
  edges.setColorAt(1.0, QColor(120, 80, 30, 110));
  painter.fillRect(area, edges);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(110, 70, 30), 2));
  painter.drawRect(area.adjusted(4, 4, -4, -4));
  painter.setPen(QPen(QColor(150, 105, 50), 1));
  painter.drawRect(area.adjusted(8, 8, -8, -8));

  QFont title("Times New Roman");
  title.setStyleHint(QFont::Serif);
  title.setPixelSize(30);
  title.setBold(true);
  painter.setFont(title);
  const QRectF titleArea(0, 14, kBannerWidth, 50);
  painter.setPen(QColor(255, 245, 215));
  painter.drawText(titleArea.translated(1.5, 1.5), Qt::AlignCenter, "Vog-ERV/ORD Decoder");
  painter.setPen(QColor(90, 40, 15));
  painter.drawText(titleArea, Qt::AlignCenter, "Vog-ERV/ORD Decoder");

  painter.setPen(QPen(QColor(120, 75, 35), 1));
  painter.drawLine(QPointF(90, 68), QPointF(kBannerWidth - 90, 68));

  QFont subtitle("Times New Roman");
  subtitle.setStyleHint(QFont::Serif);
  subtitle.setPixelSize(14);
  subtitle.setItalic(true);
  painter.setFont(subtitle);
  painter.setPen(QColor(80, 50, 20));
  painter.drawText(QRectF(0, 72, kBannerWidth, 26), Qt::AlignCenter,
                   "Mission script editor for the ERV and ORD editions");
  painter.end();
  return picture;
}

}  // namespace vog
