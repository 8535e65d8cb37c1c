/*
 * Computes the fault currents, or the sequence impedances, at the short-circuit markers and the
 * selected buses and voltmeters of a numbered diagram in one run. PrepareLocationPrefault comes
 * first, since it numbers the nodes and provides the pre-fault state. FaultsAtLocations then
 * builds the sequence networks, takes the driving-point impedances of the locations and stores
 * each requested kind in the component's variables and its result slot. If a window names two
 * current transformers, trial currents are also driven through the diagram, and their measured
 * shares are scaled to the real fault. Unit fault marks on the components are shared state that
 * influences each network build.
 */
#include "calc/all_bus_faults.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "calc/calculation_scope.h"
#include "calc/iec_correction_data.h"
#include "calc/location_faults.h"
#include "calc/sequence_networks.h"
#include "calc/sequence_results.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/measurement.h"
#include "model/results/calculation_codes.h"
#include "model/results/component_results.h"
#include "model/results/coordination_fault.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/measured_current.h"
#include "solver/network_solution.h"
#include "solver/power_station_units.h"
#include "solver/short_circuit_equations.h"

namespace netprot {

namespace {

constexpr char kAllBusStage[] = "Faults at all buses";

// The coordination search's fault, when the search runs the calculation; none otherwise.
CoordinationFault* SearchFaultOf(const TCompSet& diagram) { return diagram.Calculation().coordinationFault; }

// True when at least one of the run's kinds is in the given list; an empty set of kinds needs
// nothing. The network build and the trials use it to leave out work that no requested kind uses.
bool Needs(std::span<const LocationFaultKind> kinds, std::initializer_list<LocationFaultKind> any) {
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](LocationFaultKind k) { return std::find(any.begin(), any.end(), k) != any.end(); });
}

// The pre-fault phase-a voltage at a location: c U / sqrt 3 in the IEC 60909 mode, else
// the stored operating point or the pre-fault solution the run kept.
TComplex PrefaultVoltage(const TCompSet& diagram, const TComp& c, const LocationRun& run) {
  // The IEC voltage is real, so phase a is the angle reference. The voltage factor is asked for
  // with a flag for the sequence impedance command, so the same level can get a different factor
  // there.
  if (run.solveMode == SolveModes::Iec60909) {
    const float u = c.Results().GetSystlev();
    const bool sequenceImpedances = diagram.Calculation().commandCode == CommandCodes::SequenceImpedances;
    return {VoltageFactorC(sequenceImpedances, u) * u / kSqrt3, 0.0f};
  }
  // Under relay coordination the voltage belongs to the search and is the same for every location.
  // Without a search it is zero.
  if (diagram.Calculation().applOp == ApplOpCode::RelayCoordination) {
    const CoordinationFault* coordination = SearchFaultOf(diagram);
    return coordination != nullptr ? coordination->PrefaultVoltageAtFault() : TComplex{};
  }
  return run.useOperatingPoint ? c.Results().GetPref() : c.Marks().faultSearchPrefault;
}

