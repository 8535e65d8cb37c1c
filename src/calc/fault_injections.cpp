/*
 * Finds the fault current that fulfils the condition of an asymmetrical fault at a marker, and
 * solves the sequence networks with given injections. The networks are linear, so each fault takes
 * one pre-fault solution and one with a trial value, and scales the trial until the condition
 * holds. Line-to-line and earth faults inject at pin 1 and read voltages there; the double earth
 * fault sets and reads the entry of pin 2. One work vector is right-hand side before a solve and
 * solution after it, so results must be read before the next solve, and the base must not overlap
 * it.
 */
#include "calc/fault_injections.h"

#include <cmath>

#include "calc/sequence_networks.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/matrix_buffers.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

constexpr char kTooManyShortCircuits[] = "too many short circuits";

struct Sequences {
  TComplex positive, negative, zero;
};
Sequences SequencesOf(const TComplex& a, const TComplex& b, const TComplex& c) {
  Sequences s;
  PhaseToSeq(a, b, c, s.positive, s.negative, s.zero);
  return s;
}

// x := the value at the slot (pin 2) of the marker alone, solved in the network.
bool SolveAtSlot(SequenceNetworks& networks, NetworkSequence sequence, const TComp& marker, const TComplex& value,
                 std::span<TComplex> x, std::span<const TComplex> base) {
  const int n = networks.n();
  const int k = PinNode(marker, 2);
  // An empty base stands for a right-hand side of zeros, as the negative and zero sequences use
  // it.
  if (base.empty())
    SeqVectorClear(x, n);
  else
    SeqVectorCopy(base, x, n);
  if (!ValidNode(k, n)) {
    // Wipes the base just copied, so a caller that ignores the return value reads zeros and not an
    // unsolved right-hand side.
    SeqVectorClear(x, n);
    return false;
  }
  // Replaces the base's entry, where the pin-1 injections add to it. Nodes count from 1, so node 5
  // is entry 4.
  x[static_cast<std::size_t>(k - 1)] = value;
  networks.Solve(sequence, x);
  return true;
}

// x := the value alone at the marker's pin-1 node, solved in the network.
void InjectionAlone(SequenceNetworks& networks, NetworkSequence sequence, const TComp& marker, const TComplex& value,
                    std::span<TComplex> x) {
  const int n = networks.n();
  // The vector may still hold the solution of another sequence, which would otherwise act as extra
  // injections.
  SeqVectorClear(x, n);
  AddInjectionAtPin1(marker, x, n, value);
  networks.Solve(sequence, x);
}

}  // namespace

// The walk goes on after the first marker, since every marker gets its factor zeroed and a second
// one must be noticed. Three markers give one message and the first is still returned; with none
// in use the result is null.
CompHandle FindShortCircuit(TCompSet& diagram) {
  CompHandle first = nullptr;
  bool more = false;
  ForEachInUse(diagram, [&](TComp& c) {
    if (c.GetName() != kShortCircuit) return;
    c.Results().PutCorrectionFactor(0.0f);  // a marker carries no impedance to correct
    if (first == nullptr)
      first = &c;
    else
      more = true;
  });
  if (more) diagram.Calculation().messages.emplace_back(kTooManyShortCircuits);
  return first;
}

FaultMarkerScope::FaultMarkerScope(TCompSet& diagram, CompHandle marker) : diagram_(diagram) {
  diagram_.Calculation().faultMarker = marker;
}

// Leaves null and not the marker set before, so these scopes must not be nested.
FaultMarkerScope::~FaultMarkerScope() { diagram_.Calculation().faultMarker = nullptr; }

void VarSeqToPhaseAll(TCompSet& diagram) {
  const bool phaseToPhase = diagram.Settings().phaseToPhaseVoltages;
  ForEachInUse(diagram, [phaseToPhase](TComp& c) { VarSeqToPhase(c, phaseToPhase); });
}

// Call it while the vector still holds the solution meant for `kind`, before the next solve
// overwrites it.
void SaveDistVoltTemp(TCompSet& diagram, std::span<const TComplex> solution, int n, int kind) {
  ForEachInUse(diagram, [&](TComp& c) {
    if (IsDistanceRelay(c.GetName())) c.Results().PutKeptSeqVolt(kind, NodeVoltage(c, solution, 1, n));
  });
}

// ---------------------------------------------------------------------------------------

