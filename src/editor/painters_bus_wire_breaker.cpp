// Buses and wires, which stretch to the component's size, wire crossings, and the breaker
// in its nine pictures.

#include "editor/painters.h"

namespace netprot {

namespace {

// The direction a bus or wire runs in, which also decides how its two sizes are read. Along
// Horizontal the width is the length and half the height is the position across it; along Vertical
// the two change places. One body can so serve both the H and the V painters.
enum class Along { Horizontal, Vertical };

// A line across the stretched component at the middle of its other size, from cell
// position `from` to `to` along it.
void StretchedLine(const SymbolCell& c, Along along, int across, int from, int to) {
  if (along == Along::Horizontal)
    c.Line(from, across, to, across);
  else
    c.Line(across, from, across, to);
}

void PaintBus(Canvas& canvas, int left, int top, int width, int height, int scale, int colorIndex, Along along) {
  const SymbolCell c(canvas, left, top, scale);
  c.ThickPen(IndexColor(colorIndex));
  c.ClearBrush();
  if (along == Along::Horizontal)
    StretchedLine(c, along, height / 2, 0, width);
  else
    StretchedLine(c, along, width / 2, 0, height);
}

// Styles 1 and 2 draw dashes in steps of 16 and 8, and any other style one unbroken line. Only
// whole steps are drawn: with style 1 a length of 40 gives 40 / 16 = 2 dashes, at 8 to 16 and 24
// to 32, and the last 8 units stay empty. A length below one step draws nothing.
void PaintWire(Canvas& canvas, int left, int top, int style, int width, int height, int scale, int colorIndex,
               Along along) {
  const SymbolCell c(canvas, left, top, scale);
  c.MediumPen(IndexColor(colorIndex));
  c.ClearBrush();
  const int across = along == Along::Horizontal ? height / 2 : width / 2;
  const int length = along == Along::Horizontal ? width : height;
  // Every step of a dashed wire begins with its gap.
  const int step = style == 1 ? 16 : style == 2 ? 8 : 0;
  // The unbroken case has to return here, because the loop below divides by the step.
  if (step == 0) {
    StretchedLine(c, along, across, 0, length);
    return;
  }
  for (int g = 0; g < length / step; ++g) StretchedLine(c, along, across, step * g + step / 2, step * g + step);
}

// ---- Breaker ----

void OpenBladeBreaker(const SymbolCell& c, bool cross) {
  // The open breaker keeps these colours whatever its state.
  c.SetPen(clYellow, 1);
  c.SolidBrush(clYellow);
  c.Box(10, 4, 22, 28);
  c.MediumPen(clSilver);
  c.ClearBrush();
  c.Line(16, 32, 16, 26);
  c.Line(16, 5, 16, 0);
  c.ThinPen(clSilver);
  // The blade starts beside the lower lead and leans out of the box, ending at x = 8 where the
  // box's edge is at 10, so it does not meet the upper lead.
  c.Line(15, 25, 8, 11);
  if (cross) {
    c.Line(19, 12, 11, 4);
    c.Line(19, 5, 11, 13);
  }
}

// Takes its colour from the state, unlike the open picture. The lower lead is one line from 32 up
// to 12, and the small black box is drawn after it so that it covers the lead between 25 and 29.
void ClosedBladeBreaker(const SymbolCell& c, bool cross) {
  const Color state = StateColor();
  c.MediumPen(state);
  c.ClearBrush();
  c.Line(16, 32, 16, 12);
  c.ThinPen(state);
  c.SolidBrush(clBlack);
  c.Box(14, 25, 18, 29);
  c.ClearBrush();
  c.MediumPen(state);
  c.Line(16, 6, 16, 0);
  if (cross) {
    c.ThinPen(state);
    c.Line(19, 12, 11, 4);
    c.Line(19, 5, 11, 13);
  }
}

void SquareBreaker(const SymbolCell& c, bool closed, bool drawOut) {
  const Color state = StateColor();
  c.SetPen(state, 1);
  // The fill alone tells a closed square from an open one; outline and leads have the state's
  // colour in both.
  c.SolidBrush(closed ? state : clYellow);
  c.Box(9, 9, 22, 22);
  c.SetPen(state, 2);
  c.Line(16, 0, 16, 9);
  c.Line(16, 22, 16, 32);
  if (!drawOut) return;
  c.SetPen(state, c.Scale());
  c.Line(15, 1, 11, 5);
  c.Line(16, 1, 20, 5);
  c.Line(15, 4, 11, 8);
  c.Line(16, 4, 20, 8);
  c.Line(15, 31, 11, 27);
  c.Line(16, 31, 20, 27);
  c.Line(15, 28, 11, 24);
  c.Line(16, 28, 20, 24);
  // Break the leads between the chevrons.
  c.SetPen(clWhite, 2 * c.Scale());
  // Drawn last, since these strokes paint over leads that are already there: the upper lead is
  // interrupted from 2 to 4 and the lower one from 30 to 28.
  c.Line(16, 2, 16, 4);
  c.Line(16, 30, 16, 28);
}

void ArcBreaker(const SymbolCell& c) {
  const Color state = StateColor();
  c.SetPen(state, 2);
  c.ClearBrush();
  c.Line(16, 0, 16, 4);
  c.Line(16, 32, 16, 28);
  c.SetPen(state, 1);
  c.Oval(14, 4, 18, 8);
  c.Oval(14, 24, 18, 28);
  c.ArcBox(9, 5, 21, 27, 12, 5, 12, 27);
  c.Line(7, 14, 12, 14);
  c.Line(7, 16, 12, 16);
  c.Line(7, 18, 12, 18);
}

// The breaker orientations as maps of the down picture.
constexpr CellMap kDown{};
// As an example, the blade's free end (8, 11) of the down picture lands at (8, 21) here, at (21,
// 8) under kLeft and at (11, 8) under kRight.
constexpr CellMap kUp{1, 0, 0, 0, -1, 32};    // (x, 32 - y)
constexpr CellMap kLeft{0, -1, 32, 1, 0, 0};  // (32 - y, x)
constexpr CellMap kRight{0, 1, 0, 1, 0, 0};   // (y, x)

// `own` turns the blade pictures, and `square` the ones that need just an upright and a lying
// form. The variant holds both shape and state: 0 and 6 are open blades, 2 and 7 closed ones, 1
// and 4 open squares, 3 and 5 closed squares, and 8 is the arc. An unknown number draws nothing.
void PaintSwitch(Canvas& canvas, int left, int top, int variant, int scale, CellMap own, CellMap square) {
  const SymbolCell cell(canvas, left, top, scale);
  switch (variant) {
    case 0:
      OpenBladeBreaker(cell.Mapped(own), true);
      break;
    case 6:
      OpenBladeBreaker(cell.Mapped(own), false);
      break;
    case 2:
      ClosedBladeBreaker(cell.Mapped(own), true);
      break;
    case 7:
      ClosedBladeBreaker(cell.Mapped(own), false);
      break;
    // The square and arc pictures are alike in d and u, and in l and r.
    case 1:
      SquareBreaker(cell.Mapped(square), false, false);
      break;
    case 3:
      SquareBreaker(cell.Mapped(square), true, false);
      break;
    case 4:
      SquareBreaker(cell.Mapped(square), false, true);
      break;
    case 5:
      SquareBreaker(cell.Mapped(square), true, true);
      break;
    case 8:
      ArcBreaker(cell.Mapped(square));
      break;
    default:
      break;
  }
}

}  // namespace

void PaintBusH(Canvas& canvas, int left, int top, int, int width, int height, int scale, int colorIndex) {
  PaintBus(canvas, left, top, width, height, scale, colorIndex, Along::Horizontal);
}

void PaintBusV(Canvas& canvas, int left, int top, int, int width, int height, int scale, int colorIndex) {
  PaintBus(canvas, left, top, width, height, scale, colorIndex, Along::Vertical);
}

void PaintWireH(Canvas& canvas, int left, int top, int variant, int width, int height, int scale, int colorIndex) {
  PaintWire(canvas, left, top, variant, width, height, scale, colorIndex, Along::Horizontal);
}

void PaintWireV(Canvas& canvas, int left, int top, int variant, int width, int height, int scale, int colorIndex) {
  PaintWire(canvas, left, top, variant, width, height, scale, colorIndex, Along::Vertical);
}

void PaintWireB(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = IndexColor(colorIndex);
  c.MediumPen(color);
  c.ClearBrush();
  c.Line(0, 16, 11, 16);
  c.Line(21, 16, 32, 16);
  c.ThinPen(color);
  // The hop's box spans 11 to 21, exactly the gap between the two leads, and its end points lie at
  // the lead ends, so the wire looks continuous.
  c.ArcBox(11, 12, 21, 20, 21, 16, 11, 16);
}

void PaintWireVB(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = IndexColor(colorIndex);
  c.MediumPen(color);
  c.ClearBrush();
  c.Line(16, 0, 16, 12);
  c.Line(16, 21, 16, 32);
  c.ThinPen(color);
  c.ArcBox(12, 12, 21, 21, 16, 22, 16, 13);
}

void PaintSwitchDown(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintSwitch(canvas, left, top, variant, scale, kDown, kDown);
}

void PaintSwitchUp(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintSwitch(canvas, left, top, variant, scale, kUp, kDown);
}

void PaintSwitchRight(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  // The square and arc pictures are laid down with kLeft here too, so right and left show them
  // identically.
  PaintSwitch(canvas, left, top, variant, scale, kRight, kLeft);
}

void PaintSwitchLeft(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintSwitch(canvas, left, top, variant, scale, kLeft, kLeft);
}

void PaintBreakerBoxDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  // The variant is fixed at 6, the open blade without a cross, so the one the caller passes has no
  // effect.
  PaintSwitch(canvas, left, top, 6, scale, kDown, kDown);
}

}  // namespace netprot
