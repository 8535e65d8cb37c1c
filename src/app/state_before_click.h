#pragma once

#include <optional>
#include <string>

#include "model/results/result_snapshot.h"
#include "model/results/warning_lists.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// What a command's click changes in the diagram ahead of its run, as it was before: the codes
// of the calculation on show (ApplOp, command code, fault method, earth-loop flag), the wire
// check, the fault impedance of the faults at all buses and its text, the warnings of the
// last calculation, and the results (the click's display refresh recomputes the buses'
// per-unit voltages from whatever the buses hold). A stopped run puts it back, so that the
// results, the report, the badge and the boxes go on showing the calculation before it.
class StateBeforeClick {
 public:
  // Before a click records its command. A click given again before the run keeps what the
  // first one found; true when this one kept it.
  bool Keep(const TCompSet& diagram);
  // The run is over (or none follows): the next click keeps anew.
  void Release() { kept_.reset(); }
  // The results the click found, to be put back once; none when no click kept them.
  ResultSnapshot* Results() { return kept_ ? &results_ : nullptr; }
  // Puts back the codes, the wire check, the fault impedance and the warnings the click
  // found, ApplOp announced; nothing when no click kept them.
  void PutBack(TCompSet& diagram) const;

 private:
  struct Kept {
    int applOp = 0;
    int commandCode = 0;
    int faultMethod = 0;
    int groundLoopFlag = 0;
    bool wireCheckDone = false;
    TComplex faultImpedance;
    std::string faultImpedanceText;
    WarningLists warnings;
  };
  std::optional<Kept> kept_;
  ResultSnapshot results_;  // its buffers kept from one click to the next
};

}  // namespace netprot
