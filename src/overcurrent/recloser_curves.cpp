/*
 * Answers time-for-current and current-for-time questions on recloser curves stored as columns of
 * times over one shared axis of current multiples. A row number is resolved to its times in the
 * built-in catalogue, an empty span standing for no data. The two unscaled lookups handle the
 * table's ends themselves, leave the bracketing to CurveTableSearch and interpolate between the
 * neighbours found. The scaled functions wrap them with the element's current multiplier, time
 * multiplier and adder; a negative result means no operation. The lookups take the times to fall
 * along the axis, so that the last entry is the fastest.
 */
#include "overcurrent/recloser_curves.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/types/palette_hint.h"
#include "numeric/rounding.h"
#include "overcurrent/curve_catalogue.h"
#include "overcurrent/curve_math.h"
#include "overcurrent/curve_table_search.h"

namespace netprot {

namespace {

constexpr float kLargestMultiple = 200.0f;
constexpr float kSmallestRecloserCurrentMultiplier = 0.001f;
constexpr float kSmallestMultiplier = 0.001f;
constexpr float kLargestMultiplier = 10000.0f;
constexpr float kFastestTime = 0.011f;  // the scaled curve is never faster than this
constexpr float kLargestRecloserAdder = 1000.0f;

// Built once on first use, then shared. The points are evenly spaced in the logarithm: i = 1 gives
// 200^0 = 1, i = 2 gives 200^(1/199), rounded to 1.027, and i = 200 gives 200.
const std::array<float, kRecloserPoints>& Axis() {
  static const std::array<float, kRecloserPoints> axis = [] {
    std::array<float, kRecloserPoints> a{};
    for (int i = 1; i <= kRecloserPoints; ++i) {
      const double m = std::pow(static_cast<double>(kLargestMultiple), (i - 1) / (kRecloserPoints - 1.0));
      a[static_cast<std::size_t>(i - 1)] = static_cast<float>(std::round(m * 1000.0) / 1000.0);
    }
    return a;
  }();
  return axis;
}

// Rows count from 1. The catalogue's real size bounds the number as well as kRecloserRows, so a
// shorter catalogue gives null instead of a read past its end.
const RecloserRow* RowOf(int row) {
  const auto& rows = BuiltInCurveCatalogue().recloser.rows;
  return row >= 1 && row <= static_cast<int>(rows.size()) && row <= kRecloserRows
             ? &rows[static_cast<std::size_t>(row - 1)]
             : nullptr;
}

// There is no range check here, which is why the lookups test the bracket with ValidBracket before
// they read through it.
float At(std::span<const float> values, int i) { return values[static_cast<std::size_t>(i - 1)]; }

// Between two neighbours of the table: log-log, or the mean where the log is undefined.
double BetweenNeighbours(double x, double x1, double y1, double x2, double y2) {
  if (y1 == y2 || x1 == x2 || x1 <= 0 || x2 <= 0 || y1 <= 0 || y2 <= 0) return (y1 + y2) / 2.0;
  return LogLogInterpolate(x, x1, y1, x2, y2);
}

bool ValidBracket(const TableBracketEnd& lower, const TableBracketEnd& upper) {
  return lower.index >= 1 && upper.index <= kRecloserPoints && lower.index <= upper.index;
}

}  // namespace

float RecloserAxisMultiple(int i) {
  return i >= 1 && i <= kRecloserPoints ? Axis()[static_cast<std::size_t>(i - 1)] : 0.0f;
}

float TabCurveMaxMultiple() { return Axis().back(); }

std::string_view RecloserRowName(int row) {
  const RecloserRow* r = RowOf(row);
  return r != nullptr ? std::string_view(r->name) : std::string_view();
}

bool RecloserRowAvailable(int row) { return !RecloserRowTimes(row).empty(); }

std::span<const float> RecloserRowTimes(int row) {
  const RecloserRow* r = RowOf(row);
  // A row of another length counts as one without data, so callers can index the span up to
  // kRecloserPoints. The span refers to the catalogue's own row.
  if (r == nullptr || r->times.size() != kRecloserPoints) return {};
  return r->times;
}

TabPoint TabCurvePoint(int row, int index) {
  const std::span<const float> times = RecloserRowTimes(row);
  if (times.empty() || index < 1 || index > kRecloserPoints) return {};
  return {RecloserAxisMultiple(index), At(times, index)};
}

float TabCurveTimeAt(std::span<const float> times, float multiple) {
  if (times.size() != kRecloserPoints) return -1.0f;
  // The negated comparison refuses NaN as well. Multiples from 0.99 up to 1 pass and take the
  // first time.
  if (!(multiple >= 1.0f - 0.01f)) return -1.0f;
  if (multiple < 1.0f) return At(times, 1);
  if (multiple > kLargestMultiple * (1.0f - 1e-4f)) return At(times, kRecloserPoints);

  const std::span<const float> axis = Axis();
  TableBracketEnd lower{1, At(axis, 1)};
  TableBracketEnd upper{kRecloserPoints, At(axis, kRecloserPoints)};
  const TableSearchStatus status = CurveTableSearch(axis, 1, lower, upper, multiple);
  if (!ValidBracket(lower, upper)) return -1.0f;
  const double t1 = At(times, lower.index);
  const double t2 = At(times, upper.index);
  // Direct neighbours are interpolated. Otherwise the mean of both ends is taken, which is the
  // table value itself where both ends are the same point.
  if (status == TableSearchStatus::Found && upper.index == lower.index + 1)
    return SaturatedSingle(BetweenNeighbours(multiple, lower.value, t1, upper.value, t2));
  return SaturatedSingle((t1 + t2) / 2.0);
}

float TabCurveMultipleAt(std::span<const float> times, float time) {
  if (times.size() != kRecloserPoints) return -1.0f;
  // The tolerance catches a time just under the first entry: with a first time of 10 s, 9.9995 s
  // already gives multiple 1.
  if (time > At(times, 1) * (1.0f - 1e-4f)) return RecloserAxisMultiple(1);
  if (!(time >= At(times, kRecloserPoints))) return -1.0f;

  TableBracketEnd lower{1, At(times, 1)};
  TableBracketEnd upper{kRecloserPoints, At(times, kRecloserPoints)};
  const TableSearchStatus status = CurveTableSearch(times, 1, lower, upper, time);
  if (!ValidBracket(lower, upper)) return -1.0f;
  const double m1 = RecloserAxisMultiple(lower.index);
  const double m2 = RecloserAxisMultiple(upper.index);
  if (status == TableSearchStatus::Found && upper.index == lower.index + 1)
    return SaturatedSingle(BetweenNeighbours(time, lower.value, m1, upper.value, m2));
  return SaturatedSingle((m1 + m2) / 2.0);
}

void TabulatedCurveTime(CurveDirection direction, float& current, float& time, const CurveSettings& settings) {
  TabulatedCurveTimeOnRow(RecloserRowTimes(RoundHalfEven(settings.curve)), direction, current, time, settings);
}

void TabulatedCurveTimeOnRow(std::span<const float> times, CurveDirection direction, float& current, float& time,
                             const CurveSettings& settings) {
  const bool timeDirection = direction == CurveDirection::Time;
  if (times.size() != kRecloserPoints) {
    (timeDirection ? time : current) = -1.0f;
    return;
  }
  const double k = std::max(settings.setCurrent, kSmallestRecloserCurrentMultiplier);
  const double tm = std::clamp(settings.timeMultiplier, kSmallestMultiplier, kLargestMultiplier);
  // The adder never lets the scaled curve's fastest point come faster than 11 ms.
  const double lowestAdder = kFastestTime - tm * At(times, kRecloserPoints);
  // The bound may be negative. With a last time of 0.02 s and tm = 0.5 it is 0.011 - 0.01 = 0.001
  // s, so an adder of 0 becomes 0.001 s; with 0.5 s and tm = 1 it is -0.489 s, and negative adders
  // down to that pass.
  double ta = settings.timeAdder;
  if (ta < lowestAdder)
    ta = lowestAdder;
  else if (ta >= kLargestRecloserAdder)
    ta = kLargestRecloserAdder;

  if (timeDirection) {
    const float raw = TabCurveTimeAt(times, SaturatedSingle(current / k));
    // Below the curve there is no operation, whatever the multiplier and adder.
    if (raw < 0) {
      time = -1.0f;
      return;
    }
    time = SaturatedSingle(tm * raw + ta);
    if (settings.factor > kLargestStartFactor && time > settings.factor) time = settings.factor;
  } else {
    // Inverts time = tm * raw + ta. With k = 200, tm = 2 and ta = 0.1, a time of 1.1 s looks up
    // 0.5 s; a multiple of 3 there gives 600. The lower limits on k and tm keep both divisions
    // away from zero.
    current = SaturatedSingle(k * TabCurveMultipleAt(times, SaturatedSingle((time - ta) / tm)));
  }
}

}  // namespace netprot
