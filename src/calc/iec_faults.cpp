#include "calc/iec_faults.h"

#include <array>
#include <memory>
#include <optional>

#include "calc/calculation_scope.h"
#include "calc/calculation_sets.h"
#include "calc/fault_injections.h"
#include "calc/fault_marker_placement.h"
#include "calc/iec_correction_data.h"
#include "calc/sequence_impedance_report.h"
#include "calc/sequence_networks.h"
#include "calc/sequence_results.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/network_solution.h"
#include "solver/phase_expansion.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

using Seq = NetworkSequence;

constexpr TComplex kTrialCurrent{1000.0f, 0.0f};  // drawn from the fault node for the Thevenin impedances
constexpr TComplex kNoImpedance{1000000.0f, 1000000.0f};

// The first "Fault at ..." caption the numbering left.
std::string FaultLocation(const std::string& captions) { return captions.substr(0, captions.find(';')); }

// The calculation's current-transformer and relay sets; freed with it, whatever happens.
struct ProtectionSets {
  std::unique_ptr<TCurrT> currentTransformers;
  std::unique_ptr<TRelay> relays;
};
ProtectionSets CreateSets(TCompSet& diagram, bool linkGroups) {
  const ComponentCounts counts = CountComponentsByCategory(diagram);
  ProtectionSets sets;
  sets.currentTransformers = CreateCurrTrafoSet(diagram, counts.nct, diagram.Calculation().stepCount);
  sets.relays = CreateRelaySet(diagram, counts.nrelay, counts.nother);
  if (linkGroups && sets.relays && sets.currentTransformers) sets.relays->FindCurrTrafos(*sets.currentTransformers);
  return sets;
}

// The equivalent-frequency solution, kept until the fault itself is solved; none when its
// equations are singular.
std::optional<std::vector<TComplex>> SolveEquivalentFrequency(TCompSet& diagram) {
  SequenceNetworks networks =
      BuildSequenceSystem(diagram, {SolveModes::Iec60909EquivalentFrequency, kPositiveSequence, false, false, false});
  if (networks.n() <= 0) return std::vector<TComplex>{};
  if (const std::optional<Seq> singular = networks.SingularNetwork()) {
    diagram.Calculation().messages.emplace_back(SingularNetworkMessage(*singular));
    return std::nullopt;
  }
  std::vector<TComplex> x(networks.Sources().begin(), networks.Sources().end());
  networks.Solve(Seq::Positive, x);
  return x;
}

// A sequence network driven at the fault point: the value into the entry of the marker's
// slot, substituted; the solution stays in x and its value at `read` is returned.
TComplex Drive(SequenceNetworks& networks, Seq sequence, std::span<TComplex> x, int slot, int read,
               const TComplex& value) {
  const int n = networks.n();
  SeqVectorClear(x, n);
  if (!ValidNode(slot, n)) return {};
  x[static_cast<std::size_t>(slot - 1)] = value;
  networks.Solve(sequence, x);
  return ValidNode(read, n) ? x[static_cast<std::size_t>(read - 1)] : TComplex{};
}

struct SequenceSolutions {
  std::span<const TComplex> positive;
  std::span<const TComplex> negative;
  std::span<const TComplex> zero;  // empty for a line-to-line fault
};

// The three sequence solutions to the current transformers, distance relays and components
// (result sets 1, 2, 3), then into phases; the displays refreshed, the relays evaluated.
void HandOnSequenceResults(TCompSet& diagram, int n, const SequenceSolutions& s, ProtectionSets& sets,
                           bool evaluateRelays) {
  const float frequency = diagram.Calculation().frequency;
  const bool zero = !s.zero.empty();
  if (TCurrT* cts = sets.currentTransformers.get()) {
    cts->ClearTempVar();
    if (zero) cts->SaveComplex(s.zero, n, 3, 1);
    cts->SaveComplex(s.negative, n, 2, 1);
    cts->SaveComplex(s.positive, n, 1, 1);
    cts->PhaseMaxOrSum(1);
  }
  const std::array<int, 4> distance = diagram.CountGivenComponents(kMhoDistanceRelay, kPolygonalDistanceRelay, "", "");
  if (distance[0] + distance[1] > 0) {
    if (zero) SaveDistVoltTemp(diagram, s.zero, n, 3);
    SaveDistVoltTemp(diagram, s.negative, n, 2);
    SaveDistVoltTemp(diagram, s.positive, n, 1);
  }
  // The result procedures write set 1; the copies move each sequence to its own set.
  ClearMultipleAll(diagram);
  if (zero) {
    ResultsToComp(diagram, n, s.zero, frequency, 3, ResultKinds::Both);
    CopyMultipleAll(diagram, 1, 3);
  }
  ResultsToComp(diagram, n, s.negative, frequency, 2, ResultKinds::Both);
  CopyMultipleAll(diagram, 1, 2);
  ResultsToComp(diagram, n, s.positive, frequency, 1, ResultKinds::Both);
  VarSeqToPhaseAll(diagram);
  if (sets.currentTransformers) sets.currentTransformers->SumToOutVar();
  if (sets.relays) sets.relays->CheckSumCurr();
  RelayCurrentsFromCTs(diagram);
  PolarToRelaysAndBuses(diagram);
  if (sets.relays && evaluateRelays) sets.relays->GroupActivation();
  RefreshAllResultBoxes(diagram);
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  diagram.Events().results.Notify(ResultEvent::BusBoxes, nullptr);
}

