/*
 * Maps times and currents to pixels on a chart with two logarithmic axes and back, and writes the
 * decade labels. The Raise and Lower methods change offsets alone, so GetScale must run again
 * before the mappings and labels follow. A larger time has a smaller y. The unlim mappings let a
 * point fall outside the plot, while TimeCoord and XfromI hold positive values at its edges.
 */
#include "protection/chart/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/text/number_text.h"
#include "numeric/rounding.h"

namespace netprot {

int ChartRound(float v) {
  // A value beyond any screen (an overflowed product) stays far off the plot, where the
  // drawing can still add offsets and clip; one that is no number lies at the origin.
  constexpr double kFar = 1e6;
  return RoundHalfEven(std::clamp(static_cast<double>(v), -kFar, kFar));
}

void ChartAxes::HeightAndWidth(int width, int height) {
  imageWidth = width;
  imageHeight = height;
  h = height - kTop - kBottom;
  w = width - kLeft - kRight;
}

// Offsets of 0 give the decades 0 to 5. Offsets that leave no decade between them give 5 and 0,
// which CurrentAxisRange swaps for the labels. A top time below exponent -1 is not taken over, and
// the previous one stays.
void ChartAxes::GetScale(int finalTimeDecade) {
  lowerDecade = lowerOffset < upperOffset + 5 ? lowerOffset : 5;
  upperDecade = upperOffset + 5 > lowerOffset ? upperOffset + 5 : 0;
  if (finalTimeDecade + topOffset >= -1) topExponent = finalTimeDecade + topOffset;
}

// Moves the lower end while more than one decade is shown, so one is always left;
// LowerMaximumCurrent keeps the same rule from the other end.
void ChartAxes::RaiseMinimumCurrent() {
  if (lowerDecade < upperDecade - 1) ++lowerOffset;
}

void ChartAxes::LowerMaximumCurrent() {
  if (upperDecade > lowerDecade + 1) --upperOffset;
}

void ChartAxes::LowerTopTime() {
  // With the visible bottom at -2, a top of 1 may go down to 0, but a top of -1 adds -2 + 1 + 1 =
  // 0 and stays.
  const int bottom = kTimeBottomExponent + bottomOffset;
  if (topExponent - 1 >= bottom + 1) {
    --topOffset;
  } else {
    // Keep one decade: the top exactly one above the visible bottom.
    topOffset += bottom + 1 - topExponent;
  }
}

int ChartAxes::unlimYfromT(float t) const {
  // Written as a negation so that a time that is no number also lands on the bottom edge instead
  // of reaching the logarithm.
  if (!(t > 0.0f)) return kTop + h;
  const float lg = std::log10(t);
  const float f = (lg - static_cast<float>(kTimeBottomExponent + bottomOffset)) / static_cast<float>(TimeDecades());
  return h + kTop - ChartRound(static_cast<float>(h) * f + 0.5f);
}

int ChartAxes::YfromT(float t) const {
  if (!(t > 0.0f)) return kTop + h;
  const float lg = std::log10(t);
  float f;
  if (lg >= static_cast<float>(topExponent)) {
    f = 1.0f;
  } else if (lg < static_cast<float>(kTimeBottomExponent)) {
    f = 0.0f;
  } else {
    f = (lg - static_cast<float>(kTimeBottomExponent + bottomOffset)) / static_cast<float>(TimeDecades());
  }
  return h + kTop - ChartRound(static_cast<float>(h) * f + 0.5f);
}

int ChartAxes::TimeCoord(float t) const {
  // Unlike YfromT, a time without a logarithm gives -1, not the bottom edge, so a caller can tell
  // it apart.
  if (!(t > 0.0f)) return -1;
  const float lg = std::log10(t);
  float f;
  if (lg >= static_cast<float>(topExponent)) {
    f = 1.0f;
  } else if (lg < static_cast<float>(kTimeBottomExponent + bottomOffset)) {
    f = 0.0f;
  } else {
    f = (lg - static_cast<float>(kTimeBottomExponent + bottomOffset)) / static_cast<float>(TimeDecades());
  }
  return h + kTop - ChartRound(static_cast<float>(h) * f);
}

int ChartAxes::unlimXfromI(float current) const {
  if (!(current > 0.0f)) return kLeft;
  const float f =
      (std::log10(current) - static_cast<float>(lowerDecade)) / static_cast<float>(upperDecade - lowerDecade);
  return ChartRound(static_cast<float>(w) * f + 0.5f) + kLeft;
}

int ChartAxes::XfromI(float current) const {
  if (!(current > 0.0f)) return kLeft;
  const float lg = std::log10(current);
  float f;
  if (lg <= static_cast<float>(lowerDecade)) {
    f = 0.0f;
  } else if (lg > static_cast<float>(upperDecade)) {
    f = 1.0f;
  } else {
    f = (lg - static_cast<float>(lowerDecade)) / static_cast<float>(upperDecade - lowerDecade);
  }
  return ChartRound(static_cast<float>(w) * f + 0.5f) + kLeft;
}

ChartAxes::TimeCurrent ChartAxes::CTfromXY(int x, int y) const {
  TimeCurrent r;
  // Only y is checked against the plot; an x beside it gives a current extrapolated past the axis.
  if (w <= 0 || h <= 0 || y <= kTop || y >= kTop + h) return r;
  const float cl = static_cast<float>(lowerDecade), cu = static_cast<float>(upperDecade);
  // The inverse of the x mapping: 200 pixels into a plot 500 wide with decades 0 to 5 is exponent
  // 2, or 100 A.
  r.current = Power10(static_cast<float>(x - kLeft) * (cu - cl) / static_cast<float>(w) + cl);
  r.time = Power10(static_cast<float>(topExponent) -
                   static_cast<float>(y - kTop) * static_cast<float>(TimeDecades()) / static_cast<float>(h));
  r.failed = false;
  return r;
}

float ChartAxes::EndCurr() const { return Power10(static_cast<float>(upperDecade)); }

std::string DecadeLabelText(int exponent) {
  const char separator = GetDecimalSeparator();
  if (exponent < 0) return "0" + std::string(1, separator) + std::string(static_cast<size_t>(-exponent - 1), '0') + "1";
  if (exponent == 0) return "1" + std::string(1, separator) + "0";
  // Exponent 4 gives 10'000, while 3 gives 1000 and 6 gives 1000'000.
  std::string zeros;
  for (int i = 1; i <= exponent; ++i) {
    zeros.insert(zeros.begin(), '0');
    // An apostrophe after every third zero from the right, never straight after the 1.
    if (i % 3 == 0 && i < exponent) zeros.insert(zeros.begin(), '\'');
  }
  return "1" + zeros;
}

// The limits keep the result finite in a float: huge exponents stop at 1e38 and tiny ones become
// 0.
float Power10(float x) {
  if (x > 38.0f) return 1e38f;
  if (x <= -38.0f) return 0.0f;
  return std::pow(10.0f, x);
}

// The shift is subtracted from each label's exponent, so decade 4 on a kA axis reads 10kA.
CurrentUnit CurrentAxisUnit(int upperDecade, bool showAmperes) {
  if (showAmperes) return {0, "A"};
  if (upperDecade >= 6) return {6, "MA"};
  if (upperDecade < 3) return {0, "A"};
  return {3, "kA"};
}

// Gives the labels a rising range of at least one decade: 5 and 0 become 0 and 5, and 3 and 3
// become 2 and 4.
void CurrentAxisRange(const ChartAxes& axes, int& a, int& b) {
  a = axes.lowerDecade;
  b = axes.upperDecade;
  if (a > b) std::swap(a, b);
  if (a == b) {
    --a;
    ++b;
  }
}

std::vector<std::string> CurrentAxisLabels(const ChartAxes& axes, bool showAmperes) {
  int a, b;
  CurrentAxisRange(axes, a, b);
  const CurrentUnit unit = CurrentAxisUnit(b, showAmperes);
  std::vector<std::string> labels;
  for (int j = 1; j <= b - a + 1; ++j) labels.push_back(DecadeLabelText(a + j - 1 - unit.shift) + unit.suffix);
  return labels;
}

std::vector<std::string> TimeAxisLabels(const ChartAxes& axes) {
  std::vector<std::string> labels;
  const int bottom = ChartAxes::kTimeBottomExponent + axes.bottomOffset;
  // Both ends of the axis are labelled, hence one label more than there are decades.
  for (int j = 1; j <= axes.TimeDecades() + 1; ++j) labels.push_back(DecadeLabelText(bottom + j - 1));
  return labels;
}

}  // namespace netprot
