#pragma once

#include "editor/editor_input.h"
#include "editor/zoom_view.h"
#include "platform/geometry.h"

namespace netprot {

class Canvas;

// The picture of a view-indicator handle in its 32 x 32 cell whose top-left corner is `at`.
// The corners mark the rectangle's corner with two strokes along its edges, the edge
// handles a double arrow across the edge they sit on, the centre a cross of four arrows.
void DrawIndicatorHandle(Canvas& canvas, IndicatorHandle handle, Point at);

// The pointer over a handle: size-NW-SE over the upper-left and lower-right corners,
// size-NE-SW over the two others and the centre, size-N-S over the upper and lower edges
// and size-W-E over the left and right ones.
CursorShape IndicatorCursor(IndicatorHandle handle);

}  // namespace netprot