// The equivalent source at the fault, at least 1 V (a marker without a system voltage).
TComplex FaultSource(const TCompSet& diagram) {
  const TComplex w = diagram.Calculation().faultSource.voltage;
  return ComplexAbs(w) < 1.0 ? TComplex{1.0f, 0.0f} : w;
}

// The impedances the positive (and negative) network of the selector shows at the fault
// point: -V / I for the current kTrialCurrent drawn there. None when a network is singular.
struct DrivingPoint {
  TComplex positive;
  TComplex negative;
};
std::optional<DrivingPoint> DrivingPointImpedances(TCompSet& diagram, const TComp& marker, std::uint8_t selector,
                                                   bool negative) {
  SequenceNetworks networks =
      BuildSequenceSystem(diagram, {SolveModes::Iec60909EarthFaults, selector, false, negative, false});
  if (!UsableNetworks(diagram, networks)) return std::nullopt;
  std::vector<TComplex> x(static_cast<std::size_t>(networks.n()));
  const int slot = PinNode(marker, 2), fault = PinNode(marker, 1);
  DrivingPoint z;
  z.positive = SequenceImpedanceOf(Drive(networks, Seq::Positive, x, slot, fault, kTrialCurrent), kTrialCurrent);
  if (negative)
    z.negative = SequenceImpedanceOf(Drive(networks, Seq::Negative, x, slot, fault, kTrialCurrent), kTrialCurrent);
  return z;
}

// The condition residual(x) = 0 of a fault, linear in its trial unknown: trials at 0 and at
// `second` give the slope, a third solves it; the networks are left with that solution.
template <typename Residual>
void SolveLinear(const Residual& residual, const TComplex& second) {
  const TComplex f1 = residual(TComplex{});
  const TComplex slope = ComplexDiv(ComplexSub(residual(second), f1), second);
  residual(ComplexScale(ComplexDiv(f1, slope), -1.0f));
}

// What every fault driver does before its own work: the nodes numbered, the marker found
// and made the diagram's fault, the network solved at the equivalent frequency; then its
// networks built and factored and its protection sets created. A step that fails shows
// its message and the driver stops with every result as it was.
class FaultFrame {
 public:
  FaultFrame(TCompSet& diagram, CalculationProgress& progress) : diagram_(diagram) {
    const NodeBuildResult nodes = NumberNodes(diagram, progress);
    marker_ = FindShortCircuit(diagram);
    if (marker_ == nullptr) {
      diagram.Calculation().messages.emplace_back(kNoShortCircuit);
      return;
    }
    if (std::optional<std::string> problem = ShortCircuitPlacementProblem(diagram, *marker_)) {
      diagram.Calculation().messages.push_back(std::move(*problem));
      marker_ = nullptr;
      return;
    }
    if (std::optional<std::string> problem = IecCorrectionDataProblem(diagram)) {
      diagram.Calculation().messages.push_back(std::move(*problem));
      marker_ = nullptr;
      return;
    }
    location_ = FaultLocation(nodes.faultCaptions);
    fault_.emplace(diagram, marker_);
    equivalent_ = SolveEquivalentFrequency(diagram);
  }
  FaultFrame(const FaultFrame&) = delete;
  FaultFrame& operator=(const FaultFrame&) = delete;

  bool Started() const { return marker_ != nullptr && equivalent_.has_value(); }

  // The fault's networks; false when there is nothing to solve or they are singular.
  bool Build(const SequenceBuild& build, bool linkRelayGroups) {
    arrays_.emplace(diagram_);
    networks_ = BuildSequenceSystem(diagram_, build);
    if (networks_.n() < 1 || !UsableNetworks(diagram_, networks_)) return false;
    sets_ = CreateSets(diagram_, linkRelayGroups);
    return true;
  }

