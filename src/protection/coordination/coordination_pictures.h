#pragma once

#include "platform/geometry.h"

namespace netprot {

class Canvas;

// The coordination window's pictures, drawn with the window's own colours: the calculated
// relay blue, the coordinated relay green, the fault and what is forbidden red.

// How the calculation works: the calculated relay's zone A-B, the coordinated relay's zone
// C-D, and the fault in C-D where the coordinated relay's current equals its setting.
inline constexpr Size kPrinciplePictureSize{240, 120};
void PaintPrinciplePicture(Canvas& canvas);

// What a forbidden bus does: bus B14 forbidden closes the lines TL15 and TL16 that touch it
// (red); the lines beyond its neighbours stay (black). The warning's memo names them.
inline constexpr Size kWarnPictureSize{240, 120};
void PaintWarnPicture(Canvas& canvas);

// A line running over three buses, and the small fault symbol that walks along it: the
// fault is searched somewhere between the buses.
inline constexpr Size kLinesPictureSize{160, 24};
void PaintLinesPicture(Canvas& canvas);
inline constexpr Size kShortPictureSize{12, 16};
void PaintShortPicture(Canvas& canvas);

// The green square that marks a line of a parallel path (also beside the reset button
// while the squares are shown).
void PaintGreenSquare(Canvas& canvas, Size size);

}  // namespace netprot
