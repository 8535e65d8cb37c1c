#include "protection/coordination/search_fault.h"

#include "model/diagram/diagram.h"

namespace netprot {

SearchFault::SearchFault(TCompSet& diagram, CoordinationState& state)
    : diagram_(diagram), state_(state), before_(diagram.Calculation().coordinationFault) {
  diagram_.Calculation().coordinationFault = this;
}

SearchFault::~SearchFault() {
  // A stopped run may have put back the calculation state from before it.
  CoordinationFault*& handed = diagram_.Calculation().coordinationFault;
  if (handed == this) handed = before_;
}

}  // namespace netprot