  // The fault is solved: the markers keep their equivalent-frequency currents.
  void Solved() { StoreEquivalentFrequencyCurrents(diagram_, *equivalent_, networks_.n()); }

  TCompSet& Diagram() { return diagram_; }
  const TComp& Marker() const { return *marker_; }
  int Slot() const { return PinNode(*marker_, 2); }
  int Node() const { return PinNode(*marker_, 1); }
  const std::string& Location() const { return location_; }
  SequenceNetworks& Networks() { return networks_; }
  ProtectionSets& Sets() { return sets_; }
  std::vector<TComplex> Vector() const { return std::vector<TComplex>(static_cast<std::size_t>(networks_.n())); }

 private:
  TCompSet& diagram_;
  CompHandle marker_ = nullptr;
  std::string location_;
  std::optional<FaultMarkerScope> fault_;
  std::optional<std::vector<TComplex>> equivalent_;
  std::optional<ProtectionArraysScope> arrays_;
  SequenceNetworks networks_;
  ProtectionSets sets_;
};

}  // namespace

void StoreEquivalentFrequencyCurrents(TCompSet& diagram, std::span<const TComplex> solution, int n) {
  ForEachInUse(diagram, [&](TComp& c) {
    if (c.GetName() == kShortCircuit) c.Marks().equivalentFrequencyCurrent = NodeVoltage(c, solution, 2, n);
  });
}

bool EquivalentFrequencySolve(TCompSet& diagram, CalculationProgress& progress) {
  NumberNodes(diagram, progress);
  const std::optional<std::vector<TComplex>> x = SolveEquivalentFrequency(diagram);
  if (!x) return false;
  StoreEquivalentFrequencyCurrents(diagram, *x, diagram.Calculation().unknowns);
  return true;
}

FaultRun ThreePhaseFaultIEC(TCompSet& diagram, CalculationProgress& progress) {
  FaultRun run;
  FaultFrame frame(diagram, progress);
  if (!frame.Started() || !frame.Build({SolveModes::Iec60909, kPositiveSequence, false, false, false}, false))
    return run;
  SequenceNetworks& networks = frame.Networks();
  // The only excitation is the marker's -c Un / sqrt 3 at the faulted bus.
  std::vector<TComplex> x(networks.Sources().begin(), networks.Sources().end());
  networks.Solve(Seq::Positive, x);

  frame.Solved();
  DistributeResults(diagram, networks.n(), x, diagram.Calculation().frequency);
  // The one solution is the transformers' first time point, as the unbalanced faults keep
  // theirs, so what reads their currents at a time finds it.
  if (TCurrT* cts = frame.Sets().currentTransformers.get()) cts->StoreThreePhaseStep(1);
  if (frame.Sets().relays) frame.Sets().relays->GroupActivation();
  RefreshAllResultBoxes(diagram);
  run.solved = true;
  return run;
}

FaultRun LineLineFaultIEC(TCompSet& diagram, CalculationProgress& progress) {
  FaultRun run;
  FaultFrame frame(diagram, progress);
  if (!frame.Started() || !frame.Build({SolveModes::Iec60909, kPositiveSequence, false, true, false}, true)) return run;
  SequenceNetworks& networks = frame.Networks();

  // Phase-voltage changes at the fault: Va + x, Vb + x + K, the zero sequence untouched;
  // K brings the pre-fault Va - Vb to zero. The residual Ia + Ib is linear in x.
  float e = static_cast<float>(ComplexAbs(diagram.Calculation().faultSource.voltage));
  if (e < 1.0f) e = 1.0f;
  const TComplex k{1.5f * e, 0.8660254f * e};
  const int slot = frame.Slot();
  std::vector<TComplex> positive = frame.Vector(), negative = frame.Vector();
  const auto trial = [&](const TComplex& x) {
    const TComplex dva = x, dvb = ComplexAdd(x, k);
    TComplex d1, d2, d0;
    PhaseToSeq(dva, dvb, ComplexScale(ComplexAdd(dva, dvb), -1.0f), d1, d2, d0);
    const TComplex i1 = Drive(networks, Seq::Positive, positive, slot, slot, d1);
    const TComplex i2 = Drive(networks, Seq::Negative, negative, slot, slot, d2);
    TComplex ia, ib, ic;
    SeqToPhase(i1, i2, TComplex{}, ia, ib, ic);
    return ComplexAdd(ia, ib);
  };
  SolveLinear(trial, TComplex{e, 0.0f});

  frame.Solved();
  HandOnSequenceResults(diagram, networks.n(), {positive, negative, {}}, frame.Sets(), true);
  run.solved = true;
  return run;
}

