#pragma once

#include <vector>

#include "app/window_places.h"
#include "platform/geometry.h"

namespace netprot {

class TCompSet;

// The boxes, in the diagram's coordinates, of the components of that kind which a window asks
// the user to click: those in use and shown that reach into `view` (the part of the diagram on
// the screen).
std::vector<Rect> ClickTargetBoxes(const TCompSet& diagram, ClickTargets kind, const Rect& view);

}  // namespace netprot
