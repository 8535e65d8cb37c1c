#pragma once

#include "model/component/comp_handle.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace netprot {

class TCompSet;

// Left, top, right and bottom of the drawing: every component with its label and a
// margin. Without components: (0, 0, defaultRight, defaultBottom). Labels are measured on
// `measure` in their own font; without a canvas they count from their left edge only.
Rect DiagramDim(const TCompSet& diagram, int defaultRight, int defaultBottom, Canvas* measure = nullptr);

// The extent grown so that, with `margin` around it, it holds every shown label (measured
// on `measure` in the label font) and every shown result image whole: a picture of the
// extent and its margin then shows each of them as the main window does.
Rect ExtentWithShownTexts(const TCompSet& diagram, Rect extent, int margin, Canvas& measure);

// One page of a drawing: diagram point (x0, y0) lands on canvas point (ox, oy), every
// diagram pixel becomes `scale` canvas pixels, and only the canvas columns between the
// two edges are drawn.
struct DiagramPage {
  int x0 = 0;
  int y0 = 0;
  int ox = 0;
  int oy = 0;
  int scale = 1;
  int leftEdge = 0;
  int rightEdge = 0;
  // Filtered components are framed in aqua (the diagram's filter-highlight flag).
  bool filterHighlight = false;
  // The result images the main window shows beside components are drawn with them, where
  // the main window shows them (at scale 1 only).
  bool resultImages = false;
};

// Whether the main window shows the component's shown result image: not a text
// component's, whose painter writes the same lines where the image stands.
bool ShowsResultImage(const TComp& component);
// Whether a drawing of the diagram draws the component's shown result image: as the main
// window, but not the trip-time label of an overcurrent relay fed by a transformer, whose
// painter writes the same times there.
bool DrawsResultImage(const TComp& component);

// Whether components were left out at the right edge, and the diagram x where the next
// page begins so that the first of them is drawn whole.
struct PageOverflow {
  bool overflow = false;
  int nextX = 0;
};

// Draws every component of the list that fits the page (in use or not) with its DrawC
// procedure and its label where the main window shows it; stretched components are
// clipped to the page.
PageOverflow DrawDiagram(TCompSet& diagram, Canvas& canvas, const DiagramPage& page);

// The component DrawDiagram is drawing, for symbol painters that need more than their
// arguments; none outside a drawing.
CompHandle CurrentDrawingComp();
// Whether DrawDiagram draws that component's result image as a picture; its painter then
// writes nothing in its place.
bool CurrentDrawingShowsResultImage();

}  // namespace netprot
