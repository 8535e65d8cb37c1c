/*
 * Draws one switchgear symbol into a 32 × 32 cell by putting together small line drawings.
 * DrawBreakerSymbol picks the parts by number: one family hangs its marks on a common switching
 * blade, the compact family puts a shape between two short conductors, and a few symbols have a
 * drawing of their own. The parts affect each other only through the pen and brush they leave set
 * on the cell, so the order of calls within a case matters.
 */
#include "editor/breaker_symbols.h"

#include <cmath>

#include "editor/painters.h"

namespace netprot {

namespace {

// The switching blade turns about the pivot above pin 2 and closes on the fixed contact
// below pin 1.
constexpr Point kPivot{16, 22};
constexpr Point kContact{16, 10};
constexpr Point kOpenLeft{8, 11};
constexpr Point kOpenRight{24, 11};

// Leaves the medium pen in the state colour set on the cell; Blade and symbol 15 draw their next
// line with it without choosing a pen again.
void Conductor(const SymbolCell& c, int y1, int y2) {
  c.MediumPen(StateColor());
  c.Line(16, y1, 16, y2);
}

// The conductors from both pins to the contact and the pivot, and the blade between.
void Blade(const SymbolCell& c, bool open, Point openEnd = kOpenLeft) {
  Conductor(c, 0, kContact.y);
  Conductor(c, kPivot.y, 32);
  const Point end = open ? openEnd : kContact;
  c.Line(kPivot.x, kPivot.y, end.x, end.y);
}

// The strokes mirror each other about column 16 and cross at (16, 10), which is kContact, so these
// numbers have to move with that constant.
void CrossAtContact(const SymbolCell& c) {
  c.ThinPen(StateColor());
  c.Line(13, 7, 20, 14);
  c.Line(19, 7, 12, 14);
}

void BarAtContact(const SymbolCell& c) {
  c.MediumPen(StateColor());
  c.Line(12, kContact.y, 21, kContact.y);
}

// The brush is cleared because the conductor from pin 1 already runs through this area and a
// filled oval would cover it.
void CircleAtContact(const SymbolCell& c) {
  c.ThinPen(StateColor());
  c.ClearBrush();
  c.Oval(13, 4, 20, 11);
}

// The half circle of a contactor's fixed contact, open towards the blade.
void ArcAtContact(const SymbolCell& c) {
  c.ThinPen(StateColor());
  c.ClearBrush();
  c.ArcBox(12, 6, 21, 15, 12, 10, 21, 10);
}

// A fuse carrier along the blade from the pivot to its end.
void FuseOnBlade(const SymbolCell& c, Point end) {
  const double dx = end.x - kPivot.x;
  const double dy = end.y - kPivot.y;
  const double length = std::hypot(dx, dy);
  // (nx, ny) is the blade's normal, 3 long, so the carrier is 6 wide whichever way the blade
  // points. The end must differ from the pivot, because their distance is the divisor.
  const double nx = -dy / length * 3;
  const double ny = dx / length * 3;
  const auto at = [&](double t, double side) {
    return Point{static_cast<int>(std::lround(kPivot.x + dx * t + nx * side)),
                 static_cast<int>(std::lround(kPivot.y + dy * t + ny * side))};
  };
  // The first argument runs along the blade, the second picks its side. Closed, dx is 0, dy is -12
  // and nx is 3, so the corners are (19, 20), (19, 12), (13, 12) and (13, 20); repeating the first
  // closes the outline.
  const Point a = at(0.15, 1), b = at(0.85, 1), d = at(0.85, -1), e = at(0.15, -1);
  c.ThinPen(StateColor());
  c.Chain({a, b, d, e, a});
}

// (x, y) is the middle of the top bar; the two below it get shorter.
void EarthMark(const SymbolCell& c, int x, int y) {
  c.ThinPen(StateColor());
  c.Line(x - 4, y, x + 5, y);
  c.Line(x - 3, y + 2, x + 4, y + 2);
  c.Line(x - 1, y + 4, x + 2, y + 4);
}

// Compact forms: short conductors to the centre shape, filled while closed.
void CompactConductors(const SymbolCell& c) {
  Conductor(c, 0, 10);
  Conductor(c, 22, 32);
}

// Sets only the pen and brush; the caller draws the shape next. It must come after Frame, which
// clears the brush, or the closed shape would stay hollow.
void FillWhenClosed(const SymbolCell& c, bool open) {
  c.ThinPen(StateColor());
  if (open)
    c.ClearBrush();
  else
    c.SolidBrush(StateColor());
}

void Frame(const SymbolCell& c) {
  c.ThinPen(StateColor());
  c.ClearBrush();
  c.Box(9, 9, 23, 23);
}

void Chevrons(const SymbolCell& c, int top, int bottom) {
  c.ThinPen(StateColor());
  c.Chain({{12, top + 3}, {16, top}, {20, top + 3}});
  c.Chain({{12, bottom - 3}, {16, bottom}, {20, bottom - 3}});
}

void CircuitBreakerBox(const SymbolCell& c, bool open) {
  const Color color = StateColor();
  c.MediumPen(color);
  c.ClearBrush();
  c.Line(16, 0, 16, 11);
  c.Line(16, 21, 16, 32);
  c.ThinPen(color);
  if (open)
    c.ClearBrush();
  else
    c.SolidBrush(color);
  c.Box(11, 11, 22, 22);
}

// The line blade opens to the right because the earthing switch takes the columns on the left;
// kOpenLeft would end right beside the earthing blade on column 7.
void DisconnectorWithEarthing(const SymbolCell& c, bool open) {
  // The line disconnector and its earthing switch are interlocked: closed means the line
  // in service and the earth open, open the line isolated and earthed.
  Blade(c, open, kOpenRight);
  BarAtContact(c);
  c.ThinPen(StateColor());
  c.Line(16, 4, 7, 4);
  c.Line(7, 4, 7, 8);
  c.Line(4, 8, 11, 8);
  c.Line(7, 20, 7, 23);
  // With the line open, the earthing blade reaches up to just under its contact bar on row 8; with
  // the line closed it swings aside.
  if (open)
    c.Line(7, 20, 7, 9);
  else
    c.Line(7, 20, 2, 10);
  EarthMark(c, 7, 23);
}

void BlownFuse(const SymbolCell& c, bool open) {
  c.ThinPen(StateColor());
  c.ClearBrush();
  c.Box(12, 7, 21, 26);
  Conductor(c, 0, 7);
  Conductor(c, 25, 32);
  // Conductor left the medium pen set, so both branches choose the thin one again. Open, the
  // element is broken between rows 13 and 19 with a slanted stroke in the gap.
  if (open) {
    c.ThinPen(StateColor());
    c.Line(16, 7, 16, 13);
    c.Line(16, 19, 16, 25);
    c.Line(13, 17, 19, 15);
  } else {
    c.ThinPen(StateColor());
    c.Line(16, 7, 16, 25);
  }
}

void MotorDrive(const SymbolCell& c, bool open) {
  Blade(c, open);
  BarAtContact(c);
  // The dashed operating link to the drive box.
  c.ThinPen(StateColor());
  // Two dashes, 18 to 20 and 21 to 23, lead up to the box that starts at 24.
  for (int x = 18; x < 24; x += 3) c.Line(x, 17, x + 2, 17);
  c.ClearBrush();
  c.Box(24, 13, 31, 21);
}

void WithdrawableConnection(const SymbolCell& c) {
  Conductor(c, 0, 10);
  Conductor(c, 15, 17);
  Conductor(c, 22, 32);
  c.ThinPen(StateColor());
  c.Chain({{11, 8}, {16, 13}, {21, 8}});
  c.Chain({{11, 13}, {16, 18}, {21, 13}});
  c.Chain({{11, 19}, {16, 24}, {21, 19}});
}

void RemovableLink(const SymbolCell& c) {
  Conductor(c, 0, 8);
  Conductor(c, 24, 32);
  c.ThinPen(StateColor());
  c.ClearBrush();
  c.Oval(13, 7, 20, 14);
  c.Oval(13, 18, 20, 25);
  c.MediumPen(StateColor());
  // The link runs two columns beside the conductor, from inside the upper ring to inside the lower
  // one.
  c.Line(18, 12, 18, 20);
}

}  // namespace

// Symbols 19 and 20 ignore `open`; a number outside 1 to 20 draws nothing.
void DrawBreakerSymbol(const SymbolCell& c, int symbol, bool open) {
  switch (symbol) {
    case 1:
      CircuitBreakerBox(c, open);
      break;
    case 2:
      Blade(c, open);
      CrossAtContact(c);
      break;
    case 3:
      Blade(c, open);
      BarAtContact(c);
      break;
    case 4:
      DisconnectorWithEarthing(c, open);
      break;
    case 5:
      Blade(c, open);
      CircleAtContact(c);
      break;
    case 6:
      Blade(c, open);
      CircleAtContact(c);
      // The carrier gets the same end point that Blade chose, so it turns with the blade.
      FuseOnBlade(c, open ? kOpenLeft : kContact);
      break;
    case 7:
      CompactConductors(c);
      FillWhenClosed(c, open);
      c.Box(10, 10, 23, 23);
      break;
    case 8:
      CompactConductors(c);
      Frame(c);
      FillWhenClosed(c, open);
      c.Box(12, 12, 21, 21);
      break;
    case 9:
      CompactConductors(c);
      FillWhenClosed(c, open);
      c.Oval(10, 10, 23, 23);
      break;
    case 10:
      CompactConductors(c);
      FillWhenClosed(c, open);
      c.Poly({{16, 9}, {22, 16}, {16, 22}, {9, 16}});
      break;
    case 11:
      CompactConductors(c);
      Frame(c);
      FillWhenClosed(c, open);
      c.Oval(12, 12, 21, 21);
      break;
    case 12:
      CompactConductors(c);
      c.ThinPen(StateColor());
      c.ClearBrush();
      c.Oval(9, 9, 23, 23);
      FillWhenClosed(c, open);
      c.Box(13, 13, 20, 20);
      break;
    case 13:
      Blade(c, open);
      BarAtContact(c);
      FuseOnBlade(c, open ? kOpenLeft : kContact);
      break;
    case 14:
      Blade(c, open);
      ArcAtContact(c);
      break;
    case 15:
      // Blade is not used here, because its conductors run to both pins and would fill the gaps at
      // the chevrons, rows 2 to 6 and 26 to 29.
      Conductor(c, 0, 2);
      Conductor(c, 29, 32);
      Chevrons(c, 2, 29);
      Conductor(c, 6, kContact.y);
      Conductor(c, kPivot.y, 26);
      c.Line(kPivot.x, kPivot.y, open ? kOpenLeft.x : kContact.x, open ? kOpenLeft.y + 1 : kContact.y);
      CrossAtContact(c);
      break;
    case 16:
      Blade(c, open);
      CrossAtContact(c);
      BarAtContact(c);
      break;
    case 17:
      BlownFuse(c, open);
      break;
    case 18:
      MotorDrive(c, open);
      break;
    case 19:
      WithdrawableConnection(c);
      break;
    case 20:
      RemovableLink(c);
      break;
    default:
      break;
  }
}

}  // namespace netprot
