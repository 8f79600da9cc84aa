// Painting, shape and pointer tracking of the gradient button.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gradient_button.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <iterator>

namespace vog {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);
// The corner ellipse is 5 x 5 pixels.
constexpr qreal kCornerRadius = 2.5;
// How far the rounded corners cut into the first and second row from the top and from the
// bottom: the pixels a 5 x 5 corner ellipse leaves out.
constexpr int kCornerCut[] = {2, 1};

}  // namespace

GradientButton::GradientButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

void GradientButton::setPointerOverCaption(const QString& caption) {
  pointerOverCaption_ = caption;
  update();
}

void GradientButton::setPressedCaption(const QString& caption) {
  pressedCaption_ = caption;
  update();
}

void GradientButton::setAllCaptions(const QString& caption) {
  setText(caption);
  setPointerOverCaption(caption);
  setPressedCaption(caption);
}

void GradientButton::setFaceColors(const QColor& top, const QColor& bottom) {
  faceTop_ = top;
  faceBottom_ = bottom;
  update();
}

void GradientButton::setFocusColor(const QColor& color) {
  focusColor_ = color;
  update();
}

GradientButton::Look GradientButton::look() const {
  if (!isEnabled()) return Look::Normal;
  if (isDown()) return Look::Pressed;
  if (pointerOver_) return Look::PointerOver;
  return Look::Normal;
}

QColor GradientButton::outlineColor() const {
  return look() == Look::PointerOver ? kAqua : kSilver;
}

QString GradientButton::shownCaption() const {
  switch (look()) {
    case Look::PointerOver:
      return pointerOverCaption_;
    case Look::Pressed:
      return pressedCaption_;
    case Look::Normal:
      break;
  }
  return text();
}

QSize GradientButton::sizeHint() const { return {75, 25}; }

void GradientButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool pressed = look() == Look::Pressed;

  QLinearGradient face(0, 0, 0, height());
  face.setColorAt(0, pressed ? faceBottom_ : faceTop_);
  face.setColorAt(1, pressed ? faceTop_ : faceBottom_);
  painter.setPen(QPen(outlineColor(), 1));
  painter.setBrush(face);
  painter.drawRoundedRect(outline, kCornerRadius, kCornerRadius);

  if (hasFocus()) {
    painter.setPen(QPen(focusColor_, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline.adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
  }

  const QString caption = shownCaption();
  if (!caption.isEmpty()) {
    // The disabled colour group gives the greyed caption of a disabled button.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, caption);
  }
}

void GradientButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  updateShape();
}

bool GradientButton::hitButton(const QPoint& pos) const {
  return mask().isEmpty() ? rect().contains(pos) : mask().contains(pos);
}

void GradientButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  pointerOver_ = true;
  update();
}

void GradientButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  pointerOver_ = false;
  update();
}

void GradientButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // A button disabled under the pointer must not come back looking hovered.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) pointerOver_ = false;
}

void GradientButton::updateShape() {
  if (width() <= 0 || height() <= 0) return;
  // Built from rows rather than painted: a few rectangles cost far less than a bitmap.
  QRegion shape(rect());
  const int rows = std::min<int>(std::size(kCornerCut), height() / 2);
  for (int row = 0; row < rows; ++row) {
    const int cut = std::min(kCornerCut[row], width() / 2);
    for (const int y : {row, height() - 1 - row}) {
      shape -= QRect(0, y, cut, 1);
      shape -= QRect(width() - cut, y, cut, 1);
    }
  }
  setMask(shape);
}

}  // namespace vog
