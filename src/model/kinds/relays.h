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
// in turn.
inline constexpr int kUserRelayCurveParams = 1440;
inline constexpr int kUserCurveFirstSlot = 175;
inline constexpr int kUserCurveSlots = 240;

// The setting relays: the voltage at their pin and the current of their transformer.
enum class SettingRelayVar { Vr = 1, Vi, Ir, Ii };
template <>
inline constexpr bool kIsResultSlot<SettingRelayVar> = true;

// The distance relays' angles the directional decision reads: a mho relay's zone angle
// ("Zang") and a polygonal relay's "beta" give the line angle (the polygon's as 90 - beta);
// the characteristic angle of the decision has its own slot in each.
enum class MhoDistancePar {
  Zang = 3,
  DirectionAngle = 21,
};
template <>
inline constexpr bool kIsParameterSlot<MhoDistancePar> = true;

enum class PolygonalDistancePar {
  Beta = 4,
  DirectionAngle = 30,
};
template <>
inline constexpr bool kIsParameterSlot<PolygonalDistancePar> = true;

// Zr + jZi the measured impedance.
enum class DistanceRelayVar { Zr = 1, Zi, Vr, Vi, Ir, Ii };
template <>
inline constexpr bool kIsResultSlot<DistanceRelayVar> = true;

}  // namespace netprot
