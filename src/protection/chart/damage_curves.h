#pragma once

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

}  // namespace netprot
