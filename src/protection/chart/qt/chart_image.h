#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace netprot {

// Marks the chart's image shows over its picture and never puts into it: the cursor lines
// across the plot, drawn by inverting the pixels under them (0: none), and the small image
// that follows a label being dragged.
struct ChartImageOverlay {
  int lineX = 0, lineY = 0;
  QRect plot;
  bool drag = false;
  QPoint dragAt;
  friend bool operator==(const ChartImageOverlay&, const ChartImageOverlay&) = default;
};

// The chart's picture on the window. It shows what it was given and hands the mouse on.
class ChartImage final : public QWidget {
  Q_OBJECT

 public:
  explicit ChartImage(QWidget* parent = nullptr);

  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }
  void SetOverlay(const ChartImageOverlay& overlay);
  const ChartImageOverlay& Overlay() const { return overlay_; }

 Q_SIGNALS:
  void Pressed(QMouseEvent* event);
  void Moved(QMouseEvent* event);
  void Released(QMouseEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  ChartImageOverlay overlay_;
};

}  // namespace netprot
