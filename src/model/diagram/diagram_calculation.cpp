/*
 * Sizes, empties and prunes arrays of component handles, which they don't own, and records the
 * operation on show before announcing it.
 */
#include <algorithm>

#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"

namespace netprot {

void ProtectionArrays::Allocate() {
  for (std::size_t k = 0; k < arrays_.size(); ++k) {
    arrays_[k].assign(static_cast<std::size_t>(counts_[k]), nullptr);
    arrays_[k].shrink_to_fit();
  }
}

void ProtectionArrays::Free() {
  for (std::vector<CompHandle>& array : arrays_) {
    array.clear();
    array.shrink_to_fit();
  }
}

void ProtectionArrays::Forget(const std::unordered_set<const TComp*>& gone) {
  // Slots are nulled, not erased, so the other handles keep their indexes.
  for (std::vector<CompHandle>& array : arrays_)
    std::replace_if(
        array.begin(), array.end(), [&gone](CompHandle c) { return gone.contains(c); }, nullptr);
}

void TCompSet::SetApplOp(int kind) {
  calculation_.applOp = kind;
  // Reads the stored commandCode, which therefore has to be set before this call.
  calculation_.sequenceImpedanceRun =
      kind == ApplOpCode::LineToEarthFault && calculation_.commandCode == CommandCodes::SequenceImpedances;
  events_.operationSet.Notify(kind, calculation_.faultMethod);
}

}  // namespace netprot
