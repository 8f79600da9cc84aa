// Drawing the village builder's pictures, for the pixel files the program shows
// (scripts/render-pictures): the program needs no image files of others.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <iterator>

#include "drawings.h"
#include "tools/village_pictures.h"

namespace vog {
namespace {

qreal DegreesFromUp(StepDirection direction) {
  switch (direction) {
    case StepDirection::Right:
      return 90;
    case StepDirection::Down:
      return 180;
    case StepDirection::Left:
      return 270;
    case StepDirection::Up:
      break;
  }
  return 0;
}

}  // namespace

QPixmap DrawArrowPicture(StepDirection direction) {
  QPixmap picture(kArrowSize, kArrowSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  // An upward arrow around the centre, turned to its direction.
  const qreal c = kArrowSize / 2.0;
  QTransform turn;
  turn.translate(c, c);
  turn.rotate(DegreesFromUp(direction));
  painter.setTransform(turn);
  const QPolygonF arrow(
      {{0, -12}, {11, -1}, {4.5, -1}, {4.5, 12}, {-4.5, 12}, {-4.5, -1}, {-11, -1}});
  QLinearGradient shade(QPointF(-11, -12), QPointF(11, 12));
  shade.setColorAt(0, QColor(72, 160, 72));
  shade.setColorAt(1, QColor(20, 92, 28));
  painter.setBrush(shade);
  painter.setPen(QPen(QColor(12, 56, 16), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolygon(arrow);
  return picture;
}

QPixmap DrawStreetTilePicture() {
  QPixmap picture(kTileSize, kTileSize);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The mortar between the stones.
  painter.fillRect(picture.rect(), QColor(92, 84, 72));

  // Four rows of stones, every other row shifted by half a stone; the shades follow a fixed
  // sequence so that the tile looks the same in every run.
  constexpr int kRows = 4;
  constexpr int kStonesPerRow = 4;
  constexpr qreal kStone = kTileSize / static_cast<qreal>(kStonesPerRow);
  constexpr int kShades[] = {150, 132, 164, 141, 125, 158, 137, 170, 146, 129, 161, 135};
  int shade = 0;
  for (int row = 0; row < kRows; ++row) {
    const qreal shift = (row % 2) * kStone / 2;
    for (int col = -1; col <= kStonesPerRow; ++col) {
      const QRectF stone(col * kStone + shift + 1.5, row * kStone + 1.5, kStone - 3, kStone - 3);
      const int grey = kShades[shade++ % std::size(kShades)];
      // A stone wholly outside the tile, outline included, would only be clipped away.
      if (!stone.adjusted(-1, -1, 1, 1).intersects(QRectF(picture.rect()))) continue;
      QLinearGradient light(stone.topLeft(), stone.bottomRight());
      light.setColorAt(0, QColor(grey + 40, grey + 38, grey + 34));
      light.setColorAt(1, QColor(grey - 30, grey - 32, grey - 36));
      painter.setBrush(light);
      painter.setPen(QPen(QColor(60, 54, 46), 1));
      painter.drawRoundedRect(stone, 5, 5);
    }
  }
  return picture;
}

}  // namespace vog
