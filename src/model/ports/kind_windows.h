#pragma once

namespace netprot {

class CTWindow;
class SummingCTWindow;
class PgqWindow;
class RecloserWindow;
class CopyGroupWindow;
class ConditionWindow;

// The windows of the relays set in grids (relay settings), which those components' type
// procedures fill, show and hide. Each window enters itself here while it lives; without
// one, those components open nothing.
struct KindWindows {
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
};

}  // namespace netprot
