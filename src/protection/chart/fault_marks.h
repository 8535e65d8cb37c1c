#pragma once

#include <array>
#include <span>
#include <string_view>

#include "model/ports/edition_plane.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace netprot {

class Canvas;
struct ChartAxes;

// The currents the shown relay saw in the last fault calculation, marked on the chart as
// spots on the bottom edge (or as polylines over time), with a legend entry per spot that
// the mouse read-out uses.
enum class FaultMark {
  Prefault = 0,
  Initial = 1,
  PhaseA = 2,
  PhaseB = 3,
  PhaseC = 4,
  Sum = 5,
  NegativeSequence = 6,
};
inline constexpr int kFaultMarks = 7;
std::string_view FaultMarkLegend(FaultMark mark);

struct FaultMarkEntry {
  Color color = clBlack;
  float value = 0.0f;  // A
  Rect hit;            // the spot's rectangle; all 0 until drawn
};

// The log10 current as the plane shows it: the negative-sequence value lowered by log10
// sqrt 3 in the phase plane, the initial and sum values raised by it in the negative-
// sequence plane.
float PlaneShiftLog(FaultMark mark, float lgCurrent, EditionPlane plane);

// The note on the factor root 3 between the planes, in the symbol font (0xD6 is the radical),
// at the plot's lower left; only while a plane is chosen and the note is asked for.
void DrawPlaneTexts(const ChartAxes& axes, Canvas& canvas, EditionPlane plane, bool showNote, int verticalOffset);

class FaultMarks {
 public:
  struct Options {
    bool showSpots = true;  // "Show prefault current etc"
    int verticalOffset = 0;
  };

  // One spot at a time (0 or less: on the plot's bottom edge) and a log10 current. Nothing, and
  // no legend change, while spots are switched off.
  void DrawSpot(const ChartAxes& axes, Canvas& canvas, const Options& options, Color color, FaultMark mark, float time,
                float lgCurrent);
  // The current over the fault's time points (log10 values), width 3 for the first segment.
  void DrawCurrent(const ChartAxes& axes, Canvas& canvas, int verticalOffset, EditionPlane plane, FaultMark mark,
                   Color color, std::span<const float> times, std::span<const float> lgCurrents);

  // The same polyline in the transposed orientation (time horizontal), without plane shift
  // or offset.
  void PlotCurrent(const ChartAxes& axes, Canvas& canvas, Color color, std::span<const float> times,
                   std::span<const float> lgCurrents);

  const FaultMarkEntry& Entry(FaultMark mark) const { return entries_[static_cast<std::size_t>(mark)]; }
  void Clear() { entries_ = {}; }

 private:
  std::array<FaultMarkEntry, kFaultMarks> entries_{};
};

}  // namespace netprot
