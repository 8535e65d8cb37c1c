/*
 * Produces the text lines for saved curve points and writes them to a file. A PGQ curve takes two
 * steps, PgqCurveChartPoints sampling it and ChartPointLines filtering and formatting the samples,
 * while the electromechanical and recloser curves go from their tables straight to lines.
 * WriteChartPointFile takes the lines from any of these, so the number formats are settled before
 * it is called.
 */
#include "settings/chart_points_file.h"

#include <cmath>

#include "model/component/component.h"
#include "model/kinds/relays.h"
#include "model/text/compact_number_text.h"
#include "model/text/deck_number_text.h"
#include "model/text/number_text.h"
#include "overcurrent/electromechanical_curves.h"
#include "overcurrent/operating_time.h"
#include "overcurrent/recloser_curves.h"
#include "protection/chart/characteristic_points.h"
#include "settings/settings_layout.h"

namespace netprot {

std::vector<ChartPoint> PgqCurveChartPoints(const TComp& relay, int element, int timeBottomExponent) {
  std::vector<ChartPoint> points;
  if (relay.GetName() != kPgqOvercurrentRelay || element < 1 || element > kPgqElements) return points;
  const SettingsLayout& layout = PgqSettingsLayout();
  const float maxCurrent =
      relay.GetPar(CellParameterNumber(layout, element, SettingsRow(layout.kind, SettingsRole::MaxCurrent)));
  // This is a working copy, so neutralising the settings below leaves the relay's stored values
  // alone.
  ElementSettings s = RelayElementParams(relay, element);
  // Without its stages the element is left with the inverse curve alone, so no definite-time step
  // cuts into the saved points.
  s.stages.clear();
  s.settings.setCurrent = 1.0f;
  s.settings.timeMultiplier = 1.0f;
  s.settings.factor = 1.0f;
  s.settings.timeAdder = 0.0f;
  s.minTime = 0.0f;
  const CurvePointBuffers buffers = CurvePointBuffersOf(s, maxCurrent, timeBottomExponent);
  // One index serves both buffers, so they must be equally long. Samples without a curve point
  // stay in as they are; ChartPointLines drops them later.
  for (std::size_t i = 0; i < buffers.currents.size(); ++i) points.push_back({buffers.currents[i], buffers.times[i]});
  return points;
}

std::vector<std::string> ChartPointLines(std::span<const ChartPoint> points) {
  std::vector<std::string> lines;
  // PgqCurveChartPoints puts the shortest time first, so walking backwards writes the longest
  // time, and with it the low-current end of the curve, first.
  for (auto p = points.rbegin(); p != points.rend(); ++p)
    if (p->current > 0.0f && p->time > 0.0f && p->time != NoTripTime)
      lines.push_back(FormatFixed(p->current, 8, 3) + "  " + FormatFixed(p->time, 8, 3));
  return lines;
}

std::vector<std::string> EMCurvePointLines(float maker, float model, float dial) {
  // Written as a negated comparison so that a NaN dial becomes 1 as well.
  if (!(dial > 0.0f)) dial = 1.0f;
  const EMCurveChoice choice = EMCurveSelect(maker, model, dial);
  const CatalogueCurve curve = CatalogueCurvePoints(choice.family, choice.model, choice.dial);
  std::vector<std::string> lines;
  // Only the first point may lie at a fractional multiple; the rest are whole numbers counted from
  // the rounded first. A first multiple of 1.25 rounds to 1, so the lines read 1.25, 2, 3 and so
  // on.
  const long first = std::lround(curve.firstMultiple);
  for (std::size_t i = 0; i < curve.times.size(); ++i) {
    const std::string multiple = i == 0 ? FloatToText2Dec(curve.firstMultiple)
                                        : FormatFixed(static_cast<double>(first + static_cast<long>(i)), 0, 0);
    lines.push_back(multiple + "  " + FormatFixed(curve.times[i], 8, 6));
  }
  return lines;
}

std::optional<std::vector<std::string>> RecloserCurvePointLines(int code) {
  // An empty optional tells the caller that the code has no data, which an empty list of lines
  // would not make clear.
  if (!RecloserRowAvailable(code)) return std::nullopt;
  std::vector<std::string> lines;
  // TabCurvePoint is asked for points counted from 1, so the loop includes kRecloserPoints itself.
  for (int i = 1; i <= kRecloserPoints; ++i) {
    const TabPoint point = TabCurvePoint(code, i);
    lines.push_back(FloatToText6(point.multiple) + "  " + FormatFixed(point.time, 7, 4));
  }
  return lines;
}

FileWriteResult WriteChartPointFile(const std::filesystem::path& path, std::span<const std::string> lines) {
  TextFileWriter writer;
  for (const std::string& line : lines) writer.AddLine(line);
  // The outcome of the write goes back to the caller, which has to check it; nothing is reported
  // here.
  return writer.Commit(path);
}

}  // namespace netprot
