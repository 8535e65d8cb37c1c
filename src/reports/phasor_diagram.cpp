// The circle diagram of a phasor grid: decade-stepped scale, spokes and rings, one line per
// phasor with its movable label, and the read-out under the mouse.
#include <cmath>
#include <numbers>

#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "reports/phasor_grid.h"

namespace netprot {

namespace {

// Full-scale values within a decade, in ascending order as DetermineScale needs. The last is the
// first one times ten, so a value just above 80 still finds a step.
constexpr std::array<float, 11> kScaleSteps = {10, 12, 15, 20, 25, 30, 40, 50, 60, 80, 100};
// Value of one ring for the step at the same index; each divides its step without remainder, as 40
// / 5 = 8 rings.
constexpr std::array<float, 11> kRingDivisors = {2, 2, 5, 5, 5, 5, 5, 10, 10, 20, 20};
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kMarginSize = 24;

int Round(double v) { return static_cast<int>(std::lround(v)); }

float Step(int index) { return kScaleSteps[static_cast<std::size_t>(std::clamp(index, 1, 11) - 1)]; }

// Where a text of the extent goes beside an end point in direction theta (radians).
Point TextBeside(Point end, double theta, Size extent) {
  // The cosine slides the box sideways and the sine up or down, so the text stays outside the end
  // point. At 0 degrees it starts 2 pixels to the right, centred in height; at 90 degrees it sits
  // centred above.
  const double w = extent.width;
  const double h = extent.height;
  return {end.x + Round(std::cos(theta) * (w / 2 + 2) - w / 2), end.y - Round((std::sin(theta) + 1) * h / 2)};
}

}  // namespace

// Reads the unrounded values back from the hidden column 4 into magnitudes_ and angles_ (radians).
// Rows divisible by 4 are slot headers and stay 0.
void TPhasorGrid::CurrentsFromGrid() {
  angles_ = {};
  magnitudes_ = {};
  for (int r = 0; r < 4 * count_; ++r) {
    if (r % 4 == 0) continue;
    const PhasorText t = ParsePhasorText(cells_[r][4]);
    magnitudes_[r] = t.magnitude;
    angles_[r] = t.angle * kDegToRad;
  }
}

// Picks the smallest step that holds the largest phasor in the shown unit. Hidden phasors count
// too, so hiding one does not change the scale. For 350: a = 3, v = 35 and decadeBase_ = 10, so
// the step is 40 and full scale 400.
void TPhasorGrid::DetermineScale() {
  float largest = 0.0f;
  for (int r = 0; r < 4 * count_; ++r) largest = std::max(largest, magnitudes_[r]);
  const double m = static_cast<double>(largest) * MultiplierForUnit().factor;
  // The logarithm needs a positive value; with nothing but zeros the scale becomes 0.1 * 10 = 1.
  if (!(m > 0.0)) {
    autoScaleIndex_ = 1;
    decadeBase_ = 0.1f;
    return;
  }
  const double l = std::log10(m);
  // The cast cuts towards zero, so values above 1 need the added 1 to bring v into the range 10 to
  // 100; for 0.5 the cut alone gives a = 0 and v = 50.
  const int a = l > 0 ? static_cast<int>(l) + 1 : static_cast<int>(l);
  const double e = std::pow(10.0, a);
  const double v = 100.0 * m / e;
  decadeBase_ = static_cast<float>(e / 100.0);
  autoScaleIndex_ = 1;
  for (int i = 1; i <= 10; ++i)
    if (v > Step(i)) autoScaleIndex_ = i + 1;
}

// Moves the automatic scale by scaleOffset steps, passing into other decades as needed. Ten steps
// make a decade, because step 11 equals step 1 of the next one.
void TPhasorGrid::ApplyScaleOffset() {
  const int d = autoScaleIndex_ + scaleOffset;
  if (scaleOffset == 0) {
    scaleIndex_ = autoScaleIndex_;
    scale_ = decadeBase_ * Step(scaleIndex_);
  } else if (d == 1) {
    scaleIndex_ = 1;
    scale_ = decadeBase_ * 10.0f;
  } else if (d <= 0) {
    // Integer division cuts towards zero, so the extra -1 keeps the index within 1 to 10. For d =
    // 0: g = -1, index 10, hence 0.1 * 80 = 8, one step below 10. The result does not fall under
    // 0.1.
    const int g = d / 10 - 1;
    scaleIndex_ = d - 10 * g;
    scale_ = std::max(0.1f, static_cast<float>(std::pow(10.0, g)) * decadeBase_ * Step(scaleIndex_));
  } else {
    scaleIndex_ = d % 10;
    int g = d / 10;
    // A multiple of ten is the last step of the lower decade: d = 10 means step 80 with g = 0,
    // while d = 11 means 10 * 10 = 100.
    if (scaleIndex_ == 0) {
      scaleIndex_ = 10;
      --g;
    }
    scale_ = static_cast<float>(std::pow(10.0, g)) * decadeBase_ * Step(scaleIndex_);
  }
}

// The order matters: the scale is taken from the magnitudes just read, and the lines need the
// diagramSize_ and scale_ that DrawCircles sets.
void TPhasorGrid::DrawPhasors(Canvas& canvas, int width, int height) {
  if (count_ <= 0) {
    canvas.pen = Pen{clWhite};
    canvas.brush = Brush{clWhite};
    canvas.Rectangle(0, 0, width, height);
    return;
  }
  CurrentsFromGrid();
  DetermineScale();
  DrawCircles(canvas, width, height);
  if (width > kMarginSize) PhasorLines(canvas, width, height);
}

void TPhasorGrid::DrawCircles(Canvas& canvas, int width, int height) {
  canvas.pen = Pen{clWhite};
  canvas.brush = Brush{clWhite};
  canvas.Rectangle(0, 0, width, height);
  if (width <= kMarginSize) return;
  diagramSize_ = width - kMarginSize;
  const int radius = diagramSize_ / 2;
  const Point c{width / 2, height / 2};
  canvas.pen = Pen{clSilver, 1};
  canvas.brush = Brush{clWhite, BrushStyle::Clear};
  canvas.font = Font{"Arial", 8, 0, clBlack};
  for (int i = 0; i < 12; ++i) {
    const double theta = i * 15 * kDegToRad;
    const Point end{c.x + Round(radius * std::cos(theta)), c.y - Round(radius * std::sin(theta))};
    const Point opposite{2 * c.x - end.x, 2 * c.y - end.y};
    canvas.MoveTo(end.x, end.y);
    canvas.LineTo(opposite.x, opposite.y);
    if (i % 3 != 0) continue;
    const std::string text = std::to_string(i * 15) + "\xB0";
    const Point at = TextBeside(end, theta, canvas.TextExtent(text));
    canvas.TextOut(at.x, at.y, text);
    if (i == 0) continue;  // 180 goes inside the circle after the rings
    const std::string back = std::to_string(i * 15 + 180) + "\xB0";
    const Point atBack = TextBeside(opposite, theta + std::numbers::pi, canvas.TextExtent(back));
    canvas.TextOut(atBack.x, atBack.y, back);
  }
  ApplyScaleOffset();
  const auto index = static_cast<std::size_t>(scaleIndex_ - 1);
  const int rings = Round(kScaleSteps[index] / kRingDivisors[index]);
  for (int i = 1; i <= rings; ++i) {
    // m is a diameter. The outermost ring gets the full diagramSize_, so its radius stands for
    // scale_.
    const int m = Round(static_cast<double>(i) * diagramSize_ / rings);
    // The innermost ring is filled with white and wipes out the crowded crossing of the spokes;
    // the others are clear to keep the spokes visible.
    canvas.brush = Brush{clWhite, i == 1 ? BrushStyle::Solid : BrushStyle::Clear};
    const int left = (width - m) / 2;
    const int top = (height - m) / 2;
    canvas.Ellipse(left, top, left + m, top + m);
  }
  canvas.brush = Brush{clWhite};
  const std::string half = "180\xB0";
  const Size halfExtent = canvas.TextExtent(half);
  canvas.TextOut(c.x - radius + 2, c.y - Round(halfExtent.height / 2.0), half);

  const std::string unit = unitPrefix_ + unitText_;
  std::string text;
  if (scale_ >= 10.0f) {
    text = std::to_string(Round(scale_)) + " " + unit;
  } else {
    const int whole = static_cast<int>(scale_);
    const int tenth = Round(10.0 * (scale_ - whole));
    // Rounding can reach ten tenths: 3.96 gives whole 3 and tenth 10, which is written as 4 rather
    // than 3.10.
    text = tenth == 10 ? std::to_string(whole + 1) + " " + unit
                       : std::to_string(whole) + GetDecimalSeparator() + std::to_string(tenth) + " " + unit;
  }
  canvas.TextOut((width - canvas.TextWidth(text)) / 2, (height - diagramSize_) / 2, text);
}

void TPhasorGrid::PhasorLines(Canvas& canvas, int width, int height) {
  const Point c{width / 2, height / 2};
  const float m = MultiplierForUnit().factor;
  for (int r = 0; r < 4 * count_; ++r) {
    if (r % 4 == 0 || cells_[r][1] == "0") continue;
    const Color colour = TableColor(ColourNumber(cells_[r][0]));
    canvas.pen = Pen{colour, 2};
    // The magnitude is in the base unit and m converts it to the unit of scale_; a phasor equal to
    // scale_ ends on the outer ring.
    const double length = m * 0.5 * diagramSize_ * magnitudes_[r] / scale_;
    const Point end{c.x + Round(length * std::cos(angles_[r])), c.y - Round(length * std::sin(angles_[r]))};
    canvas.MoveTo(c.x, c.y);
    canvas.LineTo(end.x, end.y);
    canvas.font = Font{"Arial", 8, fsBold, colour};
    canvas.brush = Brush{clWhite, BrushStyle::Clear};
    const std::string& id = cells_[r][2];
    const Point at = TextBeside(end, angles_[r], canvas.TextExtent(id));
    // Stored even while labels are off. The user's offset is kept apart, so a redraw moves the
    // label with its line and preserves the shift.
    labelX_[r] = at.x;
    labelY_[r] = at.y;
    if (showLabels == 1) canvas.TextOut(at.x + labelDX_[r], at.y + labelDY_[r], id);
  }
}

// Turns a mouse position into a complex value, using the size and scale left by the last drawing.
// Screen y grows downwards, hence height / 2 - y.
TPhasorGrid::Readout TPhasorGrid::CursorCurrent(int x, int y, int width, int height) const {
  if (count_ <= 0) return {};
  const int dx = x - width / 2;
  const int dy = height / 2 - y;
  // Accepts points up to 8 pixels outside the outer circle.
  if (diagramSize_ <= 0 || !(diagramSize_ + 16 > 2 * std::sqrt(static_cast<double>(dx) * dx + dy * dy))) return {};
  const double re = scale_ * 2.0 * dx / diagramSize_;
  const double im = scale_ * 2.0 * dy / diagramSize_;
  const std::string unit = unitPrefix_ + unitText_;
  const std::string imaginary = RemoveBlanks((im >= 0 ? "+" : "") + FormatGeneral(im, 9, 4));
  const double angle = std::atan2(im, re) * 180.0 / std::numbers::pi;
  Readout out{true, {}};
  out.text = FormatGeneral(re, 9, 4) + " " + imaginary + "j " + unit + " " + " = " +
             FormatGeneral(std::hypot(re, im), 9, 4) + " " + unit + "  < " + FormatFixed(angle, 6, 1) + " \xB0";
  return out;
}

TPhasorGrid::LabelHit TPhasorGrid::StartIdentifierIf(int x, int y) {
  LabelHit found;
  for (int k = 1; k <= count_; ++k) {
    for (int j = 1; j <= 3; ++j) {
      const int r = 4 * (k - 1) + j;
      if (cells_[r][1] == "0") continue;
      const Point at = LabelPosition(r);
      if (at.x - 2 < x && x < at.x + 14 && at.y - 2 < y && y < at.y + 14) {
        found = {true, r, at.x, at.y};
        // Leaves only the inner loop, so where labels of several slots overlap, the last slot
        // wins.
        break;
      }
    }
  }
  if (found.hit) {
    dragStartX_ = x;
    dragStartY_ = y;
    dragRow_ = found.row;
  }
  return found;
}

// Adds the way from the drag's start to the old offset. The start point is not advanced, so this
// suits one call at the end of a drag; repeated calls would add the same way again.
void TPhasorGrid::MoveIdentifier(int x, int y, int width, int height) {
  if (dragRow_ < 0 || dragRow_ >= kRows) return;
  const int r = dragRow_;
  // Returns an offset that keeps the label between 0 and extent - 12. With label 380, offset 20
  // and extent 400 the result is 8, which puts it at 388.
  auto keepInside = [](int label, int offset, int extent) {
    if (label + offset <= 0) return -label;
    if (label + offset >= extent - 12) return extent - 12 - label;
    return offset;
  };
  labelDX_[r] = keepInside(labelX_[r], x + labelDX_[r] - dragStartX_, width);
  labelDY_[r] = keepInside(labelY_[r], y + labelDY_[r] - dragStartY_, height);
  Changed();
}

}  // namespace netprot
