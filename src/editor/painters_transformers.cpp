// Two- and three-winding transformers (overlapping circles with winding marks) and the
// current transformers.

#include <cmath>
#include <optional>

#include "editor/painters.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

using symbol_orientation::Dir;
enum class Winding { Star, Delta };

// The origin is in the symbol's own unscaled coordinates. Whatever is not Star is drawn as a
// delta, so a further kind of winding would need its own branch here.
void WindingMark(const SymbolCell& c, Winding w, Point origin) {
  if (w == Winding::Star)
    DrawSmallStarMark(c, origin.x, origin.y);
  else
    DrawDeltaMark(c, origin.x, origin.y);
}

// ---- Two-winding transformers ----

struct TwoWindingType {
  // These two name electrical windings, while the origins below belong to places in the symbol.
  // When the symbol is turned round, the marks change places but the origins stay put.
  Winding first, second;
  // Mark origins of the upper and lower circle (d and u); the left and right circles
  // (r and l) are the same for every type.
  Point upper, lower;
};

// An origin goes with its circle, not with the mark that lands there. In orientation u, kDY draws
// its star in the upper circle at (12, 5), where kYY would put a star at (12, 6).
constexpr TwoWindingType kYY{Winding::Star, Winding::Star, {12, 6}, {12, 20}};
constexpr TwoWindingType kDD{Winding::Delta, Winding::Delta, {12, 5}, {12, 19}};
constexpr TwoWindingType kDY{Winding::Delta, Winding::Star, {12, 5}, {12, 19}};
constexpr TwoWindingType kYD{Winding::Star, Winding::Delta, {12, 6}, {12, 19}};

// More than one unit in parallel (the type's "parall" parameter, rounded).
bool ParallelTransformerUnits(const DrawnComponent* comp) {
  // With no component being drawn there is no parameter to read, and the symbol counts as a single
  // unit.
  if (comp == nullptr) return false;
  // The slot of the "parall" parameter depends on the type, so it is looked up by type text. A
  // type without slots gives null and counts as one unit.
  const TwoWindingSlots* slots = TwoWindingSlotsOf(comp->TypeText());
  // Rounding decides the limit: 1.4 rounds to 1 and gives no bars, 1.5 rounds to 2 and does.
  return slots != nullptr && std::lround(comp->GetPar(slots->parallel)) > 1;
}

// Draws the standard symbol in three layers: thin circles, thicker leads, then the marks. The
// circles look the same in d and u, and in r and l, so only the marks tell those orientations
// apart.
void PaintTwoWindingCircles(const SymbolCell& c, const TwoWindingType& type, Dir dir) {
  const Color color = TrafoColor();
  // The two circles share the band from 13 to 19, so the brush is cleared first to keep the second
  // oval from covering part of the first.
  c.ThinPen(color);
  c.ClearBrush();
  const bool vertical = dir == Dir::D || dir == Dir::U;
  if (vertical) {
    c.Oval(8, 3, 24, 19);
    c.Oval(8, 13, 24, 29);
  } else {
    c.Oval(3, 8, 19, 24);
    c.Oval(13, 8, 29, 24);
  }
  // The leads run from the cell's edges at 0 and 32 to the outer edges of the circles at 3 and 29,
  // so they join neighbouring symbols without crossing the circles.
  c.MediumPen(color);
  if (vertical) {
    c.Line(16, 0, 16, 3);
    c.Line(16, 32, 16, 29);
  } else {
    c.Line(0, 16, 3, 16);
    c.Line(32, 16, 29, 16);
  }
  // Winding 1 is at the top in d, at the bottom in u, at the left in r, at the right in l.
  const Point firstCircle = vertical ? type.upper : Point{5, 12};
  // From here on "first" and "second" circle mean top and bottom, or left and right, whichever
  // winding they carry.
  const Point secondCircle = vertical ? type.lower : Point{19, 12};
  // In u and l winding 1 sits in the second circle, so the marks are exchanged rather than the
  // circles. For example, kDY in u puts the star of winding 2 at the top and the delta of winding
  // 1 at the bottom.
  const bool swapped = dir == Dir::U || dir == Dir::L;
  WindingMark(c, swapped ? type.second : type.first, firstCircle);
  WindingMark(c, swapped ? type.first : type.second, secondCircle);
  // The mark for winding 1 must follow the same swap as above: beside the top lead in d and beside
  // the bottom one in u. Some positions, such as x = -2 in r, lie outside the 0 to 32 cell.
  switch (dir) {
    case Dir::D:
      DrawWindingOneMark(c, 23, 0);
      break;
    case Dir::U:
      DrawWindingOneMark(c, 23, 24);
      break;
    case Dir::R:
      DrawWindingOneMark(c, -2, 18);
      break;
    case Dir::L:
      DrawWindingOneMark(c, 28, 18);
      break;
  }
}

