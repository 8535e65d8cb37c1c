#include "graphics/tool_pictures.h"

#include <array>

#include "graphics/graphel.h"
#include "graphics/graphel_drawing.h"
#include "platform/canvas.h"

namespace netprot {

namespace {

// The pointer of the select tool on a 20 x 20 grid, scaled to the box.
constexpr std::array<Point, 7> kPointer = {
    Point{5, 2}, Point{5, 16}, Point{8, 13}, Point{11, 19}, Point{13, 18}, Point{10, 12}, Point{15, 12}};
constexpr int kPointerGrid = 20;

}  // namespace

bool ToolHasPicture(int tool) { return tool >= kGraphelNone && tool <= kGraphelArrow; }

void DrawToolPicture(Canvas& canvas, int tool, Size size) {
  if (!ToolHasPicture(tool)) return;
  const int w = size.width;
  const int h = size.height;
  if (tool == kGraphelNone) {
    std::array<Point, kPointer.size()> pointer{};
    for (std::size_t i = 0; i < kPointer.size(); ++i)
      pointer[i] = {kPointer[i].x * w / kPointerGrid, kPointer[i].y * h / kPointerGrid};
    canvas.pen = {clBlack, 1, PenStyle::Solid};
    canvas.brush = {clWhite, BrushStyle::Solid};
    canvas.Polygon(pointer);
    return;
  }
  TGraphel sample;
  sample.kind = tool;
  sample.penWidth = 1;
  // Triangles point up and arrows to the right, as the window's default directions.
  sample.direction = tool == kGraphelArrow ? kEast : kNorth;
  const int margin = w / 6;
  SetNormalisedCorners(sample, margin, margin + h / 10, w - margin, h - margin - h / 10);
  if (tool == kGraphelLine) {
    // Corner to corner, rising to the right.
    sample.x1 = margin;
    sample.y1 = h - margin;
    sample.x2 = w - margin;
    sample.y2 = margin;
    sample.lineOrientation = LineOrientationOf(sample.x1, sample.y1, sample.x2, sample.y2);
  }
  PrepareGraphelPen(canvas, sample);
  DrawGraphel(canvas, sample);
}

}  // namespace netprot
