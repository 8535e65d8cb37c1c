// Passive network elements, transmission and coupled lines, the voltmeter, the fault
// markers and the text component.

#include <algorithm>
#include <cmath>
#include <span>

#include "editor/painters.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"

namespace netprot {

namespace {

using namespace symbol_orientation;

// The blue letter of an impedance: nothing for a resistor, X for a reactor, Z otherwise.
void ImpedanceLetter(const SymbolCell& c, int variant, bool horizontal) {
  if (variant == 1) return;
  c.ThinPen(clBlue);
  if (variant == 2) {
    c.Line(12, 19, 18, 13);
    c.Line(13, 19, 19, 13);
    c.Line(18, 19, 12, 13);
    c.Line(19, 19, 13, 13);
    return;
  }
  c.MediumPen(clBlue);
  if (horizontal) {
    c.Line(14, 13, 19, 13);
    c.Line(14, 19, 19, 19);
  } else {
    c.Line(13, 13, 19, 13);
    c.Line(13, 20, 19, 20);
  }
  c.ThinPen(clBlue);
  c.Line(12, 19, 18, 13);
  c.Line(13, 19, 19, 13);
}

void PaintImpedance(Canvas& canvas, int left, int top, int variant, int scale, bool horizontal) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.ThinPen(state);
  c.ClearBrush();
  if (horizontal)
    c.Box(5, 12, 27, 20);
  else
    c.Box(12, 5, 20, 27);
  c.MediumPen(state);
  if (horizontal) {
    c.Line(0, 16, 5, 16);
    c.Line(32, 16, 27, 16);
  } else {
    c.Line(16, 0, 16, 5);
    c.Line(16, 32, 16, 27);
  }
  ImpedanceLetter(c, variant, horizontal);
}

// A bank of more than one unit in parallel or in series.
bool SeveralCapacitorUnits(const DrawnComponent* comp) {
  return comp != nullptr && (comp->GetPar(CapacitorPar::Np) > 1 || comp->GetPar(CapacitorPar::Ns) > 1);
}

void PaintCapacitor(Canvas& canvas, int left, int top, int scale, bool horizontal) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = StateColor();
  c.MediumPen(color);
  c.ClearBrush();
  if (horizontal) {
    c.Line(0, 16, 13, 16);
    c.Line(19, 16, 32, 16);
    c.Line(14, 8, 14, 24);
    c.Line(18, 8, 18, 24);
  } else {
    c.Line(16, 0, 16, 13);
    c.Line(16, 19, 16, 32);
    c.Line(8, 14, 24, 14);
    c.Line(8, 18, 24, 18);
  }
  if (SeveralCapacitorUnits(CurrentDrawnComp())) DrawParallelBars(c, !horizontal, true, color);
}

// Cell points with x and y exchanged: a vertical drawing laid horizontally.
constexpr CellMap kTransposed{0, 1, 0, 1, 0, 0};

// The line's alternative symbol, drawn upright: end triangles and a dashed conductor, two
// for parallel circuits.
void PaintLineSymbol(const SymbolCell& c, Color color, bool parallel) {
  c.Chain({{13, 0}, {19, 0}, {16, 6}, {13, 0}});
  c.Chain({{13, 32}, {19, 32}, {16, 26}, {13, 32}});
  c.MediumPen(color);
  constexpr int kOne[] = {16};
  constexpr int kTwo[] = {13, 19};
  for (int x : parallel ? std::span<const int>(kTwo) : std::span<const int>(kOne)) {
    c.Line(x, 9, x, 12);
    c.Line(x, 15, x, 18);
    c.Line(x, 21, x, 24);
  }
}

