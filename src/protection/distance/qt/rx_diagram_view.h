#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <vector>

#include "protection/distance/rx_diagram.h"

class QPushButton;

namespace netprot {

// The R-X diagram on a distance window: paints what its controller draws, shows the
// controls over the image the controller keeps (start and position squares, the line and
// relay buttons, the origin marker, the label outline) and hands the mouse to it.
class RxDiagramView final : public QWidget {
  Q_OBJECT

 public:
  explicit RxDiagramView(RxDiagram& diagram, QWidget* parent = nullptr);

  RxDiagram& Diagram() { return diagram_; }
  // A square image of the side, drawn again with the window's inputs.
  void Redraw(const RxDrawInputs& inputs = {});
  const QImage& Picture() const { return picture_; }

 Q_SIGNALS:
  // The impedance under the cursor, for the window's readout.
  void ImpedanceText(const QString& text);
  // The diagram changed through the mouse or a control: the window redraws it.
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowControls();

  RxDiagram& diagram_;
  RxDrawInputs inputs_;
  QImage picture_;
  QPushButton* info_ = nullptr;
  std::array<QPushButton*, 2> relays_{};
  QPushButton* cancel_ = nullptr;
  std::vector<QPushButton*> squares_;
};

}  // namespace netprot
