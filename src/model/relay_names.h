#pragma once

#include <string_view>

#include "model/component_kinds.h"

namespace netprot {

// Type names of the protection components, as the diagram's queries group them.

// Relays with parameter groups and settings windows, other than the distance relays.
constexpr bool IsSettingRelayName(std::string_view name) {
  return name == "PGQ Overcurrent relay" || name == "Electromechanical relay" || name == "Recloser relay" ||
         name == "User defined relay";
}

// The six relays that carry a relay group mark on their current transformer.
inline bool IsGroupRelayName(std::string_view name) { return IsSettingRelayName(name) || IsDistanceRelay(name); }

// The current transformers a relay can hang on.
constexpr bool IsCurrentTransformerName(std::string_view name) {
  return name == "Current Transformer" || name == "Sum Current Transformer" || name == "Summing Current Transformer";
}

}  // namespace netprot
