#pragma once

#include "model/component/comp_handle.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;

// The side of a symbol's box its pin 1 lies on, named by the way the symbol points: top
// edge "down", bottom edge "up", left edge "right", right edge "left".
enum class SymbolOrientation { Down, Up, Right, Left, Unknown };
SymbolOrientation OrientationOf(const TComp& c);

// The top-left corner that puts a 32 x 32 fault marker's pin 1 on the point; none (the
// marker stays) for an unknown orientation.
bool MarkerCorner(SymbolOrientation marker, Point pin, Point& corner);

// Where the marker's pin 1 goes when the user picks a plain line: the line's middle node,
// the integer midpoint of its pins (where the network puts the node and where
// `FindLineOfShort` looks), whatever the line's orientation.
Point LineMiddlePin(const TComp& line);
// The same for line k of a "Mutual impedance": its fault pin 5k - 2. False when the mutual
// has no line k.
bool MutualLineMiddlePin(const TComp& mutual, int k, Point& pin);

// The 16 x 16 red circle around a fault position.
Rect RedCircleBounds(Point centre);
// The 32 x 32 green square on a plain line (line number -1) or on line k of a mutual.
Rect GreenSquareBounds(const TComp& line, int lineNumber);
// The dash across a forbidden bus: 32 x 4 on a horizontal bus, 4 x 32 on a vertical one.
Rect ForbiddenBusDash(const TComp& bus);

// A mark moved with the whole diagram, its corner snapped to the 16-pixel grid, then
// shifted by `back` up and left (the dashes sit 2 pixels off the grid).
Rect MoveMark(const Rect& mark, int dx, int dy, int back);

}  // namespace netprot
