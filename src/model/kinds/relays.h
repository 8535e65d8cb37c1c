#pragma once

#include <string_view>

#include "model/kinds/slots.h"

namespace netprot {

// Relays: the simple definite-time and inverse-time overcurrent relays, the distance
// relays, and the relays whose settings live in parameter groups.
inline constexpr std::string_view kRelay = "relay";
inline constexpr std::string_view kRelayNormalInverse = "relay (normal inverse)";
inline constexpr std::string_view kRelayVeryInverse = "relay (very inverse)";
inline constexpr std::string_view kRelayExtremelyInverse = "relay (extremely inverse)";
inline constexpr std::string_view kRelayLongTimeInverse = "relay (long time inverse)";
inline constexpr std::string_view kMhoDistanceRelay = "Mho distance relay";
inline constexpr std::string_view kPolygonalDistanceRelay = "Polygonal distance relay";
inline constexpr std::string_view kPgqOvercurrentRelay = "PGQ Overcurrent relay";
inline constexpr std::string_view kElectromechanicalRelay = "Electromechanical relay";
inline constexpr std::string_view kRecloserRelay = "Recloser relay";
inline constexpr std::string_view kUserDefinedRelay = "User defined relay";

inline constexpr std::string_view kInverseTimeRelays[] = {kRelayNormalInverse, kRelayVeryInverse,
                                                          kRelayExtremelyInverse, kRelayLongTimeInverse};

// "relay": pick-up current and time; the inverse-time relays: current setting Is and time
// multiplier k.
enum class RelayPar {
  I0 = 1,
  T = 2,
};
template <>
inline constexpr bool kIsParameterSlot<RelayPar> = true;

enum class InverseRelayPar {
  Is = 1,
  K = 2,
};
template <>
inline constexpr bool kIsParameterSlot<InverseRelayPar> = true;

enum class RelayVar { I = 1, Fii };
template <>
inline constexpr bool kIsResultSlot<RelayVar> = true;

// "PGQ Overcurrent relay" and "Electromechanical relay" (89 parameters by count): the group
// values fill 1..87; the active group and its automatic change follow.
enum class PgqRelayPar {
  ActiveGroup = 88,
  Automatic = 89,
};
template <>
inline constexpr bool kIsParameterSlot<PgqRelayPar> = true;

// "Recloser relay" (174) and "User defined relay" (1620): the group values fill 1..168;
// a user-defined relay keeps its six point tables after its 174 group parameters.
enum class RecloserRelayPar {
  ActiveGroup = 169,
  Automatic = 170,
};
template <>
inline constexpr bool kIsParameterSlot<RecloserRelayPar> = true;

// A user-defined relay's point tables, beyond its group values: table k (1..6) from slot
// kUserCurveFirstSlot + kUserCurveSlots (k - 1), current multiple and time of each point
// in turn; the index of table k's marked point at UserCurveMarkedPointSlot(k).
inline constexpr int kUserRelayCurveParams = 1440;
inline constexpr int kUserCurveFirstSlot = 175;
inline constexpr int kUserCurveSlots = 240;
inline constexpr int kUserCurveTables = 6;
constexpr int UserCurveTableSlot(int table) { return kUserCurveFirstSlot + kUserCurveSlots * (table - 1); }
constexpr int UserCurveMarkedPointSlot(int table) { return kUserCurveFirstSlot - 1 + kUserRelayCurveParams + table; }

// The settings of one element of a relay with settings windows, as the settings grids name
// them. Element e of a "PGQ Overcurrent relay" or "Electromechanical relay" (e = 1..3: P,
// G, Q) lies at PgqElementSlot(slot, e); element e of a "Recloser relay" or "User defined
// relay" (e = 1..6: P, P, G, G, Q, Q) at RecloserElementSlot(slot, e). The values name
// element 1.
enum class PgqElementPar {
  CurveGroup = 1,       // "Curve group"
  Curve = 4,            // "Curve"
  SetCurrent = 7,       // "Set current"
  Factor = 10,          // "Factor OR Start time (if > 3)"
  TimeMultiplier = 16,  // "B = Time multiplier"
  TimeAdder = 19,       // "C = Time adder (s)"
  MinTime = 22,         // "tx = Min.response time(s)"
  Pickup1 = 28,         // "Pickup Def 1" .. "Pickup Def 4" and "Delay Def 1[s]" ..: every 6
  Delay1 = 31,
  Directional = 58,    // "Directional  (0 = no)"
  LineImpedance = 61,  // "| Z line| (ohms)"
  LineAngle = 64,      // "Ø line (°)"
  MaxCurrent = 55,     // "Max current [A,prim]"
  ShowCurve = 67,      // "Show curve and Act. test"
  LineThickness = 70,  // "Line thickness  (0...4)"
  Color = 73,          // "Color": index of the chart's colour table
};
enum class RecloserElementPar {
  Curve = 1,
  SetCurrent = 7,
  Factor = 13,
  TimeMultiplier = 25,
  TimeAdder = 31,
  MinTime = 37,
  Pickup1 = 49,  // the four stages every 12
  Delay1 = 55,
  Directional = 109,
  LineImpedance = 115,
  LineAngle = 121,
  MaxCurrent = 103,
  ShowCurve = 127,
  LineThickness = 133,
  Color = 139,
};
inline constexpr int kPgqElements = 3;
inline constexpr int kRecloserElements = 6;
inline constexpr int kDefiniteStages = 4;
inline constexpr int kPgqStagePitch = 6;
inline constexpr int kRecloserStagePitch = 12;
constexpr int PgqElementSlot(PgqElementPar slot, int element) { return static_cast<int>(slot) + element - 1; }
constexpr int RecloserElementSlot(RecloserElementPar slot, int element) { return static_cast<int>(slot) + element - 1; }

// Where a setting relay keeps the settings of one element; 0 for a setting the kind has
// not (a recloser's curve group) or an element outside the kind's range.
struct RelayElementSlots {
  int curveGroup = 0;
  int curve = 0;
  int setCurrent = 0;
  int factor = 0;
  int timeMultiplier = 0;
  int timeAdder = 0;
  int minTime = 0;
  int pickup[kDefiniteStages] = {};  // stages 1..4
  int delay[kDefiniteStages] = {};
  int directional = 0;
  int lineImpedance = 0;
  int lineAngle = 0;
  int showCurve = 0;
  int maxCurrent = 0;
  int lineThickness = 0;
  int color = 0;
};
constexpr RelayElementSlots PgqElementSlots(int e) {
  RelayElementSlots s;
  if (e < 1 || e > kPgqElements) return s;
  using P = PgqElementPar;
  s.curveGroup = PgqElementSlot(P::CurveGroup, e);
  s.curve = PgqElementSlot(P::Curve, e);
  s.setCurrent = PgqElementSlot(P::SetCurrent, e);
  s.factor = PgqElementSlot(P::Factor, e);
  s.timeMultiplier = PgqElementSlot(P::TimeMultiplier, e);
  s.timeAdder = PgqElementSlot(P::TimeAdder, e);
  s.minTime = PgqElementSlot(P::MinTime, e);
  for (int k = 0; k < kDefiniteStages; ++k) {
    s.pickup[k] = PgqElementSlot(P::Pickup1, e) + kPgqStagePitch * k;
    s.delay[k] = PgqElementSlot(P::Delay1, e) + kPgqStagePitch * k;
  }
  s.directional = PgqElementSlot(P::Directional, e);
  s.lineImpedance = PgqElementSlot(P::LineImpedance, e);
  s.lineAngle = PgqElementSlot(P::LineAngle, e);
  s.showCurve = PgqElementSlot(P::ShowCurve, e);
  s.maxCurrent = PgqElementSlot(P::MaxCurrent, e);
  s.lineThickness = PgqElementSlot(P::LineThickness, e);
  s.color = PgqElementSlot(P::Color, e);
  return s;
}
constexpr RelayElementSlots RecloserElementSlots(int e) {
  RelayElementSlots s;
  if (e < 1 || e > kRecloserElements) return s;
  using R = RecloserElementPar;
  s.curve = RecloserElementSlot(R::Curve, e);
  s.setCurrent = RecloserElementSlot(R::SetCurrent, e);
  s.factor = RecloserElementSlot(R::Factor, e);
  s.timeMultiplier = RecloserElementSlot(R::TimeMultiplier, e);
  s.timeAdder = RecloserElementSlot(R::TimeAdder, e);
  s.minTime = RecloserElementSlot(R::MinTime, e);
  for (int k = 0; k < kDefiniteStages; ++k) {
    s.pickup[k] = RecloserElementSlot(R::Pickup1, e) + kRecloserStagePitch * k;
    s.delay[k] = RecloserElementSlot(R::Delay1, e) + kRecloserStagePitch * k;
  }
  s.directional = RecloserElementSlot(R::Directional, e);
  s.lineImpedance = RecloserElementSlot(R::LineImpedance, e);
  s.lineAngle = RecloserElementSlot(R::LineAngle, e);
  s.showCurve = RecloserElementSlot(R::ShowCurve, e);
  s.maxCurrent = RecloserElementSlot(R::MaxCurrent, e);
  s.lineThickness = RecloserElementSlot(R::LineThickness, e);
  s.color = RecloserElementSlot(R::Color, e);
  return s;
}

// The setting relays: the voltage at their pin and the current of their transformer.
enum class SettingRelayVar { Vr = 1, Vi, Ir, Ii };
template <>
inline constexpr bool kIsResultSlot<SettingRelayVar> = true;

// The distance relays' residual compensation k0 (magnitude, angle in degrees); the rest of
// their slots are in distance_relays.h.
enum class DistanceRelayPar {
  K0 = 1,
  K0Angle = 2,
};
template <>
inline constexpr bool kIsParameterSlot<DistanceRelayPar> = true;

// Zr + jZi the measured impedance.
enum class DistanceRelayVar { Zr = 1, Zi, Vr, Vi, Ir, Ii };
template <>
inline constexpr bool kIsResultSlot<DistanceRelayVar> = true;

}  // namespace netprot
