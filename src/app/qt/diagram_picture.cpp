#include "app/qt/diagram_picture.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/print_planner.h"
#include "graphics/graphiq.h"
#include "platform/qt/qpainter_canvas.h"

namespace netprot {

namespace {

// The extent of an empty diagram.
constexpr int kEmptyExtent = 32;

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
    DiagramPage withResults = page;
    withResults.resultImages = true;
    DrawDiagram(diagram, canvas, withResults);
  }
  DrawPageGraphics(graphics, painter, page);
}

Rect MeasuredDiagramBox(TCompSet& diagram, int margin) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  QPainter painter(&scratch);
  QPainterCanvas measure(painter);
  return ExtentWithShownTexts(diagram, DiagramDim(diagram, kEmptyExtent, kEmptyExtent, &measure), margin, measure);
}

void PaintPrintPage(QPainter& painter, TCompSet& diagram, const TGraphiq& graphics, const PrintPlan& plan, int page) {
  if (page < 0 || static_cast<std::size_t>(page) >= plan.pageStarts.size()) return;
  const double f = plan.devicePerDiagramPixel;
  painter.save();
  // The diagram is drawn straight onto the printer with the page's scale as the painter's
  // transform, so that labels and pens keep their proportions to the symbols. (A recorded
  // picture played back on the printer would be enlarged once more by the printer's
  // resolution over the screen's.) The first page lets labels reach into its left margin;
  // a later page starts at its own left edge, repeating nothing of the page before there.
  const int clipLeft = page == 0 ? 0 : plan.marginLeft;
  const int clipRight = plan.marginLeft + static_cast<int>(std::lround(plan.pageWidth * f));
  painter.setClipRect(QRect(clipLeft, 0, std::max(clipRight - clipLeft, 0), painter.device()->height()));
  painter.translate(plan.marginLeft, plan.marginTop);
  painter.scale(f, f);
  const DiagramPage part{
      .x0 = plan.pageStarts[static_cast<std::size_t>(page)], .y0 = plan.box.top, .rightEdge = plan.pageWidth};
  PaintDiagramPicture(painter, diagram, graphics, part);
  painter.restore();
}

}  // namespace netprot
