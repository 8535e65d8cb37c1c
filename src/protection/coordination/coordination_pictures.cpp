/*
 * Paints the coordination window's small explanatory pictures at fixed pixel coordinates that fit
 * the sizes declared in the header. The helpers at the top draw single symbols, and the Paint
 * functions put them together, later shapes covering earlier ones. Pen, brush and font are state
 * of the canvas that the helpers change and do not restore, so each one sets what it needs before
 * drawing.
 */
#include "protection/coordination/coordination_pictures.h"

#include <array>
#include <string_view>

#include "platform/canvas.h"

namespace netprot {

namespace {

constexpr Color kCalculated = clBlue;
constexpr Color kCoordinated = clGreen;
constexpr Color kDarkGreen = Color::Rgb(0, 128, 0);

// Covers the whole picture, so it has to come before any other drawing.
void Background(Canvas& c, Size size) {
  c.brush = {clWhite, BrushStyle::Solid};
  c.FillRect({0, 0, size.width, size.height});
}

void Line(Canvas& c, Point from, Point to, Color color, int width = 1) {
  c.pen = {color, width, PenStyle::Solid};
  c.MoveTo(from.x, from.y);
  c.LineTo(to.x, to.y);
}

// A bus seen from the side: a bar 4 pixels wide.
void Bus(Canvas& c, int x, int top, int bottom) {
  c.brush = {clBlack, BrushStyle::Solid};
  c.FillRect({x - 2, top, x + 2, bottom});
}

void Text(Canvas& c, int x, int y, std::string_view text, Color color, bool bold = false) {
  c.font.name = "Arial";
  c.font.size = 8;
  c.font.color = color;
  c.font.style = bold ? fsBold : 0u;
  // A clear brush keeps the text from painting a box over the lines beneath. It stays clear
  // afterwards, so a filled shape must set its own brush.
  c.brush.style = BrushStyle::Clear;
  c.TextOut(x, y, text);
}

// A text centred on x.
void CentredText(Canvas& c, int x, int y, std::string_view text, Color color) {
  // The font is set before measuring, because TextWidth depends on it: a bold font left by an
  // earlier text would shift the centre.
  c.font.name = "Arial";
  c.font.size = 8;
  c.font.style = 0;
  Text(c, x - c.TextWidth(text) / 2, y, text, color);
}

// A current transformer on the line: a ring, with its relay above it in the relay's colour.
void CurrentTransformer(Canvas& c, int x, int lineY, Color relay) {
  c.pen = {clBlack, 1, PenStyle::Solid};
  // Without fill, the line stays visible through the ring.
  c.brush.style = BrushStyle::Clear;
  c.Ellipse(x - 5, lineY - 5, x + 6, lineY + 6);
  Line(c, {x, lineY - 5}, {x, lineY - 14}, relay);
  c.brush = {relay, BrushStyle::Solid};
  c.pen = {relay, 1, PenStyle::Solid};
  c.Rectangle(x - 5, lineY - 24, x + 6, lineY - 14);
}

// A flash from (x, top) down to the line at (x, bottom).
void Flash(Canvas& c, int x, int top, int bottom) {
  const int h = bottom - top;
  // The zigzag bends at half height. With top 34 and bottom 56 the kinks lie at 45 and 43, and the
  // tip ends on the line.
  const std::array<Point, 7> flash = {Point{x + 3, top},         Point{x - 3, top + h / 2},  Point{x + 1, top + h / 2},
                                      Point{x - 2, bottom},      Point{x + 5, top + h / 2 - 2},
                                      Point{x + 1, top + h / 2 - 2}, Point{x + 6, top}};
  c.pen = {clRed, 1, PenStyle::Solid};
  c.brush = {clRed, BrushStyle::Solid};
  c.Polygon(flash);
}

// A zone under a line: a span with both ends marked and its name below.
void Zone(Canvas& c, int from, int to, int y, std::string_view name, Color color) {
  Line(c, {from, y}, {to, y}, color);
  Line(c, {from, y - 3}, {from, y + 4}, color);
  Line(c, {to, y - 3}, {to, y + 4}, color);
  CentredText(c, (from + to) / 2, y + 4, name, color);
}

}  // namespace

void PaintPrinciplePicture(Canvas& c) {
  Background(c, kPrinciplePictureSize);
  constexpr int kLineY = 56;
  constexpr int kA = 16, kBC = 120, kD = 224;
  Line(c, {kA, kLineY}, {kD, kLineY}, clBlack, 2);
  // The buses are painted after the line so that their bars lie over it.
  for (const int x : {kA, kBC, kD}) Bus(c, x, kLineY - 16, kLineY + 17);
  Text(c, kA - 10, kLineY + 18, "A", clBlack, true);
  // B and C are the two sides of one bus, so their letters stand left and right of the same bar.
  Text(c, kBC - 12, kLineY + 18, "B", clBlack, true);
  Text(c, kBC + 5, kLineY + 18, "C", clBlack, true);
  Text(c, kD + 4, kLineY + 18, "D", clBlack, true);
  CurrentTransformer(c, kA + 16, kLineY, kCalculated);
  CurrentTransformer(c, kBC + 16, kLineY, kCoordinated);
  Text(c, kA + 24, kLineY - 38, "calculated", kCalculated, true);
  Text(c, kBC + 24, kLineY - 38, "coordinated", kCoordinated, true);
  // 184 lies between the buses at 120 and 224, which puts the fault inside zone C-D.
  Flash(c, 184, kLineY - 22, kLineY);
  // Each zone stops 4 pixels short of the shared bus, leaving a gap of 8 that keeps their end
  // marks apart.
  Zone(c, kA, kBC - 4, 92, "zone A-B", kCalculated);
  Zone(c, kBC + 4, kD, 92, "zone C-D", kCoordinated);
  CentredText(c, kPrinciplePictureSize.width / 2, 106, "fault: coordinated current = setting", clRed);
}

void PaintWarnPicture(Canvas& c) {
  Background(c, kWarnPictureSize);
  constexpr int kLineY = 56;
  constexpr int kB13 = 44, kB14 = 120, kB15 = 196;
  Line(c, {4, kLineY}, {kB13, kLineY}, clBlack, 2);
  Line(c, {kB13, kLineY}, {kB14, kLineY}, clRed, 2);
  Line(c, {kB14, kLineY}, {kB15, kLineY}, clRed, 2);
  Line(c, {kB15, kLineY}, {236, kLineY}, clBlack, 2);
  for (const int x : {kB13, kB14, kB15}) Bus(c, x, kLineY - 16, kLineY + 17);
  // The dash that marks a forbidden bus.
  c.brush = {clRed, BrushStyle::Solid};
  // The same rectangle as the bar the loop painted for this bus, so it must come after the loop or
  // black would cover the red.
  c.FillRect({kB14 - 2, kLineY - 16, kB14 + 2, kLineY + 17});
  CentredText(c, 22, kLineY - 16, "TL14", clBlack);
  CentredText(c, (kB13 + kB14) / 2, kLineY - 16, "TL15", clRed);
  CentredText(c, (kB14 + kB15) / 2, kLineY - 16, "TL16", clRed);
  CentredText(c, 218, kLineY - 16, "TL17", clBlack);
  CentredText(c, kB13, kLineY + 20, "B13", clBlack);
  CentredText(c, kB14, kLineY + 20, "B14", clRed);
  CentredText(c, kB15, kLineY + 20, "B15", clBlack);
  CentredText(c, kWarnPictureSize.width / 2, 8, "\"forbidden\" bus B14", clRed);
  CentredText(c, kWarnPictureSize.width / 2, 100, "no fault on TL15 and TL16", clRed);
}

void PaintLinesPicture(Canvas& c) {
  Background(c, kLinesPictureSize);
  constexpr int kLineY = 18;
  Line(c, {2, kLineY}, {kLinesPictureSize.width - 2, kLineY}, clBlack, 2);
  // The outer buses sit 3 pixels in from the edges, so their bars, 2 pixels to either side, are
  // not cut off.
  for (const int x : {3, kLinesPictureSize.width / 2, kLinesPictureSize.width - 3}) Bus(c, x, kLineY - 6, kLineY + 6);
}

// The flash reaches from 3 pixels left of its x to 6 right. At x = 5 it covers 2 to 11 and just
// fits the width of 12; centred on 6 it would run over the edge.
void PaintShortPicture(Canvas& c) {
  // Drawn over the picture of lines: no background of its own.
  Flash(c, kShortPictureSize.width / 2 - 1, 0, kShortPictureSize.height - 1);
}

// Leaves a margin of 6 pixels untouched on each side, so a 32 x 32 area gets a 20 x 20 square and
// the surroundings show around it.
void PaintGreenSquare(Canvas& c, Size size) {
  c.brush = {kDarkGreen, BrushStyle::Solid};
  c.FillRect({6, 6, size.width - 6, size.height - 6});
}

}  // namespace netprot
