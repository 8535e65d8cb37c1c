#pragma once

#include <vector>

#include "model/component/comp_handle.h"

namespace netprot {

class TCompSet;

// The diagram's components in stored order: every one listed (the dummy too), or only those
// that take part in a calculation (in use, inside the impedance sum when one is shown).
std::vector<CompHandle> DiagramComponents(const TCompSet& diagram, bool inUse);

}  // namespace netprot
