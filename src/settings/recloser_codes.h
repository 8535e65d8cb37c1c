#pragma once

#include <string>
#include <string_view>

namespace netprot {

class Canvas;

// The curve codes of a "Recloser relay" column: code k (1..42) chooses the tabulated curve
// k, named as the curve table names it ("101-A ", "102-1 " ... "010   "). The recloser
// window picks a code from a picture of six columns of 32 pixels by seven rows of 18
// pixels, code 6(row - 1) + column in each cell.

inline constexpr int kRecloserCodes = 42;
inline constexpr int kCodeCellWidth = 32;
inline constexpr int kCodeCellHeight = 18;
inline constexpr int kCodeImageWidth = 193;
inline constexpr int kCodeImageHeight = 127;

// The six characters of code k; three blanks for any other k.
std::string RecloserCurveCode(int k);
// The code of the cell at a click: x div 32 + 6 (y div 18) + 1, 0 when that is not 1..42.
int RecloserCodeAt(int x, int y);
// The code a curve cell's text holds when it is digits with blanks around them, nothing
// else, and 1..42; 0 otherwise.
int RecloserCodeOfText(std::string_view text);

// The picture: white, the codes in "arial narrow" 8 black at 2 pixels inside their cells,
// blue lines between the cells, and a red frame one pixel wider and higher than the cell
// around code `framed` (none when it is not 1..42).
void DrawRecloserCurveCodes(Canvas& canvas, int framed);

}  // namespace netprot