void AddInjectionAtPin1(const TComp& component, std::span<TComplex> vector, int n, const TComplex& value) {
  const int k = PinNode(component, 1);
  // A pin without a valid node leaves the vector unchanged, and the caller is not told.
  if (!ValidNode(k, n) || static_cast<std::size_t>(k) > vector.size()) return;
  TComplex& entry = vector[static_cast<std::size_t>(k - 1)];
  entry = ComplexAdd(entry, value);
}

void SeqVectorCopy(std::span<const TComplex> source, std::span<TComplex> destination, int n) {
  ComplexVectorCopy(source, destination, n);
}

void SeqVectorClear(std::span<TComplex> vector, int n) { ComplexVectorClear(vector, n); }

void SolvePositiveWithInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& value,
                                std::span<TComplex> x, std::span<const TComplex> base) {
  const int n = networks.n();
  // The base is copied anew each time, so the injection adds to the pre-fault sources and not to
  // an earlier trial.
  SeqVectorCopy(base, x, n);
  AddInjectionAtPin1(marker, x, n, value);
  networks.Solve(NetworkSequence::Positive, x);
}

void SolveNegativeWithInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& value,
                                std::span<TComplex> x) {
  InjectionAlone(networks, NetworkSequence::Negative, marker, value, x);
}

void ZeroSequenceInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& value,
                           std::span<TComplex> x) {
  InjectionAlone(networks, NetworkSequence::Zero, marker, value, x);
}

// ---------------------------------------------------------------------------------------

TComplex LineLineFaultCurrent(SequenceNetworks& networks, const TComp& marker, std::span<const TComplex> base,
                              const TComplex& prefault, std::span<TComplex> work) {
  const int n = networks.n();
  // Trial phase currents (V/4, -V/4, 0), numerically a quarter of the pre-fault voltage.
  const TComplex trial = Scaled(prefault, 0.25f);
  const Sequences it = SequencesOf(trial, Scaled(trial, -1.0f), TComplex{});
  SolvePositiveWithInjection(networks, marker, it.positive, work, base);
  const TComplex v1 = NodeVoltage(marker, work, 1, n);
  // Reuses the work vector, which is why v1 was read first.
  SolveNegativeWithInjection(networks, marker, it.negative, work);
  const TComplex v2 = NodeVoltage(marker, work, 1, n);
  TComplex va0, vb0, vc0, va, vb, vc;
  SeqToPhase(prefault, TComplex{}, TComplex{}, va0, vb0, vc0);
  SeqToPhase(v1, v2, TComplex{}, va, vb, vc);
  // The change of Vb - Va the trial causes; the current at which Va = Vb.
  const TComplex prefaultDifference = ComplexSub(va0, vb0);
  // With T the trial, Va - Vb falls linearly from its pre-fault value D0, and d is the fall that T
  // causes. For D0 = 100, T = 10 and 80 left with the trial, d = 20 and the current is 10 * 100 /
  // 20 = 50, which brings the difference to 0.
  const TComplex d = ComplexAdd(ComplexSub(vb, va), prefaultDifference);
  return ComplexDiv(ComplexMul(trial, prefaultDifference), d);
}

LineLineFaultValues LineLineFaultInjection(SequenceNetworks& networks, std::span<const TComplex> base,
                                           std::span<TComplex> work, const TComp& marker) {
  const int n = networks.n();
  SeqVectorCopy(base, work, n);
  networks.Solve(NetworkSequence::Positive, work);
  const TComplex prefault = NodeVoltage(marker, work, 1, n);
  LineLineFaultValues v;
  v.If = LineLineFaultCurrent(networks, marker, base, prefault, work);
  // The currents If, -If, 0 sum to zero, so there is no I0 to return. The work vector still holds
  // the trial's negative-sequence solution; the fault state itself needs new solves with I1 and
  // I2.
  const Sequences s = SequencesOf(v.If, Scaled(v.If, -1.0f), TComplex{});
  v.I1 = s.positive;
  v.I2 = s.negative;
  return v;
}

