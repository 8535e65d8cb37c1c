#pragma once

#include <algorithm>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/diagram.h"

namespace netprot::testing {

// Frees a component of the diagram without the removal a window hears of: it goes straight
// to the undo list and is destroyed from there. A window that kept the component's address
// would then reach freed memory (the sanitizer build reports it); one that keeps its key
// finds nothing.
inline void DestroyUntold(TCompSet& diagram, TComp& component) {
  std::vector<CompHandle>& listed = diagram.Lists().components;
  listed.erase(std::remove(listed.begin(), listed.end(), &component), listed.end());
  diagram.Lists().hidden.push_back(&component);
  diagram.DeleteHiddenComp();
}

}  // namespace netprot::testing
