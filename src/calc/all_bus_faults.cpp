#include "calc/all_bus_faults.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "calc/calculation_scope.h"
#include "calc/location_faults.h"
#include "calc/sequence_networks.h"
#include "calc/sequence_results.h"
#include "model/calculation_codes.h"
#include "model/component.h"
#include "model/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/measurement.h"
#include "model/message_button.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

constexpr float kSqrt3 = 1.7320508f;
constexpr int kAllValues = 0x3F;

bool Needs(std::span<const LocationFaultKind> kinds, std::initializer_list<LocationFaultKind> any) {
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](LocationFaultKind k) { return std::find(any.begin(), any.end(), k) != any.end(); });
}

// The pre-fault phase-a voltage at a location: c U / sqrt 3 in the IEC 60909 mode, else
// the stored operating point or the pre-fault solution the run kept.
TComplex PrefaultVoltage(const TCompSet& diagram, const TComp& c, const LocationRun& run) {
  if (run.solveMode == SolveModes::Iec60909) {
    const float u = c.GetSystlev();
    return {VoltageFactorC(diagram, u) * u / kSqrt3, 0.0f};
  }
  return run.useOperatingPoint ? c.GetPref() : c.Marks().faultSearchPrefault;
}

Sextuple SlotValues(const PhaseCurrents& i, bool magnitudes) {
  if (magnitudes)
    return {static_cast<float>(ComplexAbs(i.a)), 0.0f, static_cast<float>(ComplexAbs(i.b)), 0.0f,
            static_cast<float>(ComplexAbs(i.c)), 0.0f};
  return {i.a.re, i.a.im, i.b.re, i.b.im, i.c.re, i.c.im};
}

void PutCurrents(TComp& c, const PhaseCurrents& i, const char* tag) {
  c.PutVar(1, tag, static_cast<float>(ComplexAbs(i.a)));
  c.PutVar(2, tag, static_cast<float>(ComplexAbs(i.b)));
  c.PutVar(3, tag, static_cast<float>(ComplexAbs(i.c)));
}

// One kind at one location, into its variables and slot.
void StoreFault(const TCompSet& diagram, TComp& c, LocationFaultKind kind, const LocationImpedances& z,
                const LocationRun& run) {
  const bool iec = run.solveMode == SolveModes::Iec60909;
  const bool magnitudes = diagram.Calculation().faultMethod == FaultMethodCode::AllBusIec;
  const TComplex v = PrefaultVoltage(diagram, c, run);
  const float e = std::max(static_cast<float>(ComplexAbs(v)), 1.0f);
  const TComplex k = iec ? TComplex{1.5f * e, 0.8660254f * e} : ComplexSub(v, ComplexMul(A2, v));
  const TComplex ta = iec ? TComplex{e, 0.0f} : v;
  const int slot = ResultSlotOf(kind);
  switch (kind) {
    case LocationFaultKind::ThreePhase: {
      // The source is minus the pre-fault voltage: the current drawn is -If in phase a.
      const TComplex f = ThreePhaseLocationCurrent(z.z1, ComplexScale(v, -1.0f), run.zf);
      const PhaseCurrents i{f, ComplexMul(A2, f), ComplexMul(A, f)};
      PutCurrents(c, i, "SolveNet");
      const PhaseCurrents drawn{ComplexScale(i.a, -1.0f), ComplexScale(i.b, -1.0f), ComplexScale(i.c, -1.0f)};
      c.PutMultix(slot, kAllValues, SlotValues(drawn, magnitudes));
      return;
    }
    case LocationFaultKind::LineLine: {
      const PhaseCurrents i = LineLineLocationCurrents(z, k, run.zf);
      PutCurrents(c, i, "AsymmFaults");
      c.PutMultix(slot, kAllValues, SlotValues(i, magnitudes));
      return;
    }
    case LocationFaultKind::LineEarth: {
      const PhaseCurrents i = EarthLocationCurrents(z, v, run.zf);
      PutCurrents(c, i, "AsymmFaults");
      c.PutMultix(slot, kAllValues, SlotValues(i, magnitudes));
      return;
    }
    case LocationFaultKind::LineLineEarth: {
      const PhaseCurrents i = LLEarthLocationCurrents(z, ta, ComplexMul(A2, ta), run.zf).currents;
      PutCurrents(c, i, "AsymmFaults");
      c.PutMultix(slot, kAllValues, SlotValues(i, magnitudes));
      return;
    }
    case LocationFaultKind::Z012: {
      const LocationImpedances s = SequenceImpedancesOfLocation(z);
      PutCurrents(c, {}, "AsymmFaults");
      c.PutMultix(slot, kAllValues, {s.z1.re, s.z1.im, s.z2.re, s.z2.im, s.z0.re, s.z0.im});
      return;
    }
  }
}

}  // namespace

