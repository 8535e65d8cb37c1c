/*
 * Turns drawing calls into lines of text that can be compared. The drawing methods format their
 * arguments and pass them to Emit with flags for the state they depend on. Emit writes any of that
 * state which has changed, then the call itself, so a state line stands before the first call that
 * uses it. The last written pen, brush and font are kept between calls until Clear forgets them.
 */
#include "platform/recording_canvas.h"

#include <cstdio>

#include "platform/raster.h"

namespace netprot {

namespace {

const char* PenStyleName(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return "solid";
    case PenStyle::Dash:
      return "dash";
    case PenStyle::Dot:
      return "dot";
    case PenStyle::DashDot:
      return "dashdot";
    case PenStyle::DashDotDot:
      return "dashdotdot";
    case PenStyle::Clear:
      return "clear";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::string Coords(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    // No number gives an empty text, so an empty string means that the first value is still to
    // come.
    if (!s.empty()) s += ',';
    s += std::to_string(v);
  }
  return s;
}

std::string PointList(std::span<const Point> points) {
  std::string s;
  for (const Point& p : points) {
    if (!s.empty()) s += ' ';
    s += std::to_string(p.x) + ',' + std::to_string(p.y);
  }
  return s;
}

}  // namespace

std::string ColorText(Color c) {
  // Room for "#", six hex digits and the closing zero.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.Red(), c.Green(), c.Blue());
  return buf;
}

// State that the call does not use is neither written nor remembered: a pen changed before a
// FillRect shows up only at the next call that uses the pen. The `have` flags make the first use
// write its state even when it equals a default-constructed one.
void RecordingCanvas::Emit(unsigned uses, std::string line) {
  if ((uses & kPen) && (!havePen_ || !(lastPen_ == pen))) {
    lines_.push_back("pen " + ColorText(pen.color) + " w" + std::to_string(pen.width) + ' ' + PenStyleName(pen.style));
    lastPen_ = pen;
    havePen_ = true;
  }
  if ((uses & kBrush) && (!haveBrush_ || !(lastBrush_ == brush))) {
    // A clear brush is written without its colour.
    lines_.push_back(brush.style == BrushStyle::Clear ? std::string("brush clear") : "brush " + ColorText(brush.color));
    lastBrush_ = brush;
    haveBrush_ = true;
  }
  if ((uses & kFont) && (!haveFont_ || !(lastFont_ == font))) {
    std::string styles;
    if (font.style & fsBold) styles += 'B';
    if (font.style & fsItalic) styles += 'I';
    if (font.style & fsUnderline) styles += 'U';
    if (font.style & fsStrikeOut) styles += 'S';
    // Style letters and escapement appear only when set: a bold, underlined 10-point Arial in
    // black gives: font "Arial" 10pt BU #000000.
    lines_.push_back("font \"" + font.name + "\" " + std::to_string(font.size) + "pt" +
                     (styles.empty() ? "" : " " + styles) + ' ' + ColorText(font.color) +
                     (font.escapement ? " esc" + std::to_string(font.escapement) : ""));
    lastFont_ = font;
    haveFont_ = true;
  }
  lines_.push_back(std::move(line));
}

void RecordingCanvas::DrawLine(Point from, Point to) { Emit(kPen, "line " + Coords({from.x, from.y, to.x, to.y})); }

void RecordingCanvas::Polyline(std::span<const Point> points) { Emit(kPen, "polyline " + PointList(points)); }

// The outline takes the pen and the inside the brush, so both are state of this call.
void RecordingCanvas::Polygon(std::span<const Point> points) { Emit(kPen | kBrush, "polygon " + PointList(points)); }

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Emit(kPen | kBrush, "rectangle " + Coords({x1, y1, x2, y2}));
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Emit(kPen | kBrush, "ellipse " + Coords({x1, y1, x2, y2}));
}

void RecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Emit(kPen, "arc " + Coords({x1, y1, x2, y2, x3, y3, x4, y4}));
}

void RecordingCanvas::FillRect(const Rect& r) {
  Emit(kBrush, "fillrect " + Coords({r.left, r.top, r.right, r.bottom}));
}

// The colour comes with the call, so no pen or brush line is needed.
void RecordingCanvas::SetPixel(int x, int y, Color c) { Emit(0, "pixel " + Coords({x, y}) + ' ' + ColorText(c)); }

// The brush counts as state here too, so a changed one is written before the text.
void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Emit(kFont | kBrush, "text " + Coords({x, y}) + " \"" + std::string(text) + '"');
}

Size RecordingCanvas::TextExtent(std::string_view text) {
  // Measuring writes no line. At a pixel height of 13 a character is 7 wide, so three bytes of
  // text measure 21 by 13.
  const int h = FontPixelHeight(font.size);
  return {static_cast<int>(text.size()) * ((h + 1) / 2), h};
}

void RecordingCanvas::DrawPicture(int x, int y, const Raster& picture) {
  // Only position and size are recorded; pictures of equal size but different pixels give the same
  // line.
  Emit(0, "picture " + Coords({x, y}) + ' ' + std::to_string(picture.Width()) + 'x' + std::to_string(picture.Height()));
}

std::string RecordingCanvas::Text() const {
  std::string s;
  for (const std::string& line : lines_) s += line + '\n';
  return s;
}

void RecordingCanvas::Clear() {
  lines_.clear();
  // Without this, the next calls could leave out state whose lines were just erased. The last
  // values may stay, since they are not consulted while the flags are false.
  havePen_ = haveBrush_ = haveFont_ = false;
}

}  // namespace netprot
