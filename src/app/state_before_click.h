#pragma once

#include <optional>
#include <string>

#include "model/results/warning_lists.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// What a command's click changes in the diagram ahead of its run, as it was before: the codes
// of the calculation on show (ApplOp, command code, fault method, earth-loop flag), the wire
// check, the fault impedance of the faults at all buses and its text, and the warnings of the
// last calculation. A stopped run puts it back with the results, so that the report, the
// badge and the boxes go on showing the calculation before it.
class StateBeforeClick {
 public:
  // Before a click records its command. A click given again before the run keeps what the
  // first one found; true when this one kept it.
  bool Keep(const TCompSet& diagram);
  // The run is over (or none follows): the next click keeps anew.
  void Release() { kept_.reset(); }
  // Puts back what the click found, ApplOp announced; nothing when no click kept it.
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
};

}  // namespace netprot
