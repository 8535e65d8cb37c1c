/*
 * Turns elements into canvas calls. PrepareGraphelPen sets pen and brush from the element, and
 * DrawGraphel then issues the shape with whatever pen the canvas holds, so the pen has to be
 * prepared first. Triangles and arrows go through point builders that work on the normalised box,
 * whereas texts and memos set their own font and a clear brush just before writing. Numbers out of
 * range are bounded here at drawing time and the element itself stays unchanged.
 */
#include "graphics/graphel_drawing.h"
#include "platform/text_file.h"

#include <algorithm>
#include <utility>

namespace netprot {

namespace {

// Text angles of a memo by direction, in tenths of a degree.
constexpr int kMemoEscapement[4] = {900, 0, 2700, 1800};

// Writes a memo line by line from its anchor, not from x1 and y1, turning the font and moving each
// further line at right angles to the reading direction.
void DrawMemo(Canvas& canvas, const TGraphel& element) {
  if (element.text.empty()) return;
  canvas.font = CanvasFont(element.font);
  canvas.brush.style = BrushStyle::Clear;
  // Measured before the escapement is set, as this height is the spacing between lines in all four
  // directions.
  const int lineHeight = canvas.TextHeight(element.text);
  // Clamped before it indexes the four-entry angle table, since a direction read from a file may
  // be out of range.
  const int direction = DrawnDirection(element.direction);
  canvas.font.escapement = kMemoEscapement[direction];
  const int x0 = element.anchorX + 2;
  const int y0 = element.anchorY + 2;
  const std::vector<std::string> lines = MemoTextLines(element.text);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // With the anchor at (100, 50) and a line height of 15, the third line has step 30 and starts
    // at (132, 52) for north, (96, 22) for west, (72, 52) for south and (108, 82) for east.
    const int step = static_cast<int>(k) * lineHeight;
    Point at;
    switch (direction) {
      case kNorth:
        at = {x0 + step, y0};
        break;
      case kWest:
        at = {x0 - 6, y0 - step};
        break;
      case kSouth:
        at = {x0 - step, y0};
        break;
      default:
        at = {x0 + 6, y0 + step};
        break;
    }
    canvas.TextOut(at.x, at.y, lines[k]);
  }
  // Back to level, or the next text drawn with this canvas font would come out rotated.
  canvas.font.escapement = 0;
}

}  // namespace

int DrawnDirection(int direction) { return std::clamp(direction, 0, 3); }
int DrawnPenWidth(int penWidth) { return std::clamp(penWidth, 0, 6); }

Color GraphelColour(std::int32_t value) {
  // Only the low 24 bits are colour; a higher byte in a non-negative value is dropped.
  if (value >= 0) return Color{static_cast<std::uint32_t>(value) & 0xFFFFFFu};
  // System colours: the window (5) and its face colours show light, the others as text.
  switch (value & 0xFF) {
    case 5:
      return clWhite;
    case 4:
    case 15:
      return clSilver;
    default:
      return clBlack;
  }
}

Font CanvasFont(const GraphelFont& font) {
  Font result;
  result.name = font.name;
  // A size of 0 or below becomes 1, and anything above 200 becomes 200.
  result.size = std::clamp(font.size, kSmallestFontSize, kLargestFontSize);
  result.style = static_cast<unsigned>(font.style) & (fsBold | fsItalic);
  result.color = GraphelColour(font.colour);
  return result;
}

void PrepareGraphelPen(Canvas& canvas, const TGraphel& element) {
  if (element.IsText()) {
    canvas.pen = Pen{clRed, 1, PenStyle::Dot};
    canvas.brush.style = BrushStyle::Clear;
    return;
  }
  const int width = DrawnPenWidth(element.penWidth);
  // Width 0 is told apart by its dashes, because the pen itself is at least one pixel wide.
  canvas.pen = Pen{GraphelColour(element.penColor), std::max(width, 1), width <= 0 ? PenStyle::Dash : PenStyle::Solid};
  // White doubles as the mark for no fill, so a white element lets what lies beneath show through.
  canvas.brush = Brush{GraphelColour(element.fillColor),
                       element.fillColor == kGraphelWhite ? BrushStyle::Clear : BrushStyle::Solid};
}

