#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/calculation_messages.h"
#include "calc/fault_kind_responses.h"
#include "calc/iec_faults.h"
#include "calc/machine_model.h"
#include "model/results/calculation_progress.h"

namespace netprot {

class TCompSet;

// The faults by superposition on the pre-fault state, followed over the time grid of the
// fault (`StepCount` points): the network is solved at every point with the rotating
// machines' source values of that instant, the synchronous machines' rotor windings and
// the asynchronous machines' rotor fluxes integrated between the points. The components
// get the results of fault inception; the current transformers and distance relays keep
// those of every point, and the diagram the time of every point.
//
// The pre-fault state is the network solved anew, or, with `useStoredOperatingPoint` (the
// "use old initial state" button), the operating point the last load flow kept. A
// calculation that cannot be done (no marker, a marker touching nothing of the network, no
// stored state, singular networks, machine data that no rotor circuit fits) says why on the
// message button and leaves every result as it was.

inline constexpr char kFaultWithoutSlot[] = "short circuit without current slot: bolted three-phase fault calculated";

// What a run shows of itself while it runs (for following a run step by step).
struct SuperpositionProbe {
  // The sequence solutions of every time point, in order.
  std::function<void(int point, float time, const FaultSequences& solutions)> timePoint;
  // The machine model, once the state at fault inception is known.
  std::function<void(TGenMot& machines)> machines;
  // Every sub-step of the rotor integration.
  RotorStepObserver rotorStep;
  // The times to follow instead of the time grid (seconds, the first 0), when not empty.
  std::vector<float> times;
};

// Each tells `progress` how far it is.
FaultRun ThreePhaseFaultWithMachines(TCompSet& diagram, bool useStoredOperatingPoint,
                                     const SuperpositionProbe* probe = nullptr,
                                     CalculationProgress& progress = NoCalculationProgress());
// Phases a and b, phase c sound.
FaultRun TwoShortCalc(TCompSet& diagram, bool useStoredOperatingPoint, const SuperpositionProbe* probe = nullptr,
                      CalculationProgress& progress = NoCalculationProgress());
// Phase a to earth when the diagram's `ApplOp` is the line-to-earth fault, else phases a
// and b to earth.
FaultRun SuperpositionEarthFault(TCompSet& diagram, bool useStoredOperatingPoint,
                                 const SuperpositionProbe* probe = nullptr,
                                 CalculationProgress& progress = NoCalculationProgress());

// Every source in use (feeders, synchronous and asynchronous machines) has an operating
// point kept by a load flow or a solution with given output voltages.
bool HasStoredInitialState(TCompSet& diagram);
// Why the rotor windings of a synchronous machine in use cannot be fitted to its data;
// none when all can.
std::optional<std::string> MachineFitProblem(TCompSet& diagram, bool useStoredOperatingPoint);
// The rotor windings make a circuit: finite values, positive inductances and couplings.
bool PhysicalSetUsable(const PhysicalParameterSet& set);

// Every distance relay's phase voltages at time point `index`: Va its pin-1 node value,
// Vb = a² Va, Vc = a Va; the real parts into its triple store, the imaginary parts into its
// phase store.
void SaveDistVolt(TCompSet& diagram, int index, std::span<const TComplex> solution, int n);
// The same from each relay's kept sequence voltages.
void SavePhaseVolt(TCompSet& diagram, int index);

}  // namespace netprot