// The phase currents of the pair's transformers for one trial at node f: each sequence
// part of the trial injected alone, the currents handed to the components and summed at
// each transformer.
struct PairTrial {
  PhaseCurrents first, second;
};
// Node numbers start at 1, so f must lie in 1 to n; the injection goes to x[f - 1]. The result is
// in phase values, put together from the sequence currents measured one after another.
PairTrial PairTrialCurrents(TCompSet& diagram, SequenceNetworks& networks, int f, const PhaseCurrents& trial,
                            const AllBusFaultWindow& window) {
  TComplex injected[3];
  PhaseToSeq(trial.a, trial.b, trial.c, injected[0], injected[1], injected[2]);
  const NetworkSequence sequences[3] = {NetworkSequence::Positive, NetworkSequence::Negative, NetworkSequence::Zero};
  TComplex first[3], second[3];
  const int n = networks.n();
  std::vector<TComplex> x(static_cast<std::size_t>(n));
  for (std::size_t s = 0; s < 3; ++s) {
    // A sequence that was not built is skipped.
    if (!networks.Has(sequences[s])) continue;
    // Solve replaces the injection vector with the solution, so the vector is cleared before each
    // sequence; otherwise the last solution would be injected as well.
    std::fill(x.begin(), x.end(), TComplex{});
    x[static_cast<std::size_t>(f - 1)] = injected[s];
    networks.Solve(sequences[s], x);
    // The solution is written into the components themselves, and the next sequence writes there
    // again. Both transformers must therefore be read inside this loop, before the next pass.
    ResultsToComp(diagram, n, x, diagram.Calculation().frequency, static_cast<int>(s) + 1, ResultKinds::PinCurrents);
    CoordinationFault* coordination = SearchFaultOf(diagram);
    // The search is given the injected current before its line walk is asked for, and this happens
    // anew for each sequence. Both transformers are then measured with the same walk.
    if (coordination != nullptr) coordination->PutFaultCurrent(injected[s]);
    const std::optional<CoordinationLineWalk> walk =
        coordination != nullptr ? coordination->ActiveLineWalk() : std::nullopt;
    first[s] = MeasuredCurrent(*window.firstCT, walk);
    second[s] = MeasuredCurrent(*window.secondCT, walk);
  }
  PairTrial t;
  SeqToPhase(first[0], first[1], first[2], t.first.a, t.first.b, t.first.c);
  SeqToPhase(second[0], second[1], second[2], t.second.a, t.second.b, t.second.c);
  return t;
}

// The trials of one location: the earth fault's and the line-to-line fault's.
struct PairTrials {
  PairTrial earth, lineLine;
};

// The pair's currents of one kind: the pre-fault currents plus the trials scaled to the
// fault (u and v the double earth fault's scales).
void PutPairCurrents(AllBusFaultWindow& window, const TCompSet& diagram, LocationFaultKind kind, const PairTrials& t,
                     const TComplex& ia, const TComplex& u, const TComplex& v) {
  const CoordinationFault* coordination = SearchFaultOf(diagram);
  // The pre-fault state is taken as balanced: phase b is phase a turned by A2 and phase c is phase
  // a turned by A. Only phase a has to be known.
  const auto prefault = [](const TComplex& pa) { return PhaseCurrents{pa, ComplexMul(A2, pa), ComplexMul(A, pa)}; };
  // A trial was driven with kTrialPhaseCurrent, so dividing by it and multiplying by the fault
  // current gives the real share: a fault current of twice the trial current doubles the measured
  // trial. The line-to-line share is subtracted while the line-to-earth share is added. The double
  // earth fault superposes both trials, weighted with u and v.
  const auto faulted = [&](const TComplex& pre, const TComplex& earth, const TComplex& lineLine) {
    switch (kind) {
      case LocationFaultKind::LineLine:
        return ComplexSub(pre, ComplexScale(ComplexMul(ia, lineLine), 1.0f / kTrialPhaseCurrent));
      case LocationFaultKind::LineEarth:
        return ComplexAdd(pre, ComplexScale(ComplexMul(ia, earth), 1.0f / kTrialPhaseCurrent));
      default:
        return ComplexAdd(
            pre, ComplexScale(ComplexAdd(ComplexMul(u, earth), ComplexMul(v, lineLine)), 1.0f / kTrialPhaseCurrent));
    }
  };
  // Order matters here: entry 0, the calculated pre-fault current, goes with the second
  // transformer and entry 1, the coordination one, with the first. Without a search both are zero
  // and only the fault share remains.
  const PhaseCurrents p[2] = {prefault(coordination != nullptr ? coordination->GetCalcPrefaultCurrent() : TComplex{}),
                              prefault(coordination != nullptr ? coordination->GetCoordPrefaultCurrent() : TComplex{})};
  const PairTrial* const trials[2] = {&t.earth, &t.lineLine};
  // Indices 0 to 2 receive phases a, b and c of the second transformer, indices 3 to 5 those of
  // the first. Readers of the six currents depend on this layout.
  for (std::size_t k = 0; k < 2; ++k) {  // the second transformer first
    const auto of = [&](const PairTrial& trial) { return k == 0 ? trial.second : trial.first; };
    const PhaseCurrents earth = of(*trials[0]), lineLine = of(*trials[1]);
    window.ctPairCurrents[3 * k] = faulted(p[k].a, earth.a, lineLine.a);
    window.ctPairCurrents[3 * k + 1] = faulted(p[k].b, earth.b, lineLine.b);
    window.ctPairCurrents[3 * k + 2] = faulted(p[k].c, earth.c, lineLine.c);
  }
}

