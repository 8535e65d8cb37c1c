/*
 * Builds the network equations of a diagram, factorises and solves them, and hands the solution to
 * the components. SolveNet drives the path: number the nodes if asked, let the components in use
 * stamp their equations, factorise, then either substitute once or inject a test current at one
 * fault location after another, and distribute the results. Substitution overwrites the right-hand
 * side b with the solution, so later steps read voltages from it. Results go out in a fixed order,
 * because transformers measure other components and relays come after the transformers. The last
 * functions sum transformer currents and turn sequence values into phase values.
 */
#include "solver/network_solution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <tuple>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/transformers.h"
#include "model/relays/relay_names.h"
#include "model/results/calculation_codes.h"
#include "model/results/component_results.h"
#include "model/results/coordination_fault.h"
#include "model/results/result_pass_protection.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/phase_expansion.h"
#include "solver/sequence_pairs.h"
#include "solver/short_circuit_equations.h"
#include "solver/solve_context.h"
#include "solver/wires_nodes.h"

namespace netprot {

namespace {

// The size of this current cancels out of the fault current, since both the voltage it causes and
// the drop across the fault impedance grow in proportion to it.
constexpr TComplex kTestInjection{1000.0f, 0.0f};

// The groups whose results wait for the other components, by type name.
bool IsSimpleRelayName(std::string_view name) { return name == kRelay || IsInverseTimeRelayType(name); }
bool IsDistanceRelayName(std::string_view name) { return IsDistanceRelay(name); }

// The angle is in degrees: magnitude 2 at 90 degrees gives about 0 + j2.
TComplex Polar(float magnitude, float degrees) {
  const double angle = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  return {static_cast<float>(magnitude * std::cos(angle)), static_cast<float>(magnitude * std::sin(angle))};
}

PhaseCurrents Symmetrical(const TComplex& a) { return {a, ComplexMul(A2, a), ComplexMul(A, a)}; }

// The three phase currents of a transformer for the multiple: the steady state from its
// pin 2, or the stored magnitudes and angles.
PhaseCurrents MemberCurrents(const TComp& ct, int multiple) {
  // A negative multiple selects the steady state. SumCTCurrents passes its own multiple on to this
  // function, so both have to keep the same convention.
  if (multiple < 0) return Symmetrical(ct.GetCurrOut(2));
  const Quintuple magnitudes = ct.Results().GetTriple(multiple);
  const Quintuple angles = ct.Results().GetPhase(multiple);
  return {Polar(magnitudes[0], angles[0]), Polar(magnitudes[1], angles[1]), Polar(magnitudes[2], angles[2])};
}

// With phaseAOnly set, phases b and c of the sum stay as they were, which is 0 in a sum just
// started.
void AddWeighted(PhaseCurrents& sum, const PhaseCurrents& currents, const TComplex& weight, bool phaseAOnly) {
  sum.a = ComplexAdd(sum.a, ComplexMul(currents.a, weight));
  if (phaseAOnly) return;
  sum.b = ComplexAdd(sum.b, ComplexMul(currents.b, weight));
  sum.c = ComplexAdd(sum.c, ComplexMul(currents.c, weight));
}

void CallResPro(TComp& c, int n, std::span<const TComplex> solution, float frequency, int multiple, std::uint8_t kind,
                const SolveContext& context) {
  ResProArgs args{&c, solution, n, frequency, multiple, kind, &context};
  c.GetResPro()(args);
}

// What SolveNet passes to the fault loop. The useOperatingPoint flag picks both the prefault
// voltage read at a location and the saved solution, slot 1 instead of slot 0, that is superposed
// afterwards.
struct FaultLoopInput {
  int n = 0;
  int mode = 0;
  bool useOperatingPoint = false;
};

// A fault at each fault location in turn: one unit injection at the fault node gives the
// driving-point voltage, from which the Thevenin fault current follows.
void FaultLocationLoop(TCompSet& diagram, TNetSystem& system, const FaultLoopInput& in) {
  const CalculationState& state = diagram.Calculation();
  // The coordination search's fault, when the search runs this solution.
  CoordinationFault* const coordination = state.coordinationFault;
  const int applOp = state.applOp;
  const int faultMethod = state.faultMethod;
  const TComplex zf = state.coordinationFaultImpedance;
  const int n = in.n;
  // Ratio of the fault current to the test injection, by which the solved voltages are scaled
  // further down.
  TComplex f{1.0f, 0.0f};

  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    const bool bus = name == kBus, voltmeter = name == kVoltmeter;
    const bool location =
        (bus && state.faultsAtBuses && applOp == ApplOpCode::FaultAtAllBuses) ||
        (voltmeter && state.faultsAtVoltmeters && applOp == ApplOpCode::FaultAtAllBuses) ||
        (name == kShortCircuit && (applOp == ApplOpCode::FaultAtAllBuses || applOp == ApplOpCode::RelayCoordination));
    if (!location) {
      // A bus or voltmeter left out by its switch gets 0 in this slot, so that no current from an
      // earlier run stays there. Other components that are not fault locations are left alone.
      if ((bus && !state.faultsAtBuses) || (voltmeter && !state.faultsAtVoltmeters)) c.Results().PutVar(FaultLocationVar::Ia, "SolveNet", 0.0f);
      return;
    }

    // s is the prefault voltage at the location with its sign reversed, the source that drives the
    // fault current. The three branches differ only in where that voltage comes from.
    TComplex s;
    if (in.mode == SolveModes::Iec60909) {
      // The IEC method takes no solved prefault voltage but the voltage factor times the system
      // level over sqrt 3. A factor of 1.1 and a level of 10 give s = -6.35 + j0.
      const float u = c.Results().GetSystlev();
      const double source = static_cast<double>(VoltageFactorC(state.commandCode == CommandCodes::SequenceImpedances, u)) *
                            u / std::sqrt(3.0);
      s = TComplex{static_cast<float>(-source), 0.0f};
    } else if (applOp == ApplOpCode::RelayCoordination) {
      // Without a coordination record the prefault voltage is taken as 0, and the fault current
      // then comes out as 0 too.
      const TComplex prefault = coordination != nullptr ? coordination->PrefaultVoltageAtFault() : TComplex{};
      s = TComplex{-prefault.re, -prefault.im};
    } else {
      const TComplex prefault = in.useOperatingPoint ? c.Results().GetPref() : c.Marks().faultSearchPrefault;
      s = TComplex{-prefault.re, -prefault.im};
    }

    // b still holds the voltages of the previous location, so it is cleared before each injection.
    // The factors stay as they are, and a further location costs one substitution instead of a
    // factorisation.
    std::fill(system.b.begin(), system.b.end(), TComplex{});
    const int k = PinNode(c, 1);
    if (k >= 1 && k <= n) {
      system.b[static_cast<std::size_t>(k - 1)] = kTestInjection;
      system.Substitute();
      const TComplex uk = NodeVoltage(c, system.b, 1, n);
      // If = s I0 / (Uk + Zf I0) = s / (Zkk + Zf).
      const TComplex current =
          ComplexMul(s, ComplexDiv(kTestInjection, ComplexAdd(uk, ComplexMul(zf, kTestInjection))));
      if (applOp == ApplOpCode::RelayCoordination && coordination != nullptr && coordination->GetFaultMarker() != nullptr)
        coordination->PutFaultCurrent(current);
      // Brings voltages solved for the test injection to the actual fault: a fault current of
      // -5000 against an injection of 1000 gives f = -5.
      f = ComplexDiv(current, kTestInjection);
      const auto magnitude = static_cast<float>(ComplexAbs(current));
      for (int v = 1; v <= 3; ++v) c.Results().PutVar(v, "SolveNet", magnitude);
      // The all-bus method stores plain magnitudes with zero imaginary parts. The other methods
      // store the three rotated phasors with reversed sign, which undoes the minus sign carried by
      // s.
      if (faultMethod == FaultMethodCode::AllBusIec) {
        c.Results().PutMultix(1, kMultixAll, {magnitude, 0.0f, magnitude, 0.0f, magnitude, 0.0f});
      } else {
        const PhaseCurrents phases = Symmetrical(current);
        c.Results().PutMultix(1, kMultixAll,
                              {-phases.a.re, -phases.a.im, -phases.b.re, -phases.b.im, -phases.c.re, -phases.c.im});
      }
    }

    // b is refilled for each location, so what the caller distributes after the loop belongs to
    // the last location handled.
    if (faultMethod == FaultMethodCode::Iec60909) {
      for (TComplex& v : system.b) v = ComplexMul(f, v);
    } else if (faultMethod == FaultMethodCode::CoordinationFaultPosition) {
      const SavedSolution& saved = state.savedSolutions[in.useOperatingPoint ? 1 : 0];
      // Superposition: the voltage change caused by the fault is added to the saved voltage before
      // it. At the fault node the prefault value is taken from s itself, so with zero fault
      // impedance the change is s, the prefault value is -s, and the node ends at about 0. Nodes
      // beyond the end of the saved solution count as 0 before the fault.
      for (int i = 1; i <= n; ++i) {
        TComplex prefault{};
        if (static_cast<std::size_t>(i) <= saved.re.size() && static_cast<std::size_t>(i) <= saved.im.size()) {
          prefault =
              i == k ? TComplex{-s.re, -s.im}
                     : TComplex{saved.re[static_cast<std::size_t>(i - 1)], saved.im[static_cast<std::size_t>(i - 1)]};
        }
        TComplex& v = system.b[static_cast<std::size_t>(i - 1)];
        v = ComplexAdd(ComplexMul(f, v), prefault);
      }
    }
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------

TNetSystem AllocNetMatrices(int n) {
  TNetSystem system;
  if (n <= 0) return system;
  system.n = n;
  system.Y = NetMatrix(n);
  system.b.assign(static_cast<std::size_t>(n), TComplex{});
  return system;
}

// Readies a system for building again without freeing it. A system that is empty, or whose matrix
// size disagrees with n, is left untouched.
void ClearNetSystem(TNetSystem& system) {
  if (system.n <= 0 || system.Y.Size() != system.n || system.b.empty()) return;
  system.Y.ClearValues();
  std::fill(system.b.begin(), system.b.end(), TComplex{});
}

void FreeNetMatrices(TNetSystem& system) { system = TNetSystem{}; }

// SolveNet fills slot 0 from a plain solution and slot 1 from one with given output voltages, and
// the fault loop reads them back. The slot is used as an index unchecked. A solution shorter than
// n is stored as far as it reaches, which the reader allows for by testing the sizes.
void SaveSolution(TCompSet& diagram, int slot, std::span<const TComplex> solution, int n) {
  if (n <= 0) return;
  SavedSolution& saved = diagram.Calculation().savedSolutions[static_cast<std::size_t>(slot)];
  saved.re.clear();
  saved.im.clear();
  for (int i = 0; i < n && static_cast<std::size_t>(i) < solution.size(); ++i) {
    saved.re.push_back(solution[static_cast<std::size_t>(i)].re);
    saved.im.push_back(solution[static_cast<std::size_t>(i)].im);
  }
}

// An unknown that no component wrote an equation for would leave a zero row and make the matrix
// singular. A 1 on the diagonal turns that row into x_i = b_i, which is 0 where b was left at 0.
// It has to run after all stamping, when the empty rows are known.
void UnitDiagonalForEmptyRows(NetMatrixRef Y, int n) {
  if (n <= 0) return;
  if (Y.Sparse() == nullptr && Y.Dense().size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return;
  for (int i = 1; i <= n; ++i)
    if (Y.RowIsZero(i, n)) Y.Put(i, i, n, TComplex{1.0f, 0.0f});
}

// Nothing is cleared here, so the caller provides Y and b already zeroed. The context handed to
// the procedures lives on this function's stack and is valid only during their calls.
void BuildNetEquations(TCompSet& diagram, NetMatrixRef Y, std::span<TComplex> b, int n, float frequency,
                       std::uint8_t sequenceSelector, std::uint8_t solveMode, bool useOperatingPoint) {
  const SolveContext context = SolveContextOf(diagram);
  ForEachInUse(diagram, [&](TComp& c) {
    MatProArgs args{&c, Y, b, n, frequency, solveMode, sequenceSelector, useOperatingPoint};
    args.context = &context;
    c.GetMatPro()(args);
  });
  UnitDiagonalForEmptyRows(Y, n);
}

// Works in passes: ordinary components first, then current transformers, then the sums of the
// summing transformers, then the relays. A group moved forward could read currents that still
// belong to an earlier solution.
void ResultsToComp(TCompSet& diagram, int n, std::span<const TComplex> solution, float frequency, int multiple,
                   std::uint8_t resultKind) {
  const SolveContext context = SolveContextOf(diagram);

  // The lines' end voltages are collected afresh: a line out of use keeps none of an
  // earlier solution.
  for (CompHandle c : diagram.Lists().components) {
    SolverMarks& marks = c->Marks();
    marks.lineEndVoltages = {};
    marks.coupledEndVoltages.clear();
  }

  // Measuring components and relays wait for the others; the diagram's arrays receive them
  // as far as the counts of the last numbering reach.
  std::vector<CompHandle> cts, relays, distanceRelays, settingRelays;
  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    if (IsCurrentTransformerName(name))
      cts.push_back(&c);
    else if (IsSimpleRelayName(name))
      relays.push_back(&c);
    else if (IsDistanceRelayName(name))
      distanceRelays.push_back(&c);
    else if (IsSettingRelayName(name))
      settingRelays.push_back(&c);
    else
      CallResPro(c, n, solution, frequency, multiple, resultKind, context);
  });
  // The local vectors, and not the diagram's arrays, drive the passes below, so a component beyond
  // the end of its array still receives its results.
  const auto keep = [](std::span<CompHandle> array, const std::vector<CompHandle>& found) {
    std::copy_n(found.begin(), std::min(array.size(), found.size()), array.begin());
  };
  keep(diagram.ppCurrTrafoList(), cts);
  keep(diagram.ppRelayList(), relays);
  keep(diagram.ppMeasZList(), distanceRelays);
  keep(diagram.ppPQEMRelList(), settingRelays);

  for (CompHandle ct : cts) CallResPro(*ct, n, solution, frequency, multiple, resultKind, context);
  // This needs a loop of its own, because a summing transformer reads the pin 2 currents of its
  // members and the loop above must have set them all. The sum is written to pin 3, so the order
  // among summing transformers does not matter. The multiple -1 asks for the steady state, where
  // only phase a is summed.
  for (CompHandle ct : cts) {
    if (ct->GetName() != kSummingCurrentTransformer) continue;
    const TComplex current = SumCTCurrents(*ct, -1).a;
    if (resultKind == ResultKinds::Variables || resultKind == ResultKinds::Both) {
      ct->Results().PutVar(SummingCTVar::Ir, "ResultsToComp", current.re);
      ct->Results().PutVar(SummingCTVar::Ii, "ResultsToComp", current.im);
    }
    ct->PutCurrOut(3, current.re, current.im);
  }
  for (const std::vector<CompHandle>* group : {&relays, &distanceRelays, &settingRelays})
    for (CompHandle relay : *group) CallResPro(*relay, n, solution, frequency, multiple, resultKind, context);
}

void RunPhaseExpansion(TCompSet& diagram) {
  ForEachInUse(diagram, [](TComp& c) { c.GetPhaPro()(c); });
}

// Keeps the present variables as the operating point, so it has to follow the distribution that
// fills them. A component lacking either array is passed over.
void StoreVarNM(TCompSet& diagram) {
  ForEachInUse(diagram, [](TComp& c) {
    TRearr* vars = c.Results().GetpVar();
    TRearr* operatingPoint = c.Results().GetpVarNM();
    if (vars != nullptr && operatingPoint != nullptr) operatingPoint->CopyFromArray(*vars);
  });
}

void RefreshAllResultBoxes(TCompSet& diagram) {
  Signal<ResultEvent, TComp*>& results = diagram.Events().results;
  ForEachInUse(diagram, [&results](TComp& c) {
    if (c.Results().ResultShown1()) results.Notify(ResultEvent::ComponentResults, &c);
    if (c.Results().ResultShown2()) results.Notify(ResultEvent::ComponentMoreResults, &c);
  });
  results.Notify(ResultEvent::PhasorsChanged, nullptr);
}

void RelayCurrentsFromCTs(TCompSet& diagram) {
  if (ResultPassProtection* protection = diagram.Calculation().resultPassProtection)
    protection->AllRelayCurrFromCT(diagram);
}

// The peak currents are worked out whether or not a protection hook is attached, and after it has
// run if there is one.
void PolarToRelaysAndBuses(TCompSet& diagram) {
  if (ResultPassProtection* protection = diagram.Calculation().resultPassProtection)
    protection->PolarToRelaysAndBuses(diagram);
  ShortCircuitPeakCurrents(diagram);
}

void DistributeResults(TCompSet& diagram, int n, std::span<const TComplex> solution, float frequency) {
  ResultsToComp(diagram, n, solution, frequency, 0, ResultKinds::Both);
  RunPhaseExpansion(diagram);
  RelayCurrentsFromCTs(diagram);
  PolarToRelaysAndBuses(diagram);
  // For the four single fault operations the result boxes of the components are not refreshed from
  // here; the notifications for transformer and bus boxes still go out.
  const int applOp = diagram.Calculation().applOp;
  if (applOp != ApplOpCode::ThreePhaseFault && applOp != ApplOpCode::LineToLineFault &&
      applOp != ApplOpCode::LineToEarthFault && applOp != ApplOpCode::LineToLineToEarthFault)
    RefreshAllResultBoxes(diagram);
  diagram.Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  diagram.Events().results.Notify(ResultEvent::BusBoxes, nullptr);
}

namespace {
constexpr char kSolvingStage[] = "Solving the network";
}  // namespace

SolveNetResult SolveNet(TCompSet& diagram, bool useOperatingPoint, int mode, NodeNumbering numbering,
                        CalculationProgress& progress) {
  SolveNetResult result;
  CalculationState& state = diagram.Calculation();
  // These two modes solve on the numbering of an earlier run, even if the caller asks for a new
  // one. They are also the only modes in which the fault loop below can run.
  const bool keepNumbering = mode == SolveModes::Iec60909 || mode == SolveModes::RepeatedFault;
  if (!keepNumbering && numbering == NodeNumbering::Number) {
    // The nodes are numbered afresh (the app has closed the in-place editor).
    NodeBuildOptions options;
    options.compareSystemVoltages = state.options.iecMethod;
    options.progress = &progress;
    BuildNodes(diagram, options);
  }

  const int n = state.unknowns;
  const float frequency = state.frequency;
  if (n <= 0) return result;
  progress.Report(kSolvingStage, 1, 4);

  // Paired with FreeMemForCurrTrAndRelays on both returns below; a return added after this point
  // has to make that call too.
  diagram.GetMemForCurrTrAndRelays();
  TNetSystem system = AllocNetMatrices(n);
  // The factors of the last solution on this thread: solving the same network again keeps
  // their order and elimination pattern (with the result of a fresh factorisation), which
  // spares the ordering and the symbolic steps of every column.
  static thread_local SparseLU lastFactors;
  system.AdoptFactors(std::move(lastFactors));
  // The destructor hands the factors back on every way out, including the singular return and an
  // exception. It is declared after system and therefore destroyed before it, while the factors
  // can still be taken.
  struct KeepFactors {
    TNetSystem& system;
    ~KeepFactors() { lastFactors = system.ReleaseFactors(); }
  } keepFactors{system};
  const auto solveMode = static_cast<std::uint8_t>(mode);
  BuildNetEquations(diagram, system.Y, system.b, n, frequency, kPositiveSequence, solveMode, useOperatingPoint);

  if (state.impedanceSumMode) {
    // The reserved last unknown is the current of a source of U/sqrt 3 at the node of the
    // summed component's pin 1.
    if (const CompHandle summed = state.impedanceSumComponent) {
      // The value 1 remains for a component that is neither a transformer nor a line. With u = 400
      // the last element of b becomes 400 / 1.7320508, about 230.94.
      float u = 1.0f;
      if (IsTransformer(*summed))
        u = IsThreeWindingTransformer(*summed) ? summed->GetPar(ThreeWindingPar::Vp)
                                               : summed->GetPar(TwoWindingPar::V1);
      else if (IsTransmissionLine(*summed))
        u = summed->Results().GetVoltlev();
      const int k = PinNode(*summed, 1);
      PutAt(system.Y, k, n, n, TComplex{-1.0f, 0.0f});
      PutAt(system.Y, n, k, n, TComplex{1.0f, 0.0f});
      const long double reciprocal = 1.0L / 1.7320508L;
      system.b[static_cast<std::size_t>(n - 1)] = TComplex{static_cast<float>(u * reciprocal), 0.0f};
    }
    diagram.Events().results.Notify(ResultEvent::ImpedanceSumSolved, nullptr);
  }

  progress.Report(kSolvingStage, 2, 4);
  // Factorisation has to wait until the matrix is complete, the source entries written above
  // included.
  result.factorisation = system.Refactor();
  progress.Report(kSolvingStage, 3, 4);
  if (!result.factorisation.Factorised()) {
    // The matrix is left unfactorised: no solution exists to hand out, so the components
    // keep the results they have.
    result.warnings.emplace_back(kSingularNetworkWarning);
    diagram.FreeMemForCurrTrAndRelays();
    return result;
  }
  // Replaced pivots do not stop the run: the solution is still used and distributed, and the
  // caller gets a warning with it.
  if (result.factorisation.replacedPivots > 0) result.warnings.emplace_back(kReplacedPivotsWarning);

  const int applOp = state.applOp;
  // The fault loop makes its own substitution for each location. Otherwise a single substitution
  // turns b into the solution, which is then saved for the modes that later fault runs build on.
  if ((applOp == ApplOpCode::FaultAtAllBuses || applOp == ApplOpCode::RelayCoordination) && keepNumbering) {
    FaultLocationLoop(diagram, system, FaultLoopInput{n, mode, useOperatingPoint});
  } else {
    system.Substitute();
    if (mode == SolveModes::Plain) SaveSolution(diagram, 0, system.b, n);
    if (mode == SolveModes::GivenOutputVoltages) SaveSolution(diagram, 1, system.b, n);
  }

  // The all-bus method has already stored its results location by location, and b holds only the
  // last location's voltages, so there is nothing to distribute.
  if (state.faultMethod != FaultMethodCode::AllBusIec) {
    progress.Report(kSolvingStage, 4, 4);
    DistributeResults(diagram, n, system.b, frequency);
    if (mode == SolveModes::GivenOutputVoltages || mode == SolveModes::GivenOutputVoltagesWithTapChangers)
      StoreVarNM(diagram);
  }
  result.solved = true;
  diagram.FreeMemForCurrTrAndRelays();
  return result;
}

// ---------------------------------------------------------------------------------------

PhaseCurrents SumCTCurrents(const TComp& summingCT, int multiple) {
  const TComp& s = summingCT;
  PhaseCurrents sum{};
  // A multiple beyond those stored gives a zero sum instead of a read past the results.
  if (multiple > s.Results().GetNmultix()) return sum;
  const bool phaseAOnly = multiple < 0;
  const bool convert = s.GetPar(SummingCTPar::Mode) != 0.0f;
  // The members' currents in secondary amperes when the transformer sums relay-side currents.
  CTData own = GetCTData(s);
  // Set on a local copy, and likewise for each member below, so all currents are converted under
  // the same setting whatever the components themselves hold.
  own.settingMode = 1;

  PhaseCurrents currents;
  if (multiple < 0) {
    currents = Symmetrical(s.GetCurrOut(2));
  } else {
    const Sextuple stored = s.Results().GetMultix(multiple);
    currents = {{stored[0], stored[1]}, {stored[2], stored[3]}, {stored[4], stored[5]}};
  }
  if (convert) currents = CTSecondaryCurrents(currents, own);
  // The weight is a phasor, so it can turn a current as well as scale it: a weight of 0.5 at 180
  // degrees makes 10 into -5.
  AddWeighted(sum, currents, Polar(s.GetPar(SummingCTPar::OwnWeight), s.GetPar(SummingCTPar::OwnAngle)), phaseAOnly);

  if (const ParameterGroupList* members = s.GetpList()) {
    // Entry 0 is not summed. The index u also selects the weight and angle slots, so a missing
    // member leaves a gap and does not shift the weights of those after it.
    for (std::size_t u = 1; u < members->components.size(); ++u) {
      const CompHandle member = members->components[u];
      if (member == nullptr) continue;
      PhaseCurrents memberCurrents = MemberCurrents(*member, multiple);
      if (convert) {
        CTData data = GetCTData(*member);
        data.settingMode = 1;
        memberCurrents = CTSecondaryCurrents(memberCurrents, data);
      }
      const int weight = SummingMemberWeightSlot(static_cast<int>(u));
      AddWeighted(sum, memberCurrents, Polar(s.GetPar(weight), s.GetPar(weight + 1)), phaseAOnly);
    }
  }
  // The converted currents are scaled once, after summing, by this transformer's own ratio and not
  // by those of its members: a sum of 2 with a ratio of 100 gives 200.
  if (convert) {
    sum.a = ComplexScale(sum.a, own.ratio);
    if (!phaseAOnly) {
      sum.b = ComplexScale(sum.b, own.ratio);
      sum.c = ComplexScale(sum.c, own.ratio);
    }
  }
  return sum;
}

// The rated voltage is compared with phase-to-phase values: either the differences of the phase
// voltages are used directly, or each phase magnitude is multiplied by sqrt 3. A phase voltage of
// 230.94 with a rating of 400 gives 1. A rating that is not positive leaves all three values at 1.
void PerUnitVolt(TComp& c, bool phaseToPhaseMode) {
  const auto at = [](BusVar slot, int set) { return PhaseSetSlot(slot, set, kBusVarsPerSet); };
  const TComplex va{c.Results().GetVar(at(BusVar::Vr, 0)), c.Results().GetVar(at(BusVar::Vi, 0))};
  const TComplex vb{c.Results().GetVar(at(BusVar::Vr, 1)), c.Results().GetVar(at(BusVar::Vi, 1))};
  const TComplex vc{c.Results().GetVar(at(BusVar::Vr, 2)), c.Results().GetVar(at(BusVar::Vi, 2))};
  const float vn = c.GetName() == kBus ? c.GetPar(BusPar::Vn) : c.GetPar(VoltmeterPar::Vn);
  float pu[3] = {1.0f, 1.0f, 1.0f};
  // A rated voltage too small to divide by gives 0, not an infinite per-unit value.
  const auto perUnit = [vn](double magnitude) {
    const double value = magnitude / vn;
    // The comparison is false for a NaN as well, so that also ends as 0.
    return value <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0f;
  };
  if (vn > 0.0f) {
    if (phaseToPhaseMode) {
      const TComplex lines[3] = {ComplexSub(va, vb), ComplexSub(vb, vc), ComplexSub(vc, va)};
      for (int i = 0; i < 3; ++i) pu[i] = perUnit(ComplexAbs(lines[i]));
    } else {
      const TComplex phases[3] = {va, vb, vc};
      for (int i = 0; i < 3; ++i) pu[i] = perUnit(ComplexAbs(phases[i]) * kSqrt3);
    }
  }
  for (int set = 0; set < 3; ++set) c.Results().PutVar(at(BusVar::PuV, set), "PerUnitVolt", pu[set]);
}

// Replaces sequence values by phase values in the same slots, so a second call on the same results
// would treat phase values as sequences. Fewer than three sets, or a single variable, leave
// everything unchanged.
void VarSeqToPhase(TComp& c, bool phaseToPhaseMode) {
  const int nvar = c.Results().GetNvar();
  if (c.Results().GetMult() <= 2 || nvar <= 1) return;
  // The sets lie one behind the other, nvar slots each: with nvar = 7, variable 3 of set 2 sits in
  // slot 3 + 7 = 10.
  const auto at = [nvar](int variable, int multiple) { return variable + (multiple - 1) * nvar; };
  // Variables 2j-1 and 2j form the real and imaginary part of pair j. All three sets of a pair are
  // read before any is written, because input and output share the slots.
  for (int j = 1; j <= nvar / 2; ++j) {
    TComplex in[3];
    for (int m = 1; m <= 3; ++m) in[m - 1] = {c.Results().GetVar(at(2 * j - 1, m)), c.Results().GetVar(at(2 * j, m))};
    TComplex out[3];
    switch (SequencePairOf(c, j)) {
      case SequencePair::Phasor:
        SeqToPhase(in[0], in[1], in[2], out[0], out[1], out[2]);
        break;
      case SequencePair::ThreePhasePower:
        // Sequence powers add up to the power of all three phases, and each set receives that same
        // total.
        out[0] = out[1] = out[2] = ComplexAdd(ComplexAdd(in[0], in[1]), in[2]);
        break;
      case SequencePair::BalancedSource:
        // Only the first set counts here; the other two are derived from it by rotation and their
        // previous values are dropped.
        out[0] = in[0];
        std::tie(out[1], out[2]) = RotateByAOperators(in[0]);
        break;
    }
    for (int m = 1; m <= 3; ++m) {
      c.Results().PutVar(at(2 * j - 1, m), "VarSeqToPhase", out[m - 1].re);
      c.Results().PutVar(at(2 * j, m), "VarSeqToPhase", out[m - 1].im);
    }
  }
  // With an odd count the last variable has no partner and the loop has skipped it. For buses and
  // voltmeters it is worked out from the phase voltages just written, so this must come after the
  // loop; for other components the three sets are added and each gets the total.
  if (nvar % 2 == 0) return;
  if (c.GetName() == kBus || c.GetName() == kVoltmeter) {
    PerUnitVolt(c, phaseToPhaseMode);
    return;
  }
  const float total = c.Results().GetVar(at(nvar, 1)) + c.Results().GetVar(at(nvar, 2)) + c.Results().GetVar(at(nvar, 3));
  for (int m = 1; m <= 3; ++m) c.Results().PutVar(at(nvar, m), "VarSeqToPhase", total);
}

}  // namespace netprot
