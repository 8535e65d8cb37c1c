#include "editor/indicator_marks.h"

#include <array>

#include "platform/canvas.h"

namespace netprot {

namespace {

constexpr Color kMarkColour = clBlue;
constexpr int kMiddle = kIndicatorHandleSize / 2;
constexpr int kStroke = 12;  // the length of a corner's strokes
constexpr int kArrow = 10;   // half the length of an edge's or the centre's arrows
constexpr int kHead = 4;     // an arrow head's length and half width

// Where the rectangle's edges run through each cell (see `ZoomView::Handles`): the upper
// and left edges along the corner cells' first pixels, the lower and right ones along
// their last; an edge handle straddles its edge, 15 pixels from the cell's upper or left
// side for the upper and left edges and 16 for the lower and right ones.
constexpr int kNear = 0;
constexpr int kFar = kIndicatorHandleSize - 1;
constexpr int kEdgeUpLeft = 15;
constexpr int kEdgeDownRight = 16;

// A filled arrow head with its tip at `tip`, pointing along (dx, dy), one of them 0 and
// the other +-1.
void Head(Canvas& canvas, Point tip, int dx, int dy) {
  const Point back{tip.x - dx * kHead, tip.y - dy * kHead};
  const std::array<Point, 3> head{tip, Point{back.x + dy * kHead, back.y + dx * kHead},
                                  Point{back.x - dy * kHead, back.y - dx * kHead}};
  canvas.Polygon(head);
}

// A double arrow through `centre`, across when `down` is false, else up and down.
void DoubleArrow(Canvas& canvas, Point centre, bool down) {
  const int dx = down ? 0 : 1;
  const int dy = down ? 1 : 0;
  const Point from{centre.x - dx * kArrow, centre.y - dy * kArrow};
  const Point to{centre.x + dx * kArrow, centre.y + dy * kArrow};
  canvas.MoveTo(from.x, from.y);
  canvas.LineTo(to.x, to.y);
  Head(canvas, from, -dx, -dy);
  Head(canvas, to, dx, dy);
}

// The rectangle's corner at `corner`, its edges running from it towards (sx, sy) = +-1.
void Corner(Canvas& canvas, Point corner, int sx, int sy) {
  const std::array<Point, 3> strokes{Point{corner.x + sx * kStroke, corner.y}, corner,
                                     Point{corner.x, corner.y + sy * kStroke}};
  canvas.Polyline(strokes);
}

// A short piece of the rectangle's edge through `on`, along x or (`down`) along y.
void EdgePiece(Canvas& canvas, Point on, bool down) {
  const int half = kHead + 2;
  canvas.MoveTo(on.x - (down ? 0 : half), on.y - (down ? half : 0));
  canvas.LineTo(on.x + (down ? 0 : half), on.y + (down ? half : 0));
}

}  // namespace

void DrawIndicatorHandle(Canvas& canvas, IndicatorHandle handle, Point at) {
  canvas.pen = {kMarkColour, 2, PenStyle::Solid};
  canvas.brush = {kMarkColour, BrushStyle::Solid};
  const auto p = [at](int x, int y) { return Point{at.x + x, at.y + y}; };
  switch (handle) {
    case kScreenImg:
      Corner(canvas, p(kNear, kNear), 1, 1);
      break;
    case kCornerUR:
      Corner(canvas, p(kFar, kNear), -1, 1);
      break;
    case kCornerLL:
      Corner(canvas, p(kNear, kFar), 1, -1);
      break;
    case kCornerLR:
      Corner(canvas, p(kFar, kFar), -1, -1);
      break;
    case kCenter:
      canvas.pen.width = 1;
      DoubleArrow(canvas, p(kMiddle, kMiddle), false);
      DoubleArrow(canvas, p(kMiddle, kMiddle), true);
      break;
    case kEdgeU:
    case kEdgeD: {
      const Point on = p(kMiddle, handle == kEdgeU ? kEdgeUpLeft : kEdgeDownRight);
      EdgePiece(canvas, on, false);
      canvas.pen.width = 1;
      DoubleArrow(canvas, on, true);
      break;
    }
    case kEdgeL:
    case kEdgeR: {
      const Point on = p(handle == kEdgeL ? kEdgeUpLeft : kEdgeDownRight, kMiddle);
      EdgePiece(canvas, on, true);
      canvas.pen.width = 1;
      DoubleArrow(canvas, on, false);
      break;
    }
  }
}

CursorShape IndicatorCursor(IndicatorHandle handle) {
  switch (handle) {
    case kScreenImg:
    case kCornerLR:
      return CursorShape::SizeNWSE;
    case kCornerUR:
    case kCornerLL:
    case kCenter:
      return CursorShape::SizeNESW;
    case kEdgeU:
    case kEdgeD:
      return CursorShape::SizeNS;
    case kEdgeL:
    case kEdgeR:
      return CursorShape::SizeWE;
  }
  return CursorShape::Default;
}

}  // namespace netprot
