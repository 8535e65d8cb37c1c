#pragma once

#include "model/component/comp_handle.h"
#include "model/diagram/diagram.h"

namespace netprot {

// Visits the components as the diagram's in-use iteration gives them: one step per list
// entry, in list order, the dummy component standing in for one that takes no part (out
// of use, or outside the impedance sum), so type tests never match it.
template <typename Visit>
void ForEachInUse(const TCompSet& diagram, Visit visit) {
  CompHandle handle = nullptr;
  int end = 0;
  int index = 0;
  for (;;) {
    diagram.NextComp(handle, end, true, index);
    if (end != 0 || handle == nullptr) return;
    visit(*handle);
  }
}

}  // namespace netprot
