#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "protection/chart/characteristic_points.h"

namespace netprot {

// Damage and starting curves behind the relay curves, as (current, time) points in chart
// amperes: a current of a component at voltage U is plotted as I U / Ucommon. Without a
// positive common voltage (no relay with a current-transformer voltage shown yet) there is
// nothing to refer to, and no curve is given.

enum class DamageCurveShape { EightPoint, ThreePoint };

struct TransformerDamageInput {
  float ratedPower = 0.0f;      // S, VA
  float primaryVoltage = 0.0f;  // U1, V
  float x = 0.0f, r = 0.0f;     // ohm
  DamageCurveShape shape = DamageCurveShape::EightPoint;
  float currentMultiplier = 1.0f;  // 1 when not positive
  float timeMultiplier = 1.0f;     // 1 when not positive
};

struct TransformerDamageCurve {
  int category = 0;
  std::vector<CurvePoint> table;           // the standard curve's points
  std::vector<CurvePoint> faultFrequency;  // P1, P2, P3 where drawn, else empty
};

// The standard damage curve of a transformer: the eight-point shape uses 8, 7 or 6 of its
// points by rated power, the three-point shape 3; categories 2 and up add the
// fault-frequency part where its last current lies below the table's last.
TransformerDamageCurve TransformerStandardDamageCurve(const TransformerDamageInput& in, float commonVoltage);

// Every curve ends before its first point whose current or time is too large for a single
// (a setting or a user point far beyond any chart): the chart maps only finite values.

// A user-defined transformer damage curve: the text holds (current, time) pairs, currents in
// per unit of the rated current; reading stops at the first pair that does not read, has a
// value not positive or is too large, and after `maxPoints` pairs.
std::vector<CurvePoint> TransformerUserDamageCurve(std::string_view pairs, int maxPoints,
                                                   const TransformerDamageInput& in, float commonVoltage);

struct CableDamageInput {
  float damageCurrent = 0.0f;  // Id, A at the line's voltage
  float damageTime = 0.0f;     // td, s
  float minTime = 0.0f;        // tmin, s
  float maxTime = 0.0f;        // tmax, s; must exceed tmin
  float voltage = 0.0f;        // the line's voltage level, V
};

// The box a curve is clipped to: currents 10^lower..10^upper decade, times from the visible
// bottom to the top of the time axis.
struct ChartBox {
  float minCurrent = 1.0f, maxCurrent = 1e5f;
  float minTime = 0.01f, maxTime = 10.0f;
};

// The I2t line I(t) = sqrt(td Id'^2 / t) between tmin and tmax, its ends moved along the curve
// into the box; empty when the settings are missing or no part of it lies in the box. The
// long-time end comes first.
std::vector<CurvePoint> CableDamageLine(const CableDamageInput& in, float commonVoltage, const ChartBox& box);

struct MotorStartInput {
  float ratedVoltage = 0.0f;   // Vn, V
  float ratedPower = 0.0f;     // Pn, W
  float powerFactor = 0.0f;    // pf, strictly between 0 and 1
  float efficiency = 0.0f;     // eff, (0, 1]
  float startingRatio = 0.0f;  // IsIn
  float startingTime = 0.0f;   // Tstrt, s
};

// (Ist, 0.01 s), (Ist, Tstrt), (In, Tstrt), (In, 100 s); empty for settings out of range.
std::vector<CurvePoint> MotorStartingCurve(const MotorStartInput& in, float commonVoltage);

// A current at `fromVoltage` referred to `toVoltage` (I Ufrom / Uto); none where `toVoltage`
// is not positive or the result is too large for a single.
std::optional<float> CurrentReferredTo(float current, float fromVoltage, float toVoltage);

}  // namespace netprot
