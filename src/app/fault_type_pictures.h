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

// The main window's sequence-impedance picture, the badge of the sequence-impedance command:
// the three sequence impedances as boxes on one line, numbered 1, 2 and 0 below them, in the
// band of `width` from `top` 16 pixels high.
void DrawSequenceImpedancePicture(Canvas& canvas, int top, int width);

}  // namespace netprot
