#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "calc/calculation_messages.h"
#include "model/component/comp_handle.h"
#include "model/results/calculation_progress.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// The fault kinds of a run at many locations and the result slot each fills.
enum class LocationFaultKind : std::uint8_t {
  ThreePhase = 1,
  LineLine = 2,
  LineEarth = 3,
  LineLineEarth = 4,
  Z012 = 5
};

// The slot of a location's multiple store for the kind (the sequence impedances share the
// earth fault's slot 3).
int ResultSlotOf(LocationFaultKind kind);

// Result slots every location holds.
inline constexpr int kLocationSlots = 4;

// One run at many locations: the kinds in the order asked ("all types" is three-phase,
// line-to-line, earth, double earth), the solve mode (IEC 60909 or the superposition
// network), the stored operating point for the superposition's pre-fault voltages, and
// the fault impedance.
struct AllBusFaultWindow;
struct LocationRun {
  std::span<const LocationFaultKind> kinds;
  std::uint8_t solveMode = 7;  // SolveModes::Iec60909 or RepeatedFault
  bool useOperatingPoint = false;
  TComplex zf;
  // The window whose current-transformer pair gets the currents of the asymmetrical kinds;
  // none for no pair.
  AllBusFaultWindow* window = nullptr;
  // Where the run tells how far it is; none: nobody is told.
  CalculationProgress* progress = nullptr;
};

// The fault-at-all-buses window's side of the asymmetrical runs: its "old init.state"
// button, and the current-transformer pair that the relay coordination sets before a run
// (both or neither) with the pair's phase currents the run leaves: the second (calculated)
// transformer's a, b, c, then the first (coordinated) one's. Every run clears the pair;
// the currents stay until the next run.
struct AllBusFaultWindow {
  CompHandle firstCT = nullptr;
  CompHandle secondCT = nullptr;
  std::array<TComplex, 6> ctPairCurrents{};
  bool oldInitialState = false;
};

void PutCTpair(AllBusFaultWindow& window, CompHandle first, CompHandle second);
std::array<TComplex, 6> GetCTpairCurrents(const AllBusFaultWindow& window);

// Every in-use "Short Circuit", and every "bus" and "Voltmeter" the diagram's location
// flags select, in diagram order, gets the fault of each kind in its result variables
// 1..3 (|Ia|, |Ib|, |Ic|; 0 for the sequence impedances) and its kind's slot; a "bus" or
// "Voltmeter" left out gets variable 1 = 0 and zeros in that slot. The networks are built
// and factored once for all kinds and locations; the nodes must be numbered. False, with
// the message shown, when the networks are singular.
bool FaultsAtLocations(TCompSet& diagram, const LocationRun& run);

// The asymmetrical kind of a kind text: "LL", "LE", "LLE" or "Z012"; none for any other.
std::optional<LocationFaultKind> AsymmetricalKindOf(std::string_view kind);

// The window's side of an asymmetrical run at every location: the kind text, the solve mode
// (7 IEC 60909, 13 the superposition network) and whether the pre-fault voltages come from
// the stored operating point. A kind text not known gives zero currents (variables 1..3) at
// every location and touches no slot.
bool AsymmFaults(TCompSet& diagram, std::string_view kind, int solveMode, bool useOperatingPoint);

// The same for the window: the pre-fault voltages come from the stored operating point when
// the window's "old init.state" is down (fault at all buses) or the coordination's own is
// (relay coordination, which also gives the pre-fault voltage at its fault and the
// pre-fault currents of its pair); with a current-transformer pair set, the pair's currents
// at each location in turn are left in the window. The pair is cleared at the end.
bool AsymmFaults(AllBusFaultWindow& window, TCompSet& diagram, std::string_view kind, int solveMode);

// The pre-fault state a run needs, the nodes numbered: the IEC 60909 and sequence-impedance
// runs need none; the superposition takes the stored operating point (`oldInitialState`)
// or solves the network first and keeps the bus, voltmeter and marker voltages. False,
// with the message shown, when the network is singular or no operating point is stored
// (rather than faulting from a zero pre-fault state), or when the IEC 60909 correction
// factors would rest on rated data that are not positive. The numbering and the solution tell
// `progress` how far they are.
bool PrepareLocationPrefault(TCompSet& diagram, bool superposition, bool oldInitialState,
                             CalculationProgress& progress = NoCalculationProgress());

}  // namespace netprot