// Both transformers must be set; with only one, the run goes on without any trials.
bool PairSet(const LocationRun& run) {
  return run.window != nullptr && run.window->firstCT != nullptr && run.window->secondCT != nullptr;
}

// Both layouts fill six values, two per phase. A phase a current of 3 + 4j gives 5, 0 as
// magnitudes and 3, 4 as real and imaginary parts.
Sextuple SlotValues(const PhaseCurrents& i, bool magnitudes) {
  if (magnitudes)
    return {static_cast<float>(ComplexAbs(i.a)), 0.0f, static_cast<float>(ComplexAbs(i.b)), 0.0f,
            static_cast<float>(ComplexAbs(i.c)), 0.0f};
  return {i.a.re, i.a.im, i.b.re, i.b.im, i.c.re, i.c.im};
}

// The variables hold magnitudes only; the signs and angles of the currents are kept in the result
// slot. The tag is passed on with each of the three values.
void PutCurrents(TComp& c, const PhaseCurrents& i, const char* tag) {
  c.Results().PutVar(FaultLocationVar::Ia, tag, static_cast<float>(ComplexAbs(i.a)));
  c.Results().PutVar(FaultLocationVar::Ib, tag, static_cast<float>(ComplexAbs(i.b)));
  c.Results().PutVar(FaultLocationVar::Ic, tag, static_cast<float>(ComplexAbs(i.c)));
}

// One kind at one location, into its variables and slot.
void StoreFault(const TCompSet& diagram, TComp& c, LocationFaultKind kind, const LocationImpedances& z,
                const LocationRun& run, const PairTrials* pair) {
  // Two separate settings are at work: the solve mode picks the source voltages, while the fault
  // method code decides whether the slot gets magnitudes or complex parts.
  const bool iec = run.solveMode == SolveModes::Iec60909;
  const bool magnitudes = diagram.Calculation().faultMethod == FaultMethodCode::AllBusIec;
  const TComplex v = PrefaultVoltage(diagram, c, run);
  // The floor of 1 keeps the IEC sources of the line-to-line and double earth faults above zero
  // where the voltage level is zero. The three-phase and line-to-earth cases use v without this
  // floor.
  const float e = std::max(static_cast<float>(ComplexAbs(v)), 1.0f);
  // The driving voltage between phases a and b. The IEC form is the same difference for a real e:
  // 1 - A2 is 1.5 + 0.866j, so e = 1000 gives 1500 + 866j, with a magnitude of about 1732.
  const TComplex k = iec ? TComplex{1.5f * e, 0.8660254f * e} : ComplexSub(v, ComplexMul(A2, v));
  const TComplex ta = iec ? TComplex{e, 0.0f} : v;
  const int slot = ResultSlotOf(kind);
  switch (kind) {
    case LocationFaultKind::ThreePhase: {
      // The source is minus the pre-fault voltage: the current drawn is -If in phase a.
      const TComplex f = ThreePhaseLocationCurrent(z.z1, ComplexScale(v, -1.0f), run.zf);
      const PhaseCurrents i{f, ComplexMul(A2, f), ComplexMul(A, f)};
      // The variables take magnitudes, so the sign change made for the slot below does not affect
      // them. This case leaves the pair's currents alone, as no trial belongs to it.
      PutCurrents(c, i, "SolveNet");
      const PhaseCurrents drawn{ComplexScale(i.a, -1.0f), ComplexScale(i.b, -1.0f), ComplexScale(i.c, -1.0f)};
      c.Results().PutMultix(slot, kMultixAll, SlotValues(drawn, magnitudes));
      return;
    }
    case LocationFaultKind::LineLine: {
      const PhaseCurrents i = LineLineLocationCurrents(z, k, run.zf);
      if (pair != nullptr) PutPairCurrents(*run.window, diagram, kind, *pair, i.a, {}, {});
      PutCurrents(c, i, "AsymmFaults");
      c.Results().PutMultix(slot, kMultixAll, SlotValues(i, magnitudes));
      return;
    }
    case LocationFaultKind::LineEarth: {
      const PhaseCurrents i = EarthLocationCurrents(z, v, run.zf);
      if (pair != nullptr) PutPairCurrents(*run.window, diagram, kind, *pair, i.a, {}, {});
      PutCurrents(c, i, "AsymmFaults");
      c.Results().PutMultix(slot, kMultixAll, SlotValues(i, magnitudes));
      return;
    }
    case LocationFaultKind::LineLineEarth: {
      const LLEarthLocationValues r = LLEarthLocationCurrents(z, ta, ComplexMul(A2, ta), run.zf);
      const PhaseCurrents& i = r.currents;
      // u and v come out of the fault calculation itself and weight the earth and the line-to-line
      // trial. The phase current i.a is passed too but is not used for this kind.
      if (pair != nullptr) PutPairCurrents(*run.window, diagram, kind, *pair, i.a, r.u, r.v);
      PutCurrents(c, i, "AsymmFaults");
      c.Results().PutMultix(slot, kMultixAll, SlotValues(i, magnitudes));
      return;
    }
    case LocationFaultKind::Z012: {
      // This kind has no fault current, so the current variables are set to zero. The slot instead
      // holds resistance and reactance in the order positive, negative, zero sequence, whatever
      // the magnitude setting is.
      const LocationImpedances s = SequenceImpedancesOfLocation(z);
      PutCurrents(c, {}, "AsymmFaults");
      c.Results().PutMultix(slot, kMultixAll, {s.z1.re, s.z1.im, s.z2.re, s.z2.im, s.z0.re, s.z0.im});
      return;
    }
  }
}

