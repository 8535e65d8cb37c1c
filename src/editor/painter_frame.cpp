// The painters' common frame: pen widths, state colours, shared marks, the painters that
// draw nothing or the component's own picture, and the result texts beside symbols.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "editor/painters.h"
#include "model/component/component_colours.h"
#include "model/kinds/relays.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

// Widths are computed in 64 bits, so a huge scale cannot overflow before it is cut to the int
// range. The lower limit keeps a line at least one pixel wide: a scale of 0 would give -1.
int ClampWidth(std::int64_t w) { return static_cast<int>(std::clamp<std::int64_t>(w, 1, INT_MAX)); }

// Stored times may be padded with blanks; "  0.35 s" becomes "0.35s".
std::string WithoutBlanks(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  return s;
}

// Where the component's result image stands, in device pixels, when it has one.
std::optional<Point> ResultPosition(const DrawnComponent& comp, int left, int top, int scale, bool needVisible) {
  const std::optional<ResultImagePlace> image = comp.ResultImage();
  // Callers that pass needVisible draw only beside a shown image; the others need just its place.
  if (!image || (needVisible && !image->visible)) return std::nullopt;
  const Point at = comp.Position();
  const Point snap = comp.GetXYsnap();
  // The distance from component to image, less the snap, is magnified and added to the drawn
  // corner. With the component at 100, no snap, the image at 140, scale 2 and a left of 300, the
  // text stands at 380.
  const std::int64_t dx = std::int64_t{image->left} - at.x - snap.x;
  const std::int64_t dy = std::int64_t{image->top} - at.y - snap.y;
  const auto sat = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); };
  const int s = std::max(scale, 1);
  return Point{sat(left + dx * s), sat(top + dy * s)};
}

void SetResultFont(Canvas& canvas, Color color, int scale) {
  Font font;
  font.name = "Arial";
  font.size = 8 * std::max(scale, 1);
  font.color = color;
  canvas.font = font;
  // A clear brush lets the symbol show through behind the letters.
  canvas.brush = Brush{clWhite, BrushStyle::Clear};
}

}  // namespace

// Scale 1 is a case of its own in all three widths, as the formulas would give 0 there. Scales 1
// to 4 give 1, 1, 2, 3 here, 2, 2, 4, 6 for medium and 4, 4, 8, 12 for thick.
int ThinPenWidth(int scale) { return scale == 1 ? 1 : ClampWidth(std::int64_t{scale} - 1); }
int MediumPenWidth(int scale) { return scale == 1 ? 2 : ClampWidth(2 * std::int64_t{scale} - 2); }
int ThickPenWidth(int scale) { return scale == 1 ? 4 : ClampWidth(4 * (std::int64_t{scale} - 1)); }

// An index outside the table falls back to the first colour, so the lookup stays within bounds.
Color IndexColor(int colorIndex) {
  return ComponentColourTable[IsColourIndex(colorIndex) ? colorIndex : kFirstColourIndex];
}

Color EMRelayColor() {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr) return clBlack;
  return comp->IsInUse() ? clMaroon : kNotInUseGrey;
}

Color StateColor() {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr) return clBlack;
  // Tested before the colour index, so an electromechanical relay in use is maroon whatever index
  // it carries.
  if (comp->TypeText() == kElectromechanicalRelay) return EMRelayColor();
  return comp->IsInUse() ? IndexColor(comp->ColorIndex()) : kNotInUseGrey;
}

Color TrafoColor() {
  const DrawnComponent* comp = CurrentDrawnComp();
  // With no component being drawn the answer is black, as for one in use.
  return comp == nullptr || comp->IsInUse() ? clBlack : kNotInUseGrey;
}

// ---- Marks ------------------------------------------------------------------------------

void DrawStarMark(const SymbolCell& c, int x0, int y0) {
  // Three strokes meet at (5, 5) in a mark 10 pixels high. The pen is set to fuchsia here, so a
  // caller needing another colour afterwards has to set it again.
  c.ThinPen(clFuchsia);
  c.Line(x0 + 5, y0 + 5, x0 + 10, y0);
  c.Line(x0 + 5, y0 + 5, x0, y0);
  c.Line(x0 + 5, y0 + 5, x0 + 5, y0 + 10);
}

void DrawSmallStarMark(const SymbolCell& c, int x0, int y0) {
  c.ThinPen(clFuchsia);
  c.Line(x0 + 4, y0 + 4, x0 + 7, y0);
  c.Line(x0 + 4, y0 + 4, x0, y0);
  c.Line(x0 + 4, y0 + 4, x0 + 4, y0 + 7);
}