// The line symbol of orientation `dir` in the colour of `colorIndex`, grey out of use.
void PaintLine(Canvas& canvas, int left, int top, int variant, int scale, int colorIndex, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const DrawnComponent* comp = CurrentDrawnComp();
  const bool inUse = comp == nullptr || comp->IsInUse();
  const bool mutual = comp != nullptr && comp->TypeText() == kMutualImpedance;
  const Color color = inUse ? IndexColor(colorIndex) : kNotInUseGrey;
  const bool vertical = dir == D || dir == U;
  // The coupled lines are always drawn with conductor and strokes; the type test is made
  // by the d and r symbols only, the ones the coupled lines use.
  const bool alternative = variant != 0 && (dir == U || dir == L || !mutual);
  // Parallel circuits of a line: bars at its ends, or two conductors in the line symbol.
  const bool parallel = comp != nullptr && comp->TypeText() == kTransmissionLine && comp->GetPar(LinePar::Parall) > 1;
  c.ThinPen(color);
  c.ClearBrush();
  if (alternative) {
    PaintLineSymbol(vertical ? c : c.Mapped(kTransposed), color, parallel);
    return;
  }
  c.MediumPen(color);
  if (vertical)
    c.Line(16, 0, 16, 32);
  else
    c.Line(0, 16, 32, 16);
  c.ThinPen(inUse ? clBlack : kNotInUseGrey);
  switch (dir) {
    case D:
      c.Line(11, 0, 21, 10);
      c.Line(11, 8, 21, 18);
      c.Line(11, 16, 21, 26);
      break;
    case U:
      c.Line(11, 32, 21, 22);
      c.Line(11, 24, 21, 14);
      c.Line(11, 16, 21, 6);
      break;
    case R:
      c.Line(0, 11, 10, 21);
      c.Line(8, 11, 18, 21);
      c.Line(16, 11, 26, 21);
      break;
    case L:
      c.Line(32, 11, 22, 21);
      c.Line(24, 11, 14, 21);
      c.Line(16, 11, 6, 21);
      break;
  }
  if (parallel) DrawParallelBars(c, vertical, false, color);
}

// The number of coupled lines: parameter 1 rounded, within what the type offers.
int CoupledLineCount(const DrawnComponent& comp) {
  constexpr int kMaxLines = 8;
  // The number being typed in the component's window shows at once.
  if (const std::optional<int> typed = comp.TypedLines()) return std::clamp(*typed, 0, kMaxLines);
  const float n = comp.GetPar(CoupledLinesPar::Lines);
  if (!(n > 0.0f)) return 0;
  return static_cast<int>(std::nearbyint(std::min(n, static_cast<float>(kMaxLines))));
}

void PaintCoupledLines(Canvas& canvas, int left, int top, int variant, int scale, int colorIndex, bool horizontal) {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr) return;
  const int n = CoupledLineCount(*comp);
  const SymbolCell c(canvas, left, top, scale);
  for (int i = 0; i < n; ++i) {
    if (horizontal)
      PaintLine(canvas, left, c.Y(32 * i - 16), variant, scale, colorIndex, R);
    else
      PaintLine(canvas, c.X(32 * i - 16), top, variant, scale, colorIndex, D);
  }
  c.MediumPen(clLime);
  c.ClearBrush();
  for (int i = 0; i + 1 < n; ++i) {
    for (int from : {9, 15, 21}) {
      if (horizontal)
        c.Line(16, 32 * i + from, 16, 32 * i + from + 3);
      else
        c.Line(32 * i + from, 16, 32 * i + from + 3, 16);
    }
  }
}

// The short-circuit marker's orientations as maps of the d picture.
constexpr CellMap kShortMaps[4] = {
    {},
    {-1, 0, 32, 0, -1, 32},  // u: (32 - x, 32 - y)
    {0, 1, 0, -1, 0, 32},    // r: (y, 32 - x)
    {0, -1, 32, -1, 0, 32},  // l: (32 - y, 32 - x)
};

// The fault marker is red, grey out of use; the small triangle at its pin stays black.
void PaintShortCircuit(Canvas& canvas, int left, int top, int scale, Dir dir) {
  const SymbolCell c = SymbolCell(canvas, left, top, scale).Mapped(kShortMaps[dir]);
  const DrawnComponent* comp = CurrentDrawnComp();
  c.MediumPen(comp == nullptr || comp->IsInUse() ? clRed : kNotInUseGrey);
  c.ClearBrush();
  c.Chain({{11, 3}, {7, 8}, {12, 8}, {4, 16}});
  c.Chain({{16, 5}, {19, 17}, {11, 13}, {16, 27}});
  c.Chain({{20, 3}, {25, 9}, {25, 3}, {31, 9}});
  c.MediumPen(clBlack);
  c.Chain({{16, 0}, {18, 2}, {14, 2}, {16, 0}});
}

}  // namespace

void PaintImpedV(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintImpedance(canvas, left, top, variant, scale, false);
}

void PaintImpedH(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintImpedance(canvas, left, top, variant, scale, true);
}

void PaintIsol(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.ThinPen(state);
  c.ClearBrush();
  c.Box(12, 5, 20, 27);
  c.MediumPen(state);
  c.Line(16, 0, 16, 5);
  c.Line(16, 32, 16, 27);
  c.ThinPen(clBlue);
  c.Oval(14, 7, 18, 14);
  c.Oval(14, 13, 18, 20);
}

void PaintCapV(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintCapacitor(canvas, left, top, scale, false);
}

void PaintCapH(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintCapacitor(canvas, left, top, scale, true);
}

