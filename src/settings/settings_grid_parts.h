#pragma once

#include <optional>

#include "overcurrent/operating_time.h"

namespace netprot {

class TComp;
class SettingsWindows;

// The parts of an element's curve in use as the open settings window showing the relay has
// them in its grid (its "Show curve and Act. test" cell, not yet written back); none when
// no open settings window shows the relay.
std::optional<ElementParts> OpenSettingsGridParts(const SettingsWindows& windows, const TComp& relay, int element);

}  // namespace netprot
