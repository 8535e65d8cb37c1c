#pragma once

#include <QImage>
#include <QWidget>

namespace netprot {

// The chart's picture on the window. It shows what it was given and hands the mouse on.
class ChartImage final : public QWidget {
  Q_OBJECT

 public:
  explicit ChartImage(QWidget* parent = nullptr);

  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }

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
};

}  // namespace netprot
