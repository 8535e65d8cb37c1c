#pragma once

#include <array>
#include <vector>

#include "numeric/complex.h"

namespace netprot {

// What the network equations keep in a component between calculations.
struct SolverMarks {
  // A value a type keeps for itself; the three-winding transformer: its notional no-load
  // current of the last coupled assembly.
  float AuxReal = 0.0f;
  // Set by the load flow on loads and generators that carried (almost) no current in the
  // network solution before it.
  bool LoadFlowDead = false;
  // A relay hanging below another relay instead of directly below a current transformer.
  bool stackedRelay = false;
  // A distance relay or a relay with directional elements whose pin is on no node of the
  // network: it measures no voltage.
  bool voltagePinOffNetwork = false;
  // A relay with settings windows that hangs on no current transformer: it measures no
  // current.
  bool noCurrentTransformer = false;
  // Power-station units, kept on the unit's generators and unit transformer: a short
  // circuit lies on the unit's generator node, and the near-unit test found it near.
  bool unitFault = false;
  bool unitFaultNear = false;
  // A "Short Circuit": its fault current in the IEC 60909 equivalent-frequency network,
  // whose R/X gives the peak factor.
  TComplex equivalentFrequencyCurrent;
  // A "bus", "Voltmeter" or "Short Circuit": the pre-fault voltage the fault searches (all
  // buses, relay coordination) keep from their own pre-fault solution.
  TComplex faultSearchPrefault;
  // A line's end voltages of the last result pass (pin 1, pin 2), for the relay
  // coordination.
  std::array<TComplex, 2> lineEndVoltages{};
  // A "Mutual impedance": the end voltages of each of its coupled lines in the last result
  // pass (pin 5k-4, pin 5k-3 of line k), for the relay coordination.
  std::vector<std::array<TComplex, 2>> coupledEndVoltages;
};

}  // namespace netprot