void DrawDeltaMark(const SymbolCell& c, int x0, int y0) {
  c.ThinPen(clFuchsia);
  c.Poly({{x0 + 4, y0}, {x0 + 1, y0 + 7}, {x0 + 7, y0 + 7}});
}

void DrawWindingOneMark(const SymbolCell& c, int x0, int y0) {
  c.ThinPen(clFuchsia);
  c.Line(x0 + 3, y0, x0 + 3, y0 + 6);
  c.Line(x0 + 3, y0, x0 + 1, y0 + 2);
}

// Each arrow is a filled shape of four points: tip, wing, notch, wing. For Down the tip is (3, 7)
// and the notch (3, 3), which draws the back edge inwards between the wings at the top.
void DrawDirectionArrow(const SymbolCell& c, int x0, int y0, ArrowDirection direction, Color color) {
  c.ThinPen(color);
  c.SolidBrush(color);
  const auto at = [&](int x, int y) { return Point{x0 + x, y0 + y}; };
  switch (direction) {
    case ArrowDirection::Down:
      c.Poly({at(3, 7), at(0, 0), at(3, 3), at(6, 0)});
      break;
    case ArrowDirection::Up:
      c.Poly({at(3, 0), at(0, 7), at(3, 4), at(6, 7)});
      break;
    case ArrowDirection::Right:
      c.Poly({at(7, 4), at(0, 7), at(3, 4), at(0, 1)});
      break;
    case ArrowDirection::Left:
      c.Poly({at(0, 4), at(7, 7), at(4, 4), at(7, 1)});
      break;
  }
}

void DrawParallelBars(const SymbolCell& c, bool vertical, bool capacitor, Color color) {
  // The two bars leave a gap in the middle of the 32-pixel cell: from 13 to 19 for a capacitor,
  // and from 3 to 28 otherwise, where only short ends remain.
  const int nearEnd = capacitor ? 13 : 3;
  const int farStart = capacitor ? 19 : 28;
  c.ThinPen(color);
  c.SolidBrush(color);
  if (vertical) {
    c.Box(13, 0, 19, nearEnd);
    c.Box(13, farStart, 19, 32);
  } else {
    c.Box(0, 13, nearEnd, 19);
    c.Box(farStart, 13, 32, 19);
  }
}

void DrawEarthMark(const SymbolCell& c, int x0, int y0) {
  // The mark keeps the colour the pen already has, so the caller chooses it beforehand. The three
  // strokes shorten from 11 to 7 to 3.
  c.ThinPen(c.canvas().pen.color);
  c.Line(x0, y0, x0 + 11, y0);
  c.Line(x0 + 2, y0 + 2, x0 + 9, y0 + 2);
  c.Line(x0 + 4, y0 + 4, x0 + 7, y0 + 4);
}

void DrawTextHandle(const SymbolCell& c) {
  c.ThinPen(clBlue);
  c.ClearBrush();
  c.Line(3, 2, 3, 30);
  c.Line(1, 2, 6, 2);
  c.Line(1, 29, 6, 29);
}

void DrawGeneratorBody(const SymbolCell& c) {
  // The colour is read first and the star is drawn last, because the star changes the pen to
  // fuchsia and later strokes would take that colour.
  const Color color = c.canvas().pen.color;
  c.ThinPen(color);
  c.ClearBrush();
  c.Oval(6, 6, 26, 26);
  c.ArcBox(11, 11, 21, 21, 30, 0, 32, 24);
  c.Chain({{19, 18}, {19, 15}, {16, 15}, {16, 17}});
  c.Line(0, 24, 6, 24);
  DrawStarMark(c, 1, 19);
}

// ---- Special painters ---------------------------------------------------------------------

void PaintNothing(Canvas&, int, int, int, int, int, int, int) {}

// The shift is added in device pixels without magnification, so an autotransformer's picture moves
// by one pixel at any scale.
Point CompPictureShift(std::string_view typeText) {
  if (typeText == kAutotrafo) return {1, 0};
  if (typeText == kIdealYDTransformer) return {0, -8};
  return {0, 0};
}

namespace {

// The component's picture on a white 32 × 32 ground, stretched to 32·scale square.
void DrawComponentPicture(Canvas& canvas, int left, int top, int scale, Point shift) {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr) return;
  Raster scratch(32, 32);
  scratch.Draw(0, 0, comp->Picture());
  // The stretched copy is held whole: a magnification beyond any screen or page is cut
  // down so that it stays a few megabytes.
  const int s = std::clamp(scale, 1, 32);
  // At the upper limit of 32 the raster is 1024 pixels square.
  Raster stretched(32 * s, 32 * s);
  // Each source pixel becomes a block of s by s: at scale 3, columns 6 to 8 read column 2. The
  // largest quotient is 31, so the reading stays inside the picture.
  for (int y = 0; y < stretched.Height(); ++y)
    for (int x = 0; x < stretched.Width(); ++x) stretched.SetPixel(x, y, scratch.Pixel(x / s, y / s));
  canvas.DrawPicture(left + shift.x, top + shift.y, stretched);
}

}  // namespace

