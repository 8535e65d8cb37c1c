#pragma once

#include <string_view>

#include "model/component/component_kinds.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"

namespace netprot {

// Type names of the protection components, as the diagram's queries group them.

// Relays with parameter groups and settings windows, other than the distance relays.
constexpr bool IsSettingRelayName(std::string_view name) {
  return name == kPgqOvercurrentRelay || name == kElectromechanicalRelay || name == kRecloserRelay ||
         name == kUserDefinedRelay;
}

// The six relays that carry a relay group mark on their current transformer.
inline bool IsGroupRelayName(std::string_view name) { return IsSettingRelayName(name) || IsDistanceRelay(name); }

// Every relay: the plain and inverse-time relays, the setting relays, the distance relays.
inline bool IsAnyRelayName(std::string_view name) {
  return IsGroupRelayName(name) || name == kRelay || IsInverseTimeRelayType(name);
}

// The current transformers a relay can hang on.
constexpr bool IsCurrentTransformerName(std::string_view name) {
  return name == kCurrentTransformer || name == kSumCurrentTransformer || name == kSummingCurrentTransformer;
}

}  // namespace netprot
