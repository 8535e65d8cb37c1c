#pragma once

#include "app/variant_pickers.h"

namespace netprot {

class Canvas;
class PictureSource;

// Draws a picker's picture with its top left at (0, 0): the variant pictures in their
// cells, then a black frame, the title bar and the close mark " X ". The symbol picker's
// bottom-left cell shows the open form of `openSymbol` beside the text "( = open )".
void DrawVariantPicker(Canvas& canvas, PickerKind kind, PictureSource& pictures, int openSymbol);

}  // namespace netprot
