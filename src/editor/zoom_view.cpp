/*
 * Works out the geometry of a scaled picture of the diagram: which ratio applies, where the
 * picture lies in its window, and where the indicator, the main window's view, lies on it.
 * Choosing a zoom, recentring and panning by key just record state, which the next Refresh turns
 * into rectangles. Refresh records an anchor when it places the picture anew and otherwise derives
 * the place from that anchor. The point conversions rest on indicator_ and ratio_, so a newly
 * chosen zoom counts for them after the next Refresh.
 */
#include "editor/zoom_view.h"

#include <algorithm>

#include "model/text/grid_helpers.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

// Round half to even of a value plus one half, as the window's formulas place pixels.
int RoundUp(double value) { return RoundHalfEven(value + 0.5); }

constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

}  // namespace

std::string FormatZoomPercent(float percent) {
  // Working in whole tenths keeps one decimal without float formatting: 37.5 gives 375, split into
  // "37" and "5", while 100 gives 1000, whose last digit 0 is dropped to leave "100".
  const int n = RoundHalfEven(10.0 * static_cast<double>(percent));
  const std::string digits = std::to_string(n);
  const std::string rest = digits.size() > 1 ? digits.substr(0, digits.size() - 1) : std::string();
  const char last = digits.back();
  std::string text = last == '0' ? rest : rest + "." + last;
  // Indexed by the length of the text: "37.5" has four characters and gets one blank, ".5" has two
  // and gets three. From five characters on nothing is put in front.
  static constexpr int kBlanks[] = {5, 5, 3, 2, 1};
  const std::size_t blanks = text.size() < 5 ? static_cast<std::size_t>(kBlanks[text.size()]) : 0;
  return std::string(blanks, ' ') + text;
}

std::string ZoomCaption(float ratio) { return "&Zoom (" + FormatZoomPercent(ratio * 100.0f) + "%)"; }

void ZoomView::SetSizes(Size zoomClient, Size mainClient) {
  zoomClient_ = zoomClient;
  mainClient_ = mainClient;
}

void ZoomView::ChooseZoom(int index) {
  // An index outside the table is ignored, so zoomIndex_ can index kZoomRatios without a further
  // check.
  if (index < 0 || index >= kZoomEntries) return;
  zoomIndex_ = index;
  redrawPending_ = true;
}

bool ZoomView::ZoomIn() {
  // "Width" has no neighbours in the table, so the step starts from the ratio the last refresh
  // computed. The fixed entries ascend, so the first larger one is the nearest: from 0.3 it is
  // entry 6, 0.375.
  if (zoomIndex_ == kZoomWidth) {
    for (int i = 1; i < kZoomEntries; ++i)
      if (kZoomRatios[static_cast<std::size_t>(i)] > widthRatio_) {
        ChooseZoom(i);
        return true;
      }
    return false;
  }
  if (zoomIndex_ >= kZoomEntries - 1) return false;
  ChooseZoom(zoomIndex_ + 1);
  return true;
}

bool ZoomView::ZoomOut() {
  if (zoomIndex_ == kZoomWidth) {
    // Searched from the large end, so that the first smaller entry is the nearest: from 0.3 it is
    // entry 5, 0.25.
    for (int i = kZoomEntries - 1; i >= 1; --i)
      if (kZoomRatios[static_cast<std::size_t>(i)] < widthRatio_) {
        ChooseZoom(i);
        return true;
      }
    return false;
  }
  // Entry 1 is the smallest fixed ratio; a further step down would land on entry 0, which is
  // "Width" and not a smaller zoom.
  if (zoomIndex_ <= 1) return false;
  ChooseZoom(zoomIndex_ - 1);
  return true;
}

void ZoomView::Recentre() {
  redrawPending_ = true;
  panOffset_ = {0, 0};
}

