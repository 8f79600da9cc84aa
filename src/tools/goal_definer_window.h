// The goal definer window TForm5.
#pragma once

#include <QWidget>

namespace vog {

// A secondary window: shown without being modal, hidden when closed, keeping its inputs.
class TForm5 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);
};

}  // namespace vog