// Shared by all the two-winding entry points. A nonzero Adpar of the component replaces circles,
// leads and marks together; without a component the standard symbol is drawn.
void PaintTwoWinding(Canvas& canvas, int left, int top, int scale, const TwoWindingType& type, Dir dir) {
  const DrawnComponent* comp = CurrentDrawnComp();
  const SymbolCell c(canvas, left, top, scale);
  // A symbol variant is shown by the picture it chose.
  if (comp != nullptr && comp->GetAdpar() != 0)
    PaintCompPicture(canvas, left, top, 0, 0, 0, scale, 0);
  else
    PaintTwoWindingCircles(c, type, dir);
  // Drawn after either form of the symbol, so parallel units are shown for a chosen picture as
  // well and the bars lie on top of it.
  if (ParallelTransformerUnits(comp)) DrawParallelBars(c, dir == Dir::D || dir == Dir::U, false, TrafoColor());
}

// ---- Three-winding transformers ----

struct Box {
  // Opposite corners for a circle, or start and end points when the same struct serves as a line.
  int x1, y1, x2, y2;
};

// The geometry of one orientation. Circles, marks and leads are stored by place, but the numbers
// are stored by winding, and `secondAt` links the two orders. It must agree with `numberAt`: if
// winding 2's circle is the left one, `numberAt[1]` has to be on the left too.
struct ThreeWindingLayout {
  Box first;        // winding 1's circle
  Box other[2];     // the other two circles
  Point firstMark;  // mark origins at the circles' centres
  Point otherMark[2];
  Box leads[3];       // as lines: winding 1's lead, then the other two
  int secondAt;       // which of `other` carries winding 2 in the 3w picture
  Point numberAt[3];  // "1", "2", "3" of the 3w picture
};

// Orientation d, and the others as the d layout mirrored or turned with the circles.
constexpr ThreeWindingLayout kThreeWinding[4] = {
    {{10, 3, 24, 17},
     {{6, 10, 20, 24}, {14, 10, 28, 24}},
     {12, 5},
     {{8, 14}, {18, 14}},
     {{16, 1, 16, 2}, {1, 16, 6, 16}, {28, 16, 31, 16}},
     0,
     {{23, 0}, {0, 17}, {28, 17}}},
    {{10, 16, 24, 30},
     {{6, 9, 20, 23}, {14, 9, 28, 23}},
     {12, 20},
     {{8, 11}, {18, 11}},
     {{16, 31, 16, 29}, {1, 16, 6, 16}, {28, 16, 31, 16}},
     1,
     {{6, 24}, {28, 5}, {0, 5}}},
    {{3, 10, 17, 24},
     {{10, 6, 24, 20}, {10, 14, 24, 28}},
     {5, 12},
     {{14, 8}, {14, 18}},
     {{1, 16, 2, 16}, {16, 1, 16, 6}, {16, 28, 16, 31}},
     1,
     {{2, 23}, {19, 28}, {19, -2}}},
    {{16, 10, 30, 24},
     {{9, 6, 23, 20}, {9, 14, 23, 28}},
     {20, 12},
     {{11, 8}, {11, 18}},
     {{30, 16, 29, 16}, {16, 1, 16, 6}, {16, 28, 16, 31}},
     0,
     {{27, 4}, {6, -2}, {6, 25}}},
};

