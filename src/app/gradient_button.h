// A push button drawn as a rounded gradient face with separate texts for its three looks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace vog {

// Normal: face top-to-bottom gradient with a silver outline; pointer over: same face, aqua
// outline; pressed: the gradient reversed, silver outline. With the keyboard focus a second
// rectangle is drawn one pixel inside the outline. The corners are rounded and the area
// outside them is not part of the button. A disabled button keeps the normal look, greyed
// caption, and ignores the pointer.
class GradientButton : public QAbstractButton {
  Q_OBJECT
  // Set by the main window's form.
  Q_PROPERTY(QColor faceTop READ faceTop WRITE setFaceTop)
  Q_PROPERTY(QColor faceBottom READ faceBottom WRITE setFaceBottom)
  Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)

 public:
  enum class Look { Normal, PointerOver, Pressed };

  explicit GradientButton(QWidget* parent = nullptr);

  // The texts of the three looks; setText() sets the normal one.
  void setNormalCaption(const QString& caption) { setText(caption); }
  void setPointerOverCaption(const QString& caption);
  void setPressedCaption(const QString& caption);
  void setAllCaptions(const QString& caption);
  QString normalCaption() const { return text(); }
  QString pointerOverCaption() const { return pointerOverCaption_; }
  QString pressedCaption() const { return pressedCaption_; }

  void setFaceColors(const QColor& top, const QColor& bottom);
  void setFaceTop(const QColor& color) { setFaceColors(color, faceBottom_); }
  void setFaceBottom(const QColor& color) { setFaceColors(faceTop_, color); }
  void setFocusColor(const QColor& color);
  QColor faceTop() const { return faceTop_; }
  QColor faceBottom() const { return faceBottom_; }
  QColor focusColor() const { return focusColor_; }

  // The look the button is drawn in now, and the outline and caption that go with it.
  Look look() const;
  QColor outlineColor() const;
  QString shownCaption() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateShape();

  QString pointerOverCaption_;
  QString pressedCaption_;
  QColor faceTop_{255, 255, 255};
  QColor faceBottom_{128, 128, 128};
  QColor focusColor_{0, 255, 255};
  bool pointerOver_ = false;
};

}  // namespace vog
