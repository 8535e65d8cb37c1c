/*
 * Calculates short circuits by superposition on a pre-fault state: the faulted sequence networks
 * are solved at a series of time points, with the rotating machines' source values renewed for
 * each. The entry functions choose a fault kind and hand it to a SuperpositionRun, whose Run
 * numbers the nodes, finds the marker, checks and builds in Prepared, sets the machines up in
 * StateAtInception and steps through TimeLoop. That order is fixed, because the matrices, vectors
 * and machine nodes all rest on the numbering made first. Component results come from the first
 * point, while current transformers and distance relays collect values at all of them.
 */
#include "calc/superposition_faults.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "calc/calculation_sets.h"
#include "calc/fault_injections.h"
#include "calc/fault_marker_placement.h"
#include "calc/fault_time_grid.h"
#include "calc/sequence_networks.h"
#include "calc/sequence_results.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/network_solution.h"
#include "solver/phase_expansion.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

using Seq = NetworkSequence;

constexpr char kFaultOverTimeStage[] = "Fault over time";

// The selectors of the asynchronous machines' rows: their operating-point impedance for the
// steady fault, their open rotor for the sensitivities, current sources in the time loop.
constexpr std::uint8_t kOperatingPoint = 0;
constexpr std::uint8_t kOpenRotor = 1;
// With asynchronous machines present, BuildNetworks makes one network set per selector; without
// them the steady set also serves the sensitivities and the time loop.
constexpr std::uint8_t kCurrentSource = 2;

// The solve mode and the sequence networks of each fault kind.
SequenceBuild BuildOf(FaultKind kind, std::uint8_t selector, bool useStored) {
  // The last two flags follow the sequences a kind involves: Two has no zero-sequence part, which
  // is why TimeLoop does not fill one in for it, while both earth faults have all three sequences.
  switch (kind) {
    case FaultKind::Two:
      return {SolveModes::SequenceNetworks, selector, useStored, true, false};
    case FaultKind::Earth:
      return {SolveModes::SuperpositionEarthFault, selector, useStored, true, true};
    case FaultKind::LineLineEarth:
      return {SolveModes::SuperpositionEarthFault2, selector, useStored, true, true};
    case FaultKind::Three:
    case FaultKind::BoltedAtNode:
      break;
  }
  // Three and BoltedAtNode share this build, so a LineLineEarth fault that Prepared turns into
  // BoltedAtNode gets the same networks as a three-phase fault.
  return {SolveModes::TimeStepped, selector, useStored, false, false};
}

bool IsSource(const std::string& name) {
  return name == kFeeder || IsSynchMachineType(name) || IsAsynchMachineType(name);
}

// The diagram's handle arrays of current transformers and relays, for one calculation.
class ProtectionArrays {
 public:
  // The arrays live as long as this object, so it must stay in scope until TimeLoop has finished;
  // the destructor frees them on every way out of Run, an exception included.
  explicit ProtectionArrays(TCompSet& diagram) : diagram_(diagram) { diagram_.GetMemForCurrTrAndRelays(); }
  ProtectionArrays(const ProtectionArrays&) = delete;
  ProtectionArrays& operator=(const ProtectionArrays&) = delete;
  ~ProtectionArrays() { diagram_.FreeMemForCurrTrAndRelays(); }

 private:
  TCompSet& diagram_;
};

// One superposition fault from the pre-fault state to the results.
class SuperpositionRun {
 public:
  SuperpositionRun(TCompSet& diagram, FaultKind kind, bool useStored, const SuperpositionProbe* probe,
                   CalculationProgress& progress)
      : diagram_(diagram),
        kind_(kind),
        sequences_(kind != FaultKind::Three),
        useStored_(useStored),
        probe_(probe),
        progress_(progress) {}