// The power-station units of the numbered diagram, their fault marks cleared for the run
// and put back as the numbering left them afterwards. A fault on a unit's generator node
// changes the unit's correction factors, so the locations there are driven in networks
// built with that unit's marks; every other location sees no unit fault.
class PowerStationUnits {
 public:
  struct Unit {
    TComp* transformer = nullptr;
    std::vector<TComp*> generators;
    int node = 0;
  };

  // The nodes must be numbered already, because a unit is found later by the node of pin 1 of its
  // first generator. Marks are saved and cleared on every component in use, while only
  // power-station transformers with at least one connected generator become units.
  explicit PowerStationUnits(TCompSet& diagram) {
    ForEachInUse(diagram, [&](TComp& c) {
      if (c.Marks().unitFault || c.Marks().unitFaultNear)
        kept_.push_back({&c, c.Marks().unitFault, c.Marks().unitFaultNear});
      c.Marks().unitFault = c.Marks().unitFaultNear = false;
      if (!c.GetPWR() || !IsTransformer(c)) return;
      Unit unit{&c, {}, 0};
      for (const ConCompEntry& entry : c.Results().GetConData().entries)
        if (entry.comp != nullptr) unit.generators.push_back(entry.comp);
      if (unit.generators.empty()) return;
      unit.node = PinNode(*unit.generators.front(), 1);
      units_.push_back(std::move(unit));
    });
  }
  // Copying is barred because each copy would put the kept marks back when destroyed, possibly in
  // the middle of another run.
  PowerStationUnits(const PowerStationUnits&) = delete;
  PowerStationUnits& operator=(const PowerStationUnits&) = delete;
  // Only components that had a mark are restored. This is enough because each Mark call that sets
  // marks during the run is followed by one that clears them, on the failure path too.
  ~PowerStationUnits() {
    for (const Kept& k : kept_) {
      k.comp->Marks().unitFault = k.fault;
      k.comp->Marks().unitFaultNear = k.near;
    }
  }

