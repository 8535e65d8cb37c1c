#pragma once

#include <span>
#include <string_view>

#include "overcurrent/curve_types.h"

namespace netprot {

// The curves of an "Electromechanical relay" element: a maker family ("Curve group" 1..4),
// a model of that maker ("Curve") and a time dial ("B = Time multiplier"), read from the
// built-in tables on log-log axes.

struct EMCurveChoice {
  int family = 1;
  int model = 1;
  float dial = 0.5f;
};
// The family, model and dial used for the settings as entered: the family rounded, 1..4,
// anything else 1; the model rounded, 1 outside the family's models; the dial on the
// family's steps, held inside its range.
EMCurveChoice EMCurveSelect(float family, float model, float dial);

struct CatalogueSteps {
  float step = 0.5f;
  float lowestDial = 0.5f;
  int dialCount = 20;
};
// The dial steps of a maker family, for the settings window's dial list.
CatalogueSteps CatalogueSettingSteps(int family);

// One curve of the tables: a time per point; point 1 at the first multiple m0, point k >= 2
// at floor(m0) + k - 1. No times when the curve has no data.
struct CatalogueCurve {
  std::span<const float> times;
  float firstMultiple = 1.5f;
};
// The curve of a chosen family, model and dial (as EMCurveSelect gives them).
CatalogueCurve CatalogueCurvePoints(int family, int model, float dial);

// Whether the chosen model has data, and how its curves were obtained: the model's caption,
// or kNoPublicCurveData without data.
bool EMCurveAvailable(int family, int model);
std::string_view EMCurveCaption(int family, int model);

// The time at multiple M plus the adder (positive times only); -1 below the curve, 0 where
// the curve does not exist; flat beyond the last point.
float CatalogueTimeAt(const CatalogueCurve& curve, float adder, float multiple);
// The multiple at a time (less the adder); 0 outside the curve's times.
float CatalogueCurrentAt(const CatalogueCurve& curve, float adder, float time);

struct CurveFirstPoint {
  float multiple = 0;
  float time = 0;
};
// The first point of the curve with a positive time; the first multiple and 1.0 s when the
// curve has none. The settings are as entered.
CurveFirstPoint EMCurveFirstPoint(float family, float model, float dial);

// The time for a current or the current for a time of the element (group = family, curve =
// model, timeMultiplier = dial, timeAdder, setCurrent). Currents are multiples of Is when Is
// is 1 A or more, and plain amperes (multiples of 1) below that. A model without data gives
// -1 either way.
void EMCurveTime(CurveDirection direction, float& current, float& time, const CurveSettings& settings);

}  // namespace netprot
