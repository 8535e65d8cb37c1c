#pragma once

#include <string>
#include <vector>

namespace netprot {

// The plotting surface of the time-current chart: margins, plot size and the log-log
// mapping between currents, times and pixels. Both axes run over whole decades (decade d
// is 10^d A or 10^d s). Normal orientation: current horizontal, time vertical.
//
//   ChartAxes axes;
//   axes.HeightAndWidth(imageWidth, imageHeight);
//   axes.GetScale(finalTimeDecade);
//   int x = axes.XfromI(current), y = axes.YfromT(time);
struct ChartAxes {
  static constexpr int kTop = 4, kLeft = 44, kBottom = 32, kRight = 16;
  static constexpr int kTimeBottomExponent = -3;

  int imageWidth = 0, imageHeight = 0;
  int h = 0, w = 0;  // plot height and width

  // Current axis: decades and the user's offsets of the lower and upper decade.
  int lowerDecade = 0, upperDecade = 0;
  int lowerOffset = 0, upperOffset = 0;

  // Time axis: bottom offset 1 starts the visible axis at 0.01 s, 0 at 0.001 s.
  int bottomOffset = 1;
  int topExponent = 0;
  int topOffset = 0;

  bool normalOrientation = true;

  // Recomputes the plot size from the image size.
  void HeightAndWidth(int width, int height);
  // Current decades from the user offsets (default 10^0..10^5 A); the time top exponent
  // becomes the final-time decade plus the top offset when that is -1 or more.
  void GetScale(int finalTimeDecade);
  void PutLgtmax(int decade) { topExponent = decade; }
  void ResetScales() { lowerOffset = upperOffset = 0; }

  // The window's scale commands; the current range stays at least one decade wide.
  void RaiseMinimumCurrent();
  void LowerMinimumCurrent() { --lowerOffset; }
  void RaiseMaximumCurrent() { ++upperOffset; }
  void LowerMaximumCurrent();
  void RaiseTopTime() { ++topOffset; }
  void LowerTopTime();
  void ToggleMinimumTime() { bottomOffset = bottomOffset == 1 ? 0 : 1; }

  // The mappings take any value: a time or current not positive (or no number) lies on the
  // bottom or left edge, an infinite one far beyond the plot (the unlimited mappings) or on
  // its edge.
  int YfromT(float t) const;
  int unlimYfromT(float t) const;
  int XfromI(float current) const;
  int unlimXfromI(float current) const;
  // Like YfromT, but a time below the visible bottom lies on the bottom edge; -1 for t <= 0.
  int TimeCoord(float t) const;

  struct TimeCurrent {
    bool failed = true;
    float time = 1.0f;
    float current = 1.0f;
  };
  // The time and current at a pixel (normal orientation); fails outside the plot's
  // vertical extent or without a plot.
  TimeCurrent CTfromXY(int x, int y) const;
  // The current at the right end of the current axis.
  float EndCurr() const;

  // Number of visible time decades.
  int TimeDecades() const { return topExponent - kTimeBottomExponent - bottomOffset; }
};

// Nearest integer, ties to even: the rounding of every chart pixel. Safe for every value: one
// beyond a million pixels is held there, one that is no number gives 0.
int ChartRound(float v);

// 10^e as the axis writes it: "0.001", "1.0", "10'000", "1000'000", with the program's
// decimal separator.
std::string DecadeLabelText(int exponent);
// 10^x; 1e38 above 38, 0 at -38 and below.
float Power10(float x);

// The unit of the current labels: exponent shift 0 ("A"), 3 ("kA") or 6 ("MA").
struct CurrentUnit {
  int shift = 0;
  const char* suffix = "A";
};
CurrentUnit CurrentAxisUnit(int upperDecade, bool showAmperes);
// The lower and upper decade the current axis draws: swapped when reversed, widened by one
// on each side when equal.
void CurrentAxisRange(const ChartAxes& axes, int& a, int& b);

// The labels along the current axis (normal orientation), left to right.
std::vector<std::string> CurrentAxisLabels(const ChartAxes& axes, bool showAmperes);
// The labels along the time axis, bottom to top.
std::vector<std::string> TimeAxisLabels(const ChartAxes& axes);

}  // namespace netprot