  // An early return leaves `solved` unset, and the reason, where there is one, is in the diagram's
  // messages. The marker is looked up after the numbering because the numbering can change the
  // component order.
  FaultRun Run() {
    FaultRun run;
    // The fault is the first marker in the order the numbering leaves, as in every fault.
    NumberNodesForCalculation(diagram_, progress_);
    marker_ = FindShortCircuit(diagram_);
    if (marker_ == nullptr) {
      diagram_.Calculation().messages.emplace_back(kNoShortCircuit);
      return run;
    }
    if (std::optional<std::string> problem = ShortCircuitPlacementProblem(diagram_, *marker_)) {
      diagram_.Calculation().messages.push_back(std::move(*problem));
      return run;
    }
    FaultMarkerScope fault(diagram_, marker_);
    if (!Prepared()) return run;
    // Read after Prepared, which works with its own copy of the count. An empty network passes
    // Prepared without being built and ends here, so everything below can count on at least one
    // unknown.
    n_ = diagram_.Calculation().unknowns;
    if (n_ < 1) return run;

    ProtectionArrays arrays(diagram_);
    const ComponentCounts counts = CountComponentsByCategory(diagram_);
    currentTransformers_ = CreateCurrTrafoSet(diagram_, counts.nct, diagram_.Calculation().stepCount);
    relays_ = CreateRelaySet(diagram_, counts.nrelay, counts.nother);
    if (relays_ && currentTransformers_) relays_->FindCurrTrafos(*currentTransformers_);
    distanceRelays_ = CountDistanceRelays();

    // Stays empty in a diagram without rotating machines; TimeLoop then gets a null pointer and
    // solves each point with the unchanged sources of the steady network.
    std::optional<TGenMot> machines;
    if (counts.nsync + counts.nasync > 0) {
      machines.emplace(diagram_, useStored_, diagram_.Calculation().frequency, counts.nfeed, counts.nasync,
                       counts.nsync);
      machines->PutLDCurrVolt();
      StateAtInception(*machines, counts.nasync > 0);
      // Attached after the state at inception is complete, so the observer reports rotor steps of
      // the time loop.
      if (probe_ != nullptr && probe_->rotorStep) machines->SetRotorObserver(probe_->rotorStep);
      if (probe_ != nullptr && probe_->machines) probe_->machines(*machines);
    }
    TimeLoop(machines ? &*machines : nullptr);
    run.solved = true;
    return run;
  }

 private:
  // Everything that can stop the calculation is found out before any result changes: the
  // stored state, the machine data, the networks; then the pre-fault state is solved.
  bool Prepared() {
    if (useStored_ && !HasStoredInitialState(diagram_)) {
      diagram_.Calculation().messages.emplace_back(kNoStoredInitialState);
      return false;
    }
    if (const std::optional<std::string> problem = MachineFitProblem(diagram_, useStored_)) {
      diagram_.Calculation().messages.emplace_back(*problem);
      return false;
    }
    const int unknowns = diagram_.Calculation().unknowns;
    if (unknowns < 1) return true;
    // Pin 2 of the marker is its current slot. The kinds Two and Earth are left as they are when
    // it is missing. Changing kind_ must come before BuildNetworks, which chooses the networks by
    // it.
    if (!ValidNode(PinNode(*marker_, 2), unknowns) &&
        (kind_ == FaultKind::Three || kind_ == FaultKind::LineLineEarth)) {
      // Without a current slot the marker cannot hold its node: the fault is made by an
      // injection there instead.
      kind_ = FaultKind::BoltedAtNode;
      diagram_.Calculation().messages.emplace_back(kFaultWithoutSlot);
    }
    const ComponentCounts counts = CountComponentsByCategory(diagram_);
    const bool async = counts.nasync > 0;
    // Built before the pre-fault solution so that a singular network is reported while the
    // components still show their old results.
    if (!BuildNetworks(async)) return false;
    if (!useStored_) {
      // The numbering is kept because the marker's node and the networks just built refer to it; a
      // new numbering here would make their rows point to other nodes.
      const SolveNetResult prefault = SolveNet(diagram_, false, SolveModes::Plain, NodeNumbering::Keep, progress_);
      if (!prefault.solved) {
        for (const std::string& warning : prefault.warnings) diagram_.Calculation().messages.emplace_back(warning);
        return false;
      }
      // A synchronous motor's source is the internal voltage just solved.
      if (counts.nsync > 0 && !BuildNetworks(async)) return false;
    }
    return true;
  }

