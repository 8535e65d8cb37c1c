#pragma once

namespace netprot {

class FeederWindow;
class LineWindow;
class CoupledLinesWindows;
class CTWindow;
class SummingCTWindow;
class PgqWindow;
class ImpedanceSum;
class CapacitorCalculator;

// The windows of feeders, transmission lines and coupled lines (parameter-window
// subsystem) and of PGQ and electromechanical relays (relay settings), which those
// components' type procedures fill, show and hide. Each window
// enters itself here while it lives; without one, those components open nothing.
struct KindWindows {
  FeederWindow* feeder = nullptr;
  LineWindow* line = nullptr;
  CoupledLinesWindows* coupledLines = nullptr;
  // The current-transformer windows (relay-settings subsystem).
  CTWindow* ct = nullptr;
  SummingCTWindow* summingCT = nullptr;
  PgqWindow* pgq = nullptr;
  // The impedance-sum calculator, which lines and transformers feed when clicked.
  ImpedanceSum* impedanceSum = nullptr;
  // The shunt capacitor calculator, which copies a clicked capacitor.
  CapacitorCalculator* capacitorCalculator = nullptr;
};

}  // namespace netprot
