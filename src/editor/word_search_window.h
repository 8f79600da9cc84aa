// The word search window TForm4.
#pragma once

#include <QWidget>

namespace vog {

// A secondary window: shown without being modal, hidden when closed, keeping its inputs.
class TForm4 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);
};

}  // namespace vog
