#pragma once

#include <QDialog>

namespace netprot {

// "Polygon relay help", shown by the "Help" menu of both distance windows: a window that
// stays on top with one tab per help page (`PolygonHelpPages`).
class PolygonRelayHelp final : public QDialog {
  Q_OBJECT

 public:
  explicit PolygonRelayHelp(QWidget* parent);
};

}  // namespace netprot