  // The networks of the steady fault and, with asynchronous machines, of the sensitivities
  // and of the time loop.
  bool BuildNetworks(bool async) {
    steady_ = BuildSequenceSystem(diagram_, BuildOf(kind_, kOperatingPoint, useStored_));
    // An empty system is not an error here: the checks and the other two networks are skipped.
    if (steady_.n() < 1) return true;
    if (!UsableNetworks(diagram_, steady_)) return false;
    if (!async) return true;
    sensitivities_ = BuildSequenceSystem(diagram_, BuildOf(kind_, kOpenRotor, useStored_));
    if (!UsableNetworks(diagram_, sensitivities_)) return false;
    timeLoop_ = BuildSequenceSystem(diagram_, BuildOf(kind_, kCurrentSource, useStored_));
    return UsableNetworks(diagram_, timeLoop_);
  }

  // Used as a switch: with a count of 0, KeepTimePoint skips the walks over the diagram that store
  // relay voltages.
  int CountDistanceRelays() const {
    const std::array<int, 4> found = diagram_.CountGivenComponents(kMhoDistanceRelay, kPolygonalDistanceRelay, "", "");
    return found[0] + found[1];
  }

  // One element per network unknown, so it may be called only once Run has set n_.
  std::vector<TComplex> Vector() const { return std::vector<TComplex>(static_cast<std::size_t>(n_)); }

  // The steady state of the faulted network, the sensitivities, the machines that feel the
  // fault and their state at inception.
  void StateAtInception(TGenMot& machines, bool async) {
    const std::span<const TComplex> base = steady_.Sources();
    std::vector<TComplex> steady = Vector(), work = Vector();
    PositiveFaultResponse(kind_, steady_, marker_, base, steady, work);
    for (int i = 1; i <= machines.NTotal(); ++i) {
      // Machine nodes are 1-based and vectors 0-based: node 5 is read from element 4. A machine
      // without a valid node is skipped and gets no current or voltage here.
      const int k = machines.Node(i);
      if (!ValidNode(k, n_)) continue;
      // The solution at a machine's source node is its current, not a voltage; the terminal
      // voltage is read separately through pin 1.
      const TComplex current = steady[static_cast<std::size_t>(k - 1)];
      machines.PutSSCurr(i, current);
      if (machines.IsAsynchronous(i)) {
        const TComplex terminal = NodeVoltage(*machines.GetGMpoint(i), steady, 1, n_);
        // The voltage behind the operating-point impedance is the terminal voltage less the drop
        // across it. With a terminal value of 100 and an in-phase drop of 8, the machine starts
        // from 92.
        machines.PutVolt(i, ComplexSub(terminal, ComplexMul(current, machines.GetAsmPar(i).Impedance())));
      } else {
        // A synchronous machine's source value stands in the right-hand side at its own node, so
        // it is taken from there rather than computed from the solution.
        machines.PutVolt(i, base[static_cast<std::size_t>(k - 1)]);
      }
    }
    SequenceNetworks& sensitivities = async ? sensitivities_ : steady_;
    machines.FilldIdV(sensitivities, marker_, sensitivities.Sources(), kind_, progress_);
    machines.IsFaultFeltHere();
    machines.dIdVwhereFaultFelt();
    // Dense work over all the machines: each part a report of its own.
    const int total = machines.NTotal();
    progress_.Report(kMachineSensitivitiesStage, total, total);
    machines.Calc_dVdI();
    progress_.Report(kMachineSensitivitiesStage, total, total);
    machines.InitialVoltagesAndCurrents();
    progress_.Report(kMachineSensitivitiesStage, total, total);
    // timeLoop_ is built only when asynchronous machines are in use, so this step must stay under
    // the same condition.
    if (async) machines.FilldIdIV(timeLoop_, marker_, timeLoop_.Sources(), kind_, progress_);
  }

