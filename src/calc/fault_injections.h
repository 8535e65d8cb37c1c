#pragma once

#include <span>

#include "model/component/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

class TComp;
class TCompSet;
class SequenceNetworks;

// What every fault calculation needs of the factored sequence networks: the fault marker,
// injections at the fault point, and the conversion of the sequence results to phases.
// The networks are linear, so each fault condition follows from trial injections in
// closed form, never by iteration. Vectors hold n complex values; an injection is a
// current added to the node's entry of the right-hand side (flowing into the node).

// The first in-use "Short Circuit" in list order; none when there is none. With more than
// one, "too many short circuits" is shown once and the first one is the fault. Every marker
// walked gets the correction factor 0.
CompHandle FindShortCircuit(TCompSet& diagram);

// While it lives, `marker` is the diagram's fault (`CalculationState::faultMarker`): every
// other marker is stamped open in the networks built meanwhile, carrying no current and
// holding no voltage.
class FaultMarkerScope {
 public:
  FaultMarkerScope(TCompSet& diagram, CompHandle marker);
  FaultMarkerScope(const FaultMarkerScope&) = delete;
  FaultMarkerScope& operator=(const FaultMarkerScope&) = delete;
  ~FaultMarkerScope();

 private:
  TCompSet& diagram_;
};

// Result sets 1, 2, 3 (positive, negative, zero sequence) of every in-use component into
// phases a, b, c.
void VarSeqToPhaseAll(TCompSet& diagram);

// Every in-use distance relay keeps the value of its pin-1 node in the solution as its
// positive (kind 1), negative (2) or zero (3) sequence voltage; other kinds keep nothing.
void SaveDistVoltTemp(TCompSet& diagram, std::span<const TComplex> solution, int n, int kind);

// --- vectors ------------------------------------------------------------------------------

// Adds the value to the entry of the node of the component's pin 1; nothing when that pin
// is unconnected or its node lies outside 1..n.
void AddInjectionAtPin1(const TComp& component, std::span<TComplex> vector, int n, const TComplex& value);
void SeqVectorCopy(std::span<const TComplex> source, std::span<TComplex> destination, int n);
void SeqVectorClear(std::span<TComplex> vector, int n);

// --- one network ----------------------------------------------------------------------------

// x := base with the value added at the marker's pin-1 node, solved in the positive network.
void SolvePositiveWithInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& value,
                                std::span<TComplex> x, std::span<const TComplex> base);
// x := the value alone at that node, solved in the negative (zero) network.
void SolveNegativeWithInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& value,
                                std::span<TComplex> x);
void ZeroSequenceInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& value,
                           std::span<TComplex> x);

// --- faults superposed on a state (the right-hand side `base` holds its sources) -------------

// A bolted fault between phases a and b, phase c sound: the phase-a current If injected
// at the fault (phase b takes -If), from one trial of a quarter of the pre-fault voltage.
TComplex LineLineFaultCurrent(SequenceNetworks& networks, const TComp& marker, std::span<const TComplex> base,
                              const TComplex& prefault, std::span<TComplex> work);
struct LineLineFaultValues {
  TComplex I2;
  TComplex I1;
  TComplex If;
};
// work := base solved in the positive network; the fault current and its positive and
// negative parts.
LineLineFaultValues LineLineFaultInjection(SequenceNetworks& networks, std::span<const TComplex> base,
                                           std::span<TComplex> work, const TComp& marker);

// Phase a to earth: the current injected at the fault that brings phase a's voltage to
// zero, from one trial of 0.025 times the pre-fault voltage (0 when the trial changes
// nothing).
TComplex EarthFaultTrial(SequenceNetworks& networks, const TComp& marker, std::span<const TComplex> base,
                         std::span<TComplex> work, const TComplex& prefault);
struct EarthFaultValues {
  TComplex I0;
  TComplex I2;
  TComplex I1;
  TComplex If;
};
EarthFaultValues EarthFaultInjection(SequenceNetworks& networks, std::span<const TComplex> base,
                                     std::span<TComplex> work, const TComp& marker);

// Phases a and b to earth, with the marker bolted (its slot row prescribes the fault-node
// voltage): the phase-c fault-point value f superposed on the bolted fault so that the
// sound phase carries no fault current; 0 without a usable slot or trial.
TComplex LLEarthFaultInjection(SequenceNetworks& networks, std::span<const TComplex> base, std::span<TComplex> work,
                               const TComp& marker);
// x := base with its entry at the marker's slot set to the positive-sequence part of the
// phase values (0, 0, f), solved in the positive network; the negative and zero parts
// alone in their networks. A zero vector when the slot is missing or outside 1..n.
void LLEPositiveInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& f, std::span<TComplex> x,
                          std::span<const TComplex> base);
void LLENegativeInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& f, std::span<TComplex> x);
void LLEZeroInjection(SequenceNetworks& networks, const TComp& marker, const TComplex& f, std::span<TComplex> x);

}  // namespace netprot
