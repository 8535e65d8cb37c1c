/*
 * Reads electromechanical relay curves from the catalogue, as a time for a current or a current
 * for a time. The settings pass through EMCurveSelect, which forces them onto an existing family,
 * model and dial step, and CatalogueCurvePoints then copies the points of that dial.
 * CatalogueTimeAt and CatalogueCurrentAt interpolate between those points on logarithmic scales
 * and work in multiples of the set current; EMCurveTime converts from and to amperes. Points are
 * numbered from 1, and leading points with time 0 are skipped.
 */
#include "overcurrent/electromechanical_curves.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numeric/rounding.h"
#include "overcurrent/curve_catalogue.h"
#include "overcurrent/curve_math.h"
#include "overcurrent/curve_table_search.h"

namespace netprot {

namespace {

constexpr int kFamilies = 4;
// These counts bound the choice in EMCurveSelect only; ModelOf checks the number again against the
// models the catalogue really holds.
constexpr std::array<int, kFamilies> kModelsPerFamily = {8, 1, 6, 4};
constexpr int kDialFamily = 4;  // the family whose dials step by 0.05 from 0.1
// A multiple within this below a point still reads that point.
constexpr double kMultipleSlack = 0.1;
// The current multiplier is the set current from 1 A up; a set current below 1 A scales
// the curve as 1 A does.
constexpr float kSmallestCurrentMultiplier = 1.0f;

// The family is found by its number, not its position. The pointer leads into the current
// catalogue and must not outlive it.
const CatalogueModel* ModelOf(int family, int model) {
  for (const CatalogueFamily& f : BuiltInCurveCatalogue().electromechanical)
    if (f.number == family)
      return model >= 1 && model <= static_cast<int>(f.models.size()) ? &f.models[static_cast<std::size_t>(model - 1)]
                                                                      : nullptr;
  return nullptr;
}

// The dial on 0.5 steps (or 0.05 steps), held to [lowest, highest].
float StepDial(float dial, float lowest, float highest, double stepsPerUnit, float step) {
  if (dial < lowest) return lowest;
  if (dial > highest) return highest;
  // The division by 5 is an integer one, so a dial between two steps drops to the lower: 2.9
  // becomes 29, then 5, then 2.5. For the 0.05 steps 0.47 becomes 47, then 9, then 0.45.
  return static_cast<float>(RoundHalfEven(stepsPerUnit * dial) / 5) * step;
}

// The multiple of point k (1-based) of a curve.
double MultipleOf(const CatalogueCurve& curve, int k) {
  // Only the first point may lie off a whole number: with a first multiple of 1.5 the points are
  // at 1.5, 2, 3, 4.
  return k == 1 ? curve.firstMultiple : std::floor(curve.firstMultiple) + k - 1;
}

float TimeOf(const CatalogueCurve& curve, int k) { return curve.times[static_cast<std::size_t>(k - 1)]; }

// The first point with a positive time; 0 when there is none.
int FirstPositive(const CatalogueCurve& curve) {
  const auto found = std::find_if(curve.times.begin(), curve.times.end(), [](float t) { return t > 0; });
  return found == curve.times.end() ? 0 : static_cast<int>(found - curve.times.begin()) + 1;
}

}  // namespace

EMCurveChoice EMCurveSelect(float family, float model, float dial) {
  const int rounded = RoundHalfEven(family);
  EMCurveChoice choice;
  if (rounded <= 2)
    choice.dial = StepDial(dial, 0.5f, 10.0f, 10.0, 0.5f);
  else if (rounded == 3)
    choice.dial = StepDial(dial, 0.5f, 11.0f, 10.0, 0.5f);
  else if (rounded == kDialFamily)
    choice.dial = StepDial(dial, 0.1f, 1.0f, 100.0, 0.05f);
  else
    choice.dial = 0.5f;
  // The dial was held to the range of the number as entered, so an unknown family above 4 reads
  // family 1 at dial 0.5.
  choice.family = rounded >= 1 && rounded <= kFamilies ? rounded : 1;
  const int m = RoundHalfEven(model);
  choice.model = m >= 1 && m <= kModelsPerFamily[static_cast<std::size_t>(choice.family - 1)] ? m : 1;
  return choice;
}

CatalogueSteps CatalogueSettingSteps(int family) {
  if (family == 3) return {0.5f, 0.5f, 22};
  if (family == kDialFamily) return {0.05f, 0.1f, 19};
  return {};
}

CatalogueCurve CatalogueCurvePoints(int family, int model, float dial) {
  if (family < 2 || family > kFamilies) family = 1;
  const CatalogueModel* m = ModelOf(family, model);
  if (m == nullptr) return {};
  CatalogueCurve curve;
  curve.firstMultiple = m->firstMultiple;
  if (!m->Available()) return curve;
  // Curve 1 belongs to the lowest dial. In the family that starts at 0.1 this is two steps of
  // 0.05, hence the 1 taken off: 0.1 gives 2 - 1 = 1 and 1.0 gives 20 - 1 = 19.
  const int index =
      RoundHalfEven(static_cast<double>(dial) / CatalogueSettingSteps(family).step) - (family == kDialFamily ? 1 : 0);
  const int held = std::clamp(index, 1, static_cast<int>(m->curves.size()));
  curve.times = m->curves[static_cast<std::size_t>(held - 1)];
  return curve;
}

bool EMCurveAvailable(int family, int model) {
  const CatalogueModel* m = ModelOf(family, model);
  return m != nullptr && m->Available();
}

std::string_view EMCurveCaption(int family, int model) {
  const CatalogueModel* m = ModelOf(family, model);
  return m != nullptr && m->Available() ? std::string_view(m->caption) : kNoPublicCurveData;
}

float CatalogueTimeAt(const CatalogueCurve& curve, float adder, float multiple) {
  const int count = static_cast<int>(curve.times.size());
  const int first = FirstPositive(curve);
  if (first == 0) return -1.0f;
  const double m = multiple;
  const double firstMultiple = MultipleOf(curve, first);
  const double base = std::floor(curve.firstMultiple);
  const double lastMultiple = base + count - 1;

  double time = 0;
  // Written as a negation so that a multiple that is not a number also ends here as no operation.
  if (!(m >= firstMultiple - kMultipleSlack)) {
    return -1.0f;
  } else if (m <= firstMultiple) {
    time = TimeOf(curve, first);
  } else if (m >= lastMultiple - kMultipleSlack) {
    time = TimeOf(curve, count);
  } else {
    // The segment starts at the point of the whole multiple below m, held so that point i + 1
    // exists. With a first multiple of 1.5, m = 4.3 gives i = 4 and the segment 4 to 5, while m =
    // 1.7 gives i = 1 and the segment 1.5 to 2.
    const int i = std::clamp(RoundHalfEven(std::floor(m) - base + 1), 1, std::max(count - 1, 1));
    const double lowMultiple = i == 1 ? curve.firstMultiple : std::floor(m);
    const double highMultiple = i == 1 ? base + 1 : std::floor(m) + 1;
    const double low = TimeOf(curve, i);
    const double high = TimeOf(curve, i + 1);
    // The logarithms need positive times, so a gap in the curve gives 0, without the adder.
    if (low <= 0 || high <= 0) return 0.0f;
    time = LogLogInterpolate(m, lowMultiple, low, highMultiple, high);
  }
  return time > 0 ? SaturatedSingle(time + adder) : static_cast<float>(time);
}

float CatalogueCurrentAt(const CatalogueCurve& curve, float adder, float time) {
  const int count = static_cast<int>(curve.times.size());
  const int first = FirstPositive(curve);
  if (first == 0) return 0.0f;
  const float y = time - adder;
  const float firstTime = TimeOf(curve, first);
  const float lastTime = TimeOf(curve, count);
  // The curve is read as falling from its first positive time to its last; a time outside that
  // span has no current and gives 0.
  if (!(y <= firstTime) || lastTime > y) return 0.0f;

  TableBracketEnd lower{first, firstTime};
  TableBracketEnd upper{count, lastTime};
  if (CurveTableSearch(curve.times, first, lower, upper, y) != TableSearchStatus::Found) return 0.0f;
  const float ti = TimeOf(curve, lower.index);
  const float tj = TimeOf(curve, upper.index);
  const double base = std::floor(curve.firstMultiple);
  // Equal times would divide by zero below, so a flat segment gives its middle: points 4 and 5
  // with base 1 give 1 + 4.5 - 1 = 4.5. The search also returns one point for both ends when y
  // equals the first time, and this then gives that point's multiple.
  if (ti == tj)
    return lower.index == 1 ? curve.firstMultiple : SaturatedSingle(base + (lower.index + upper.index) / 2.0 - 1);
  if (ti <= 0 || tj <= 0) return 0.0f;
  // The times take the place of x here and the multiples that of y, the inverse of the reading in
  // CatalogueTimeAt.
  return SaturatedSingle(LogLogInterpolate(y, ti, MultipleOf(curve, lower.index), tj, MultipleOf(curve, upper.index)));
}

CurveFirstPoint EMCurveFirstPoint(float family, float model, float dial) {
  const EMCurveChoice choice = EMCurveSelect(family, model, dial);
  const CatalogueCurve curve = CatalogueCurvePoints(choice.family, choice.model, choice.dial);
  const int first = FirstPositive(curve);
  if (first == 0) return {curve.firstMultiple, 1.0f};
  return {static_cast<float>(MultipleOf(curve, first)), TimeOf(curve, first)};
}

void EMCurveTime(CurveDirection direction, float& current, float& time, const CurveSettings& settings) {
  const EMCurveChoice choice = EMCurveSelect(settings.group, settings.curve, settings.timeMultiplier);
  const CatalogueCurve curve = CatalogueCurvePoints(choice.family, choice.model, choice.dial);
  const bool timeDirection = direction == CurveDirection::Time;
  if (curve.times.empty()) {
    (timeDirection ? time : current) = -1.0f;
    return;
  }
  const float k = settings.setCurrent >= kSmallestCurrentMultiplier ? settings.setCurrent : kSmallestCurrentMultiplier;
  // Only the value asked for is written and the other is the input. A time passed in includes the
  // adder, which CatalogueCurrentAt takes off before the search.
  if (timeDirection)
    time = CatalogueTimeAt(curve, settings.timeAdder, current / k);
  else
    current = SaturatedSingle(static_cast<double>(k) * CatalogueCurrentAt(curve, settings.timeAdder, time));
}

}  // namespace netprot