  void TimeLoop(TGenMot* machines) {
    // The condition matches the one in BuildNetworks; choosing timeLoop_ without asynchronous
    // machines would solve networks that were never built.
    SequenceNetworks& networks = machines != nullptr && machines->NAsync() > 0 ? timeLoop_ : steady_;
    const bool ownTimes = probe_ != nullptr && !probe_->times.empty();
    const int points = ownTimes ? static_cast<int>(probe_->times.size()) : diagram_.Calculation().stepCount;
    const float frequency = diagram_.Calculation().frequency;
    diagram_.GetMemSingle(points);
    std::vector<TComplex> base = Vector(), work = Vector();
    FaultSequences solutions;
    float t = 0.0f;
    int point = 0;
    // The later points lie seconds apart and the machines take many rotor sub-steps
    // between them: the share done follows the sub-steps too.
    if (machines != nullptr)
      machines->SetSubStepStart([this, &point, points](int subStep, int count) {
        // Each point counts as `count` equal parts. With 10 points, sub-step 2 of 4 at point 3
        // reports (3 - 1) * 4 + 2 - 1 = 9 of 40, just past the 2 of 10 reported when the point
        // began.
        progress_.Report(kFaultOverTimeStage, (point - 1) * count + subStep - 1, points * count);
      });
    for (int i = 1; i <= points; ++i) {
      point = i;
      progress_.Report(kFaultOverTimeStage, i - 1, points);
      // The difference to the previous time is the interval the rotors are integrated over. Since
      // t starts at 0, a first point at time 0 gives an interval of 0.
      const float previous = t;
      t = ownTimes ? probe_->times[static_cast<std::size_t>(i - 1)] : StepTime(diagram_, i, t);
      // The sources are copied afresh for each point, so the machines write their values of that
      // instant into the copy and the network's own right-hand side stays as built.
      SeqVectorCopy(networks.Sources(), base, n_);
      if (machines != nullptr) machines->VoltAtTt(i, base, n_, frequency, t - previous);
      SolveFaultPoint(kind_, networks, *marker_, base, solutions, work);
      if (sequences_) {
        // A fault that became BoltedAtNode yields no negative or zero solution although sequences_
        // still asks for sequence results. Vectors of full length take their place, so the code
        // that stores results can index them.
        if (solutions.negative.empty()) solutions.negative = Vector();
        if (solutions.zero.empty() && kind_ != FaultKind::Two) solutions.zero = Vector();
      }
      if (i == 1 && machines != nullptr) machines->SaveCurr(solutions.positive, n_);
      KeepTimePoint(i, solutions);
      // Follows KeepTimePoint, since the sequence branch sums the current transformers from the
      // values just saved, and the next point clears their temporary store.
      if (i == 1) ResultsAtInception(solutions, frequency);
      if (probe_ != nullptr && probe_->timePoint) probe_->timePoint(i, t, solutions);
    }
    // The callback refers to `point`, a local of this method, while the machine model outlives the
    // call; it must be detached before returning.
    if (machines != nullptr) machines->SetSubStepStart({});
    // The relays work from the current transformers' values over the whole time grid, so this
    // waits until the loop has stored the last point; group activation comes after it.
    RelayCurrentsFromCTs(diagram_);
    ShowPhaseResults(diagram_);
    if (relays_) relays_->GroupActivation();
  }