// Variant 1 shows the YYY connection and 2 the YYD one; any other variant the component's
// stored connection.
void PaintThreeWinding(Canvas& canvas, int left, int top, int scale, Dir dir, bool swapSecondThird, int variant) {
  // The orientation's integer value is the row index, so the table's rows must stay in the order
  // of the enum's values, and a new orientation needs a row of its own.
  const ThreeWindingLayout& lay = kThreeWinding[static_cast<int>(dir)];
  const SymbolCell c(canvas, left, top, scale);
  const Color color = TrafoColor();
  c.ThinPen(color);
  c.ClearBrush();
  // All three circles overlap, which is why the brush is cleared before the first one is drawn.
  c.Oval(lay.first.x1, lay.first.y1, lay.first.x2, lay.first.y2);
  for (const Box& b : lay.other) c.Oval(b.x1, b.y1, b.x2, b.y2);
  c.MediumPen(color);
  for (const Box& l : lay.leads) c.Line(l.x1, l.y1, l.x2, l.y2);

  const DrawnComponent* comp = CurrentDrawnComp();
  // The explicit variants win over the component. With variant 0 and a stored type of 1 the third
  // winding is a star, with a stored type of 2 a delta; with no component it is a star. The float
  // comparison is exact, so the parameter must hold precisely 1.
  const bool star = variant == 1 || (variant != 2 && (comp == nullptr || comp->GetPar(ThreeWindingPar::Type) == 1.0f));
  const Winding third = star ? Winding::Star : Winding::Delta;
  // `1 - index` picks the other of the two circles. In d `secondAt` is 0, so winding 2 is at (8,
  // 14); with the swap it moves to (18, 14) and winding 3 takes (8, 14).
  const int second = swapSecondThird ? 1 - lay.secondAt : lay.secondAt;
  // Windings 1 and 2 get a star in every case; only winding 3 depends on the connection.
  WindingMark(c, Winding::Star, lay.firstMark);
  WindingMark(c, Winding::Star, lay.otherMark[second]);
  WindingMark(c, third, lay.otherMark[1 - second]);

  // The font size is multiplied by the scale here, while the text positions are passed unscaled
  // like the other coordinates.
  c.SetFont(clRed, 7 * c.Scale());
  const Point one = lay.numberAt[0];
  // The numbers have to be exchanged under the same flag as the marks, or a "2" would stand beside
  // the circle of winding 3.
  const Point two = lay.numberAt[swapSecondThird ? 2 : 1];
  const Point three = lay.numberAt[swapSecondThird ? 1 : 2];
  c.Text(one.x, one.y, "1");
  c.Text(two.x, two.y, "2");
  c.Text(three.x, three.y, "3");
}

// ---- Current transformers ----

namespace {

// The relay group mark the drawn current transformer holds: its colour swaps apply, in
// order, to the symbol's own colours and to the mark's texts (not to the lead, which has
// the colour of the colour index).
class MarkColours {
 public:
  // The mark is read once and kept for the whole painting, so core, arrow and texts use the same
  // swaps. Without a component or a mark, colours pass through unchanged.
  MarkColours() {
    if (const DrawnComponent* comp = CurrentDrawnComp()) mark_ = comp->RelayGroupMark();
  }
  // The pointer leads into this object, so it must not outlive it. Null means there is no mark.
  const GroupMark* Mark() const { return mark_ ? &*mark_ : nullptr; }
  Color operator()(Color color) const {
    // Each swap works on the result of the one before, so their order matters: with red to blue
    // followed by blue to green, red ends up green.
    if (mark_)
      for (const ColourSwap& swap : mark_->swaps)
        if (color == swap.from) color = swap.to;
    return color;
  }