TComplex EarthFaultTrial(SequenceNetworks& networks, const TComp& marker, std::span<const TComplex> base,
                         std::span<TComplex> work, const TComplex& prefault) {
  const int n = networks.n();
  const TComplex trial = Scaled(prefault, 0.025f);
  // Current in phase a alone splits equally, so the same third is injected into each of the three
  // networks.
  const TComplex part = Scaled(trial, 1.0f / 3.0f);
  SolvePositiveWithInjection(networks, marker, part, work, base);
  const TComplex v1 = NodeVoltage(marker, work, 1, n);
  SolveNegativeWithInjection(networks, marker, part, work);
  const TComplex v2 = NodeVoltage(marker, work, 1, n);
  ZeroSequenceInjection(networks, marker, part, work);
  const TComplex v0 = NodeVoltage(marker, work, 1, n);
  // Phase a before (the pre-fault voltage) and with the trial.
  const TComplex withTrial = ComplexAdd(ComplexAdd(v1, v2), v0);
  // Scales the trial until phase a reaches zero volts: with 100 before, a trial of 2.5 and 99
  // left, the current is 2.5 * 100 / 1 = 250.
  return ComplexDiv(ComplexMul(trial, prefault), ComplexSub(prefault, withTrial));
}

EarthFaultValues EarthFaultInjection(SequenceNetworks& networks, std::span<const TComplex> base,
                                     std::span<TComplex> work, const TComp& marker) {
  const int n = networks.n();
  SeqVectorCopy(base, work, n);
  networks.Solve(NetworkSequence::Positive, work);
  const TComplex prefault = NodeVoltage(marker, work, 1, n);
  EarthFaultValues v;
  v.If = EarthFaultTrial(networks, marker, base, work, prefault);
  // All three parts equal If / 3, since phases b and c carry nothing.
  const Sequences s = SequencesOf(v.If, TComplex{}, TComplex{});
  v.I0 = s.zero;
  v.I2 = s.negative;
  v.I1 = s.positive;
  return v;
}

TComplex LLEarthFaultInjection(SequenceNetworks& networks, std::span<const TComplex> base, std::span<TComplex> work,
                               const TComp& marker) {
  const int n = networks.n();
  SeqVectorCopy(base, work, n);
  networks.Solve(NetworkSequence::Positive, work);
  // The trial takes its size from the largest entry of the base, so it is in scale with the values
  // the network is solved for.
  const TComplex t = ComplexVectorMaxAbs(base, n);
  const int k = PinNode(marker, 2);
  // An invalid slot node or a base of zeros gives no usable trial, and the result is zero.
  if (!ValidNode(k, n) || ComplexAbs(t) <= 0.0) return {};
  const auto at = [k](std::span<const TComplex> x) { return x[static_cast<std::size_t>(k - 1)]; };
  // The bolted three-phase fault current of phase a, then the trial's phase-c current.
  const TComplex y0 = at(work);
  const Sequences s = SequencesOf(TComplex{}, TComplex{}, t);
  SolveAtSlot(networks, NetworkSequence::Positive, marker, s.positive, work, base);
  const TComplex y1 = at(work);
  SolveAtSlot(networks, NetworkSequence::Negative, marker, s.negative, work, {});
  const TComplex y2 = at(work);
  SolveAtSlot(networks, NetworkSequence::Zero, marker, s.zero, work, {});
  const TComplex y3 = at(work);
  // Phase c is built from the sequence values as a * y1 + a² * y2 + y3; the pre-fault state has
  // only the positive part, hence a * y0 below.
  const TComplex trialC = ComplexAdd(ComplexAdd(ComplexMul(A, y1), ComplexMul(A2, y2)), y3);
  const TComplex ay0 = ComplexMul(A, y0);
  const TComplex d = ComplexSub(ay0, trialC);
  if (ComplexAbs(d) <= 1e-20) return {};
  // Gives the value at which the phase-c current vanishes. With a * y0 = 10, a trial of 100 and 8
  // left, d = 2 and the result is 10 * 100 / 2 = 500. The check above keeps a trial without effect
  // from dividing by almost zero.
  return ComplexDiv(ComplexMul(ay0, t), d);
}

void LLEPositiveInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& f, std::span<TComplex> x,
                          std::span<const TComplex> base) {
  // Here f is the phase-c value, as LLEarthFaultInjection returns it, with a and b zero. Only this
  // sequence takes the base; the negative and zero ones below start from zeros.
  SolveAtSlot(networks, NetworkSequence::Positive, marker, SequencesOf({}, {}, f).positive, x, base);
}

void LLENegativeInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& f, std::span<TComplex> x) {
  SolveAtSlot(networks, NetworkSequence::Negative, marker, SequencesOf({}, {}, f).negative, x, {});
}

void LLEZeroInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& f, std::span<TComplex> x) {
  SolveAtSlot(networks, NetworkSequence::Zero, marker, SequencesOf({}, {}, f).zero, x, {});
}

}  // namespace netprot