  // The current transformers' and distance relays' values of time point i.
  void KeepTimePoint(int i, const FaultSequences& s) {
    if (TCurrT* cts = currentTransformers_.get()) {
      // Without clearing, a sequence that this point does not save would keep its value from the
      // point before. Sequences are numbered 1 positive, 2 negative, 3 zero, and are combined into
      // phases once all are in.
      cts->ClearTempVar();
      if (!s.zero.empty()) cts->SaveComplex(s.zero, n_, 3, i);
      if (!s.negative.empty()) cts->SaveComplex(s.negative, n_, 2, i);
      cts->SaveComplex(s.positive, n_, 1, i);
      cts->PhaseMaxOrSum(i);
    }
    if (distanceRelays_ <= 0) return;
    if (!sequences_) {
      SaveDistVolt(diagram_, i, s.positive, n_);
      return;
    }
    if (!s.zero.empty()) SaveDistVoltTemp(diagram_, s.zero, n_, 3);
    // Needs no check for emptiness: TimeLoop has filled in the negative sequence whenever
    // sequences_ is set.
    SaveDistVoltTemp(diagram_, s.negative, n_, 2);
    SaveDistVoltTemp(diagram_, s.positive, n_, 1);
    SavePhaseVolt(diagram_, i);
  }

  // The components' results of fault inception.
  void ResultsAtInception(const FaultSequences& s, float frequency) {
    if (!sequences_) {
      ResultsToComp(diagram_, n_, s.positive, frequency, 1, ResultKinds::Both);
      RunPhaseExpansion(diagram_);
      return;
    }
    SequenceResultsToComp(diagram_, n_, s.positive, s.negative, s.zero);
    if (currentTransformers_) currentTransformers_->SumToOutVar();
  }

  TCompSet& diagram_;
  FaultKind kind_;
  // Fixed by the kind asked for, not by kind_, which Prepared may change. A line-line-earth fault
  // calculated as BoltedAtNode therefore still takes the sequence path for its results.
  const bool sequences_;  // the results as sequence sets turned into phases
  const bool useStored_;
  // Not owned and may be null; it must outlive the run, as TimeLoop reads its times and callbacks
  // to the end.
  const SuperpositionProbe* probe_;
  CalculationProgress& progress_;
  CompHandle marker_ = nullptr;
  int n_ = 0;
  int distanceRelays_ = 0;
  // The last two are filled only when asynchronous machines are in use.
  SequenceNetworks steady_, sensitivities_, timeLoop_;
  std::unique_ptr<TCurrT> currentTransformers_;
  std::unique_ptr<TRelay> relays_;
};

}  // namespace

FaultRun ThreePhaseFaultWithMachines(TCompSet& diagram, bool useStoredOperatingPoint, const SuperpositionProbe* probe,
                                     CalculationProgress& progress) {
  return SuperpositionRun(diagram, FaultKind::Three, useStoredOperatingPoint, probe, progress).Run();
}

FaultRun TwoShortCalc(TCompSet& diagram, bool useStoredOperatingPoint, const SuperpositionProbe* probe,
                      CalculationProgress& progress) {
  return SuperpositionRun(diagram, FaultKind::Two, useStoredOperatingPoint, probe, progress).Run();
}

FaultRun SuperpositionEarthFault(TCompSet& diagram, bool useStoredOperatingPoint, const SuperpositionProbe* probe,
                                 CalculationProgress& progress) {
  const FaultKind kind =
      diagram.Calculation().applOp == ApplOpCode::LineToEarthFault ? FaultKind::Earth : FaultKind::LineLineEarth;
  return SuperpositionRun(diagram, kind, useStoredOperatingPoint, probe, progress).Run();
}

// ---------------------------------------------------------------------------------------

bool HasStoredInitialState(TCompSet& diagram) {
  // Counted so that a diagram without sources gives false instead of passing because nothing was
  // found missing.
  int sources = 0;
  bool stored = true;
  ForEachInUse(diagram, [&](TComp& c) {
    if (!IsSource(c.GetName())) return;
    ++sources;
    const TRearr* kept = c.Results().GetpVarNM();
    // Two values of exactly zero count as nothing stored, while 0 and 230 would count as stored.
    // One such source is enough to make the whole diagram's state unusable.
    if (kept == nullptr || (kept->Getval(1) == 0.0f && kept->Getval(2) == 0.0f)) stored = false;
  });
  return sources > 0 && stored;
}