ZoomPlacement ZoomView::Refresh(const Rect& extent) {
  const bool width = zoomIndex_ == kZoomWidth;
  margin_ = width ? kWidthMargin : 0;
  // extent_ is also shifted by MarkerPosition (modes 3 and 4) and DropIndicator, so a shift
  // already reported there does not count as a moved origin here.
  const bool originMoved = haveExtent_ && (extent.left != extent_.left || extent.top != extent_.top);
  extent_ = extent;
  haveExtent_ = true;
  // At least 1, since the "Width" ratio divides by it.
  const int extentWidth = std::max(extent.right - extent.left, 1);
  if (width) {
    // The diagram's width fits the window's, whatever its height (a tall diagram shows its
    // middle, and the arrow keys pan to its ends); a window narrower than its margins keeps
    // a small positive scale.
    const float across = static_cast<float>(zoomClient_.width - 2 * margin_) / static_cast<float>(extentWidth);
    widthRatio_ = std::max(across, kSmallestZoomRatio);
    ratio_ = widthRatio_;
  } else {
    ratio_ = kZoomRatios[static_cast<std::size_t>(zoomIndex_)];
  }
  const double r = ratio_;

  // The diagram's middle goes to the middle of the window when the window is shown, a zoom
  // is chosen or "Center" is pressed, and at every refresh while "Width" fits it; until then
  // the point kept in the middle moves with the diagram, so that edits and shifts leave the
  // picture where it is.
  if (redrawPending_ || width) focus_ = {(extent.left + extent.right) / 2.0, (extent.top + extent.bottom) / 2.0};
  if (redrawPending_ || width || originMoved) {
    if (!originMoved) savedImageSize_ = zoomClient_;
    // The scaled distance from the extent's corner to focus_ is taken off half the window size,
    // which brings focus_ to the middle. The pan offset is left out here and added where the
    // corner is used.
    imageOffset_.x = savedImageSize_.width / 2 - RoundUp((focus_.x - extent.left + margin_) * r);
    imageOffset_.y = savedImageSize_.height / 2 - RoundUp((focus_.y - extent.top + margin_) * r);
  }
  const int zw = RoundUp((extent.right - extent.left) * r);
  const int zh = RoundUp((extent.bottom - extent.top) * r);
  ZoomPlacement placement;
  placement.indicatorPlaced = redrawPending_ || width;
  // The anchor ties a placed rectangle to the pan and extent it was made for. ChooseZoom sets
  // redrawPending_, so a change of ratio takes a new anchor before the old one could be scaled
  // wrongly.
  if (placement.indicatorPlaced) {
    const Point corner{imageOffset_.x + panOffset_.x, imageOffset_.y + panOffset_.y};
    anchor_ = {corner.x, corner.y, corner.x + zw, corner.y + zh};
    anchorPan_ = panOffset_;
    anchorExtent_ = extent;
  }
  const Point pan{panOffset_.x - anchorPan_.x, panOffset_.y - anchorPan_.y};
  Rect& dest = placement.diagram;
  // Each edge follows its own edge of the extent. If the right side grows by 64 at ratio 0.5, the
  // right edge moves by 32 and the left stays. Right after anchoring the differences are 0, and
  // RoundUp(0) is 0, so the anchor itself results.
  dest.left = anchor_.left + RoundUp((extent.left - anchorExtent_.left) * r) + pan.x;
  dest.top = anchor_.top + RoundUp((extent.top - anchorExtent_.top) * r) + pan.y;
  dest.right = anchor_.right + RoundUp((extent.right - anchorExtent_.right) * r) + pan.x;
  dest.bottom = anchor_.bottom + RoundUp((extent.bottom - anchorExtent_.bottom) * r) + pan.y;
  // Graphics count from the diagram's zero, not from the extent's corner, so their rectangle is
  // set back by the scaled corner: 32 pixels for a left edge of 64 at ratio 0.5 without margin.
  const int gx = RoundHalfEven(extent.left * r + 0.5 - margin_ * r);
  const int gy = RoundHalfEven(extent.top * r + 0.5 - margin_ * r);
  placement.graphics = {dest.left - gx, dest.top - gy, dest.right - gx, dest.bottom - gy};
  if (placement.indicatorPlaced) MarkerPosition(0, extent.left, extent.top);
  // Cleared last, because the focus, the offset and the anchor above all depend on it.
  redrawPending_ = false;
  return placement;
}

Point ZoomView::ZoomToMain(int zx, int zy) const {
  // With the indicator at (10, 20) and ratio 0.5, zoom point (30, 40) gives x = 20 / 0.5 = 40 and
  // y = 20 / 0.5 + 32 = 72. MainToZoom leads back to (30, 40); other values may differ by
  // rounding.
  const double r = ratio_;
  return {RoundUp((zx - indicator_.x) / r), RoundUp((zy - indicator_.y) / r + kZoomAreaTop)};
}

Point ZoomView::MainToZoom(int x, int y) const {
  const double r = ratio_;
  return {RoundUp(x * r) + indicator_.x, RoundUp((y - kZoomAreaTop) * r) + indicator_.y};
}

