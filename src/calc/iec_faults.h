#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/results/calculation_progress.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// The IEC 60909 short-circuit currents at the position of the diagram's "Short Circuit"
// marker. The networks have no sources of their own: the only excitation is the
// equivalent voltage source c Un / sqrt 3 at the fault, with the IEC impedances and
// correction factors of the sources and transformers. The three-phase fault is one
// solution; the unbalanced faults drive the sequence networks at the fault point and find
// the fault condition from trial solutions. Each driver first solves the network at the
// equivalent frequency, whose fault current gives the R/X ratio of the peak factor. Each
// tells `progress` how far it is.
//
// A calculation that cannot be done (no marker, a marker touching nothing of the network,
// rated data that leave a correction factor meaningless, singular equations) says why on
// the message button and leaves every result as it was.

// What a fault calculation reports back.
struct FaultRun {
  bool solved = false;  // the components got the fault's results
  // The sequence-impedance report for the output memo (sequence impedances only).
  std::vector<std::string> report;
};

inline constexpr char kNoShortCircuit[] = "no short circuit! ";

// The solution value at the node of each in-use marker's pin 2 (0 when it has none) as its
// equivalent-frequency fault current.
void StoreEquivalentFrequencyCurrents(TCompSet& diagram, std::span<const TComplex> solution, int n);
// The network at the equivalent frequency (solve mode 8), nodes as numbered; false, with the
// message shown, when its equations are singular. Nothing to do for n <= 0.
bool EquivalentFrequencySolve(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress());

FaultRun ThreePhaseFaultIEC(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress());
// Phases a and b, phase c sound.
FaultRun LineLineFaultIEC(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress());
// Phase a to earth; with the sequence-impedance command also the Thevenin, transient and
// subtransient sequence impedances at the fault and their report.
FaultRun EarthFaultIEC(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress());
// Phases a and b to earth, phase c sound.
FaultRun LineLineEarthFaultIEC(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress());

}  // namespace netprot
