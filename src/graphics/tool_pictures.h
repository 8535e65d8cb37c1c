#pragma once

#include "platform/geometry.h"

namespace netprot {

class Canvas;

// The tools that show a picture on their button: select, rectangle, ellipse, line,
// triangle and arrow. The text tools keep their letter "A".
bool ToolHasPicture(int tool);

// The picture of a tool button in a box of `size` pixels from (0, 0): a pointer for the
// select tool, else a small element of the tool's kind, drawn as the element is drawn.
void DrawToolPicture(Canvas& canvas, int tool, Size size);

}  // namespace netprot
