// Relay symbols: the single overcurrent relays, the four-orientation relays on their
// common frame, the distance relays and the distance windows' pictures.

#include <array>

#include "editor/painters.h"

namespace netprot {

namespace {

using namespace symbol_orientation;

// ---- Single overcurrent relays (always black) ----

enum class Curve { DefiniteTime, Normal, Very, Extremely, LongTime };

// Draws the relays that have a single orientation. The frame, the lead and the letter are common
// to them; `doubleMark` chooses one or two arrow marks in the middle, and `curve` the sign in the
// lower part. StateColor is not consulted, so these symbols do not change with the component's
// state.
void PaintSingleRelay(Canvas& canvas, int left, int top, int scale, Curve curve, bool doubleMark) {
  const SymbolCell c(canvas, left, top, scale);
  c.ThinPen(clBlack);
  c.ClearBrush();
  c.Box(2, 1, 16, 31);
  c.MediumPen(clBlack);
  c.Line(0, 16, 2, 16);
  c.ThinPen(clBlack);
  // These three strokes make a capital I: upper bar, stem and lower bar.
  c.Line(9, 4, 12, 4);
  c.Line(10, 4, 10, 10);
  c.Line(9, 10, 12, 10);
  // The tick ends one device pixel above the cell at every scale.
  c.MediumPen(clBlack);
  // The raw canvas is used because the two ends are in different units: the start is the top edge
  // of the frame in cell units, the end is counted in device pixels.
  canvas.MoveTo(c.X(9), c.Y(1));
  canvas.LineTo(c.X(9), c.Top() - 1);
  c.ThinPen(clBlack);
  // The double mark is two arrowheads, at x 4 to 10 and 9 to 15, overlapping by one unit to fit
  // between the frame's sides. The single one stands at 7 to 13.
  if (doubleMark) {
    c.Line(4, 13, 10, 16);
    c.Line(4, 18, 10, 15);
    c.Line(9, 13, 15, 16);
    c.Line(9, 18, 15, 15);
  } else {
    c.Line(7, 13, 13, 16);
    c.Line(7, 18, 13, 15);
  }
  // Definite time gets a flat stroke with turned-down ends. The other four share one and the same
  // arc and are told apart by pen colour and by a letter under the arc: none for Normal, V for
  // Very, E for Extremely, L for LongTime.
  switch (curve) {
    case Curve::DefiniteTime:
      c.Line(4, 22, 4, 25);
      c.Line(4, 23, 13, 23);
      c.Line(13, 22, 13, 25);
      break;
    case Curve::Normal:
      c.ArcBox(4, 2, 20, 28, 4, 17, 14, 28);
      break;
    case Curve::Very:
      c.ThinPen(clGreen);
      c.ArcBox(4, 2, 20, 28, 4, 17, 14, 28);
      c.Chain({{10, 20}, {12, 25}, {15, 19}});
      break;
    case Curve::Extremely:
      c.ThinPen(clFuchsia);
      c.ArcBox(4, 2, 20, 28, 4, 17, 14, 28);
      // The chain alone is an L, as in the LongTime case; the two bars that follow turn it into an
      // E.
      c.Chain({{10, 20}, {10, 24}, {13, 24}});
      c.Line(10, 20, 13, 20);
      c.Line(10, 22, 12, 22);
      break;
    case Curve::LongTime:
      c.ThinPen(clBlue);
      c.ArcBox(4, 2, 20, 28, 4, 17, 14, 28);
      c.Chain({{10, 20}, {10, 24}, {13, 24}});
      break;
  }
  RelayTripTimeText(canvas, left, top, scale);
}

// ---- The frame of the four-orientation relays ----

enum class Fill { White, Aqua, None };

// Must come first in a relay's painter, because a filled box would cover a mark drawn earlier. On
// return the pen is red and the brush is still the one of `fill`, so callers set their own pen and
// clear the brush before drawing shapes that should stay open.
void RelayFrame(const SymbolCell& c, Dir dir, Fill fill) {
  const Color state = StateColor();
  c.ThinPen(state);
  switch (fill) {
    case Fill::White:
      c.SolidBrush(clWhite);
      break;
    case Fill::Aqua:
      c.SolidBrush(clAqua);
      break;
    case Fill::None:
      c.ClearBrush();
      break;
  }
  // The box is moved two units away from the side where the red triangle stands: D begins at y 5
  // where U begins at 3, and R begins at x 5 where L begins at 3. The inner marks of the relays
  // follow the same shift.
  switch (dir) {
    case D:
      c.Box(3, 5, 17, 30);
      break;
    case U:
      c.Box(3, 3, 17, 28);
      break;
    case R:
      c.Box(5, 3, 30, 17);
      break;
    case L:
      c.Box(3, 3, 28, 17);
      break;
  }
  c.MediumPen(state);
  // An upright frame has its lead at the middle of the left side, a lying one at x 8 on the top
  // side.
  switch (dir) {
    case D:
    case U:
      c.Line(0, 16, 3, 16);
      break;
    case R:
      // The lead ends three device pixels below the top at every scale.
      c.canvas().MoveTo(c.X(8), c.Y(0));
      c.canvas().LineTo(c.X(8), c.Top() + 3);
      break;
    case L:
      c.Line(8, 0, 8, 3);
      break;
  }
  c.MediumPen(clRed);
  switch (dir) {
    case D:
      // A narrow triangle, closed by repeating its first point, whose tip shows the orientation:
      // here it points down from y 1 to the frame's top edge at 5. U points up from below, R to
      // the right and L to the left.
      c.Chain({{16, 1}, {16, 5}, {14, 1}, {16, 1}});
      break;
    case U:
      c.Chain({{16, 31}, {16, 27}, {14, 31}, {16, 31}});
      break;
    case R:
      c.Chain({{1, 16}, {5, 16}, {1, 14}, {1, 16}});
      break;
    case L:
      c.Chain({{31, 16}, {27, 16}, {31, 14}, {31, 16}});
      break;
  }
}

void PaintPGQ(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  RelayFrame(c, dir, Fill::White);
  c.SetPen(clRed, 1);
  switch (dir) {
    case D:
      // The ellipse's box reaches x 26, well past the frame's side at 17. The two end points on x
      // = 16 cut out the part that is drawn.
      c.ArcBox(5, 7, 26, 28, 16, 5, 16, 30);
      break;
    case U:
      c.ArcBox(5, 5, 26, 26, 16, 3, 16, 28);
      break;
    case R:
      c.ArcBox(7, 4, 28, 26, 28, 16, 3, 16);
      break;
    case L:
      c.ArcBox(5, 4, 25, 26, 26, 16, 1, 16);
      break;
  }
  // The frame left its white brush selected; it is cleared before the letters are written.
  c.ClearBrush();
  static constexpr std::array<std::array<Point, 3>, 4> kLetters{{
      {{{6, 12}, {10, 8}, {10, 16}}},
      {{{6, 10}, {10, 6}, {10, 14}}},
      {{{15, 4}, {9, 7}, {19, 7}}},
      {{{13, 4}, {7, 7}, {17, 7}}},
  }};
  // The three positions are in the order P, G, Q. The U row is the D row raised by two, and the L
  // row is the R row moved two to the left, matching the frames.
  const auto& at = kLetters[dir];
  c.SetFont(clRed, 6 * c.Scale());
  c.Text(at[0].x, at[0].y, "P");
  c.SetFont(clGreen, 6 * c.Scale());
  c.Text(at[1].x, at[1].y, "G");
  c.SetFont(clBlue, 6 * c.Scale());
  c.Text(at[2].x, at[2].y, "Q");
  GroupTripTimeTexts(canvas, left, top, scale);
}

void PaintRecloser(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  RelayFrame(c, dir, Fill::Aqua);
  // The frame ends with a red pen, so the state's colour has to be chosen again for the two
  // diagonals.
  c.SetPen(StateColor(), 1);
  switch (dir) {
    case D:
      c.Line(3, 5, 17, 30);
      c.Line(3, 29, 17, 4);
      break;
    case U:
      c.Line(3, 3, 17, 29);
      c.Line(3, 27, 17, 3);
      break;
    case R:
      c.Line(5, 3, 30, 17);
      c.Line(5, 17, 30, 3);
      break;
    case L:
      c.Line(3, 3, 28, 17);
      c.Line(3, 16, 28, 3);
      break;
  }
  GroupTripTimeTexts(canvas, left, top, scale);
}

void PaintUserDefined(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  RelayFrame(c, dir, Fill::Aqua);
  c.ThinPen(clGray);
  switch (dir) {
    case D:
      // A staircase of vertical and slanted steps. U repeats it two units higher, and L repeats
      // the R one two units to the left, as their frames are placed.
      c.Chain({{6, 7}, {6, 11}, {10, 15}, {10, 19}, {14, 23}, {14, 27}});
      break;
    case U:
      c.Chain({{6, 5}, {6, 9}, {10, 13}, {10, 17}, {14, 21}, {14, 25}});
      break;
    case R:
      c.Chain({{7, 5}, {11, 5}, {15, 9}, {19, 9}, {23, 13}, {27, 13}});
      break;
    case L:
      c.Chain({{5, 5}, {9, 5}, {13, 9}, {17, 9}, {21, 13}, {25, 13}});
      break;
  }
  c.ThinPen(StateColor());
  switch (dir) {
    case D:
      c.ArcBox(5, 8, 23, 28, 5, 18, 13, 28);
      break;
    case U:
      c.ArcBox(5, 7, 23, 27, 5, 17, 13, 27);
      break;
    case R:
      c.ArcBox(7, -4, 25, 16, 7, 7, 15, 16);
      // The ellipse's box begins at y -4, above the cell, which is intended: what counts is the
      // piece between the end points (7, 7) and (15, 16), and both lie within the frame's 3 to 17.
      break;
    case L:
      c.ArcBox(5, -4, 23, 16, 5, 7, 13, 16);
      break;
  }
  GroupTripTimeTexts(canvas, left, top, scale);
}

void PaintElectromechanical(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  RelayFrame(c, dir, Fill::White);
  const Color state = StateColor();
  c.ThinPen(state);
  // A circle with two strokes that spread from a common point inside it. The frames of U and L
  // both begin at (3, 3), so they share one set of coordinates; D is two units lower and R two
  // units further right, like their frames.
  switch (dir) {
    case D:
      c.Oval(5, 7, 15, 17);
      c.Line(9, 12, 15, 12);
      c.Line(9, 12, 14, 8);
      break;
    case R:
      c.Oval(7, 5, 17, 15);
      c.Line(11, 10, 17, 10);
      c.Line(11, 10, 16, 6);
      break;
    case U:
    case L:
      c.Oval(5, 5, 15, 15);
      c.Line(9, 10, 15, 10);
      c.Line(9, 10, 14, 6);
      break;
  }
  c.ClearBrush();
  c.SetFont(state, 6 * c.Scale());
  // The letters go into the part of the frame the circle leaves free: below it in the upright
  // frames, to its right in the lying ones.
  switch (dir) {
    case D:
    case U:
      c.Text(4, 19, "EM");
      break;
    case R:
      c.Text(17, 5, "EM");
      break;
    case L:
      c.Text(15, 5, "EM");
      break;
  }
  GroupTripTimeTexts(canvas, left, top, scale);
}

// The plane mark of a distance relay: a phi for the phase plane, an earth for the
// residual plane.
void PlaneMark(const SymbolCell& c, Dir dir, bool phasePlane, Color phiColor) {
  // Clears the brush itself, so the circle of the phi stays open whatever the caller had selected.
  // `phiColor` matters for the phase plane alone; the earth mark is black for both kinds of relay.
  c.ClearBrush();
  if (phasePlane) {
    c.ThinPen(phiColor);
    switch (dir) {
      case D:
        c.Oval(6, 19, 14, 27);
        // The slanted stroke runs from 18 to 28, one unit past the circle at either end, which
        // makes the circle read as a phi.
        c.Line(11, 18, 8, 28);
        break;
      case U:
        c.Oval(6, 17, 14, 25);
        c.Line(11, 16, 8, 26);
        break;
      case R:
        c.Oval(19, 6, 27, 14);
        c.Line(24, 5, 21, 15);
        break;
      case L:
        c.Oval(18, 6, 26, 14);
        c.Line(23, 5, 20, 15);
        break;
    }
    return;
  }
  c.ThinPen(clBlack);
  switch (dir) {
    case D:
      // Three bars that shorten downwards, here 11, 7 and 3 units wide, with a stem rising from
      // the widest. The other orientations move this same shape: U is two units higher than D, and
      // L three units to the left of R.
      c.Line(4, 23, 15, 23);
      c.Line(6, 25, 13, 25);
      c.Line(8, 27, 11, 27);
      c.Line(9, 23, 9, 20);
      break;
    case U:
      c.Line(4, 21, 15, 21);
      c.Line(6, 23, 13, 23);
      c.Line(8, 25, 11, 25);
      c.Line(9, 21, 9, 18);
      break;
    case R:
      c.Line(18, 8, 29, 8);
      c.Line(20, 10, 27, 10);
      c.Line(22, 12, 25, 12);
      c.Line(23, 8, 23, 5);
      break;
    case L:
      c.Line(15, 8, 26, 8);
      c.Line(17, 10, 24, 10);
      c.Line(19, 12, 22, 12);
      c.Line(20, 8, 20, 5);
      break;
  }
}

// Draws the symbol without any texts, so it serves both the relays in the diagram and the pictures
// with a fixed plane. The plane decides the circle's colour, red or black, as well as the mark
// beside it.
void MhoSymbol(const SymbolCell& c, Dir dir, bool phasePlane) {
  RelayFrame(c, dir, Fill::White);
  c.ThinPen(phasePlane ? clRed : clBlack);
  c.ClearBrush();
  switch (dir) {
    case D:
      c.Oval(5, 7, 15, 17);
      break;
    case R:
      c.Oval(7, 5, 17, 15);
      break;
    case U:
    case L:
      c.Oval(5, 5, 15, 15);
      break;
  }
  PlaneMark(c, dir, phasePlane, clRed);
}

void PolygonSymbol(const SymbolCell& c, Dir dir, bool phasePlane) {
  // The frame has no fill here, unlike the white one of the circle symbol, so what was painted
  // beneath it remains visible.
  RelayFrame(c, dir, Fill::None);
  c.ThinPen(phasePlane ? clGreen : clBlack);
  c.ClearBrush();
  switch (dir) {
    case D:
      // A parallelogram whose lower edge is moved three units to the left of the upper one: 8 to
      // 13 above, 5 to 10 below.
      c.Poly({{8, 7}, {13, 7}, {10, 16}, {5, 16}});
      break;
    case U:
      c.Poly({{9, 5}, {14, 5}, {11, 14}, {6, 14}});
      break;
    case R:
    case L:
      // R and L can share this position although their frames begin at x 5 and 3, since x 7 to 15
      // lies inside both.
      c.Poly({{10, 5}, {15, 5}, {12, 14}, {7, 14}});
      break;
  }
  PlaneMark(c, dir, phasePlane, clGreen);
}

// Each relay shows the plane of its own loops; a relay not yet solved, or drawn outside the
// diagram, its type's picture (the phase plane).
bool PhasePlaneShown() {
  const DrawnComponent* relay = CurrentDrawnComp();
  // The residual plane needs a component whose EarthVariant answers true; every other case, a
  // missing component included, gives the phase plane.
  return relay == nullptr || !relay->EarthVariant();
}

// The plane comes from the component being drawn, so the same painter can show either mark from
// one relay to the next. The texts are written after the symbol because the frame's white fill
// would otherwise cover those inside it.
void PaintMho(Canvas& canvas, int left, int top, int scale, Dir dir) {
  MhoSymbol(SymbolCell(canvas, left, top, scale), dir, PhasePlaneShown());
  DistanceRelayTexts(canvas, left, top, scale);
}

void PaintPolygonal(Canvas& canvas, int left, int top, int scale, Dir dir) {
  PolygonSymbol(SymbolCell(canvas, left, top, scale), dir, PhasePlaneShown());
  DistanceRelayTexts(canvas, left, top, scale);
}

}  // namespace

void PaintRelay(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSingleRelay(canvas, left, top, scale, Curve::DefiniteTime, false);
}
void PaintRelay2(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  // Differs from PaintRelay just in the doubled arrow mark; the lower sign is the same.
  PaintSingleRelay(canvas, left, top, scale, Curve::DefiniteTime, true);
}
void PaintRelayInv(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSingleRelay(canvas, left, top, scale, Curve::Normal, false);
}
void PaintRelayVinv(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSingleRelay(canvas, left, top, scale, Curve::Very, false);
}
void PaintRelayEinv(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSingleRelay(canvas, left, top, scale, Curve::Extremely, false);
}
void PaintRelayLtinv(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSingleRelay(canvas, left, top, scale, Curve::LongTime, false);
}

void PaintPGQrelayDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  // As in the groups that follow, the orientation is fixed by the function, and the unnamed
  // variant, sizes and colour index play no part in the picture.
  PaintPGQ(canvas, left, top, scale, D);
}
void PaintPGQrelayUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintPGQ(canvas, left, top, scale, U);
}
void PaintPGQrelayRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintPGQ(canvas, left, top, scale, R);
}
void PaintPGQrelayLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintPGQ(canvas, left, top, scale, L);
}

void PaintRCrelayDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintRecloser(canvas, left, top, scale, D);
}
void PaintRCrelayUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintRecloser(canvas, left, top, scale, U);
}
void PaintRCrelayRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintRecloser(canvas, left, top, scale, R);
}
void PaintRCrelayLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintRecloser(canvas, left, top, scale, L);
}

void PaintUDrelayDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUserDefined(canvas, left, top, scale, D);
}
void PaintUDrelayUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUserDefined(canvas, left, top, scale, U);
}
void PaintUDrelayRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUserDefined(canvas, left, top, scale, R);
}
void PaintUDrelayLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUserDefined(canvas, left, top, scale, L);
}

void PaintEMrelayDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintElectromechanical(canvas, left, top, scale, D);
}
void PaintEMrelayUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintElectromechanical(canvas, left, top, scale, U);
}
void PaintEMrelayRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintElectromechanical(canvas, left, top, scale, R);
}
void PaintEMrelayLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintElectromechanical(canvas, left, top, scale, L);
}

void PaintMeasZDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintMho(canvas, left, top, scale, D);
}
void PaintMeasZUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintMho(canvas, left, top, scale, U);
}
void PaintMeasZRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintMho(canvas, left, top, scale, R);
}
void PaintMeasZLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintMho(canvas, left, top, scale, L);
}

void PaintPolygDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintPolygonal(canvas, left, top, scale, D);
}
void PaintPolygUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintPolygonal(canvas, left, top, scale, U);
}
void PaintPolygRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintPolygonal(canvas, left, top, scale, R);
}
void PaintPolygLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintPolygonal(canvas, left, top, scale, L);
}

// This and the three painters below give the plane explicitly instead of asking the current
// component, always use the R orientation, and call the symbol functions directly, so that no
// distance relay texts are added.
void PaintMeasZPhasePlane(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  MhoSymbol(SymbolCell(canvas, left, top, scale), R, true);
}
void PaintMeasZResidualPlane(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  MhoSymbol(SymbolCell(canvas, left, top, scale), R, false);
}
void PaintPolygPhasePlane(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PolygonSymbol(SymbolCell(canvas, left, top, scale), R, true);
}
void PaintPolygResidualPlane(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PolygonSymbol(SymbolCell(canvas, left, top, scale), R, false);
}

}  // namespace netprot