// The base takes one full side of the box and the apex the middle of the opposite side; a box from
// (0, 0) to (10, 20) pointing east has its apex at (10, 10).
std::vector<Point> TrianglePoints(const TGraphel& e) {
  const Rect b = GraphelBounds(e);
  const int midX = (b.left + b.right) / 2;
  const int midY = (b.top + b.bottom) / 2;
  switch (DrawnDirection(e.direction)) {
    case kEast:
      return {{b.left, b.top}, {b.left, b.bottom}, {b.right, midY}};
    case kSouth:
      return {{b.left, b.top}, {b.right, b.top}, {midX, b.bottom}};
    case kWest:
      return {{b.right, b.top}, {b.right, b.bottom}, {b.left, midY}};
    default:
      return {{b.left, b.bottom}, {b.right, b.bottom}, {midX, b.top}};
  }
}

// Seven points, starting at the tip and going round the outline. The head takes a quarter of the
// length and the shaft the middle half of the width. For a box of 100 by 40 at the origin pointing
// east, the tip is (100, 20), the head begins at x = 75 and the shaft runs from y = 10 to y = 30.
std::vector<Point> ArrowPoints(const TGraphel& e) {
  const Rect b = GraphelBounds(e);
  const int midX = (b.left + b.right) / 2;
  const int midY = (b.top + b.bottom) / 2;
  const int quarterW = (b.right - b.left) / 4;
  const int quarterH = (b.bottom - b.top) / 4;
  switch (DrawnDirection(e.direction)) {
    case kEast: {
      const int head = b.right + (b.left - b.right) / 4;
      return {{b.right, midY},
              {head, b.bottom},
              {head, b.bottom - quarterH},
              {b.left, b.bottom - quarterH},
              {b.left, b.top + quarterH},
              {head, b.top + quarterH},
              {head, b.top}};
    }
    case kWest: {
      const int head = b.left + (b.right - b.left) / 4;
      return {{b.left, midY},
              {head, b.bottom},
              {head, b.bottom - quarterH},
              {b.right, b.bottom - quarterH},
              {b.right, b.top + quarterH},
              {head, b.top + quarterH},
              {head, b.top}};
    }
    case kSouth: {
      const int head = b.bottom + (b.top - b.bottom) / 4;
      return {{midX, b.bottom},
              {b.right, head},
              {b.right - quarterW, head},
              {b.right - quarterW, b.top},
              {b.left + quarterW, b.top},
              {b.left + quarterW, head},
              {b.left, head}};
    }
    default: {
      const int head = b.top + quarterH;
      return {{midX, b.top},
              {b.right, head},
              {b.right - quarterW, head},
              {b.right - quarterW, b.bottom},
              {b.left + quarterW, b.bottom},
              {b.left + quarterW, head},
              {b.left, head}};
    }
  }
}

void DrawGraphel(Canvas& canvas, const TGraphel& e, bool outline) {
  switch (e.kind) {
    case kGraphelRectangle:
      canvas.Rectangle(e.x1, e.y1, e.x2, e.y2);
      break;
    case kGraphelEllipse:
      canvas.Ellipse(e.x1, e.y1, e.x2, e.y2);
      break;
    case kGraphelLine:
      // The stored ends are used unordered, because sorting them into a box would flip a line that
      // rises to the right.
      canvas.MoveTo(e.x1, e.y1);
      canvas.LineTo(e.x2, e.y2);
      break;
    case kGraphelTriangle:
      canvas.Polygon(TrianglePoints(e));
      break;
    case kGraphelArrow:
      canvas.Polygon(ArrowPoints(e));
      break;
    case kGraphelText:
      if (outline) {
        canvas.Rectangle(e.x1, e.y1, e.x2, e.y2);
      } else {
        // A single-line text ignores the direction; only memos are rotated.
        canvas.font = CanvasFont(e.font);
        canvas.brush.style = BrushStyle::Clear;
        canvas.TextOut(e.x1 + 2, e.y1 + 2, e.text);
      }
      break;
    case kGraphelMemo:
      if (outline)
        canvas.Rectangle(e.x1, e.y1, e.x2, e.y2);
      else
        DrawMemo(canvas, e);
      break;
    // An unknown kind, such as one read from a file, draws nothing.
    default:
      break;
  }
}

}  // namespace netprot
