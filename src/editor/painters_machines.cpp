// Generators, motors, feeders and loads: one body in every orientation, with the terminal
// lead on the side the orientation names.

#include <array>
#include <cmath>

#include "editor/painters.h"
#include "model/kinds/sources.h"

namespace netprot {

namespace {

using namespace symbol_orientation;

// Two points in cell units. DrawLead reads them as the ends of a line, and PaintGenerator also
// reads them as opposite corners of a box. The tables below hold four each in the order D, U, R,
// L, because the painters index them by the Dir value, so the rows must keep that order.
struct Lead {
  int x1, y1, x2, y2;
};

void DrawLead(const SymbolCell& c, const Lead& lead) { c.Line(lead.x1, lead.y1, lead.x2, lead.y2); }

// The side differs by kind: for generators and feeders D puts the lead at the bottom and R at the
// right, while for motors and loads D puts it at the top and R at the left.
constexpr std::array<Lead, 4> kGeneratorLeads{{{16, 32, 16, 26}, {16, 0, 16, 6}, {26, 16, 32, 16}, {6, 16, 0, 16}}};
// The upper lead stops at 5 because this motor's circle spans 5 to 25 from top to bottom. The
// asynchronous machine's circle spans 6 to 26, so its upper lead goes on to 6.
constexpr std::array<Lead, 4> kMotorLeads{{{16, 0, 16, 5}, {16, 32, 16, 26}, {0, 16, 5, 16}, {32, 16, 26, 16}}};
constexpr std::array<Lead, 4> kAsmotLeads{{{16, 0, 16, 6}, {16, 32, 16, 26}, {0, 16, 6, 16}, {32, 16, 26, 16}}};
// These leads run to the middle of the cell, where PaintFeeder lays its thick bar across them.
constexpr std::array<Lead, 4> kFeederLeads{{{16, 32, 16, 16}, {16, 0, 16, 16}, {32, 16, 16, 16}, {0, 16, 16, 16}}};
constexpr std::array<Lead, 4> kLoadLeads{{{16, 0, 16, 10}, {16, 32, 16, 19}, {0, 16, 11, 16}, {32, 16, 20, 16}}};

// Machines in parallel: one filled bar over the lead, at pin 1.
constexpr std::array<Lead, 4> kGeneratorBars{{{13, 25, 19, 32}, {13, 0, 19, 6}, {25, 13, 32, 19}, {0, 13, 6, 19}}};

void PaintGenerator(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.ThinPen(state);
  DrawGeneratorBody(c);
  c.MediumPen(state);
  DrawLead(c, kGeneratorLeads[dir]);
  const DrawnComponent* comp = CurrentDrawnComp();
  // The count is rounded before the test: 1.4 becomes 1 and shows no bar, 1.6 becomes 2 and shows
  // it. Without a current component the plain generator is drawn.
  if (comp == nullptr || std::lround(comp->GetPar(GeneratorPar::Paral)) <= 1) return;
  const Lead& bar = kGeneratorBars[dir];
  c.ThinPen(state);
  c.SolidBrush(state);
  // For D the box from (13, 25) to (19, 32) covers the whole lead from 26 to 32, so parallel
  // machines show a solid block in place of the line.
  c.Box(bar.x1, bar.y1, bar.x2, bar.y2);
}

void PaintSynchronousMotor(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.ThinPen(state);
  c.ClearBrush();
  c.Oval(6, 5, 26, 25);
  // The two chains form an M. The two red arcs below stand one above the other, overlapping
  // between y 20 and 21, so that they read as a single curved sign.
  c.Chain({{12, 17}, {12, 9}, {16, 13}});
  c.Chain({{16, 12}, {19, 9}, {19, 18}});
  c.ThinPen(clRed);
  c.ArcBox(14, 17, 18, 21, 18, 18, 16, 21);
  c.ArcBox(14, 20, 18, 24, 14, 22, 15, 20);
  c.MediumPen(state);
  DrawLead(c, kMotorLeads[dir]);
}

// The sign of the variant picks the letter: zero or more draws an M in strokes, a negative value
// writes a G as text. The red strokes below the letter are the same for both.
void PaintAsynchronousMachine(Canvas& canvas, int left, int top, int variant, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.ThinPen(state);
  c.ClearBrush();
  c.Oval(6, 6, 26, 26);
  if (variant >= 0) {
    c.Chain({{12, 14}, {12, 9}, {16, 13}});
    c.Chain({{16, 12}, {19, 9}, {19, 15}});
  } else {
    // The font size has to be multiplied by the scale here, while the position of the text is
    // given in cell units.
    c.SetFont(clBlack, 7 * c.Scale());
    c.Text(12, 7, "G");
  }
  c.ThinPen(clRed);
  c.Line(9, 21, 12, 14);
  c.Line(16, 21, 13, 14);
  c.Line(11, 19, 15, 19);
  c.ArcBox(18, 15, 22, 19, 22, 16, 20, 19);
  c.ArcBox(18, 18, 22, 22, 18, 20, 19, 18);
  c.MediumPen(state);
  DrawLead(c, kAsmotLeads[dir]);
}

void PaintFeeder(Canvas& canvas, int left, int top, int scale, int colorIndex, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const DrawnComponent* comp = CurrentDrawnComp();
  // Grey wins over the index colour just when there is a component and it is out of use; with no
  // component the index colour stands.
  const Color color = comp != nullptr && !comp->IsInUse() ? kNotInUseGrey : IndexColor(colorIndex);
  c.MediumPen(color);
  c.ClearBrush();
  DrawLead(c, kFeederLeads[dir]);
  c.ThickPen(color);
  // The bar lies square to the lead: horizontal for the upright leads of D and U, vertical for R
  // and L. The thick pen is chosen after the lead so that the lead stays thinner.
  if (dir == D || dir == U)
    c.Line(5, 16, 27, 16);
  else
    c.Line(16, 5, 16, 27);
}

// The variant changes the body alone. The lead is drawn first, in the state's colour, and keeps it
// even when the body is teal.
void PaintLoad(Canvas& canvas, int left, int top, int variant, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.MediumPen(state);
  c.ClearBrush();
  DrawLead(c, kLoadLeads[dir]);
  // A generating load is teal, half open and half filled like every load.
  const Color body = variant != 0 ? clTeal : state;
  c.ThinPen(body);
  if (dir == D || dir == U) {
    // The rectangle from (4, 11) to (27, 20) is cut along the diagonal from (4, 20) to (27, 11).
    // The upper half is drawn while the brush is still clear, and only then is the brush filled
    // for the lower half, so the order of these calls gives the half open, half filled look.
    c.Poly({{4, 11}, {4, 20}, {27, 11}});
    c.SolidBrush(body);
    c.Poly({{27, 20}, {4, 20}, {27, 11}});
  } else {
    c.Poly({{11, 4}, {11, 27}, {20, 4}});
    c.SolidBrush(body);
    c.Poly({{20, 27}, {11, 27}, {20, 4}});
  }
}

struct UnsymmetricalLoad {
  int box[4];
  int diagonal[4];
  Point triangle[3];
};

// One row for each Dir value, in the order D, U, R, L. The R row is the D row with x and y
// exchanged: the box (8, 5) to (24, 15) becomes (5, 8) to (15, 24).
constexpr std::array<UnsymmetricalLoad, 4> kUnsymm{{
    {{8, 5, 24, 15}, {9, 13, 23, 7}, {{16, 11}, {19, 14}, {13, 14}}},
    {{8, 17, 24, 27}, {23, 19, 9, 25}, {{16, 21}, {13, 18}, {19, 18}}},
    {{5, 8, 15, 24}, {13, 9, 7, 23}, {{11, 16}, {14, 19}, {14, 13}}},
    {{17, 8, 27, 24}, {19, 9, 25, 23}, {{21, 16}, {18, 19}, {18, 13}}},
}};

void PaintUnsymmetricalLoad(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.MediumPen(state);
  c.ClearBrush();
  // Each lead ends on the edge of its box, at 5 for D and R and at 27 for U and L, so a box moved
  // in kUnsymm needs its lead moved as well.
  switch (dir) {
    case D:
      c.Line(16, 0, 16, 5);
      break;
    case U:
      // The lead starts at the cell's bottom edge in device pixels at every scale.
      canvas.MoveTo(c.X(16), c.Top() + 32);
      canvas.LineTo(c.X(16), c.Y(27));
      break;
    case R:
      c.Line(0, 16, 5, 16);
      break;
    case L:
      c.Line(32, 16, 27, 16);
      break;
  }
  const UnsymmetricalLoad& u = kUnsymm[dir];
  c.ThinPen(state);
  c.Box(u.box[0], u.box[1], u.box[2], u.box[3]);
  c.MediumPen(clRed);
  c.Line(u.diagonal[0], u.diagonal[1], u.diagonal[2], u.diagonal[3]);
  c.ThinPen(clBlue);
  // The brush is filled only now, because the box above must stay an outline.
  c.SolidBrush(clBlue);
  c.Poly({u.triangle[0], u.triangle[1], u.triangle[2]});
}

}  // namespace

void PaintGenerDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintGenerator(canvas, left, top, scale, D);
}
void PaintGenerUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintGenerator(canvas, left, top, scale, U);
}
void PaintGenerRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintGenerator(canvas, left, top, scale, R);
}
void PaintGenerLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintGenerator(canvas, left, top, scale, L);
}

void PaintMotoDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSynchronousMotor(canvas, left, top, scale, D);
}
void PaintMotoUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSynchronousMotor(canvas, left, top, scale, U);
}
void PaintMotoRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSynchronousMotor(canvas, left, top, scale, R);
}
void PaintMotoLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintSynchronousMotor(canvas, left, top, scale, L);
}

void PaintAsmotDown(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  // The variant is passed on because its sign chooses between the M and the G; the synchronous
  // motors above have no such choice and ignore theirs.
  PaintAsynchronousMachine(canvas, left, top, variant, scale, D);
}
void PaintAsmotUp(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintAsynchronousMachine(canvas, left, top, variant, scale, U);
}
void PaintAsmotRight(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintAsynchronousMachine(canvas, left, top, variant, scale, R);
}
void PaintAsmotLeft(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintAsynchronousMachine(canvas, left, top, variant, scale, L);
}

void PaintFeederDown(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  // Feeders are the one kind here that passes on the colour index; the other painters of this
  // group take their colour from the state.
  PaintFeeder(canvas, left, top, scale, colorIndex, D);
}
void PaintFeederUp(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintFeeder(canvas, left, top, scale, colorIndex, U);
}
void PaintFeederRight(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintFeeder(canvas, left, top, scale, colorIndex, R);
}
void PaintFeederLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintFeeder(canvas, left, top, scale, colorIndex, L);
}

