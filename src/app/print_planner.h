#pragma once

#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace netprot {

class Canvas;
class TCompSet;

// Diagram pixels per inch of paper at 100 %: a 32-pixel symbol is a quarter inch.
inline constexpr int kPrintDiagramPixelsPerInch = 128;
// Diagram pixels a page repeats of the one before it.
inline constexpr int kPrintPageOverlap = 16;
inline constexpr char kPrintScaleTooLarge[] = "scaling factor too large";
inline constexpr char kPrintDiagramCut[] = "The diagram is taller than the page: its lower part is not printed";

// The printer's page in its device pixels; drawing starts at the printable area's corner.
struct PrinterPage {
  int dpi = 0;      // pixels per inch across
  int offsetX = 0;  // where the printable area starts on the sheet
  int offsetY = 0;
  int pageWidth = 0;        // the whole sheet
  int printableHeight = 0;  // below the printable area's top
};

// The scaling box and its hint follow the pointer while the left button is held: a move
// without the button notes where the pointer is on the control, a move with it shifts the
// control by the pointer's displacement from there. The new place; none without the button.
struct FloatingDrag {
  Point grip;
  std::optional<Point> Move(Point pointer, bool leftHeld, Point place);
};
// A press in the hint's top left 20 x 20 pixels hides it.
constexpr bool ClosesScalingHint(int x, int y) { return x >= 0 && y >= 0 && x < 20 && y < 20; }

// The percentage the diagram prints at: the spin value times the printer's own scale
// (none: 100; below 10 counts as 10), rounded.
int EffectivePrintScale(int spinPercent, std::optional<int> printerScale);

// How much of the diagram is printed on each page.
struct PrintPlan {
  Rect box;                     // the diagram's extent
  std::vector<int> pageStarts;  // the diagram x at each page's left edge
  int pageWidth = 0;            // diagram pixels a page holds across
  int marginLeft = 0;           // where the drawing starts, in device pixels
  int marginTop = 0;
  double devicePerDiagramPixel = 0;
  bool tooLarge = false;  // a component cannot fit a page: nothing is to be printed
  bool cut = false;       // the drawing reaches below the page
};

// Half an inch of paper is kept on the left and top; the width that fits is the sheet less
// half an inch. A page ends before the first component that does not fit whole; the next
// starts 16 pixels before that component, and pages go on until every component is on
// one. `scratch` takes the trial drawings that find where each page ends.
PrintPlan PlanDiagramPrint(TCompSet& diagram, const PrinterPage& page, int scalePercent, Canvas& scratch);

}  // namespace netprot
