#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphel.h"
#include "platform/canvas.h"

namespace netprot {

// The drawing bounds of values kept as read: direction 0..3, pen width 0..6, font size.
int DrawnDirection(int direction);
int DrawnPenWidth(int penWidth);
inline constexpr int kSmallestFontSize = 1;
inline constexpr int kLargestFontSize = 200;

// A Windows colour value as the canvas takes it; system colours (negative) show as the
// colour they normally have on the screen.
Color GraphelColour(std::int32_t value);
// The canvas font of a text element.
Font CanvasFont(const GraphelFont& font);

// `PrepareGraphelPen`: texts outline red and dotted; other kinds take their pen (a width
// of 0 draws one dashed pixel) and their fill (white: none).
void PrepareGraphelPen(Canvas& canvas, const TGraphel& element);

// Draws one element. `outline`: a text or memo being dragged out shows as its rectangle.
void DrawGraphel(Canvas& canvas, const TGraphel& element, bool outline = false);

// The polygons of triangles and arrows, by the element's drawn direction.
std::vector<Point> TrianglePoints(const TGraphel& element);
std::vector<Point> ArrowPoints(const TGraphel& element);

}  // namespace netprot
