#pragma once

namespace netprot {

class TComp;
class FeederWindow;
class LineWindow;
class CoupledLinesWindows;
class CTWindow;
class SummingCTWindow;
class PgqWindow;
class RecloserWindow;
class CopyGroupWindow;
class ConditionWindow;
class ImpedanceSum;
class CapacitorCalculator;

// The phasor windows' answers to clicks on, and removals of, the components they show.
class PhasorClicks {
 public:
  virtual ~PhasorClicks() = default;
  virtual void CurrentTransformerClicked(TComp& ct) = 0;
  virtual void TransformerClicked(TComp& transformer) = 0;
  virtual void TransformerRemoved(TComp& transformer) = 0;
  virtual void BusClicked(TComp& bus) = 0;
  virtual void BusRemoved(TComp& bus) = 0;
};

// The windows of feeders, transmission lines and coupled lines (parameter-window
// subsystem) and of the relays set in grids (relay settings), which those components' type
// procedures fill, show and hide. Each window enters itself here while it lives; without
// one, those components open nothing.
struct KindWindows {
  FeederWindow* feeder = nullptr;
  LineWindow* line = nullptr;
  CoupledLinesWindows* coupledLines = nullptr;
  // The current-transformer windows (relay-settings subsystem).
  CTWindow* ct = nullptr;
  SummingCTWindow* summingCT = nullptr;
  // The settings windows of PGQ and electromechanical relays, of recloser and user-defined
  // relays, the window that copies one relay's parameter group into another, and the
  // parameter-group conditions they open.
  PgqWindow* pgq = nullptr;
  RecloserWindow* recloser = nullptr;
  CopyGroupWindow* copyGroup = nullptr;
  // The parameter-group condition window, to which the breakers also report their clicks.
  ConditionWindow* conditions = nullptr;
  // The current, component and voltage phasor windows (reports subsystem).
  PhasorClicks* phasors = nullptr;
  // The impedance-sum calculator, which lines and transformers feed when clicked.
  ImpedanceSum* impedanceSum = nullptr;
  // The shunt capacitor calculator, which copies a clicked capacitor.
  CapacitorCalculator* capacitorCalculator = nullptr;
};

}  // namespace netprot