  // The unit whose generator node is f; none.
  const Unit* At(int f) const {
    for (const Unit& unit : units_)
      if (unit.node == f) return &unit;
    return nullptr;
  }

  // The unit's marks of a fault on its node (set) or none (cleared).
  static void Mark(const Unit& unit, bool fault, bool near) {
    for (TComp* member : unit.generators) {
      member->Marks().unitFault = fault;
      member->Marks().unitFaultNear = near;
    }
    unit.transformer->Marks().unitFault = fault;
    unit.transformer->Marks().unitFaultNear = near;
  }

 private:
  struct Kept {
    TComp* comp;
    bool fault, near;
  };
  std::vector<Unit> units_;
  std::vector<Kept> kept_;
};

// The driving-point impedances of every location: those on a unit's generator node from
// the networks with that unit's fault marks (one build per unit and near-unit verdict),
// the others from the networks without unit faults. False when a unit's networks are
// singular (the message shown).
// `each` sees every network with the locations it served; `progress` hears each build.
using NetworksOfLocations = std::function<void(SequenceNetworks&, std::span<const std::size_t>)>;
// Splits the locations into plain ones, served by the networks passed in, and groups that each
// need a build of their own. With five locations, two of them on one unit's node with the same
// verdict, there is one group, so two progress steps. Results go back to the index of their
// location, so z lines up with `locations` whatever the grouping.
bool LocationImpedancesOf(TCompSet& diagram, const SequenceBuild& build, SequenceNetworks& networks,
                          const PowerStationUnits& units, std::span<TComp* const> locations, std::span<const int> nodes,
                          std::vector<LocationImpedances>& z, const NetworksOfLocations& each,
                          CalculationProgress& progress) {
  struct Group {
    const PowerStationUnits::Unit* unit;
    bool near;
    std::vector<std::size_t> members;
  };
  std::vector<Group> groups;
  std::vector<int> plain;
  std::vector<std::size_t> plainAt;
  for (std::size_t j = 0; j < locations.size(); ++j) {
    const PowerStationUnits::Unit* unit = units.At(nodes[j]);
    if (unit == nullptr) {
      plain.push_back(nodes[j]);
      plainAt.push_back(j);
      continue;
    }
    // The verdict is asked for the location and not just its node, so two locations on the same
    // generator node can land in different groups.
    const bool near = UnitFaultNearAt(*locations[j], *unit->transformer);
    auto g =
        std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.unit == unit && x.near == near; });
    if (g == groups.end()) g = groups.insert(groups.end(), Group{unit, near, {}});
    g->members.push_back(j);
  }
  z.assign(locations.size(), LocationImpedances{});
  const int steps = static_cast<int>(groups.size()) + 1;
  progress.Report(kAllBusStage, 0, steps);
  const std::vector<LocationImpedances> base = DrivingPointImpedancesAt(networks, plain);
  for (std::size_t k = 0; k < plainAt.size(); ++k) z[plainAt[k]] = base[k];
  each(networks, plainAt);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Group& group = groups[g];
    progress.Report(kAllBusStage, static_cast<int>(g) + 1, steps);
    // The marks must be set before the build, which reads them from the components. They must be
    // cleared again before the next group, or its networks would contain two faulted units.
    PowerStationUnits::Mark(*group.unit, true, group.near);
    SequenceNetworks marked = BuildSequenceSystem(diagram, build);
    if (!UsableNetworks(diagram, marked)) {
      // The marks are cleared here as well, since the destructor of the units restores only those
      // that were set before the run.
      PowerStationUnits::Mark(*group.unit, false, false);
      return false;
    }
    std::vector<int> at;
    for (const std::size_t j : group.members) at.push_back(nodes[j]);
    const std::vector<LocationImpedances> values = DrivingPointImpedancesAt(marked, at);
    for (std::size_t k = 0; k < group.members.size(); ++k) z[group.members[k]] = values[k];
    // The callback runs while the marks still match these networks, and before `marked` goes out
    // of scope at the end of the pass.
    each(marked, group.members);
    PowerStationUnits::Mark(*group.unit, false, false);
  }
  return true;
}

}  // namespace