 private:
  std::optional<GroupMark> mark_;
};

// The group text and the mode letter over the symbol, at every scale.
void DrawGroupMarkTexts(const SymbolCell& c, const MarkColours& colours) {
  const GroupMark* mark = colours.Mark();
  if (mark == nullptr) return;
  c.ClearBrush();
  for (const MarkText* text : {&mark->group, &mark->mode}) {
    // A text that is empty or holds only spaces gives npos and is skipped, without keeping the
    // other text from being drawn.
    if (text->text.find_first_not_of(' ') == std::string::npos) continue;
    // The mark is read-only, so a copy of its font is scaled and recoloured. A stored size of 8
    // becomes 16 at scale 2.
    Font font = text->font;
    font.size *= c.Scale();
    font.color = colours(font.color);
    c.canvas().font = font;
    // This writes straight to the canvas, so the position has to be converted from cell to canvas
    // coordinates by hand.
    c.canvas().TextOut(c.X(text->at.x), c.Y(text->at.y), text->text);
  }
}

// The primary lead through the core mark and the secondary lead, shared by the current
// transformer (a blue ring) and the summing current transformer (a red square).
void DrawCTLeads(const SymbolCell& c, Color color, bool vertical, bool squareCore, Color core) {
  // The primary lead crosses the whole cell and is drawn before the core mark, which then lies
  // over it.
  c.MediumPen(color);
  c.ClearBrush();
  if (vertical)
    c.Line(16, 0, 16, 32);
  else
    c.Line(0, 16, 32, 16);
  // The core sits at the cell's centre when vertical, but near the left edge when horizontal,
  // which leaves room to its right for the rest of the symbol.
  c.ThinPen(core);
  if (squareCore) {
    if (vertical)
      c.Box(12, 12, 20, 20);
    else
      c.Box(4, 12, 12, 20);
  } else {
    if (vertical)
      c.Oval(12, 12, 20, 20);
    else
      c.Oval(4, 12, 12, 20);
  }
  // The core changed the pen, so the lead's pen is set again. The secondary lead leaves at a right
  // angle to the primary one: to the right edge when vertical, to the bottom edge when horizontal.
  c.MediumPen(color);
  if (vertical)
    c.Line(21, 16, 32, 16);
  else
    c.Line(8, 20, 8, 32);
}

}  // namespace

// The lead colour comes from the colour index and is passed on as it is, whereas ring and arrow
// colours go through the group mark's swaps first.
void PaintCurrentTransformer(Canvas& canvas, int left, int top, int scale, int colorIndex, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = IndexColor(colorIndex);
  const bool vertical = dir == Dir::D || dir == Dir::U;
  const MarkColours marked;
  DrawCTLeads(c, color, vertical, false, marked(clBlue));
  const Color arrow = marked(clFuchsia);
  // Each shaft is drawn straight after its head with no pen set in between, so it uses the pen
  // current after DrawDirectionArrow. In r and l the shaft is the same line and only the head
  // changes ends.
  switch (dir) {
    case Dir::D:
      DrawDirectionArrow(c, 20, 22, ArrowDirection::Down, arrow);
      c.Line(23, 24, 23, 9);
      break;
    case Dir::U:
      DrawDirectionArrow(c, 20, 2, ArrowDirection::Up, arrow);
      c.Line(23, 21, 23, 6);
      break;
    case Dir::R:
      DrawDirectionArrow(c, 15, 18, ArrowDirection::Right, arrow);
      c.Line(3, 22, 18, 22);
      break;
    case Dir::L:
      DrawDirectionArrow(c, 0, 18, ArrowDirection::Left, arrow);
      c.Line(3, 22, 18, 22);
      break;
  }
  // The texts come last so that the symbol's lines do not run over them.
  DrawGroupMarkTexts(c, marked);
  CTDescriptionTexts(canvas, left, top, scale);
}

void PaintSummingTransformer(Canvas& canvas, int left, int top, int scale, int colorIndex, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = IndexColor(colorIndex);
  const bool vertical = dir == Dir::D || dir == Dir::U;
  const DrawnComponent* comp = CurrentDrawnComp();
  const MarkColours marked;
  // The count includes the transformer itself, so above 1 means at least one member: red then,
  // silver otherwise. The swap applies to the colour chosen, so a mark that replaces red changes
  // this box and the red core alike.
  const Color memberColor = marked(comp != nullptr && comp->MemberCurrentTransformerCount() > 1 ? clRed : clSilver);
  DrawCTLeads(c, color, vertical, true, marked(clRed));
  // The member box, joined to the secondary lead.
  c.ThinPen(memberColor);
  // The box lies on the side of the secondary lead: above it in d, below it in u, and to its right
  // in both horizontal orientations.
  switch (dir) {
    case Dir::D:
      c.Box(20, 2, 28, 10);
      break;
    case Dir::U:
      c.Box(20, 22, 28, 30);
      break;
    case Dir::R:
    case Dir::L:
      c.Box(12, 22, 20, 30);
      break;
  }
  // The joint belongs to the lead and takes its colour and pen again. It stops one unit short of
  // the lead's line: in d it runs from the box's edge at 10 to 15, with the lead at 16.
  c.MediumPen(color);
  switch (dir) {
    case Dir::D:
      c.Line(24, 10, 24, 15);
      break;
    case Dir::U:
      c.Line(24, 22, 24, 17);
      break;
    case Dir::R:
    case Dir::L:
      c.Line(12, 26, 9, 26);
      break;
  }
  const Color arrow = marked(clFuchsia);
  // The arrow keeps clear of the member box: left of the primary lead when vertical, right of the
  // box when horizontal.
  switch (dir) {
    case Dir::D:
      DrawDirectionArrow(c, 7, 22, ArrowDirection::Down, arrow);
      c.Line(10, 24, 10, 9);
      break;
    case Dir::U:
      DrawDirectionArrow(c, 7, 2, ArrowDirection::Up, arrow);
      c.Line(10, 21, 10, 6);
      break;
    case Dir::R:
      DrawDirectionArrow(c, 24, 18, ArrowDirection::Right, arrow);
      c.Line(21, 22, 29, 22);
      break;
    case Dir::L:
      DrawDirectionArrow(c, 21, 18, ArrowDirection::Left, arrow);
      c.Line(25, 22, 32, 22);
      break;
  }
  DrawGroupMarkTexts(c, marked);
  CTDescriptionTexts(canvas, left, top, scale);
}

