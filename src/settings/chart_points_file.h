#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace netprot {

class TComp;

// The curve points of one relay element as the settings window saves them to a text file
// ("Save As"): a PGQ element's curve in multiples of its set current, an electromechanical
// model's catalogue points at its dial.

struct ChartPoint {
  float current = 0.0f;
  float time = 0.0f;
};

// The points of element `element` (1..3) of a PGQ relay's inverse-time curve with its
// stored curve group and curve as the chart evaluates it (without drawing) for set current
// 1, time multiplier 1, factor 1, no time adder and no minimum time, so that the currents
// are multiples of the set current: up to the element's "Max current" value, sampled by
// time from the chart's time axis bottom (`timeBottomExponent`). One entry per point of the
// chart's sampling, shortest time first; zeros where the curve has no point. None for an
// element outside 1..3.
std::vector<ChartPoint> PgqCurveChartPoints(const TComp& relay, int element, int timeBottomExponent);

// One line per point whose current and time are both positive, the last point first:
// the current as "%8.3f", two blanks, the time as "%8.3f".
std::vector<std::string> ChartPointLines(std::span<const ChartPoint> points);

// The catalogue points of an electromechanical model at a dial (a dial not above 0 counts
// as 1): line 0 the first current multiple a (two decimals, cut) and its time; line i the
// multiple round(a) + i and its time; times as "%8.6f", two blanks between.
std::vector<std::string> EMCurvePointLines(float maker, float model, float dial);

// The 200 raw points of the tabulated recloser curve `code` (1..42): the current multiple
// as the windows' compact number text, two blanks, the time as "%7.4f". None for a curve
// without data.
std::optional<std::vector<std::string>> RecloserCurvePointLines(int code);

// Writes the lines, each ended by CR LF, through a temporary file renamed over `path`.
FileWriteResult WriteChartPointFile(const std::filesystem::path& path, std::span<const std::string> lines);

}  // namespace netprot
