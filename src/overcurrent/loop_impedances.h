#pragma once

#include <array>

#include "numeric/complex.h"

namespace netprot {

class TComp;
struct RelayMeasurements;

// The loop impedances a distance relay measures after a fault calculation.

// The value of a phase-to-phase loop without loop voltage and without loop current.
inline constexpr TComplex kNoLoopValue{1.015625f, 0.5078125f};
// A loop whose current is (almost) 0 while it has a voltage.
inline constexpr TComplex kOpenLoopImpedance{1000000.0f, 0.0f};

// The relay's residual compensation k0 = |k0| at its angle in degrees.
TComplex GetK0(const TComp& relay);

struct LoopImpedanceSet {
  std::array<TComplex, 3> phaseToEarth{};  // a, b, c: V / (I + k0 Isum)
  std::array<TComplex, 3> phaseToPhase{};  // ab, bc, ca: (Vi - Vj) / (Ii - Ij)
};
LoopImpedanceSet LoopImpedances(const TComplex& k0, const TComplex& isum, const std::array<TComplex, 3>& currents,
                                const std::array<TComplex, 3>& voltages);

// Every loop without a value.
LoopImpedanceSet NoLoopValues();

// The voltages a relay measures and the pre-fault voltage its directional elements are
// polarised by. After an IEC 60909 fault, whose solution holds only the fault's changes,
// the pre-fault voltage is the equivalent source turned to the relay's voltage level and
// phase, and it is put back into the phase voltages (turned to phases b and c); after any
// other calculation the voltages as the relay holds them and the pre-fault voltage it kept.
// `m` is what the relay holds (`RelayVoltagesAndCurrents`).
struct MeasuredVoltages {
  std::array<TComplex, 3> phases{};  // a, b, c
  TComplex prefault;                 // of phase a
};
MeasuredVoltages RelayMeasuredVoltages(const TComp& relay, const RelayMeasurements& m);

// The relay's loop impedances from its currents and the voltages it measures. A relay whose
// pin carries no network voltage, or that hangs on no current transformer, has no loop
// values.
LoopImpedanceSet DistanceRelayImpedances(const TComp& relay);

// The loops the relay shows: the earth loops when it is evaluated in the earth plane
// (`TComp::IsGroundRel`), else the phase loops, into its result pairs 1, 2 of the three
// sets; the diagram's phase-plane flag follows. A relay that measures no impedance
// (`MeasuresNoImpedance`) gets no loop values and no direction.
void CalculateGrImped(TComp& relay);

// A relay whose pin carries no network voltage, or that hangs on no current transformer:
// the messages of the calculation running say why, once. Only a calculation says it: a
// relay shown or its loops chosen again between calculations leaves the messages alone,
// since they are shown at the end of the next run, whose network may differ.
void SayNoNetworkVoltage(TComp& relay);

}  // namespace netprot
