#include "app/qt/diagram_picture.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "app/print_planner.h"
#include "graphics/graphiq.h"
#include "platform/qt/qpainter_canvas.h"

namespace netprot {

namespace {

// The graphical elements share the components' diagram pixels: drawn over them on the same
// page, shifted as the page shifts the diagram.
void DrawPageGraphics(const TGraphiq& graphics, QPainter& painter, const DiagramPage& page) {
  painter.save();
  painter.translate(page.ox - page.x0, page.oy - page.y0);
  QPainterCanvas canvas(painter);
  graphics.DrawGraphics(canvas);
  painter.restore();
}

}  // namespace

void PaintDiagramPicture(QPainter& painter, TCompSet& diagram, const TGraphiq& graphics, const DiagramPage& page) {
  {
    QPainterCanvas canvas(painter);
    DrawDiagram(diagram, canvas, page);
  }
  DrawPageGraphics(graphics, painter, page);
}

Rect MeasuredDiagramBox(TCompSet& diagram, int margin) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  QPainter painter(&scratch);
  QPainterCanvas measure(painter);
  return DiagramDim(diagram, margin, margin, &measure);
}

void PaintPrintPage(QPainter& painter, TCompSet& diagram, const TGraphiq& graphics, const PrintPlan& plan, int page) {
  if (page < 0 || static_cast<std::size_t>(page) >= plan.pageStarts.size()) return;
  // Each page is drawn afresh at one diagram pixel per unit and stretched onto the paper.
  QPicture picture;
  {
    QPainter recorder(&picture);
    const DiagramPage part{.x0 = plan.pageStarts[static_cast<std::size_t>(page)],
                           .y0 = plan.box.top,
                           .rightEdge = plan.pageWidth};
    PaintDiagramPicture(recorder, diagram, graphics, part);
  }
  painter.save();
  painter.translate(plan.marginLeft, plan.marginTop);
  painter.scale(plan.devicePerDiagramPixel, plan.devicePerDiagramPixel);
  painter.setClipRect(QRect(0, 0, plan.pageWidth, plan.box.Height()));
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

}  // namespace netprot
