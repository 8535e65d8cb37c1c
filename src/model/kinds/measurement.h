#pragma once

#include <string_view>

#include "model/kinds/connectors.h"
#include "model/kinds/slots.h"

namespace netprot {

// What measures the network for the relays and the user: the current transformers, the
// transformer of a machine's earth current and the voltmeter.
inline constexpr std::string_view kCurrentTransformer = "Current Transformer";
inline constexpr std::string_view kSumCurrentTransformer = "Sum Current Transformer";
inline constexpr std::string_view kSummingCurrentTransformer = "Summing Current Transformer";
inline constexpr std::string_view kGroundCurrentTrafo = "Ground current trafo";
inline constexpr std::string_view kVoltmeter = "Voltmeter";

// The type text of a current transformer while the relay coordination tests it.
inline constexpr std::string_view kCurrentTransformerUnderTestText = "under test";

// The nameplate of "Current Transformer" and "Sum Current Transformer" (33 parameters by
// count, 7..33 spare). Connection 0 is wye, 1 delta a-b, 2 delta a-c; RelaySettingMode 0
// primary amperes, 1 secondary amperes, 2 multiples of the rated secondary current.
enum class CurrentTransformerPar {
  PrimaryCurrent = 1,
  SecondaryCurrent = 2,
  Connection = 3,
  Ratio = 4,
  RelaySettingMode = 5,
  Multiplier = 6,
};
template <>
inline constexpr bool kIsParameterSlot<CurrentTransformerPar> = true;

// Pairs 3, 4 hold the voltage at the transformer until the result pass replaces it by the
// three-phase power through the transformer (the voltage is then kept in its record,
// `TCTData::PhaseVoltages`).
enum class CurrentTransformerVar { I1r = 1, I1i, Vr, Vi, P = Vr, Q = Vi };
template <>
inline constexpr bool kIsResultSlot<CurrentTransformerVar> = true;

// "Summing Current Transformer" (57 parameters by count): the complex weight of its own
// current (magnitude, angle in degrees), those of its members (`SummingMemberWeightSlot`),
// the summing mode (0 primary, 1 relay-side currents) and the nameplate shifted by 24.
enum class SummingCTPar {
  OwnWeight = 1,
  OwnAngle = 2,
  Mode = 24,
  PrimaryCurrent = 25,
  SecondaryCurrent = 26,
  Connection = 27,
  Ratio = 28,
  RelaySettingMode = 29,
  Multiplier = 30,
};
template <>
inline constexpr bool kIsParameterSlot<SummingCTPar> = true;

// The nameplate of a "Summing Current Transformer" lies this far above that of the other
// current transformers; NameplateSlot gives a nameplate value's slot with either shift.
inline constexpr int kSummingNameplateShift =
    Slot(SummingCTPar::PrimaryCurrent) - Slot(CurrentTransformerPar::PrimaryCurrent);
constexpr int NameplateSlot(CurrentTransformerPar value, int shift) { return Slot(value) + shift; }
static_assert(NameplateSlot(CurrentTransformerPar::Connection, kSummingNameplateShift) == Slot(SummingCTPar::Connection) &&
              NameplateSlot(CurrentTransformerPar::Ratio, kSummingNameplateShift) == Slot(SummingCTPar::Ratio) &&
              NameplateSlot(CurrentTransformerPar::Multiplier, kSummingNameplateShift) ==
                  Slot(SummingCTPar::Multiplier));

// The weight magnitude of member k (1..10); its angle is the next slot.
constexpr int SummingMemberWeightSlot(int member) { return 2 * member + 1; }
// Member 0 is the summing transformer's own current.
static_assert(SummingMemberWeightSlot(0) == Slot(SummingCTPar::OwnWeight));
enum class SummingCTVar { Ir = 1, Ii };
template <>
inline constexpr bool kIsResultSlot<SummingCTVar> = true;

// "Sum Current Transformer": its current in each of three phase sets.
enum class SumCTVar { Ir = 1, Ii };
template <>
inline constexpr bool kIsResultSlot<SumCTVar> = true;
inline constexpr int kSumCTVarsPerSet = 2;
static_assert(Slot(SumCTVar::Ir) == Slot(SummingCTVar::Ir) && Slot(SumCTVar::Ii) == Slot(SummingCTVar::Ii));

// "Voltmeter".
enum class VoltmeterPar {
  Vn = 1,
  PuVmax = 2,
  PuVmin = 3,
};
template <>
inline constexpr bool kIsParameterSlot<VoltmeterPar> = true;

enum class VoltmeterVar { Vr = 1, Vi, PuV };
template <>
inline constexpr bool kIsResultSlot<VoltmeterVar> = true;
// The buses' result slots, which the voltmeter shares.
static_assert(Slot(VoltmeterVar::PuV) == Slot(BusVar::PuV) && Slot(VoltmeterVar::Vr) == Slot(BusVar::Vr));

}  // namespace netprot