int ResultSlotOf(LocationFaultKind kind) { return kind == LocationFaultKind::Z012 ? 3 : static_cast<int>(kind); }

bool FaultsAtLocations(TCompSet& diagram, const LocationRun& run) {
  const CalculationState& state = diagram.Calculation();
  using K = LocationFaultKind;
  SequenceNetworks networks =
      BuildSequenceSystem(diagram, {run.solveMode, kPositiveSequence, run.useOperatingPoint,
                                    Needs(run.kinds, {K::LineLine, K::LineEarth, K::LineLineEarth, K::Z012}),
                                    Needs(run.kinds, {K::LineEarth, K::LineLineEarth, K::Z012})});
  if (networks.n() < 1) return false;
  if (!UsableNetworks(networks)) return false;

  std::vector<TComp*> locations;
  std::vector<int> nodes;
  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    const bool bus = name == kBus, voltmeter = name == kVoltmeter;
    if (name == kShortCircuit || (bus && state.faultsAtBuses) || (voltmeter && state.faultsAtVoltmeters)) {
      if (c.GetNmultix() < kLocationSlots) c.GetMemMultix1(kLocationSlots);
      const int f = PinNode(c, 1);
      if (f < 1 || f > networks.n()) return;  // keeps its previous values
      locations.push_back(&c);
      nodes.push_back(f);
    } else if (bus || voltmeter) {
      if (c.GetNmultix() < kLocationSlots) c.GetMemMultix1(kLocationSlots);
      c.PutVar(1, "AsymmFaults", 0.0f);
      for (const K kind : run.kinds) c.PutMultix(ResultSlotOf(kind), kAllValues, Sextuple{});
    }
  });
  const std::vector<LocationImpedances> z = DrivingPointImpedancesAt(networks, nodes);
  for (std::size_t j = 0; j < locations.size(); ++j)
    for (const K kind : run.kinds) StoreFault(diagram, *locations[j], kind, z[j], run);
  return true;
}

std::optional<LocationFaultKind> AsymmetricalKindOf(std::string_view kind) {
  if (kind == "LL") return LocationFaultKind::LineLine;
  if (kind == "LE") return LocationFaultKind::LineEarth;
  if (kind == "LLE") return LocationFaultKind::LineLineEarth;
  if (kind == "Z012") return LocationFaultKind::Z012;
  return std::nullopt;
}

bool AsymmFaults(TCompSet& diagram, std::string_view kind, int solveMode, bool useOperatingPoint) {
  const std::optional<LocationFaultKind> known = AsymmetricalKindOf(kind);
  if (!known) {
    const CalculationState& state = diagram.Calculation();
    ForEachInUse(diagram, [&](TComp& c) {
      const std::string& name = c.GetName();
      if (name == kShortCircuit || (name == kBus && state.faultsAtBuses) ||
          (name == kVoltmeter && state.faultsAtVoltmeters))
        PutCurrents(c, {}, "AsymmFaults");
    });
    return true;
  }
  const LocationFaultKind kinds[] = {*known};
  return FaultsAtLocations(diagram, {kinds, static_cast<std::uint8_t>(solveMode), useOperatingPoint,
                                     diagram.Calculation().coordinationFaultImpedance});
}

bool PrepareLocationPrefault(TCompSet& diagram, bool superposition, bool oldInitialState) {
  if (!superposition) {
    NumberNodes(diagram);
    return true;
  }
  if (oldInitialState) {
    if (diagram.Calculation().OperatingPointMode == 0) {
      ShowButtonMessage(kNoStoredInitialState);
      return false;
    }
    NumberNodes(diagram);
    return true;
  }
  if (!SolveNet(diagram, false, SolveModes::Plain).solved) return false;
  diagram.SavePrefaultVoltages("parz");
  return true;
}

}  // namespace netprot
