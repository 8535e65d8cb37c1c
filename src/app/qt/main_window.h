#pragma once

#include <QMainWindow>

namespace netprot {

// The main window: palette, diagram area, command buttons and calculation timers.
class Tpelmoo : public QMainWindow {
  Q_OBJECT

 public:
  explicit Tpelmoo(QWidget* parent = nullptr);
};

}  // namespace netprot