// Apart from Z012, the enumerator's value is the slot index itself, so renumbering the kinds would
// move their stored results.
int ResultSlotOf(LocationFaultKind kind) { return kind == LocationFaultKind::Z012 ? 3 : static_cast<int>(kind); }

// Collects the locations, gets all their impedances and only then stores faults, so a singular
// network leaves the collected locations' fault values unwritten. It returns false when there are
// no nodes or a network cannot be used.
bool FaultsAtLocations(TCompSet& diagram, const LocationRun& run) {
  const CalculationState& state = diagram.Calculation();
  using K = LocationFaultKind;
  // The two flags ask for the further sequences by need. A three-phase fault sets neither, a
  // line-to-line fault only the first since it has no zero-sequence part, and the earth faults and
  // Z012 set both.
  const SequenceBuild build{run.solveMode, kPositiveSequence, run.useOperatingPoint,
                            Needs(run.kinds, {K::LineLine, K::LineEarth, K::LineLineEarth, K::Z012}),
                            Needs(run.kinds, {K::LineEarth, K::LineLineEarth, K::Z012})};
  // This must stand before the build, as the constructor clears the unit marks that would
  // otherwise enter the common networks. Its destructor puts them back on every return below.
  const PowerStationUnits units(diagram);
  SequenceNetworks networks = BuildSequenceSystem(diagram, build);
  if (networks.n() < 1) return false;
  if (!UsableNetworks(diagram, networks)) return false;

  std::vector<TComp*> locations;
  std::vector<int> nodes;
  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    const bool bus = name == kBus, voltmeter = name == kVoltmeter;
    // Short-circuit markers always take part; buses and voltmeters only when their setting is on.
    if (name == kShortCircuit || (bus && state.faultsAtBuses) || (voltmeter && state.faultsAtVoltmeters)) {
      // Slots are allocated only when there are too few, so slots of kinds outside this run keep
      // their values.
      if (c.Results().GetNmultix() < kLocationSlots) c.Results().GetMemMultix1(kLocationSlots);
      const int f = PinNode(c, 1);
      if (f < 1 || f > networks.n()) return;  // keeps its previous values
      locations.push_back(&c);
      nodes.push_back(f);
    } else if (bus || voltmeter) {
      if (c.Results().GetNmultix() < kLocationSlots) c.Results().GetMemMultix1(kLocationSlots);
      c.Results().PutVar(FaultLocationVar::Ia, "AsymmFaults", 0.0f);
      for (const K kind : run.kinds) c.Results().PutMultix(ResultSlotOf(kind), kMultixAll, Sextuple{});
    }
  });
  // With a current-transformer pair the trials are driven through the components at each
  // location (the networks of its unit, if any), and the pair's currents follow the kind.
  const bool pair = PairSet(run);
  // Indexed like `locations`; empty without a pair, in which case StoreFault receives a null
  // pointer and skips the pair's currents.
  std::vector<PairTrials> trials(pair ? locations.size() : 0);
  const NetworksOfLocations each = [&](SequenceNetworks& served, std::span<const std::size_t> members) {
    if (!pair) return;
    for (const std::size_t j : members) {
      // The double earth fault needs both trials, the single earth and line-to-line faults one
      // each. Other kinds cause no trial solution at all.
      if (Needs(run.kinds, {K::LineEarth, K::LineLineEarth}))
        trials[j].earth = PairTrialCurrents(diagram, served, nodes[j], kEarthTrial, *run.window);
      if (Needs(run.kinds, {K::LineLine, K::LineLineEarth}))
        trials[j].lineLine = PairTrialCurrents(diagram, served, nodes[j], kLineLineTrial, *run.window);
    }
  };
  std::vector<LocationImpedances> z;
  CalculationProgress& progress = run.progress != nullptr ? *run.progress : NoCalculationProgress();
  if (!LocationImpedancesOf(diagram, build, networks, units, locations, nodes, z, each, progress)) return false;
  // No single fault is on show: the markers' peak and breaking currents of an earlier one go.
  ShortCircuitPeakCurrents(diagram);
  for (std::size_t j = 0; j < locations.size(); ++j)
    for (const K kind : run.kinds) StoreFault(diagram, *locations[j], kind, z[j], run, pair ? &trials[j] : nullptr);
  return true;
}

