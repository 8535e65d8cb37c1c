/*
 * Draws one relay's markers and R-X lines and the network's chain of impedance lines, and extends
 * that chain on a click. The chain keeps its state in the slots of ImpedanceLines:
 * DrawImpedanceLines renews the stored ends in slot order, and ImpedImgClick starts a new line
 * from an end stored there. The relay's overlays are read afresh from the relay at each
 * DrawImpedMarkers call.
 */
#include "protection/distance/rx_overlay_drawing.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/text/grid_helpers.h"
#include "protection/chart/chart_markers.h"
#include "protection/distance/impedance_lines.h"

namespace netprot {

namespace {

constexpr float kOverlaySymbolScale = 1.5f;
constexpr int kLineMarkRadius = 4;

Font OverlayFont() { return Font{"arial", 8, 0, clBlack, 0}; }

void LineEndMark(Canvas& canvas, Point p) {
  canvas.brush.style = BrushStyle::Clear;
  canvas.Ellipse(p.x - kLineMarkRadius, p.y - kLineMarkRadius, p.x + kLineMarkRadius, p.y + kLineMarkRadius);
}

}  // namespace

void DrawImpedMarkers(TComp& relay, Canvas& canvas, const RxCanvasFrame& frame, bool residual, LabelTables& labels) {
  const RelayOverlays overlays = ReadRelayOverlays(relay, frame.view.creationWidth);
  RxOverlayFrame place = OverlayFrameOf(frame.view, residual);
  // OverlayFrameOf is not given the scale, so the half range is set here, before the label tables
  // and the placements use it.
  place.h = frame.scale.halfRange;
  RecordMarkerLabels(labels, overlays.markers, place.m, place.h);
  RecordRxLineLabels(labels, overlays.lines, place.m, place.h);
  for (const MarkerRecord& marker : overlays.markers) {
    canvas.font = OverlayFont();
    const MarkerPlacement placed = PlaceMarker(marker, place);
    if (!placed.drawn) continue;
    DrawMarkerSymbol(canvas, placed.symbol.x, placed.symbol.y, kOverlaySymbolScale, marker.symbol);
    // Set again because DrawMarkerSymbol worked on the same canvas; the clear brush keeps the name
    // from covering what lies behind it.
    canvas.font = OverlayFont();
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(placed.label.x, placed.label.y, marker.name);
  }
  for (const RxLineRecord& line : overlays.lines) {
    canvas.font = OverlayFont();
    const RxLinePlacement placed = PlaceRxLine(line, place);
    if (!placed.drawn) continue;
    const Color colour = line.colour >= 1 && line.colour <= 16 ? TableColor(line.colour) : clRed;
    canvas.pen = Pen{colour, line.PenWidth(), PenStyle::Solid};
    canvas.MoveTo(placed.from.x, placed.from.y);
    canvas.LineTo(placed.to.x, placed.to.y);
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(placed.label.x, placed.label.y, line.name);
  }
}

Pen ImpedanceLinePen(const ImpedanceLines& lines, int slot) {
  const ImpedanceSlot& line = lines.Slot(slot);
  Color colour = line.colour >= 1 && line.colour <= 16 ? TableColor(line.colour) : clGreen;
  if (line.colour < 1 || line.colour > 16)
    if (const TComp* branch = lines.Component(slot); branch != nullptr && IsTransformer(*branch)) colour = clBlue;
  return line.penWidth <= 0 ? Pen{colour, 1, PenStyle::Dot} : Pen{colour, line.penWidth, PenStyle::Solid};
}

void DrawImpedanceLines(ImpedanceLines& lines, bool draw, Canvas& canvas, const ViewGeometry& view, bool markers) {
  const int n = lines.NumberOfImpedances();
  for (int i = 0; i < n; ++i) {
    ImpedanceSlot& line = lines.Slot(i);
    // A line may start at an earlier slot, whose end this pass has already renewed; a start at
    // itself or at a later slot falls back to the origin. With slot 0 ending at 1 + j4, slot 1
    // with start 0 and step 2 + j6 ends at 3 + j10.
    const bool fromOrigin = line.start < 0 || line.start >= i;
    const TComplex start = fromOrigin ? TComplex{} : lines.Slot(line.start).end;
    const TComplex step = GetImped(*lines.Component(i), line.windingPair);
    line.end = {start.re + step.re, start.im + step.im};
    // The end is stored by now, so a call with draw false still renews the chain.
    if (!draw) continue;
    const Point shift = DeltaOrigo(view);
    const Point a = ImpedToPos(view, start);
    const Point from{a.x + shift.x, a.y + shift.y};
    const Point to = lines.EndPixel(i, view);
    canvas.pen = ImpedanceLinePen(lines, i);
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
    if (!markers) continue;
    LineEndMark(canvas, to);
    // Slot 0 has no earlier slot and so begins at the origin; later lines begin there or at an end
    // already circled.
    if (i == 0) LineEndMark(canvas, from);
  }
}

bool ImpedImgClick(ImpedanceLines& lines, int startTag, int windingPair) {
  const int n = lines.NumberOfImpedances();
  TComp* pending = lines.LastOffered();
  if (n == 0 || n >= kImpedanceLines || pending == nullptr) return false;
  ImpedanceSlot& slot = lines.Slot(n);
  // Other branches keep the winding pair already in the slot, which is passed to GetImped below.
  if (IsThreeWindingTransformer(*pending)) slot.windingPair = windingPair;
  slot.component = ComponentKey(pending);
  // With n = 2 the tags 0 and 1 are kept and 2 becomes -1, in keeping with the earlier-slot rule
  // of DrawImpedanceLines.
  slot.start = startTag >= 0 && startTag < n ? startTag : -1;
  const TComplex step = GetImped(*pending, slot.windingPair);
  const TComplex start = slot.start >= 0 ? lines.Slot(slot.start).end : TComplex{};
  slot.end = {start.re + step.re, start.im + step.im};
  return true;
}

void DrawImpedLinePenPanel(Canvas& canvas) {
  constexpr int kCell = 16;
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  canvas.FillRect(Rect{0, 0, kPenPanelSize.width, kPenPanelSize.height});
  canvas.pen = Pen{clBlack, 1, PenStyle::Dot};
  canvas.MoveTo(kCell / 2, 0);
  canvas.LineTo(kCell / 2, kPenPanelSize.height);
  canvas.pen = Pen{clBlack, 1, PenStyle::Solid};
  canvas.brush = Brush{clBlack, BrushStyle::Solid};
  for (int width = 1; width <= 4; ++width) {
    // Centres the bar in its cell: width 1 covers 23 to 24, width 4 covers 70 to 74.
    const int left = width * kCell + (kCell - width) / 2;
    canvas.FillRect(Rect{left, 0, left + width, kPenPanelSize.height});
  }
}

}  // namespace netprot
