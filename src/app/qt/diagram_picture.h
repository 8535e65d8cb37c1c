#pragma once

#include "model/diagram/diagram_drawing.h"
#include "platform/geometry.h"

class QPainter;

namespace netprot {

class TCompSet;
class TGraphiq;
struct PrintPlan;

// The whole diagram drawn for a picture file or a printed page, as the main window shows
// it: the components with their result images and labels, and the graphical elements
// shifted as the page shifts the components.
void PaintDiagramPicture(QPainter& painter, TCompSet& diagram, const TGraphiq& graphics, const DiagramPage& page);

// The diagram's extent for a picture with `margin` around it, its labels measured in the
// font they are drawn in, and each shown label and result image whole within the picture.
Rect MeasuredDiagramBox(TCompSet& diagram, int margin);

// Page `page` (0 for the first) of the plan, drawn on the printer's painter in its device
// pixels.
void PaintPrintPage(QPainter& painter, TCompSet& diagram, const TGraphiq& graphics, const PrintPlan& plan, int page);

}  // namespace netprot
