#include "reports/diagram_components.h"

#include "model/diagram/diagram.h"

namespace netprot {

std::vector<CompHandle> DiagramComponents(const TCompSet& diagram, bool inUse) {
  std::vector<CompHandle> components;
  CompHandle handle = nullptr;
  int end = 0;
  int index = 0;
  for (;;) {
    diagram.NextComp(handle, end, inUse, index);
    if (end != 0 || handle == nullptr) break;
    // The in-use walk hands out the dummy for a component that takes no part; the dummy
    // itself, listed among the components, takes no part either.
    if (!inUse || handle != diagram.DummyComp()) components.push_back(handle);
  }
  return components;
}

}  // namespace netprot
