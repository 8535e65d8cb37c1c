#pragma once

#include "platform/geometry.h"

namespace netprot {

// Whether the two rectangles share a pixel (their right and bottom edges are exclusive).
bool Overlap(const Rect& a, const Rect& b);

// Where a window of that outer rectangle opens inside the area: moved the least distance
// that brings it inside, and no larger than the area (then at its left or top edge). An
// empty area leaves the window where it is.
Rect KeepInArea(const Rect& window, const Rect& area);

// Where a tool window opens: inside the area and off the main window's menu and tool bars
// (`bars`, in the same coordinates), so that it never covers them. A window that would
// cover them opens just below them, no taller than the room left there; a window larger
// than the room shrinks to it (its content scrolls).
Rect KeepOffBars(const Rect& window, const Rect& bars, const Rect& area);

}  // namespace netprot
