#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/results/coordination_fault.h"
#include "numeric/complex.h"

namespace netprot {

// Where the given-line search and the path search keep the last position on each side of
// the current setting: "p" at or above it, "m" below; -1 is no position.
struct SideMarks {
  float mPosition = -1.0f;
  float pPosition = -1.0f;
  float mResidual = 0.0f;
  float pResidual = 0.0f;
};

// The relay coordination's shared state: the two relays' current transformers, the fault
// marker and the faulted line, the path's buses, the current setting, the last positions
// on each side of it, the pre-fault values the solver reads while it faults the line, and
// the line-path flag. The program keeps one beside its coordination window for its life.
struct CoordinationState {
  CompHandle calculatedCT = nullptr;
  CompHandle coordinatedCT = nullptr;
  CompHandle faultMarker = nullptr;
  CompHandle faultLine = nullptr;
  int faultLineIndex = 1;
  CompHandle upstreamBus = nullptr;
  CompHandle downstreamBus = nullptr;
  float currentSetting = 0.0f;
  SideMarks marks;
  bool endFlag = false;
  float nearEnd = 0.001f;
  float farEnd = 0.999f;
  TComplex end1Value;
  TComplex end2Value;
  int prefaultSelector = 0;  // 0 end 1, 1 interpolated at "middle", 2 end 2
  TComplex faultCurrent;
  TComplex calcPrefaultCurrent;
  TComplex coordPrefaultCurrent;
  TComplex pathImpedance;
  bool linePathCalc = false;
  bool oldInitialState = false;  // "old init.state" is down
};

// A line's value by name for the fault line index k: "middle", "length", "RpL", "XpL"
// (parameters 7, 4, 1, 3 of a "Transmission line/km"; 90 and 91..93 + 7(k-1) of a
// "Mutual impedance"); any other name parameter 1; 1 without a line.
float LineParameter(const TComp* line, std::string_view name, int k);
// Writes the relative fault position into a line's middle parameter (7, or 90 of a mutual
// impedance); other kinds are left alone.
void SetFaultPosition(TComp* line, float x);
// length x RpL + j length x XpL, or 0 + j0.001 when both are 0.001 or less.
TComplex LineImpedance(const TComp* line, int k);
// The pre-fault voltage at the fault by the selector: end 1, interpolated at "middle", end 2.
TComplex PrefaultVoltageAtFault(const CoordinationState& state);

// The line walk the solver adds to the relays' current transformers: while the line-path
// calculation runs with a fault marker; none otherwise.
std::optional<CoordinationLineWalk> ActiveLineWalk(const CoordinationState& state);

// The current the coordination compares, from phase currents a, b, c: by `choice` "+"
// (also empty or unknown), "-", "0*3", "a" or "max(a,b,c)".
TComplex SelectedCurrent(std::string_view choice, const TComplex& a, const TComplex& b, const TComplex& c);

}  // namespace netprot
