// The village builder window TForm3.
#pragma once

#include <QWidget>

namespace vog {

// A secondary window: shown without being modal, hidden when closed, keeping its inputs.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);
};

}  // namespace vog