void PaintGrImped(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.ThinPen(state);
  c.ClearBrush();
  DrawEarthMark(c, 20, 26);
  if (variant == 2) {  // solid grounding
    c.MediumPen(state);
    c.Chain({{25, 26}, {25, 8}, {32, 8}});
    return;
  }
  c.Box(22, 11, 29, 23);
  c.MediumPen(state);
  c.Line(25, 23, 25, 26);
  c.Chain({{25, 11}, {25, 8}, {32, 8}});
}

void PaintGround(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  const Color state = StateColor();
  c.MediumPen(state);
  c.ClearBrush();
  c.Line(16, 0, 16, 14);
  c.ThinPen(state);
  c.Line(6, 15, 26, 15);
  c.Line(9, 17, 23, 17);
  c.Line(12, 19, 20, 19);
  c.Line(15, 21, 17, 21);
}

void PaintWye(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  c.MediumPen(clFuchsia);
  c.ClearBrush();
  // The left arm ends four device pixels below the top at every scale.
  canvas.MoveTo(c.X(16), c.Y(9));
  canvas.LineTo(c.X(10), c.Top() + 4);
  c.Line(16, 9, 21, 4);
  c.Line(16, 9, 16, 15);
  const Color state = StateColor();
  c.MediumPen(state);
  c.Line(16, 0, 16, 4);
  c.ThinPen(state);
  c.Line(16, 8, 11, 8);
}

void PaintTrlineDown(Canvas& canvas, int left, int top, int variant, int, int, int scale, int colorIndex) {
  PaintLine(canvas, left, top, variant, scale, colorIndex, D);
}
void PaintTrlineUp(Canvas& canvas, int left, int top, int variant, int, int, int scale, int colorIndex) {
  PaintLine(canvas, left, top, variant, scale, colorIndex, U);
}
void PaintTrlineRight(Canvas& canvas, int left, int top, int variant, int, int, int scale, int colorIndex) {
  PaintLine(canvas, left, top, variant, scale, colorIndex, R);
}
void PaintTrlineLeft(Canvas& canvas, int left, int top, int variant, int, int, int scale, int colorIndex) {
  PaintLine(canvas, left, top, variant, scale, colorIndex, L);
}

void PaintMutual8V(Canvas& canvas, int left, int top, int variant, int, int, int scale, int colorIndex) {
  PaintCoupledLines(canvas, left, top, variant, scale, colorIndex, false);
}

void PaintMutual8H(Canvas& canvas, int left, int top, int variant, int, int, int scale, int colorIndex) {
  PaintCoupledLines(canvas, left, top, variant, scale, colorIndex, true);
}

void PaintMutual(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  c.MediumPen(StateColor());
  c.ClearBrush();
  c.Line(0, 0, 17, 0);
  c.Line(0, 16, 17, 16);
  c.MediumPen(clLime);
  c.Line(8, 3, 8, 6);
  c.Line(8, 9, 8, 13);
}

void PaintVoltMeter(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = IndexColor(colorIndex);
  c.SetPen(color, 1);
  c.SolidBrush(color);  // a dot
  c.Oval(12, 12, 21, 21);
}

void PaintShortDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintShortCircuit(canvas, left, top, scale, D);
}
void PaintShortUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintShortCircuit(canvas, left, top, scale, U);
}
void PaintShortRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintShortCircuit(canvas, left, top, scale, R);
}
void PaintShortLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintShortCircuit(canvas, left, top, scale, L);
}

void PaintOpenLine(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  c.MediumPen(StateColor());
  c.ClearBrush();
  c.Line(16, 0, 16, 16);
  c.MediumPen(clRed);
  c.Chain({{12, 3}, {13, 13}, {19, 6}, {20, 16}});
}

void PaintOpenLineH(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  c.MediumPen(StateColor());
  c.ClearBrush();
  c.Line(0, 16, 16, 16);
  c.MediumPen(clRed);
  c.Chain({{3, 12}, {13, 13}, {6, 19}, {16, 20}});
}

void PaintText(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr) return;
  const SymbolCell c(canvas, left, top, scale);
  c.SetFont(clBlue, 8 * c.Scale());
  c.ClearBrush();
  const std::string first = comp->GetDescrP(1), second = comp->GetDescrG(1), third = comp->GetDescrQ(1);
  // A text without lines shows its handle where it stands, to be found and clicked.
  if (first.empty() && second.empty() && third.empty()) {
    DrawTextHandle(c);
    return;
  }
  const int h = canvas.TextHeight(first);
  // The lines keep an eight-pixel indent at every scale.
  canvas.TextOut(left + 8, top, first);
  canvas.TextOut(left + 8, top + h, second);
  canvas.TextOut(left + 8, top + 2 * h, third);
}

}  // namespace netprot
