#pragma once

#include <optional>

#include "model/component/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

// The relay coordination search while it walks a fault along a line: its fault marker
// (a "Short Circuit") on the faulted line, the current transformers of the calculated and
// of the coordinated relay, and the fault current it stored.
struct CoordinationLineWalk {
  CompHandle faultMarker = nullptr;
  CompHandle faultLine = nullptr;
  CompHandle calculatedRelayCT = nullptr;
  CompHandle coordinatedRelayCT = nullptr;
  TComplex faultCurrent;
};

// What the calculations the relay coordination search runs read of its fault: the search
// hands it to them (`CalculationState::coordinationFault`) while it evaluates faults.
class CoordinationFault {
 public:
  virtual ~CoordinationFault() = default;

  // Its line walk while its line-path calculation runs with a fault marker.
  virtual std::optional<CoordinationLineWalk> ActiveLineWalk() const = 0;
  // Its fault marker, the pre-fault voltage at its fault point and the fault current the
  // solution hands back to it.
  virtual CompHandle GetFaultMarker() const = 0;
  virtual TComplex PrefaultVoltageAtFault() const = 0;
  virtual void PutFaultCurrent(const TComplex& current) = 0;
  // The pre-fault phase-a currents of its coordinated (first) and calculated (second)
  // relays' current transformers, and whether its own "old init. state" is down.
  virtual TComplex GetCoordPrefaultCurrent() const = 0;
  virtual TComplex GetCalcPrefaultCurrent() const = 0;
  virtual bool CoordinationOldInitialState() const = 0;
};

}  // namespace netprot