void PaintLoadDown(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintLoad(canvas, left, top, variant, scale, D);
}
void PaintLoadUp(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintLoad(canvas, left, top, variant, scale, U);
}
void PaintLoadRight(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintLoad(canvas, left, top, variant, scale, R);
}
void PaintLoadLeft(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintLoad(canvas, left, top, variant, scale, L);
}

// A current drain: a circle with the arrow of the drawn current.
void PaintCurrDrain(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = StateColor();
  c.MediumPen(color);
  c.ClearBrush();
  c.Line(16, 0, 16, 8);
  c.ThinPen(color);
  c.Oval(8, 8, 25, 25);
  // The shaft ends at 19, one unit past the arrowhead's base at 18, so the two join without a gap.
  // The tip at 22 stays inside the circle, which ends at 25.
  c.Line(16, 11, 16, 19);
  c.SolidBrush(color);
  c.Poly({{13, 18}, {19, 18}, {16, 22}});
}

void PaintUnsymmDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUnsymmetricalLoad(canvas, left, top, scale, D);
}
void PaintUnsymmUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUnsymmetricalLoad(canvas, left, top, scale, U);
}
void PaintUnsymmRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUnsymmetricalLoad(canvas, left, top, scale, R);
}
void PaintUnsymmLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintUnsymmetricalLoad(canvas, left, top, scale, L);
}

}  // namespace netprot
