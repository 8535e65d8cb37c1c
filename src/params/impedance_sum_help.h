#pragma once

#include <span>
#include <string_view>

#include "params/impedance_sum.h"

namespace netprot {

// The help panel of the impedance-sum calculator for its mode: how lines are summed, the
// per-km copy and the Analyze sheet in the mode "Lines"; transformers referred to the
// first component's voltage, and the network solution that takes the place of earlier
// results, in the mode "Lines and Transformers".
std::span<const std::string_view> ImpedanceSumHelp(ImpedSumMode mode);

}  // namespace netprot
