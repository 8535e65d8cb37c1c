/*
 * Draws two small pictures straight onto a canvas from fixed pixel positions. The fault picture
 * lays down the three conductors first and then the fault in red over them, with earth bars when
 * the kind needs them. The impedance picture draws one line and covers parts of it with numbered
 * boxes. Both change the canvas's pen and brush and leave them changed.
 */
#include "app/fault_type_pictures.h"

#include "platform/canvas.h"

namespace netprot {

namespace {

constexpr int kPhaseY[3] = {3, 8, 13};  // a, b, c
constexpr int kFaultX = 20;
constexpr int kEarthY = 19;

void Dot(Canvas& canvas, int y) { canvas.Rectangle(kFaultX - 1, y - 1, kFaultX + 2, y + 2); }

}  // namespace

void DrawFaultTypePicture(Canvas& canvas, FaultTypePicture kind) {
  canvas.pen = Pen{};
  for (const int y : kPhaseY) {
    canvas.MoveTo(1, y);
    canvas.LineTo(kFaultTypePictureWidth - 1, y);
  }
  canvas.pen = Pen{clRed, 2, PenStyle::Solid};
  canvas.brush = Brush{clRed, BrushStyle::Solid};
  const bool earth = kind == FaultTypePicture::LineEarth || kind == FaultTypePicture::LineLineEarth;
  // Index of the lowest faulted conductor: 2 for three-phase, 0 for line-earth, 1 for both
  // two-phase kinds. LineLineEarth thus gets dots at y 3 and 8, and its fault line runs from 3
  // down to 19.
  const int lowestPhase = kind == FaultTypePicture::ThreePhase ? 2 : kind == FaultTypePicture::LineEarth ? 0 : 1;
  for (int p = 0; p <= lowestPhase; ++p) Dot(canvas, kPhaseY[p]);
  canvas.MoveTo(kFaultX, kPhaseY[0]);
  canvas.LineTo(kFaultX, earth ? kEarthY : kPhaseY[lowestPhase]);
  if (!earth) return;
  // The earth: three bars, shorter downwards.
  for (int bar = 0; bar < 3; ++bar) {
    // Each bar loses 2 pixels at both ends and sits 2 lower: x 14 to 27 at y 19, then 16 to 25 at
    // 21, then 18 to 23 at 23.
    canvas.MoveTo(kFaultX - 6 + 2 * bar, kEarthY + 2 * bar);
    canvas.LineTo(kFaultX + 7 - 2 * bar, kEarthY + 2 * bar);
  }
}

void DrawSequenceImpedancePicture(Canvas& canvas, int top, int width) {
  constexpr int kBoxWidth = 9;
  constexpr int kBoxHeight = 5;
  constexpr const char* kSequences[3] = {"1", "2", "0"};
  const int line = top + 4;
  const int step = width / 3;
  canvas.pen = Pen{clNavy, 1, PenStyle::Solid};
  canvas.MoveTo(2, line);
  canvas.LineTo(width - 2, line);
  canvas.brush = Brush{clWhite, BrushStyle::Solid};
  Font digits;
  digits.name = "Arial";
  digits.size = 6;
  digits.color = clNavy;
  for (int k = 0; k < 3; ++k) {
    // The middle of the k-th third: a width of 96 gives a step of 32 and middles at 16, 48 and 80.
    const int middle = step * k + step / 2;
    canvas.Rectangle(middle - kBoxWidth / 2, line - kBoxHeight / 2, middle - kBoxWidth / 2 + kBoxWidth,
                     line - kBoxHeight / 2 + kBoxHeight);
    canvas.font = digits;
    // The digit is written without a background; the solid style must return afterwards so that
    // the next white box hides the line behind it.
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(middle - canvas.TextWidth(kSequences[k]) / 2, line + kBoxHeight / 2 + 1, kSequences[k]);
    canvas.brush.style = BrushStyle::Solid;
  }
}

}  // namespace netprot