// Draws its own leads and an elongated ring instead of using DrawCTLeads. It shows the group
// mark's texts but, unlike the other two current transformer painters, no description texts.
void PaintSumTransformer(Canvas& canvas, int left, int top, int scale, int colorIndex, Dir dir) {
  const SymbolCell c(canvas, left, top, scale);
  const Color color = IndexColor(colorIndex);
  const bool vertical = dir == Dir::D || dir == Dir::U;
  const MarkColours marked;
  const Color core = marked(clBlue);
  c.MediumPen(color);
  c.ClearBrush();
  if (vertical) {
    c.Line(16, 0, 16, 32);
    // These extra lines stay black: they follow neither the colour index nor the group mark. They
    // are drawn before the ring so that the ring lies over them.
    c.ThinPen(clBlack);
    c.Line(20, 9, 20, 24);
    c.Line(21, 8, 21, 23);
    c.Line(25, 9, 25, 24);
    c.Line(26, 8, 26, 23);
    c.ThinPen(core);
    // Two half circles and two straight lines form one ring from x = 12 to 30. The start and end
    // points choose which half is drawn, so exchanging them would turn the arc inwards.
    c.ArcBox(12, 12, 20, 20, 16, 12, 16, 20);
    c.ArcBox(22, 12, 30, 20, 26, 20, 26, 12);
    c.Line(16, 12, 25, 12);
    c.Line(16, 19, 25, 19);
    c.MediumPen(color);
    c.Line(30, 16, 32, 16);
  } else {
    c.Line(0, 16, 32, 16);
    c.ThinPen(clBlack);
    c.Line(1, 20, 16, 20);
    c.Line(0, 21, 15, 21);
    c.Line(1, 25, 16, 25);
    c.Line(0, 26, 15, 26);
    c.ThinPen(core);
    // The same ring turned upright, from y = 12 to 30: an upper and a lower half circle joined by
    // two vertical lines.
    c.ArcBox(4, 12, 12, 20, 12, 16, 4, 16);
    c.ArcBox(4, 22, 12, 30, 4, 26, 12, 26);
    c.Line(4, 16, 4, 25);
    c.Line(11, 16, 11, 25);
    // The secondary lead starts at the ring's far edge, 30, so only a short piece up to the cell's
    // edge at 32 remains.
    c.MediumPen(color);
    c.Line(8, 30, 8, 32);
  }
  const Color arrow = marked(clFuchsia);
  switch (dir) {
    case Dir::D:
      DrawDirectionArrow(c, 20, 22, ArrowDirection::Down, arrow);
      c.Line(23, 24, 23, 9);
      break;
    case Dir::U:
      DrawDirectionArrow(c, 20, 2, ArrowDirection::Up, arrow);
      c.Line(23, 21, 23, 6);
      break;
    case Dir::R:
      DrawDirectionArrow(c, 26, 19, ArrowDirection::Right, arrow);
      c.Line(28, 23, 16, 23);
      break;
    case Dir::L:
      DrawDirectionArrow(c, 16, 19, ArrowDirection::Left, arrow);
      c.Line(32, 23, 16, 23);
      break;
  }
  DrawGroupMarkTexts(c, marked);
}

}  // namespace

