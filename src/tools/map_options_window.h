// The map options window TForm6.
#pragma once

#include <QWidget>

namespace vog {

// A secondary window: shown without being modal, hidden when closed, keeping its inputs.
class TForm6 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm6(QWidget* parent = nullptr);
};

}  // namespace vog
