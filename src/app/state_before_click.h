#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/component/component_picture.h"
#include "model/diagram/changed_parameter.h"
#include "model/diagram/component_key.h"
#include "model/results/result_snapshot.h"
#include "model/results/warning_lists.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// What a command's click changes in the diagram ahead of its run: the codes
// of the calculation on show (ApplOp, command code, fault method, earth-loop flag), the wire
// check, the fault impedance of the faults at all buses and its text, the warnings of the
// last calculation, the results (the click's display refresh recomputes the buses'
// per-unit voltages from whatever the buses hold) and the result images beside the
// components (the click hides and clears the relays' time labels, the distance relays'
// boxes and the lines' pictures), and the study inputs the click changed on its own (the
// relays' curve settings lowered to their bound). A stopped run puts it back, so that the
// results, the report, the badge and the boxes go on showing the calculation before it, and
// the settings are as the user gave them.
class StateBeforeClick {
 public:
  // Before a click records its command. A click given again before the run keeps what the
  // first one found; true when this one kept it.
  bool Keep(const TCompSet& diagram);
  // The run is over (or none follows): the next click keeps anew.
  void Release() { kept_.reset(); }
  // The results the click found, to be put back once; none when no click kept them.
  ResultSnapshot* Results() { return kept_ ? &results_ : nullptr; }
  // The click changed these parameters (after `Keep`): a stop gives them their values back.
  void KeepChangedParameters(const std::vector<ChangedParameter>& changed);
  // Puts back the codes, the wire check, the fault impedance, the warnings, the result
  // images and the changed parameters the click found, ApplOp announced; nothing when no
  // click kept them. Images and parameters go back to the components still in the diagram;
  // a relay whose setting came back is announced (`relayGroupLoaded`), and the diagram's
  // modified mark is as the click found it.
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
    bool modified = false;
    std::map<ComponentKey, PlacedImage> images;
    std::vector<ChangedParameter> parameters;  // in the order changed
  };
  std::optional<Kept> kept_;
  ResultSnapshot results_;  // its buffers kept from one click to the next
};

}  // namespace netprot
