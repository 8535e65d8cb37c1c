#pragma once

#include <array>
#include <string>

#include "platform/geometry.h"

namespace netprot {

// The zoom table of the zoomed diagram window: entry 0 is "Width" (its ratio computed at
// each refresh so that the diagram's width fits the window's), 1..15 fixed ratios from 5 %
// to 500 %.
inline constexpr int kZoomEntries = 16;
inline constexpr int kZoomWidth = 0;
inline constexpr std::array<float, kZoomEntries> kZoomRatios = {
    1.0f, 0.05f, 0.075f, 0.1f, 0.175f, 0.25f, 0.375f, 0.5f, 0.75f, 1.0f, 1.2f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
// The "Width" ratio never falls below this, however narrow the window.
inline constexpr float kSmallestZoomRatio = 0.01f;
// The border left of and above the picture while "Width" is chosen.
inline constexpr int kWidthMargin = 16;
// The main window's diagram area begins this far below its client top.
inline constexpr int kZoomAreaTop = 32;
inline constexpr int kIndicatorHandleSize = 32;

// A percentage as the "&Zoom" item shows it: one decimal, a trailing ".0" dropped, blanks
// in front ("  100", " 37.5", "   .5").
std::string FormatZoomPercent(float percent);
// "&Zoom (" + the percentage + "%)".
std::string ZoomCaption(float ratio);

// The step of each paste in the zoom window: 64 zoom pixels in diagram pixels, snapped.
int ZoomPasteStep(float ratio);
// A band (normalised, zoom pixels) narrower or lower than 9 pixels selects nothing.
bool BandSelects(const Rect& band);

// The indicator handles in the order ScreenImg, CornerUR, CornerLL, CornerLR, Center, EdgeU,
// EdgeD, EdgeL, EdgeR; each 32 x 32, placed by its top-left corner.
enum IndicatorHandle { kScreenImg, kCornerUR, kCornerLL, kCornerLR, kCenter, kEdgeU, kEdgeD, kEdgeL, kEdgeR };
using IndicatorLayout = std::array<Point, 9>;

// Where a refresh draws: the diagram picture is stretched into `diagram` (zoom pixels), the
// graphical elements (drawn in their own diagram coordinates) into `graphics`.
struct ZoomPlacement {
  Rect diagram;
  Rect graphics;
  bool indicatorPlaced = false;  // the indicator and the markers were laid out anew
};

// What dropping the view indicator does: the diagram shifts by (-snapped.x, -snapped.y).
struct IndicatorDrop {
  Point moved;    // the drop in diagram pixels
  Point snapped;  // that snapped to the grid
};

// The zoomed diagram window's picture, zoom and view indicator: coordinate conversions,
// the refresh's placement, zoom steps, the indicator's position and its drop, panning.
class ZoomView {
 public:
  // The sizes the refresh works with: this window's client and the main window's client.
  void SetSizes(Size zoomClient, Size mainClient);
  Size ZoomClient() const { return zoomClient_; }
  Size MainClient() const { return mainClient_; }

  int ZoomIndex() const { return zoomIndex_; }
  float Ratio() const { return ratio_; }
  int Margin() const { return margin_; }
  const Rect& Extent() const { return extent_; }
  Point PanOffset() const { return panOffset_; }
  bool RedrawPending() const { return redrawPending_; }
  // The caption of the "&Zoom" item.
  std::string Caption() const { return ZoomCaption(ratio_); }

  // A zoom item (its index) was chosen.
  void ChooseZoom(int index);
  // "+" and "--": the next larger or smaller entry; false when nothing changes.
  bool ZoomIn();
  bool ZoomOut();
  // The window is shown, or "Center": the next refresh puts the diagram's middle in the
  // middle of the window.
  void Recentre();

  // The refresh (`DrawButClick`) with the diagram's extent (`DiagramDim(32, 32)`).
  ZoomPlacement Refresh(const Rect& extent);

  // Conversions between zoom pixels and main-window (diagram) pixels.
  Point ZoomToMain(int zx, int zy) const;
  Point MainToZoom(int x, int y) const;

  // The view indicator: its handles' places, and `MarkerPosition`.
  Point Indicator() const { return indicator_; }
  IndicatorLayout Handles() const;
  // Modes: 0 place at the extent's corner (a, b); 1, 2 move by (a, b) zoom pixels; 3, 4 the
  // diagram shifted by (a, b) diagram pixels (the main window scrolled, or an undo).
  void MarkerPosition(int mode, int a, int b);
  // The indicator is dragged to (x, y) (its top-left corner, zoom pixels).
  void DragIndicator(Point to) { indicator_ = to; }
  // The indicator is dropped; `from` is where it was picked up. The indicator goes where the
  // snapped shift puts it and the extent follows the shift.
  IndicatorDrop DropIndicator(Point from);

  // Arrow keys: Left, Up, Right, Down (37..40) pan by 32 zoom pixels, 256 with Shift;
  // gives the change of the pan offset ((0, 0) for other keys).
  Point PanKey(int key, bool shift);

 private:
  Size zoomClient_{544, 405};
  Size mainClient_{800, 600};
  int zoomIndex_ = kZoomWidth;
  float widthRatio_ = 1.0f;
  float ratio_ = 1.0f;
  int margin_ = kWidthMargin;
  Rect extent_{0, 0, 32, 32};
  bool haveExtent_ = false;
  Point imageOffset_;
  Point panOffset_;
  Size savedImageSize_;
  Rect anchor_;
  Point anchorPan_;
  Rect anchorExtent_;
  bool redrawPending_ = true;
  Point indicator_;
  Point indicatorShift_;
  // The diagram point shown in the middle of the window.
  struct Focus {
    double x = 0;
    double y = 0;
  } focus_;
};

}  // namespace netprot