bool PhysicalSetUsable(const PhysicalParameterSet& p) {
  using P = PhysicalParameterSet;
  // Checked first because an infinite value would pass the comparisons with zero below.
  for (int i = 1; i <= P::kCount; ++i)
    if (!std::isfinite(p.Get(i))) return false;
  const auto axis = [&](int l11, int l22, int l12, int m1, int m2) {
    // The coupling of two windings must leave a positive determinant. Self values 2 and 1.5 with
    // coupling 1.2 give 3 - 1.44 = 1.56 and pass; coupling 1.8 gives 3 - 3.24 and fails although
    // each value is positive.
    const float a = p.Get(l11), d = p.Get(l22), b = p.Get(l12);
    return a > 0.0f && d > 0.0f && a * d - b * b > 0.0f && p.Get(m1) > 0.0f && p.Get(m2) > 0.0f;
  };
  return axis(P::kLf, P::kLD, P::kMfD, P::kMf, P::kMD) && axis(P::kLQ1, P::kLQ2, P::kMQ12, P::kMQ1, P::kMQ2);
}

std::optional<std::string> MachineFitProblem(TCompSet& diagram, bool useStoredOperatingPoint) {
  std::optional<std::string> problem;
  const float f = diagram.Calculation().frequency;
  ForEachInUse(diagram, [&](TComp& c) {
    // Only the first machine with a problem is reported; the walk goes on, but later components
    // return at once.
    if (problem || !IsSynchMachineType(c.GetName())) return;
    MachineParameterSet set;
    if (c.GetName() == kGenerator)
      GeneratorSet(c, useStoredOperatingPoint, set);
    else
      SynchMachineSet(c, useStoredOperatingPoint, set);
    std::string message;
    PhysicalParameterSet phys;
    // The fit may report several texts; the first is kept for the message.
    CalcPhysPar(set, phys, f, [&message](std::string_view text) {
      if (message.empty()) message = text;
    });
    // A fit without complaint is still tested, since it can yield values that form no circuit. The
    // message then has no detail, as in "G1: machine data cannot be fitted".
    if (message.empty() && PhysicalSetUsable(phys)) return;
    problem = c.GetLabel().Caption() + ": machine data cannot be fitted" + (message.empty() ? "" : ": " + message);
  });
  return problem;
}

void SaveDistVolt(TCompSet& diagram, int index, std::span<const TComplex> solution, int n) {
  ForEachInUse(diagram, [&](TComp& c) {
    if (!IsDistanceRelay(c.GetName())) return;
    const TComplex va = NodeVoltage(c, solution, 1, n);
    // The positive sequence alone fixes all three phases. For Va = 1 + 0j, Vb is about -0.5 -
    // 0.866j and Vc about -0.5 + 0.866j, so the triple store gets 1, -0.5, -0.5 and the phase
    // store 0, -0.866, 0.866.
    const TComplex vb = ComplexMul(A2, va), vc = ComplexMul(A, va);
    c.Results().PutTriple(index, {va.re, vb.re, vc.re, 0.0f, 0.0f});
    c.Results().PutPhase(index, {va.im, vb.im, vc.im, 0.0f, 0.0f});
  });
}

void SavePhaseVolt(TCompSet& diagram, int index) {
  ForEachInUse(diagram, [&](TComp& c) {
    if (!IsDistanceRelay(c.GetName())) return;
    TComplex va, vb, vc;
    // Reads the slots that KeepTimePoint fills through SaveDistVoltTemp, in the order positive,
    // negative, zero, so it must run after those calls for the same time point.
    SeqToPhase(c.Results().GetKeptSeqVolt(1), c.Results().GetKeptSeqVolt(2), c.Results().GetKeptSeqVolt(3), va, vb, vc);
    c.Results().PutTriple(index, {va.re, vb.re, vc.re, 0.0f, 0.0f});
    c.Results().PutPhase(index, {va.im, vb.im, vc.im, 0.0f, 0.0f});
  });
}

}  // namespace netprot
