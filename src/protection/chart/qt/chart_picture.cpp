/*
 * Renders a chart off screen by wrapping a QPainter on a QImage as the canvas that the chart
 * paints on.
 */
#include "protection/chart/qt/chart_picture.h"

#include <QPainter>

#include "platform/qt/qpainter_canvas.h"
#include "protection/chart/time_current_chart.h"

namespace netprot {

QImage ChartPicture(TimeCurrentChart& chart) {
  // A size of 0 or less becomes 1, because QPainter cannot paint on a null image.
  QImage picture(std::max(chart.axes.imageWidth, 1), std::max(chart.axes.imageHeight, 1), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  chart.Paint(canvas);
  return picture;
}

}  // namespace netprot
