/*
 * Measures a diagram's extent and paints the diagram page by page on a canvas. DrawDiagram turns a
 * component's snapped position into canvas pixels, clips wide components to the page, then paints
 * in layers: filter frame, symbol, result image, caption. While it paints a component, two
 * file-level variables tell the symbol painter which one it is, so one drawing has to end before
 * another starts. On overflow the returned nextX serves as x0 of the next page.
 * ExtentWithShownTexts grows an extent it is given, such as DiagramDim's.
 */
#include "model/diagram/diagram_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_label.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/annotations.h"
#include "model/relays/relay_names.h"

namespace netprot {

namespace {

// The size of a symbol. The extent keeps room for one beside every component; stretched
// components (wires, buses) are wider and are the only ones clipped at a page edge.
constexpr int kSymbolSize = 32;
constexpr int kFilterFrameMargin = 4;
constexpr int kLabelPoints = 8;
constexpr int kLabelPointsPerScale = 6;

CompHandle drawing = nullptr;
bool drawingShowsImage = false;

class DrawingScope {
 public:
  DrawingScope(CompHandle component, bool showsImage) {
    drawing = component;
    drawingShowsImage = showsImage;
  }
  // Runs on leaving the block, also by an exception, so no stale handle stays behind. It resets to
  // null and not to an earlier value, so scopes must not nest.
  ~DrawingScope() {
    drawing = nullptr;
    drawingShowsImage = false;
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
};

Font LabelFont(int points) {
  Font font;
  font.name = "Arial";
  font.size = points;
  font.color = clGreen;
  return font;
}

int LabelWidth(Canvas* measure, const std::string& caption) {
  if (measure == nullptr) return 0;
  const Font kept = measure->font;
  measure->font = LabelFont(kLabelPoints);
  const int width = measure->TextWidth(caption);
  measure->font = kept;
  return width;
}

// The caption without the filter mark at its end, and whether it had one.
std::string StripFilterMark(std::string caption, bool& marked) {
  marked = !caption.empty() && caption.back() == kFilterMark;
  if (marked) caption.pop_back();
  return caption;
}

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

// A result image of texts alone is written on the canvas, its ground and texts, so that a
// scaled canvas (the zoomed window, print) shows them sharp; any other picture as it is.
void DrawResultImage(Canvas& canvas, int x, int y, const PlacedImage& image) {
  if (image.texts.empty()) {
    canvas.DrawPicture(x, y, image.picture);
    return;
  }
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.FillRect({x, y, x + image.picture.Width(), y + image.picture.Height()});
  canvas.brush.style = BrushStyle::Clear;
  for (const PictureText& text : image.texts) {
    canvas.font = text.font;
    canvas.TextOut(x + text.x, y + text.y, text.text);
  }
}

}  // namespace

CompHandle CurrentDrawingComp() { return drawing; }

bool CurrentDrawingShowsResultImage() { return drawingShowsImage; }

bool ShowsResultImage(const TComp& component) { return component.GetName() != kText; }

bool DrawsResultImage(const TComp& component) {
  const bool tripTimes = IsOvercurrentRelay(component) || IsSettingRelayName(component.GetName());
  return ShowsResultImage(component) && !(tripTimes && component.GetipComp() != nullptr);
}

Rect DiagramDim(const TCompSet& diagram, int defaultRight, int defaultBottom, Canvas* measure) {
  const std::vector<CompHandle>& components = diagram.Lists().components;
  if (components.empty()) return {0, 0, defaultRight, defaultBottom};
  // Inverted limits let the first component set all four sides; the early return for an empty list
  // keeps them from reaching the caller.
  Rect extent{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const TComp* component : components) {
    const Point snap = component->GetXYsnap();
    const int x = component->Left() + snap.x;
    int w = component->Width();
    if (const ComponentLabel* label = component->pLabel_s()) {
      const int labelRight = label->left + LabelWidth(measure, label->Caption());
      // Counted from x, as w is: with x 100, width 32 and a label starting at 120 that is 50 wide,
      // w becomes 70.
      w = std::max(w, labelRight - x);
    }
    const int y = component->Top() + snap.y;
    const int h = component->Height();
    extent.left = std::min(extent.left, x);
    extent.top = std::min(extent.top, y);
    // Widths below 32 count as 32, and one more symbol width is added: w 20 gives x + 64, w 100
    // gives x + 132.
    extent.right = std::max(extent.right, x + (w >= kSymbolSize ? w + kSymbolSize : 2 * kSymbolSize));
    extent.bottom = std::max(extent.bottom, y + std::max(h, kSymbolSize));
  }
  return extent;
}

Rect ExtentWithShownTexts(const TCompSet& diagram, Rect extent, int margin, Canvas& measure) {
  const auto hold = [&](int left, int top, int width, int height) {
    // The margin is added later, outside the extent, so the extent itself may stop short of the
    // text: a label starting at 10 with margin 15 needs a left of at most 25, as 25 - 15 = 10.
    extent.left = std::min(extent.left, left + margin);
    extent.top = std::min(extent.top, top + margin);
    extent.right = std::max(extent.right, left + width - margin);
    extent.bottom = std::max(extent.bottom, top + height - margin);
  };
  const Font kept = measure.font;
  measure.font = LabelFont(kLabelPoints);
  for (const TComp* component : diagram.Lists().components) {
    if (const PlacedImage* image = component->GetpImage(); image != nullptr && image->visible)
      hold(image->left, image->top, image->picture.Width(), image->picture.Height());
    const ComponentLabel* label = component->pLabel_s();
    if (label == nullptr || !label->visible) continue;
    bool marked = false;
    const std::string caption = StripFilterMark(label->Caption(), marked);
    if (caption.empty()) continue;
    const Size size = measure.TextExtent(caption);
    hold(label->left, label->top, size.width, size.height);
  }
  measure.font = kept;
  return extent;
}

PageOverflow DrawDiagram(TCompSet& diagram, Canvas& canvas, const DiagramPage& page) {
  PageOverflow result;
  int nextX = INT_MAX;
  const int s = page.scale;
  // A copy, so a painter that changes the diagram's list can't invalidate this loop.
  const std::vector<CompHandle> components = diagram.Lists().components;
  for (const CompHandle component : components) {
    const Point snap = component->GetXYsnap();
    int w = component->Width();
    // Despite its name, h is the canvas x of the component's left edge.
    int h = page.ox + s * (component->Left() + snap.x - page.x0);

    if (w > kSymbolSize && s > 0) {
      // With edges 0 and 100 at scale 1, a wire at -50 with width 300 crosses both edges and gets
      // width 100; with width 100 it ends at 50 and keeps width 50.
      if (h < page.leftEdge && page.leftEdge < h + s * w) {
        w = page.rightEdge < h + s * w ? Trunc(static_cast<double>(page.rightEdge - page.leftEdge) / s)
                                       : Trunc(w - static_cast<double>(page.leftEdge - h) / s);
        // Moved only after w is set, since the formulas above need the unclipped h.
        h = page.leftEdge;
      } else if (h >= page.leftEdge && page.rightEdge < h + s * w) {
        // Truncating keeps the end on the page: h 60, right edge 100 and scale 3 give width 13,
        // which ends at 99.
        w = Trunc(static_cast<double>(page.rightEdge - h) / s);
      }
    }
    const int y = page.oy + s * (component->Top() + snap.y - page.y0);

    if (h >= page.leftEdge && h + s * w <= page.rightEdge) {
      const PlacedImage* image = component->GetpImage();
      const bool imageShown = page.resultImages && s == 1 && image != nullptr && image->visible &&
                              !image->picture.IsEmpty() && DrawsResultImage(*component);
      const DrawingScope scope(component, imageShown);
      const ComponentLabel label = component->GetLabel();
      bool marked = false;
      std::string caption = StripFilterMark(label.Caption(), marked);
      if (!label.visible) caption.clear();  // as on the main window; a filter mark still counts
      if (marked && diagram.Editing().filterHighlight) {
        canvas.pen = {clAqua, 1, PenStyle::Solid};
        canvas.brush = {clAqua, BrushStyle::Solid};
        // Takes off the snap offset that h and y carry. The frame is painted before the symbol
        // because its solid fill would cover the symbol.
        const int left = h - s * snap.x - kFilterFrameMargin;
        const int top = y - s * snap.y - kFilterFrameMargin;
        canvas.Rectangle(left, top, left + s * w + 2 * kFilterFrameMargin,
                         top + s * component->Height() + 2 * kFilterFrameMargin);
      }
      component->GetDrawC()(canvas, h, y, component->ColorIndex(), static_cast<float>(s), component->Height(), w,
                            component->GetPictPar());
      // The image offsets need no scale factor, since imageShown requires scale 1.
      if (imageShown) DrawResultImage(canvas, page.ox + image->left - page.x0, page.oy + image->top - page.y0, *image);
      if (!caption.empty()) {
        // Scale 1 gives 8 points, scale 2 gives 12 and scale 3 gives 18.
        canvas.font = LabelFont(s > 1 ? kLabelPointsPerScale * s : kLabelPoints);
        canvas.brush.style = BrushStyle::Clear;
        canvas.TextOut(page.ox + s * (label.left - page.x0), page.oy + s * (label.top - page.y0), caption);
      }
    } else if (h + s * w > page.rightEdge) {
      result.overflow = true;
      // The smallest snapped left among the components counted here starts the next page, so the
      // list need not be sorted by x.
      nextX = std::min(nextX, component->Left() + snap.x);
    }
  }
  if (result.overflow) result.nextX = nextX;
  return result;
}

}  // namespace netprot
