/*
 * Supplies the polygon help pages, each a title, a picture size, a painter and a text. A painter
 * first clears its canvas and sets the font, then draws figures given in ohms through one fixed
 * R-X view; the buttons page works in pixels instead. Pen, brush and font colour are canvas state
 * that the helpers change without restoring, so a painter sets its pen again after calling them.
 * The angles page runs the same zone geometry and outline drawing as the relay's R-X image, which
 * keeps the picture in line with it.
 */
#include "protection/distance/polygon_help.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "protection/distance/polygon_drawing.h"
#include "protection/distance/polygon_geometry.h"
#include "protection/distance/rx_view.h"

namespace netprot {

namespace {

constexpr int kSide = 260;
constexpr float kHalfRange = 10.0f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

// The R-X plane of a picture: the origin a little left of and below the centre.
RxView PictureView() { return {kSide, kSide, kHalfRange, {-40, 60}}; }

Point At(OhmPoint p) { return OhmToPixel(PictureView(), p); }

// Has to run first in a painter: it covers the canvas, sets the font and leaves a clear brush, so
// that circles drawn later do not hide what lies under them.
void Background(Canvas& canvas, Size size) {
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  canvas.pen = Pen{clWhite, 1, PenStyle::Solid};
  canvas.Rectangle(0, 0, size.width, size.height);
  canvas.brush.style = BrushStyle::Clear;
  canvas.font.name = "Arial";
  canvas.font.size = 9;
}

void Axes(Canvas& canvas) {
  const Point o = OriginPixel(PictureView());
  canvas.pen = Pen{clSilver, 1, PenStyle::Solid};
  canvas.MoveTo(0, o.y);
  canvas.LineTo(kSide, o.y);
  canvas.MoveTo(o.x, 0);
  canvas.LineTo(o.x, kSide);
  canvas.font.color = clBlack;
  canvas.TextOut(kSide - 12, o.y + 2, "R");
  canvas.TextOut(o.x + 4, 2, "X");
}

void Line(Canvas& canvas, OhmPoint from, OhmPoint to) {
  const Point a = At(from);
  const Point b = At(to);
  canvas.MoveTo(a.x, a.y);
  canvas.LineTo(b.x, b.y);
}

// A text dx right of the point, or as far left of it when it would run past the
// picture's right edge.
void Label(Canvas& canvas, OhmPoint at, int dx, int dy, Color colour, std::string_view text) {
  const Point p = At(at);
  canvas.font.color = colour;
  const int width = canvas.TextWidth(text);
  int x = p.x + dx;
  // A 40-pixel text 6 right of x 250 would end at 296, past 260, so it starts at 250 - 6 - 40 =
  // 204. The absolute value keeps the gap on the left for a negative dx too, and the 0 stops a
  // long text from starting outside the picture.
  if (x + width > kSide) x = std::max(0, p.x - std::abs(dx) - width);
  canvas.TextOut(x, p.y + dy, text);
}

void Square(Canvas& canvas, OhmPoint at, Color colour) {
  const Point p = At(at);
  canvas.pen = Pen{colour, 1, PenStyle::Solid};
  canvas.brush = Brush{colour, BrushStyle::Solid};
  canvas.Rectangle(p.x - 3, p.y - 3, p.x + 4, p.y + 4);
  canvas.brush.style = BrushStyle::Clear;
}

// The circle passes through its origin with the reach as its diameter at the given angle, so the
// centre lies half the reach out. A reach of 7 at 73 degrees puts the centre (1.02, 3.35) from the
// origin; at 260 / 20 = 13 pixels an ohm the radius is 45.5, rounded to 46.
void MhoCircle(Canvas& canvas, OhmPoint origin, float reach, float angleDegrees, Color colour) {
  const float a = angleDegrees * kRadiansPerDegree;
  const OhmPoint centre{origin.r + 0.5f * reach * std::cos(a), origin.x + 0.5f * reach * std::sin(a)};
  const Point c = At(centre);
  const int radius = static_cast<int>(std::lround(0.5f * reach * kSide / (2.0f * kHalfRange)));
  canvas.pen = Pen{colour, 2, PenStyle::Solid};
  canvas.Ellipse(c.x - radius, c.y - radius, c.x + radius + 1, c.y + radius + 1);
}

// One zone of alpha 70, beta 15, gamma 5, delta 30 and R-/R+ 1 at R 4, X 6, with the lines
// its angles are measured to.
void PaintAngles(Canvas& canvas) {
  Background(canvas, {kSide, kSide});
  Axes(canvas);
  const PolygonTangents t{TanOfDegrees(70.0f), TanOfDegrees(15.0f), TanOfDegrees(5.0f), TanOfDegrees(90.0f - 30.0f)};
  // The tangents take delta', so a "delta" of 30 went in as 60, and the default DeltaKind, neither
  // negative nor blunt, suits it. No corner is clipped: P1 (6.32, 6.36), P2 (-1.95, 5.64), P3
  // (-2.45, 4.25), P4 (3.64, -0.98).
  const PolygonCorners zone = PolygonZoneCorners({}, 4.0f, 6.0f, t, 70.0f, 1.0f);
  DrawPolygonZone(clRed, 2, canvas, PictureView(), zone);
  // The zone outline is open at the bottom, so the dotted strokes add the two bottom lines, and
  // with them the stretches of the X and R axes that delta and alpha are measured from.
  canvas.pen = Pen{clGray, 1, PenStyle::Dot};
  Line(canvas, {0, 0}, {8.0f, -8.0f * t.beta});
  Line(canvas, {0, 0}, {-6.0f, 6.0f * t.delta});
  Line(canvas, {0, 0}, {0, 9.0f});
  Line(canvas, {4.0f, 0}, {4.0f + 2.0f, 0});
  Label(canvas, {4.3f, 0.3f}, 0, -14, clBlack, "alpha");
  Label(canvas, {6.0f, -6.0f * t.beta}, 2, 0, clBlack, "beta");
  Label(canvas, zone.p1, -10, -16, clBlack, "gamma");
  Label(canvas, {-3.5f, 3.5f * t.delta}, -34, 0, clBlack, "delta");
  Label(canvas, {4.0f, 0}, -4, 2, clRed, "R");
  Label(canvas, {0, 6.0f}, -12, -14, clRed, "X");
  Label(canvas, {-4.0f, 0}, -10, 2, clRed, "-k R");
}

// A line and a transformer after it, the zones of a second relay at the line's end.
void PaintLines(Canvas& canvas) {
  Background(canvas, {kSide, kSide});
  Axes(canvas);
  const OhmPoint lineEnd{1.5f, 5.0f};
  const OhmPoint trafoEnd{2.0f, 10.0f};
  canvas.pen = Pen{clGreen, 2, PenStyle::Solid};
  Line(canvas, {0, 0}, lineEnd);
  canvas.pen = Pen{clBlue, 2, PenStyle::Solid};
  Line(canvas, lineEnd, trafoEnd);
  // The squares go last to cover the line ends; Square also replaces the pen.
  Square(canvas, {0, 0}, clRed);
  Square(canvas, lineEnd, clRed);
  Square(canvas, trafoEnd, clRed);
  Label(canvas, {0.75f, 2.5f}, 6, 0, clGreen, "line L1");
  Label(canvas, {1.75f, 7.5f}, 6, 0, clBlue, "trafo T1");
}

// Relay 1 at the origin, relay 2 at the end of the line it protects next.
void PaintCoordination(Canvas& canvas) {
  Background(canvas, {kSide, kSide});
  Axes(canvas);
  const OhmPoint lineEnd{1.5f, 5.0f};
  canvas.pen = Pen{clBlack, 2, PenStyle::Solid};
  Line(canvas, {0, 0}, lineEnd);
  Line(canvas, lineEnd, {3.0f, 10.0f});
  // The line to relay 2 is 5.22 ohm long at about 73 degrees, so the first circle, with reach 4.2,
  // stops at some 80 percent of it and the second, with 7.0, extends past relay 2.
  MhoCircle(canvas, {0, 0}, 4.2f, 73.0f, clRed);
  MhoCircle(canvas, {0, 0}, 7.0f, 73.0f, clGreen);
  MhoCircle(canvas, lineEnd, 4.2f, 73.0f, clRed);
  Square(canvas, lineEnd, clLime);
  Label(canvas, {0, 0}, 6, 2, clBlack, "relay 1");
  Label(canvas, lineEnd, 8, 2, clBlack, "relay 2");
}

// A zone's side of length Z at alpha, and its top reactance X = Z sin alpha.
void PaintZMode(Canvas& canvas) {
  Background(canvas, {kSide, kSide});
  Axes(canvas);
  const float alpha = 60.0f * kRadiansPerDegree;
  const float z = 8.0f;
  const OhmPoint r{3.0f, 0};
  // The side starts at R 3 and runs 8 ohm at 60 degrees, which ends it at R 3 + 4 = 7 and X 8 *
  // 0.866 = 6.93.
  const OhmPoint top{r.r + z * std::cos(alpha), z * std::sin(alpha)};
  canvas.pen = Pen{clRed, 2, PenStyle::Solid};
  Line(canvas, r, top);
  canvas.pen = Pen{clBlue, 1, PenStyle::Dot};
  Line(canvas, {0, top.x}, top);
  canvas.pen = Pen{clBlue, 2, PenStyle::Solid};
  Line(canvas, {top.r, 0}, top);
  Label(canvas, {r.r + 0.5f * (top.r - r.r), 0.5f * top.x}, 6, -6, clRed, "Z");
  Label(canvas, {top.r, 0.5f * top.x}, 4, 0, clBlue, "X = Z sin(alpha)");
  Label(canvas, r, 2, 2, clBlack, "R");
  Label(canvas, {r.r + 1.0f, 0.3f}, 2, -14, clBlack, "alpha");
}

// The buttons as the windows show them, one per line, with room for the longest sentence
// in the help window's page.
constexpr int kButtonsWidth = 360;
constexpr int kButtonRows = 7;
// A row of 24 holds a 20-pixel frame starting 2 down, which leaves 4 pixels between frames.
constexpr int kButtonRowHeight = 24;

void ButtonFrame(Canvas& canvas, int top, std::string_view caption) {
  canvas.pen = Pen{clGray, 1, PenStyle::Solid};
  canvas.brush = Brush{Color::Rgb(240, 240, 240), BrushStyle::Solid};
  canvas.Rectangle(4, top, 4 + 20, top + 20);
  canvas.brush.style = BrushStyle::Clear;
  canvas.font.color = clBlack;
  if (!caption.empty()) canvas.TextOut(8, top + 3, caption);
}

void PaintButtons(Canvas& canvas) {
  const Size size{kButtonsWidth, kButtonRows * kButtonRowHeight};
  Background(canvas, size);
  // Row k takes entry k of both arrays, so they must stay in step. The empty captions belong to
  // the first and last rows, where an icon is drawn instead.
  static constexpr std::array<std::string_view, kButtonRows> kCaptions{"", "C", "pr", "P", "Z", "+", ""};
  static constexpr std::array<std::string_view, kButtonRows> kNames{
      "impedance lines: click lines or transformers", "clear the impedance lines",
      "polarized in reverse direction",               "arrow under the relay in the grid",
      "enter the zone reaches as Z and R",            "scale: + larger, - smaller, 0 reset",
      "show the zones of all clicked relays"};
  for (int k = 0; k < kButtonRows; ++k) {
    const int top = k * kButtonRowHeight + 2;
    ButtonFrame(canvas, top, kCaptions[static_cast<std::size_t>(k)]);
    if (k == 0) DrawImpedanceLinesIcon(canvas, {6, top + 2});
    if (k == kButtonRows - 1) DrawMultiRelayIcon(canvas, {6, top + 2});
    canvas.font.color = clBlack;
    canvas.TextOut(32, top + 3, kNames[static_cast<std::size_t>(k)]);
  }
}

// Each size has to agree with the one its painter passes to Background, or the white ground no
// longer fits the picture. The \xB2 in the first text needs the blank after it, because a hex
// digit there would be read as part of the escape.
constexpr HelpPage kPages[] = {
    {"Angles", {kSide, kSide}, PaintAngles,
     " 10 < alpha < 170\n-90 < beta < 90\n-80 < gamma < 60\n-10 < delta < 100\n"
     "alpha: the slope of both sides. beta: the bottom line on the right, measured downwards from the R axis. "
     "gamma: the slope of the top line, which passes the line impedance at the height X. delta: the bottom line "
     "on the left, measured from the X axis to the left; 0 takes the slope of beta. R-/R+: the left side "
     "crosses the R axis at -k R, k the ratio.\n"
     "R1(21) .. R5(21) place the right side, X1(21) .. X5(21) the top line of zones 1 to 5; a zone with R or "
     "X equal to 0 is not used, a negative X is a reverse zone. The 21N rows do the same for the earth loops.\n"
     "Load zones: the load impedance U\xB2 / MVA as an arc between \"+ load angle\" and \"- load angle\", with "
     "lines outward from its ends; forward from -90 to 90, reverse from 90 to 270 degrees."},
    {"Buttons", {kButtonsWidth, kButtonRows * kButtonRowHeight}, PaintButtons,
     "The buttons over the R-X diagram show while \"Show buttons etc.\" is checked."},
    {"Lines", {kSide, kSide}, PaintLines,
     "With the impedance-line button down, a transmission line or transformer clicked on the diagram adds its "
     "impedance as a line: from the origin, or from the end of a line drawn before (the red squares offer the "
     "start). \"C\" clears them; \"imped\" over the end of a line sets its colour and thickness."},
    {"Coordination", {kSide, kSide}, PaintCoordination,
     "With the multi-relay button down, a further distance relay clicked on the diagram is placed at a green "
     "square: the origin or the end of an impedance line. Its zones are drawn from there, so that the reaches "
     "of relays along a feeder can be compared. \"relay\" over a relay's origin hides or removes it."},
    {"Z, R <=> R, X", {kSide, kSide}, PaintZMode,
     "With \"Z\" down the zone reaches are entered as R and Z. R is copied between the tables; Z is the length "
     "of the polygon's side, and X = Z sin(alpha) with alpha the angle of the sides goes into the X row. A "
     "negative Z gives a negative X: the characteristic upside down."},
};

}  // namespace

// The span stays valid for the whole program, since the table has static storage.
std::span<const HelpPage> PolygonHelpPages() { return kPages; }

// The drawing stays within 16 pixels of the given point each way, which fits the 20-pixel button
// frame at an inset of 2. The square comes second so that it covers the upper end of the line.
void DrawImpedanceLinesIcon(Canvas& canvas, Point at) {
  canvas.pen = Pen{clGreen, 2, PenStyle::Solid};
  canvas.MoveTo(at.x + 2, at.y + 14);
  canvas.LineTo(at.x + 11, at.y + 4);
  canvas.pen = Pen{clRed, 1, PenStyle::Solid};
  canvas.brush = Brush{clRed, BrushStyle::Solid};
  canvas.Rectangle(at.x + 10, at.y + 1, at.x + 15, at.y + 6);
  canvas.brush.style = BrushStyle::Clear;
}

void DrawMultiRelayIcon(Canvas& canvas, Point at) {
  // Without the clear brush the second circle would paint over the part of the first that it
  // overlaps.
  canvas.brush.style = BrushStyle::Clear;
  canvas.pen = Pen{clRed, 1, PenStyle::Solid};
  canvas.Ellipse(at.x + 1, at.y + 5, at.x + 11, at.y + 15);
  canvas.pen = Pen{clGreen, 1, PenStyle::Solid};
  canvas.Ellipse(at.x + 5, at.y + 1, at.x + 15, at.y + 11);
}

}  // namespace netprot