FaultRun LineLineEarthFaultIEC(TCompSet& diagram, CalculationProgress& progress) {
  FaultRun run;
  FaultFrame frame(diagram, progress);
  if (!frame.Started() || !frame.Build({SolveModes::Iec60909, kPositiveSequence, false, true, true}, true)) return run;
  SequenceNetworks& networks = frame.Networks();

  // Changes W and a²W cancel the pre-fault voltages of phases a and b; the phase-c change
  // p is chosen so that phase c carries no fault current.
  const TComplex w = FaultSource(diagram);
  const TComplex wb = ComplexMul(A2, w);
  const int slot = frame.Slot();
  std::vector<TComplex> positive = frame.Vector(), negative = frame.Vector(), zero = frame.Vector();
  const auto trial = [&](const TComplex& p) {
    TComplex d1, d2, d0;
    PhaseToSeq(w, wb, p, d1, d2, d0);
    const TComplex i1 = Drive(networks, Seq::Positive, positive, slot, slot, d1);
    const TComplex i2 = Drive(networks, Seq::Negative, negative, slot, slot, d2);
    const TComplex i0 = Drive(networks, Seq::Zero, zero, slot, slot, d0);
    TComplex ia, ib, ic;
    SeqToPhase(i1, i2, i0, ia, ib, ic);
    return ic;
  };
  SolveLinear(trial, ComplexScale(ComplexAdd(w, wb), -1.0f));

  frame.Solved();
  HandOnSequenceResults(diagram, networks.n(), {positive, negative, zero}, frame.Sets(), true);
  run.solved = true;
  return run;
}

FaultRun EarthFaultIEC(TCompSet& diagram, CalculationProgress& progress) {
  FaultRun run;
  FaultFrame frame(diagram, progress);
  if (!frame.Started()) return run;

  const bool sequenceImpedances = diagram.Calculation().commandCode == CommandCodes::SequenceImpedances;
  SequenceImpedanceSet z{kNoImpedance, kNoImpedance, kNoImpedance, {}, {}, {}};
  if (sequenceImpedances) {
    // The Thevenin impedances with the synchronous and with the transient reactances.
    const std::optional<DrivingPoint> normal = DrivingPointImpedances(diagram, frame.Marker(), 3, false);
    if (!normal) return run;
    const std::optional<DrivingPoint> transient = DrivingPointImpedances(diagram, frame.Marker(), 4, true);
    if (!transient) return run;
    z.thevenin = normal->positive;
    z.transient = transient->positive;
    z.transientNegative = transient->negative;
  }
  if (!frame.Build({SolveModes::Iec60909EarthFaults, kPositiveSequence, false, true, true}, true)) return run;
  SequenceNetworks& networks = frame.Networks();

  // The fault current X drawn from phase a: I1 = I2 = I0 = X/3; the change of Va is linear
  // in X, and X = W / (Va/X) cancels the pre-fault voltage.
  const TComplex w = FaultSource(diagram);
  const int slot = frame.Slot(), node = frame.Node();
  std::vector<TComplex> positive = frame.Vector(), negative = frame.Vector(), zero = frame.Vector();
  struct Voltages {
    TComplex v1, v2, v0;
  };
  const auto trial = [&](const TComplex& x) {
    const TComplex part = ComplexScale(x, 1.0f / 3.0f);
    return Voltages{Drive(networks, Seq::Positive, positive, slot, node, part),
                    Drive(networks, Seq::Negative, negative, slot, node, part),
                    Drive(networks, Seq::Zero, zero, slot, node, part)};
  };
  const Voltages first = trial(w);
  const TComplex ratio = ComplexDiv(ComplexAdd(ComplexAdd(first.v1, first.v2), first.v0), w);
  if (sequenceImpedances) {
    const TComplex part = ComplexScale(w, 1.0f / 3.0f);
    z.z1 = SequenceImpedanceOf(first.v1, part);
    z.z2 = SequenceImpedanceOf(first.v2, part);
    z.z0 = SequenceImpedanceOf(first.v0, part);
    diagram.Calculation().sequenceImpedances = {z.z0, z.z1, z.z2};
    run.report = SequenceImpedanceReport(z, frame.Location(), diagram.Calculation().options.milliOhms);
  }
  trial(ComplexDiv(w, ratio));

  frame.Solved();
  HandOnSequenceResults(diagram, networks.n(), {positive, negative, zero}, frame.Sets(), !sequenceImpedances);
  run.solved = true;
  return run;
}

}  // namespace netprot
