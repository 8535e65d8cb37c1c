#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/kinds/relays.h"
#include "model/kinds/slots.h"

namespace netprot {

// The distance relays: "Mho distance relay" (65 parameters) and "Polygonal distance relay"
// (77). Both keep k0 in slots 1 and 2 (`DistanceRelayPar`). From the protected line's
// impedance on, the polygon's slots lie 14 above the mho's.
enum class DistanceKind { Mho, Polygon };
constexpr std::optional<DistanceKind> DistanceKindOf(std::string_view typeName) {
  if (typeName == kMhoDistanceRelay) return DistanceKind::Mho;
  if (typeName == kPolygonalDistanceRelay) return DistanceKind::Polygon;
  return std::nullopt;
}

inline constexpr int kDistanceZones = 5;
inline constexpr int kMhoParams = 65;
inline constexpr int kPolygonParams = 77;
inline constexpr int kPolygonSlotShift = 14;

// The shape of a mho relay's zones.
enum class MhoPar {
  Zang = 3,          // angle of the zones, degrees
  PhaseReach1 = 4,   // "Z1mag(21)" .. "Z5mag(21)": diameters, ohm; 0 unused, negative reverse
  PhaseTime1 = 9,    // "T1(21)" .. "T5(21)", seconds
  GroundReach1 = 14, // "Z1mag(21N)" ..
  GroundTime1 = 19,  // "T1(21N)" ..
};
template <>
inline constexpr bool kIsParameterSlot<MhoPar> = true;

// The shape of a polygonal relay's zones; each zone has an R and an X slot, R first.
enum class PolygonPar {
  Alpha = 3,
  Beta = 4,
  Gamma = 5,
  Delta = 6,
  Ratio = 7,        // "R-/R+"
  PhaseR1 = 8,      // "R1(21)", "X1(21)", "R2(21)" .. "X5(21)"
  PhaseTime1 = 18,  // "T1(21)" ..
  GroundR1 = 23,    // "R1(21N)" ..
  GroundTime1 = 33, // "T1(21N)" ..
};
template <>
inline constexpr bool kIsParameterSlot<PolygonPar> = true;

// A load zone's slots: the R and X of its name label (0, 0 not placed yet), its name (a
// text parameter), its power, its two angles, colour number and pen width.
struct LoadZoneSlots {
  int labelR;
  int name;
  int mva;
  int plusAngle;
  int minusAngle;
  int colour;
  int width;
  int labelX;
};
// An out-of-step characteristic's slots (zones 6 and 7).
struct OutOfStepSlots {
  int labelR;
  int name;
  int top;
  int bottom;
  int right;
  int left;
  int colour;
  int width;
  int labelX;
};

// The slots of one kind by their role. A slot's grid row is the slot minus 1.
struct DistanceSlots {
  int params;
  int lineImpedance;   // "|Z line|", ohm
  int lineAngle;       // "\xD8 line", degrees
  int phaseThickness;  // thickness code of the phase-plane zones and the line impedance
  LoadZoneSlots forward;
  LoadZoneSlots reverse;
  OutOfStepSlots zone6;
  OutOfStepSlots zone7;
  int options;          // option bits, set with buttons
  int groupIndex;       // active parameter group 1..6
  int groundThickness;  // thickness code of the residual-plane zones
  int phaseZone1;       // the first zone slot of each plane (mho: reach; polygon: R)
  int groundZone1;
  int phaseTime1;  // the first zone time of each plane
  int groundTime1;
  // The name slots, in the order of their texts in string parameter 0.
  constexpr std::array<int, 4> NameSlots() const { return {forward.name, reverse.name, zone6.name, zone7.name}; }
};

namespace distance_detail {
constexpr DistanceSlots Shifted(int shift, int params, int phaseZone1, int groundZone1, int phaseTime1,
                                int groundTime1) {
  const auto at = [shift](int mhoSlot) { return mhoSlot + shift; };
  return {params,
          at(24),
          at(25),
          at(26),
          {at(27), at(28), at(29), at(30), at(31), at(32), at(33), at(59)},
          {at(34), at(35), at(36), at(37), at(38), at(39), at(40), at(60)},
          {at(41), at(42), at(43), at(44), at(45), at(46), at(47), at(48), at(61)},
          {at(49), at(50), at(51), at(52), at(53), at(54), at(55), at(56), at(62)},
          at(57),
          at(58),
          at(63),
          phaseZone1,
          groundZone1,
          phaseTime1,
          groundTime1};
}
}  // namespace distance_detail

inline constexpr DistanceSlots kMhoSlots =
    distance_detail::Shifted(0, kMhoParams, Slot(MhoPar::PhaseReach1), Slot(MhoPar::GroundReach1),
                             Slot(MhoPar::PhaseTime1), Slot(MhoPar::GroundTime1));
inline constexpr DistanceSlots kPolygonSlots =
    distance_detail::Shifted(kPolygonSlotShift, kPolygonParams, Slot(PolygonPar::PhaseR1), Slot(PolygonPar::GroundR1),
                             Slot(PolygonPar::PhaseTime1), Slot(PolygonPar::GroundTime1));
constexpr const DistanceSlots& SlotsOf(DistanceKind kind) { return kind == DistanceKind::Mho ? kMhoSlots : kPolygonSlots; }

// The slots of zone `zone` (1..5) of a plane: a mho's reach, or a polygon's R and X, and
// the zone's time; 0 for what the kind has not.
struct DistanceZoneSlots {
  int reach = 0;
  int r = 0;
  int x = 0;
  int time = 0;
};
constexpr DistanceZoneSlots ZoneSlotsOf(DistanceKind kind, bool residualPlane, int zone) {
  const DistanceSlots& s = SlotsOf(kind);
  const int first = residualPlane ? s.groundZone1 : s.phaseZone1;
  DistanceZoneSlots z;
  z.time = (residualPlane ? s.groundTime1 : s.phaseTime1) + zone - 1;
  if (kind == DistanceKind::Mho) {
    z.reach = first + zone - 1;
  } else {
    z.r = first + 2 * (zone - 1);
    z.x = z.r + 1;
  }
  return z;
}
static_assert(ZoneSlotsOf(DistanceKind::Polygon, false, kDistanceZones).x + 1 == Slot(PolygonPar::PhaseTime1) &&
              ZoneSlotsOf(DistanceKind::Mho, true, kDistanceZones).reach + 1 == Slot(MhoPar::GroundTime1) &&
              ZoneSlotsOf(DistanceKind::Polygon, true, 1).time == Slot(PolygonPar::GroundTime1));

static_assert(kMhoSlots.groundThickness == kMhoParams - 2 && kPolygonSlots.groundThickness == kPolygonParams);
static_assert(kMhoSlots.options == 57 && kPolygonSlots.groupIndex == 72 && kPolygonSlots.lineAngle == 39);

// Option bit n (1..8) has the value 2^(n-1).
inline constexpr int kReverseOptionBit = 1;  // "pr": every zone reach (mho) or X (polygon) negated
inline constexpr int kZOptionBit = 2;        // the window's "Z" button

}  // namespace netprot
