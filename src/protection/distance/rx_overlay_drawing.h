#pragma once

#include "platform/canvas.h"
#include "protection/distance/overlay_geometry.h"
#include "protection/distance/rx_plane.h"

namespace netprot {

class TComp;
class ImpedanceLines;

// What a distance window draws over the zones: the first relay's impedance markers and R-X
// lines, and the impedance lines of the network laid out in ohms.

// The markers and then the R-X lines of the relay in the plane drawn; a text in an older
// layout is stored back in the current one. The label tables get every record's position,
// 21 of each kind at most; further records are drawn without a draggable label.
void DrawImpedMarkers(TComp& relay, Canvas& canvas, const RxCanvasFrame& frame, bool residual, LabelTables& labels);

// The pen of an impedance line: its palette colour 1..16, else blue for a transformer and
// green for a line; thickness 0 a dotted 1-pixel pen.
Pen ImpedanceLinePen(const ImpedanceLines& lines, int slot);
// Each line from the origin or from the current end of the line it starts at, by its
// branch's current impedance (so a chain follows changed parameters); the ends are stored.
// When drawing, `markers` adds 8-pixel circles at the ends and at the first line's start.
void DrawImpedanceLines(ImpedanceLines& lines, bool draw, Canvas& canvas, const ViewGeometry& view, bool markers);
// The pending branch becomes a line from the clicked start square (-1 the origin, j the end
// of line j); nothing without a first line, a free slot or a pending branch. True when added.
bool ImpedImgClick(ImpedanceLines& lines, int startTag, int windingPair);

// The pen picker of an impedance line: five 16-pixel cells 12 high, a dotted line, then
// bars 1 to 4 pixels wide (`ImpedLineImageMouseUp` reads a click on it).
inline constexpr Size kPenPanelSize{80, 12};
void DrawImpedLinePenPanel(Canvas& canvas);

}  // namespace netprot