void PaintCompPicture(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  DrawComponentPicture(canvas, left, top, scale, {0, 0});
}

void PaintAutotrafo(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  DrawComponentPicture(canvas, left, top, scale, CompPictureShift(kAutotrafo));
}

void PaintYDideal(Canvas& canvas, int left, int top, int, int, int, int scale, int) {
  DrawComponentPicture(canvas, left, top, scale, CompPictureShift(kIdealYDTransformer));
}

// ---- Result texts ---------------------------------------------------------------------------

void RelayTripTimeText(Canvas& canvas, int left, int top, int scale) {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr) return;
  const std::optional<Point> at = ResultPosition(*comp, left, top, scale, true);
  const auto times = comp->LinkedActivationTimes();
  // Only the first of the linked times is shown; an empty one means no text at all, not a bare "t
  // = ".
  if (!at || !times || (*times)[0].empty()) return;
  SetResultFont(canvas, clBlue, scale);
  canvas.TextOut(at->x, at->y, "t = " + WithoutBlanks((*times)[0]));
}

void GroupTripTimeTexts(Canvas& canvas, int left, int top, int scale) {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr) return;
  const std::optional<Point> at = ResultPosition(*comp, left, top, scale, true);
  const auto times = comp->LinkedActivationTimes();
  if (!at || !times) return;
  static constexpr std::string_view kPrefixes[3] = {"tp = ", "tg = ", "tq = "};
  static constexpr Color kColours[3] = {clFuchsia, clGreen, clBlue};
  const int s = std::max(scale, 1);
  // The lines share one left edge, and y runs down from line to line.
  int y = at->y;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string& time = (*times)[k];
    // A reverse mark ("...R") or the no-trip dashes ("...-") is not a time.
    if (time.empty() || time.back() == 'R' || time.back() == '-') {
      // A skipped element still uses up 8 pixels per scale step, so the remaining times stay near
      // their usual places.
      y += 8 * s;
      continue;
    }
    // The font is set before the text is measured below, since the height depends on it.
    SetResultFont(canvas, kColours[k], scale);
    const std::string text = std::string(kPrefixes[k]) + WithoutBlanks(time);
    canvas.TextOut(at->x, y, text);
    // Lines are packed closer than their measured height: 14 pixels at scale 1 give a step of 11.
    y += canvas.TextHeight(text) - 3 * s;
  }
}

void CTDescriptionTexts(Canvas& canvas, int left, int top, int scale) {
  const DrawnComponent* comp = CurrentDrawnComp();
  if (comp == nullptr || !CurrentPainterDisplay().CurrentCaptionShown()) return;
  // With false the descriptions also appear while the result image is hidden; it only has to
  // exist.
  const std::optional<Point> at = ResultPosition(*comp, left, top, scale, false);
  if (!at) return;
  SetResultFont(canvas, clBlue, scale);
  const std::string second = comp->GetDescrG(2);
  const std::string third = comp->GetDescrG(3);
  canvas.TextOut(at->x, at->y, second);
  // The third description goes right under the second, by the height measured in the font just
  // set.
  canvas.TextOut(at->x, at->y + canvas.TextHeight(second), third);
}

void DistanceRelayTexts(Canvas& canvas, int left, int top, int scale) {
  const DrawnComponent* comp = CurrentDrawnComp();
  // The display switch is asked first, so hidden texts cost no lookup of the place or the box
  // texts.
  if (comp == nullptr || CurrentPainterDisplay().DistanceTextsHidden()) return;
  const std::optional<Point> at = ResultPosition(*comp, left, top, scale, false);
  if (!at) return;
  SetResultFont(canvas, clBlue, scale);
  const auto [first, second, third] = comp->DistanceBoxTexts();
  const int h1 = canvas.TextHeight(first);
  const int h2 = canvas.TextHeight(second);
  canvas.TextOut(at->x, at->y, first);
  // Each line moves up 2 pixels against the one above, and this overlap adds up: with heights of
  // 14 the lines start at 0, 12 and 24.
  canvas.TextOut(at->x, at->y + h1 - 2, second);
  canvas.TextOut(at->x, at->y + h1 + h2 - 4, third);
}

}  // namespace netprot
