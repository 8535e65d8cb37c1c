#include "overcurrent/curve_table_search.h"

#include <cmath>

namespace netprot {

namespace {

constexpr int kMostProbes = 30;

// The next probe: the secant position between the lower end and the last probe, the middle
// when the last probe reads the lower end's value or the secant leaves the bracket.
int NextProbe(const TableBracketEnd& lower, const TableBracketEnd& upper, const TableBracketEnd& last, float x) {
  const int middle = (lower.index + upper.index) / 2;
  if (last.value == lower.value) return middle;
  const double position = lower.index + (static_cast<double>(x) - lower.value) * (last.index - lower.index) /
                                            (static_cast<double>(last.value) - lower.value);
  if (!(position >= lower.index && position <= upper.index)) return middle;
  return static_cast<int>(position);
}

}  // namespace

TableSearchStatus CurveTableSearch(std::span<const float> values, int start, TableBracketEnd& lower,
                                   TableBracketEnd& upper, float x) {
  const int length = static_cast<int>(values.size());
  const auto at = [&](int index) { return values[static_cast<std::size_t>(index - 1)]; };
  if (lower.index < 1 || upper.index > length || lower.index > upper.index) return TableSearchStatus::Past;
  const bool falling = lower.value > upper.value;
  // Which side of x a value lies on: the far side is where the bracket's upper end belongs.
  const auto far = [&](float v) { return falling ? v <= x : v > x; };

  TableBracketEnd last = upper;
  for (int probes = 0; probes < kMostProbes; ++probes) {
    const int probe = NextProbe(lower, upper, last, x);
    last = {probe, at(probe)};
    if (far(last.value)) {
      upper = last;
      if (probe <= start || probe <= 1) {
        if (last.value != x) return TableSearchStatus::Before;
        lower = upper;
        return TableSearchStatus::Found;
      }
      const float before = at(probe - 1);
      if (!far(before)) {
        lower = {probe - 1, before};
        return TableSearchStatus::Found;
      }
    } else {
      lower = last;
      if (lower.index >= length) return TableSearchStatus::Past;
      const float after = at(probe + 1);
      if (far(after)) {
        upper = {probe + 1, after};
        return TableSearchStatus::Found;
      }
    }
  }
  return TableSearchStatus::Found;
}

}  // namespace netprot
