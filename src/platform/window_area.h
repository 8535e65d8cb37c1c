#pragma once

#include "platform/geometry.h"

namespace netprot {

// Where a window of that outer rectangle opens inside the area: moved the least distance
// that brings it inside, and no larger than the area (then at its left or top edge). An
// empty area leaves the window where it is.
Rect KeepInArea(const Rect& window, const Rect& area);

}  // namespace netprot