// The entry points share one parameter list, and each fixes a type and an orientation. The
// two-winding ones ignore the variant and the colour index, since their colour comes from
// TrafoColor.
void PaintTrafoYYDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYY, Dir::D);
}
void PaintTrafoYYUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYY, Dir::U);
}
void PaintTrafoYYRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYY, Dir::R);
}
void PaintTrafoYYLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYY, Dir::L);
}
void PaintTrafoDDDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDD, Dir::D);
}
void PaintTrafoDDUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDD, Dir::U);
}
void PaintTrafoDDRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDD, Dir::R);
}
void PaintTrafoDDLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDD, Dir::L);
}
void PaintTrafoDYDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDY, Dir::D);
}
void PaintTrafoDYUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDY, Dir::U);
}
void PaintTrafoDYRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDY, Dir::R);
}
void PaintTrafoDYLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kDY, Dir::L);
}
void PaintTrafoYDDown(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYD, Dir::D);
}
void PaintTrafoYDUp(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYD, Dir::U);
}
void PaintTrafoYDRight(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYD, Dir::R);
}
void PaintTrafoYDLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  PaintTwoWinding(canvas, left, top, scale, kYD, Dir::L);
}

// For three windings the first of the middle parameters is the variant, which can override the
// stored connection.
void PaintTrafo3wDown(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::D, false, variant);
}
void PaintTrafo3wUp(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::U, false, variant);
}
void PaintTrafo3wRight(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::R, false, variant);
}
void PaintTrafo3wLeft(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::L, false, variant);
}
// The 3c symbols reuse the 3w layouts with windings 2 and 3 exchanged, so a change to the table
// affects both families.
void PaintTrafo3cDown(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::D, true, variant);
}
void PaintTrafo3cUp(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::U, true, variant);
}
void PaintTrafo3cRight(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::R, true, variant);
}
void PaintTrafo3cLeft(Canvas& canvas, int left, int top, int variant, int, int, int scale, int) {
  PaintThreeWinding(canvas, left, top, scale, Dir::L, true, variant);
}

// From here the last parameter is used: it selects the colour of the leads.
void PaintCurrTrafoDown(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintCurrentTransformer(canvas, left, top, scale, colorIndex, Dir::D);
}
void PaintCurrTrafoUp(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintCurrentTransformer(canvas, left, top, scale, colorIndex, Dir::U);
}
void PaintCurrTrafoRight(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintCurrentTransformer(canvas, left, top, scale, colorIndex, Dir::R);
}
void PaintCurrTrafoLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintCurrentTransformer(canvas, left, top, scale, colorIndex, Dir::L);
}

void PaintCTspecDown(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSummingTransformer(canvas, left, top, scale, colorIndex, Dir::D);
}
void PaintCTspecUp(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSummingTransformer(canvas, left, top, scale, colorIndex, Dir::U);
}
void PaintCTspecRight(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSummingTransformer(canvas, left, top, scale, colorIndex, Dir::R);
}
void PaintCTspecLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSummingTransformer(canvas, left, top, scale, colorIndex, Dir::L);
}

void PaintSumTrafoDown(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSumTransformer(canvas, left, top, scale, colorIndex, Dir::D);
}
void PaintSumTrafoUp(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSumTransformer(canvas, left, top, scale, colorIndex, Dir::U);
}
void PaintSumTrafoRight(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSumTransformer(canvas, left, top, scale, colorIndex, Dir::R);
}
void PaintSumTrafoLeft(Canvas& canvas, int left, int top, int, int, int, int scale, int colorIndex) {
  PaintSumTransformer(canvas, left, top, scale, colorIndex, Dir::L);
}

// Only a corner: one line down the left edge to 16 and one along the top to 25. It takes the
// transformer colour and ignores the colour index.
void PaintGrCurrT(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  const SymbolCell c(canvas, left, top, scale);
  c.ThinPen(TrafoColor());
  c.ClearBrush();
  c.Line(0, 1, 0, 16);
  c.Line(0, 1, 25, 1);
}

}  // namespace netprot
