#pragma once

namespace netprot {

class Canvas;

// The fault kinds of the all-bus window's fault-type box, in the order of its buttons.
enum class FaultTypePicture { ThreePhase, LineLine, LineEarth, LineLineEarth };

inline constexpr int kFaultTypePictureWidth = 32;
inline constexpr int kFaultTypePictureHeight = 24;

// The picture beside a fault-type button: the three phase conductors a, b, c from top to
// bottom, the faulted ones joined by the fault and, for earth faults, led to earth. The
// two-phase faults are between a and b, the earth fault on a, as the calculations take them.
void DrawFaultTypePicture(Canvas& canvas, FaultTypePicture kind);

}  // namespace netprot