// The match is exact and case-sensitive. The three-phase fault has no text here, so it yields none
// like any unknown text.
std::optional<LocationFaultKind> AsymmetricalKindOf(std::string_view kind) {
  if (kind == "LL") return LocationFaultKind::LineLine;
  if (kind == "LE") return LocationFaultKind::LineEarth;
  if (kind == "LLE") return LocationFaultKind::LineLineEarth;
  if (kind == "Z012") return LocationFaultKind::Z012;
  return std::nullopt;
}

// An unknown kind is not an error: the current variables at the active locations are set to zero,
// the result slots stay as they are, and the call returns true.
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

// The pair holds for one AsymmFaults call with this window, which removes it at the end, so it has
// to be set again before each call.
void PutCTpair(AllBusFaultWindow& window, CompHandle first, CompHandle second) {
  window.firstCT = first;
  window.secondCT = second;
}

// Phases a, b, c of the second transformer come first, then those of the first. The values stay
// readable after the pair has been removed.
std::array<TComplex, 6> GetCTpairCurrents(const AllBusFaultWindow& window) { return window.ctPairCurrents; }

bool AsymmFaults(AllBusFaultWindow& window, TCompSet& diagram, std::string_view kind, int solveMode) {
  const int applOp = diagram.Calculation().applOp;
  // The stored operating point is used only if the owner of the running calculation asks for it:
  // the search under relay coordination, or the window for faults at all buses. Any other
  // operation gets false.
  const bool useOperatingPoint =
      (applOp == ApplOpCode::RelayCoordination && SearchFaultOf(diagram) != nullptr &&
       SearchFaultOf(diagram)->CoordinationOldInitialState()) ||
      (applOp == ApplOpCode::FaultAtAllBuses && window.oldInitialState);
  bool solved = true;
  if (const std::optional<LocationFaultKind> known = AsymmetricalKindOf(kind)) {
    // Cleared before the run, so a failed run or one without a pair leaves zeros and not the
    // currents of the previous call. An unknown kind skips this and keeps them.
    window.ctPairCurrents = {};
    const LocationFaultKind kinds[] = {*known};
    solved = FaultsAtLocations(diagram, {kinds, static_cast<std::uint8_t>(solveMode), useOperatingPoint,
                                         diagram.Calculation().coordinationFaultImpedance, &window});
  } else {
    solved = AsymmFaults(diagram, kind, solveMode, useOperatingPoint);
  }
  // Done after success and failure alike, so the next call cannot measure at transformers it was
  // not given.
  PutCTpair(window, nullptr, nullptr);
  return solved;
}

// Must succeed before FaultsAtLocations, which relies on the node numbers. Without superposition
// only numbering and a check of the IEC correction data are needed. With it, the pre-fault state
// is either the stored operating point or a fresh network solution.
bool PrepareLocationPrefault(TCompSet& diagram, bool superposition, bool oldInitialState,
                             CalculationProgress& progress) {
  if (!superposition) {
    NumberNodes(diagram, progress);
    if (std::optional<std::string> problem = IecCorrectionDataProblem(diagram)) {
      diagram.Calculation().messages.push_back(std::move(*problem));
      return false;
    }
    return true;
  }
  if (oldInitialState) {
    // Without a stored operating point there is nothing to superpose on, so the run stops with a
    // message before any numbering.
    if (diagram.Calculation().OperatingPointMode == 0) {
      diagram.Calculation().messages.emplace_back(kNoStoredInitialState);
      return false;
    }
    NumberNodes(diagram, progress);
    return true;
  }
  // This solution numbers the nodes itself, so NumberNodes is not called on this path. The
  // voltages are saved right after it, before the fault run can overwrite results in the
  // components.
  if (!SolveNet(diagram, false, SolveModes::Plain, NodeNumbering::Number, progress).solved) return false;
  diagram.SavePrefaultVoltages("parz");
  return true;
}

}  // namespace netprot
