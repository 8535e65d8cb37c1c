#pragma once

#include <string>

namespace netprot {

class TComp;

// A polygonal relay's drawing and its zone evaluation read the shape angles by their own
// rules: the drawing limits each angle to the range it can draw, the evaluation takes alpha
// 90, beta and gamma 0 once alpha or beta lies outside its range. When the drawing limited
// an angle, the zones drawn are not the zones that decide the trip, and the R-X diagram says
// so under it: the relay's label, then each angle the two take differently, "delta" in the
// relay's own terms (from the vertical), for example
// "P1: alpha drawn 10.0°, evaluated 90.0°; delta drawn 90.0°, evaluated 0.0°". Empty when the
// drawing limited no angle or the two agree.
std::string PolygonAngleNote(const TComp& relay);

}  // namespace netprot