IndicatorLayout ZoomView::Handles() const {
  const double r = ratio_;
  // For a main client of 800 x 600 at ratio 0.5 the view is 400 x 284, the top 32 pixels not being
  // diagram. The right corners then start 368 from the left, so that the handles end at the view's
  // edge.
  const int w = RoundHalfEven(mainClient_.width * r);
  const int h = RoundHalfEven((mainClient_.height - kZoomAreaTop) * r);
  const Point l = indicator_;
  IndicatorLayout p{};
  p[kScreenImg] = l;
  p[kCornerLL] = {l.x, l.y + h - kIndicatorHandleSize};
  p[kCornerUR] = {l.x + w - kIndicatorHandleSize, l.y};
  p[kCornerLR] = {l.x + w - kIndicatorHandleSize, l.y + h - kIndicatorHandleSize};
  p[kCenter] = {(l.x + p[kCornerUR].x) / 2, (l.y + p[kCornerLL].y) / 2};
  p[kEdgeU] = {p[kCenter].x, l.y - 15};
  p[kEdgeD] = {p[kCenter].x, p[kCornerLL].y + 15};
  p[kEdgeL] = {l.x - 15, p[kCenter].y};
  p[kEdgeR] = {p[kCornerUR].x + 15, p[kCenter].y};
  return p;
}

void ZoomView::MarkerPosition(int mode, int a, int b) {
  const double r = ratio_;
  switch (mode) {
    case 0:
      indicator_ = {imageOffset_.x + panOffset_.x - RoundUp((a - margin_) * r),
                    imageOffset_.y + panOffset_.y - RoundUp((b - margin_ - kZoomAreaTop) * r)};
      indicatorShift_ = {0, 0};
      break;
    case 1:
    case 2:
      indicator_ = {indicator_.x + a, indicator_.y + b};
      break;
    case 3:
    case 4: {
      // The total shift is rounded and the difference applied, so that rounding errors do not add
      // up. At ratio 0.05 two shifts of 32 move the indicator by 2 and then 1, as 64 scales to
      // 3.2; rounded singly they would give 4.
      const Point old = indicatorShift_;
      indicatorShift_ = {old.x + a, old.y + b};
      indicator_.x -= RoundHalfEven(static_cast<float>(indicatorShift_.x) * ratio_) -
                      RoundHalfEven(static_cast<float>(old.x) * ratio_);
      indicator_.y -= RoundHalfEven(static_cast<float>(indicatorShift_.y) * ratio_) -
                      RoundHalfEven(static_cast<float>(old.y) * ratio_);
      // Both extents move together, so their differences in Refresh stay the same and the picture
      // keeps its place.
      for (Rect* rect : {&extent_, &anchorExtent_})
        *rect = {rect->left + a, rect->top + b, rect->right + a, rect->bottom + b};
      focus_ = {focus_.x + a, focus_.y + b};
      break;
    }
    default:
      break;
  }
}

IndicatorDrop ZoomView::DropIndicator(Point from) {
  const double r = ratio_;
  IndicatorDrop drop;
  drop.moved = {RoundHalfEven((indicator_.x - from.x) / r), RoundHalfEven((indicator_.y - from.y) / r)};
  drop.snapped = {SnapToGrid(drop.moved.x), SnapToGrid(drop.moved.y)};
  // Takes back the part of the drop lost to snapping, so that the indicator stands where the
  // shifted diagram has the main view.
  MarkerPosition(2, RoundUp((drop.snapped.x - drop.moved.x) * r), RoundUp((drop.snapped.y - drop.moved.y) * r));
  const Point s = drop.snapped;
  // The diagram shifts against the drop, hence the minus signs; extents and focus follow so that
  // the next Refresh does not see it as a moved origin.
  for (Rect* rect : {&extent_, &anchorExtent_})
    *rect = {rect->left - s.x, rect->top - s.y, rect->right - s.x, rect->bottom - s.y};
  focus_ = {focus_.x - s.x, focus_.y - s.y};
  return drop;
}

// A smaller ratio needs a larger step for the same visible distance: at 0.5 it is 128 diagram
// pixels before snapping. The ratio must not be zero.
int ZoomPasteStep(float ratio) { return SnapToGrid(RoundUp(64.0 / static_cast<double>(ratio))); }

bool BandSelects(const Rect& band) { return band.Width() >= 9 && band.Height() >= 9; }

// Left raises x, which moves the picture right and brings its left part into view. indicator_ is
// not changed here; the returned change tells how far the picture goes.
Point ZoomView::PanKey(int key, bool shift) {
  const int step = shift ? 256 : 32;
  Point change;
  if (key == kKeyLeft) change.x = step;
  if (key == kKeyUp) change.y = step;
  if (key == kKeyRight) change.x = -step;
  if (key == kKeyDown) change.y = -step;
  panOffset_ = {panOffset_.x + change.x, panOffset_.y + change.y};
  return change;
}

}  // namespace netprot
