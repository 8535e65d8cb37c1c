/*
 * Works out how a diagram is spread over printed pages, along with the print scale and the
 * dragging of the scaling control. Device units are turned into diagram pixels first, then trial
 * drawings on a scratch canvas find where each page ends.
 */
#include "app/print_planner.h"

#include <algorithm>
#include <cmath>

#include "model/diagram/diagram.h"
#include "model/diagram/diagram_drawing.h"

namespace netprot {

namespace {

constexpr int kSmallestPrinterScale = 10;

}  // namespace

std::optional<Point> FloatingDrag::Move(Point pointer, bool leftHeld, Point place) {
  if (!leftHeld) {
    grip = pointer;
    return std::nullopt;
  }
  return Point{place.x + pointer.x - grip.x, place.y + pointer.y - grip.y};
}

int EffectivePrintScale(int spinPercent, std::optional<int> printerScale) {
  // The floor applies only to a scale the printer reports: spin 80 with a reported 5 counts as 80
  // times 10 percent, giving 8.
  const int s = printerScale ? std::max(*printerScale, kSmallestPrinterScale) : 100;
  return static_cast<int>(std::lround(spinPercent * s * 0.01));
}

PrintPlan PlanDiagramPrint(TCompSet& diagram, const PrinterPage& page, int scalePercent, Canvas& scratch) {
  PrintPlan plan;
  if (page.dpi <= 0 || scalePercent <= 0) {
    plan.tooLarge = true;
    return plan;
  }
  const double L = page.dpi;
  const double inches = page.pageWidth / L;
  // A sheet of 4800 device pixels at 600 dpi is 8 inches; less half an inch, 7.5 times 128 gives
  // 960 diagram pixels at 100 percent and 1920 at 50.
  plan.pageWidth = static_cast<int>(std::trunc((inches - 0.5) * kPrintDiagramPixelsPerInch * 100.0 / scalePercent));
  const int halfInch = static_cast<int>(std::lround(0.5 * L));
  // The printer already starts at its printable corner, so only the rest of the half inch is
  // added: 300 less an offset of 100 leaves 200.
  plan.marginLeft = std::max(0, halfInch - page.offsetX);
  plan.marginTop = std::max(0, halfInch - page.offsetY);
  plan.devicePerDiagramPixel = L / kPrintDiagramPixelsPerInch * scalePercent * 0.01;
  plan.box = DiagramDim(diagram, 0, 0, &scratch);

  int start = plan.box.left;
  for (;;) {
    const DiagramPage trial{.x0 = start, .y0 = plan.box.top, .rightEdge = plan.pageWidth};
    const PageOverflow overflow = DrawDiagram(diagram, scratch, trial);
    plan.pageStarts.push_back(start);
    if (!overflow.overflow) break;
    const int next = overflow.nextX - kPrintPageOverlap;
    // Each page must start further right than the last, or the loop would never end. With start 0
    // and the next component at 16, the overlap brings the start back to 0 and the plan is given
    // up.
    if (next <= start) {
      plan.tooLarge = true;
      plan.pageStarts.clear();
      return plan;
    }
    start = next;
  }
  const long printedHeight = std::lround(plan.box.Height() * plan.devicePerDiagramPixel);
  plan.cut = plan.marginTop + printedHeight > page.printableHeight;
  return plan;
}

}  // namespace netprot
