#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace netprot {

// A canvas that writes one text line per drawing call, for golden-text tests of painters.
// The pen, brush and font are written only when a call draws with a state that differs
// from the last one written, so a painter that relies on state it did not set shows up as
// a difference between two runs started from different states.
class RecordingCanvas final : public Canvas {
 public:
  void Polyline(std::span<const Point> points) override;
  void Polygon(std::span<const Point> points) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void FillRect(const Rect& r) override;
  void SetPixel(int x, int y, Color c) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Deterministic metrics: every character is (pixel height + 1) / 2 wide.
  Size TextExtent(std::string_view text) override;
  void DrawPicture(int x, int y, const Raster& picture) override;

  const std::vector<std::string>& Lines() const { return lines_; }
  // All lines, each ended by '\n'.
  std::string Text() const;
  void Clear();

 protected:
  void DrawLine(Point from, Point to) override;

 private:
  enum Uses : unsigned { kPen = 1, kBrush = 2, kFont = 4 };
  void Emit(unsigned uses, std::string line);

  std::vector<std::string> lines_;
  bool havePen_ = false, haveBrush_ = false, haveFont_ = false;
  Pen lastPen_;
  Brush lastBrush_;
  Font lastFont_;
};

std::string ColorText(Color c);

}  // namespace netprot
