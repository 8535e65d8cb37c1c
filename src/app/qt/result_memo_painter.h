#pragma once

class QPainter;

namespace netprot {

class TCompSet;

// Paints the components' floating result text boxes: a framed box in its ground colour with
// its lines in Courier New 8, wrapped at the box's width; the second box of a component
// over its first, and later components over earlier ones.
void PaintResultMemos(QPainter& painter, const TCompSet& diagram);

}  // namespace netprot
