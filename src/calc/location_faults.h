#pragma once

#include <span>
#include <vector>

#include "model/relays/ct_data.h"
#include "numeric/complex.h"

namespace netprot {

class SequenceNetworks;

// Faults at many locations from the driving-point impedances of the sequence networks.
// Every trial injection of a location's fault goes into its one fault node f, so the
// node voltage it causes there is Z(f, f) times the injected sequence current: the
// fault currents of every kind follow from Z1(f, f), Z2(f, f) and Z0(f, f) alone. The
// trial steps are kept (trial phase currents of 1000 A, their sequence parts, the
// voltages they cause), so the results are those of driving the networks at each
// location in turn.

// The driving-point impedances of the positive, negative and zero networks at one node
// (0 for a network not built).
struct LocationImpedances {
  TComplex z1;
  TComplex z2;
  TComplex z0;
};

// Z(f, f) of each network built, for every node of `nodes` (a node outside 1..n gets
// zeros). The unit-current columns are solved `batch` at a time on the stored
// factorisations; only their diagonal entries are kept, so the memory grows with
// batch * n, never with n².
std::vector<LocationImpedances> DrivingPointImpedancesAt(SequenceNetworks& networks, std::span<const int> nodes,
                                                         int batch);

// The same from all diagonal entries of the networks' inverses at once (no full column),
// for networks of many nodes: equal within rounding.
std::vector<LocationImpedances> DrivingPointImpedancesAt(const SequenceNetworks& networks, std::span<const int> nodes);

inline constexpr float kTrialPhaseCurrent = 1000.0f;
// The trial phase currents injected at a location: phase a drawn to earth, and phase a
// into phase b.
inline constexpr PhaseCurrents kEarthTrial{{-kTrialPhaseCurrent, 0.0f}, {}, {}};
inline constexpr PhaseCurrents kLineLineTrial{{kTrialPhaseCurrent, 0.0f}, {-kTrialPhaseCurrent, 0.0f}, {}};

// The phase voltages at the fault node (as a phase triple) that trial phase currents
// injected there cause; without `zero` the zero network carries nothing.
PhaseCurrents TrialPhaseVoltages(const LocationImpedances& z, const PhaseCurrents& injected, bool zero);

// The three-phase fault current s / (Z1 + Zf) for the source s (its sign included), in
// the steps of a unit injection of kTrialPhaseCurrent.
TComplex ThreePhaseLocationCurrent(const TComplex& z1, const TComplex& source, const TComplex& zf);

// Phases a and b through Zf, phase c sound; k the pre-fault voltage between them.
PhaseCurrents LineLineLocationCurrents(const LocationImpedances& z, const TComplex& k, const TComplex& zf);

// Phase a to earth through Zf; v the pre-fault phase-a voltage.
PhaseCurrents EarthLocationCurrents(const LocationImpedances& z, const TComplex& v, const TComplex& zf);

// Phases a and b to earth through the common Zf, with the pre-fault phase voltages ta and
// tb; u and v the scales of the earth-fault and the line-to-line trials. A system whose
// determinant is at most 0.00001 in magnitude gives zeros.
struct LLEarthLocationValues {
  PhaseCurrents currents;
  TComplex u;
  TComplex v;
};
LLEarthLocationValues LLEarthLocationCurrents(const LocationImpedances& z, const TComplex& ta, const TComplex& tb,
                                              const TComplex& zf);

// The sequence impedances V / I of the earth-fault trial, each part below 0.0005 in
// magnitude set to 0.
LocationImpedances SequenceImpedancesOfLocation(const LocationImpedances& z);

}  // namespace netprot
