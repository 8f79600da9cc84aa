// The AI defence setter window TAiD.
#pragma once

#include <QWidget>

namespace vog {

// A secondary window: shown without being modal, hidden when closed, keeping its inputs.
class TAiD : public QWidget {
  Q_OBJECT

 public:
  explicit TAiD(QWidget* parent = nullptr);
};

}  // namespace vog
