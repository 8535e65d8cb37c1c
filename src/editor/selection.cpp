/*
 * Keeps the diagram's selection and the two overlay images that display it. A finished band goes
 * through DrawMovImg, which collects the components inside and frames them on the moving image; a
 * Ctrl-click selection is framed by UpdateCtrlImage instead. The private carried_ set records
 * which components the moving image holds, so that IsCarried can withhold mouse input from them
 * until the image is hidden or they are shown again. The filter highlight borrows the same moving
 * image, with filterOverlay telling the two uses apart.
 */
#include "editor/selection.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "editor/editor_port.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/annotations.h"

namespace netprot {

namespace {

// A band must be larger than this in both directions to select anything.
constexpr int kSmallestBand = 32;
// The moving image never starts further out than this, nor reaches further beyond the screen.
constexpr int kImageReach = 400;
constexpr int kControlMargin = 2;
constexpr int kFilterMargin = 4;
constexpr int kEdgeZone = 16;
constexpr int kReselectGrowth = 16;
constexpr int kDiagramAreaTop = 32;
constexpr int kSmallestExtent = 40;

Rect Shifted(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

Rect CompRect(const TComp& c) { return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

bool TakesClickAt(const TComp& c, int x, int y) {
  // Left and top edges count, right and bottom do not, so components placed side by side never
  // both take a click on their common edge.
  const auto inside = [x, y](const Rect& r) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; };
  if (inside(CompRect(c))) return true;
  if (c.TypeText() != kText) return false;
  const PlacedImage* lines = c.GetpImage();
  return lines != nullptr && inside({lines->left, lines->top, lines->left + lines->width, lines->top + lines->height});
}

void ShowSelectedAgain(TComp& c, const TCompSet& diagram) {
  if (c.TypeText() == kText) {
    c.ShowComp(!diagram.Settings().textsHidden);
    return;
  }
  // A label already on show keeps what the label options made of it.
  const bool unseen = !c.Visible();
  // The earlier visibility is read before this call, since only a component that was hidden gets
  // its label's visibility worked out anew.
  c.SetVisible(true);
  if (ComponentLabel* label = c.pLabel_s()) {
    label->enabled = true;
    if (unseen) label->visible = LabelShownByOptions(diagram, c);
  }
}

Selection::Selection(TCompSet& diagram, EditorPort& port, const WindowMetrics& metrics)
    : diagram_(diagram), port_(port), metrics_(metrics) {}

std::vector<CompHandle>& Selection::List() { return diagram_.Lists().selection; }
const std::vector<CompHandle>& Selection::List() const { return diagram_.Lists().selection; }

bool Selection::Contains(const TComp& component) const {
  return std::find(List().begin(), List().end(), &component) != List().end();
}

bool Selection::IsCarried(const TComp& component) const {
  // Deleting a component removes it from the selection list but not from carried_, so the Contains
  // test is what stops a leftover pointer from counting.
  return moving.visible && !filterOverlay && carried_.contains(&component) && Contains(component);
}

bool Selection::CompRectangle(const TComp& c, const Rect& rect) {
  const int ox = movOffset.x;
  const int oy = movOffset.y;
  // The rectangle is moved back by the pending offset because the components have not moved yet.
  // With an offset of 10, a left edge of 105 is compared as 95, so a component at 100 is inside.
  const bool inside = c.Left() >= rect.left - ox && c.Left() + c.Width() <= rect.right - ox &&
                      c.Top() >= rect.top - oy && c.Top() + c.Height() <= rect.bottom - oy;
  if (inside) {
    // Frames are relative to the image's corner, so moving.bounds must be set before this is
    // called. A component whose top-left corner lies off the image still counts as inside but gets
    // no frame.
    const Rect frame = Shifted(CompRect(c), ox - moving.bounds.left, oy - moving.bounds.top);
    if (frame.left >= 0 && frame.left < moving.bounds.Width() && frame.top >= 0 && frame.top < moving.bounds.Height())
      moving.frames.push_back({&c, frame});
  }
  return inside;
}

void Selection::DrawMovImg(const Rect& rect, bool force) {
  moving.frames.clear();
  moving.graphicsFrames.clear();
  filterOverlay = false;
  // A band that is too small leaves the image's visibility, its bounds and selectInRect as they
  // were; only the frames are gone.
  if (!force && (rect.Width() <= kSmallestBand || rect.Height() <= kSmallestBand)) return;
  const int top = std::max(rect.top, -kImageReach);
  const int left = std::max(rect.left, -kImageReach);
  // Measured from the clipped left edge, so clipping on the left does not shift the right edge. A
  // band from -1000 to 500 becomes left -400 and width 900.
  const int width = std::min(rect.right - left, metrics_.screenWidth + kImageReach - left);
  const int height = std::min(rect.bottom - top, metrics_.screenHeight + kImageReach - top);
  moving.bounds = {left, top, left + width, top + height};
  if (selectInRect) {
    for (CompHandle c : diagram_.Lists().components) {
      if (!CompRectangle(*c, rect)) continue;
      if (!Contains(*c)) List().push_back(c);
      carried_.insert(c);
    }
    // The flag works once: later calls take the other branch and only draw the frames of the
    // existing selection. That branch does not fill carried_, so its callers must have done so.
    selectInRect = false;
  } else {
    for (CompHandle c : List())
      if (diagram_.IsListed(c)) CompRectangle(*c, rect);
  }
  moving.graphicsFrames = port_.GraphicsFrames(moving.bounds);
  moving.visible = true;
  movingEnabled = true;
}

void Selection::DrawListImg(const Rect& rect) {
  filterOverlay = false;
  // Unlike DrawMovImg, this takes the rectangle unclipped, sets no minimum size and ignores
  // movOffset.
  moving.bounds = rect;
  moving.frames.clear();
  moving.graphicsFrames.clear();
  for (CompHandle c : List()) {
    if (!diagram_.IsListed(c)) continue;
    moving.frames.push_back({c, Shifted(CompRect(*c), -rect.left, -rect.top)});
    carried_.insert(c);
  }
  moving.visible = true;
  movingEnabled = true;
}

void Selection::HideMovingImage() {
  moving.visible = false;
  moving.frames.clear();
  moving.graphicsFrames.clear();
  movingEnabled = false;
  movingDragging = false;
  filterOverlay = false;
  // Only the carrying ends here; the selection list itself stays as it is.
  carried_.clear();
}

void Selection::UpdateCtrlImage() {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (CompHandle c : List()) {
    if (!diagram_.IsListed(c)) continue;
    const Rect r = CompRect(*c);
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
  }
  // The starting value survives only when no selected component is listed, and then there is
  // nothing to frame.
  if (left == INT_MAX) {
    if (control.visible) HideCtrlImage();
    return;
  }
  // Bounds and frames are copies of the current positions, so this has to run again after a move.
  // A 32 x 32 component at (100, 50) gives bounds (98, 48, 134, 84) and a frame starting at (2,
  // 2).
  control.bounds = {left - kControlMargin, top - kControlMargin, right + kControlMargin, bottom + kControlMargin};
  control.frames.clear();
  for (CompHandle c : List()) {
    if (!diagram_.IsListed(c)) continue;
    carried_.erase(c);
    control.frames.push_back({c, Shifted(CompRect(*c), -control.bounds.left, -control.bounds.top)});
  }
  control.visible = true;
}

void Selection::HideCtrlImage() {
  control.visible = false;
  control.frames.clear();
  control.bounds = {-32, -32, 0, 0};
}

void Selection::CompListVisible() {
  for (CompHandle c : List()) {
    if (!diagram_.IsListed(c)) continue;
    carried_.erase(c);
    ShowSelectedAgain(*c, diagram_);
  }
}

void Selection::CopyToPrevList() {
  // An empty selection does not overwrite the previous one, which therefore stays available for
  // ReselectComponents.
  if (!List().empty()) diagram_.Lists().previousSelection = List();
}

bool Selection::ReselectComponents() {
  const std::vector<CompHandle>& previous = diagram_.Lists().previousSelection;
  // One component lying wholly in the window is enough; the others are then reselected even if
  // they are outside it.
  const bool inWindow = std::any_of(previous.begin(), previous.end(), [this](CompHandle c) {
    return diagram_.IsListed(c) && c->Left() > 0 && c->Left() + c->Width() < metrics_.clientWidth &&
           c->Top() > kDiagramAreaTop && c->Top() + c->Height() < metrics_.clientHeight;
  });
  if (!inWindow) return false;
  std::vector<CompHandle> reselected;
  for (CompHandle c : previous)
    if (diagram_.IsListed(c)) reselected.push_back(c);
  HideCtrlImage();
  List() = reselected;
  // These starting values are always replaced, because the window test above has found at least
  // one listed component.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (CompHandle c : reselected) {
    // Done here because DrawMovImg marks components as carried only when selectInRect is set, and
    // it is cleared below.
    carried_.insert(c);
    const Rect r = CompRect(*c);
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
  }
  selRect = {left - kReselectGrowth, top - kReselectGrowth, right + kReselectGrowth, bottom + kReselectGrowth};
  selectInRect = false;
  // Cleared before drawing, since CompRectangle would otherwise shift the test and the frames by
  // an old offset.
  movOffset = {};
  dragScroll = {};
  DrawMovImg(selRect, true);
  // Read back from the image rather than from selRect, because DrawMovImg may have clipped the
  // corner.
  savedLeft = moving.bounds.left;
  savedTop = moving.bounds.top;
  return true;
}

// --- edge scrolling ------------------------------------------------------------------------

void Selection::StartMoveTimerIf(int x, int y) {
  char& direction = diagram_.Editing().autoScrollDirection;
  // The sides are tested first, so in a corner horizontal scrolling wins. In a window 800 wide, x
  // = 790 is beyond 784 and scrolls right.
  if (x > metrics_.windowWidth - kEdgeZone)
    direction = 'r';
  else if (x < kEdgeZone)
    direction = 'l';
  else if (y > metrics_.clientHeight - kEdgeZone)
    direction = 'b';
  else if (y < 0)  // above the diagram, over the window's menu and tool bars
    direction = 't';
  else
    direction = ' ';
  port_.SetMoveTimer(direction != ' ');
}

void Selection::StopMoveTimer() {
  port_.SetMoveTimer(false);
  diagram_.Editing().autoScrollDirection = ' ';
}

// --- filter highlight ------------------------------------------------------------------------

void Selection::InitializeFilterHighlight() {
  // The moving image is about to show something else, so the components it carried are released.
  carried_.clear();
  filterOverlay = true;
  movingEnabled = false;
  moving.frames.clear();
  moving.graphicsFrames.clear();
  // Starting at (0, 0) makes image and diagram coordinates equal, which is why FilterHighlight
  // adds its frames unshifted.
  moving.bounds = {0, 0, metrics_.clientWidth, metrics_.clientHeight};
}

bool Selection::FilterHighlight(const TComp& c) {
  if (!c.IsFiltered()) return false;
  // Only the top-left corner decides whether a component is in view.
  if (c.Left() < 0 || c.Left() > moving.bounds.Width() || c.Top() < 0 || c.Top() > moving.bounds.Height()) return false;
  const Rect r = CompRect(c);
  moving.frames.push_back(
      {&c, {r.left - kFilterMargin, r.top - kFilterMargin, r.right + kFilterMargin, r.bottom + kFilterMargin}});
  return true;
}

void Selection::ShowFilterSelection() {
  InitializeFilterHighlight();
  bool drawn = false;
  // The call stands left of the || so that it runs for each component; the other way round,
  // drawing would stop after the first frame.
  for (CompHandle c : diagram_.Lists().components) drawn = FilterHighlight(*c) || drawn;
  diagram_.Editing().filterHighlight = drawn;
  if (drawn) {
    moving.visible = true;
  } else {
    moving.visible = false;
    moving.bounds = {0, 0, 0, 0};
    filterOverlay = false;
  }
}

void Selection::RedrawFilterHighlight() {
  InitializeFilterHighlight();
  for (CompHandle c : diagram_.Lists().components) FilterHighlight(*c);
  // The overlay is shown even if no frame was drawn, and the filterHighlight setting is left
  // alone, unlike in ShowFilterSelection.
  moving.visible = true;
}

// --- queries ------------------------------------------------------------------------------------

TComp* Selection::GetCompAt(int x, int y) const {
  // With strict comparisons on all sides, a component at 100 with width 32 is hit from 101 to 131.
  for (CompHandle c : diagram_.Lists().components)
    if (c->Left() < x && x < c->Left() + c->Width() && c->Top() < y && y < c->Top() + c->Height()) return c;
  return nullptr;
}

bool Selection::SelectCompIf(const Rect& rect) {
  bool any = false;
  for (CompHandle c : diagram_.Lists().components) {
    // A component that touches the rectangle's edge is left out here, whereas CompRectangle
    // accepts it.
    if (rect.left < c->Left() && c->Left() + c->Width() < rect.right && rect.top < c->Top() &&
        c->Top() + c->Height() < rect.bottom) {
      List().push_back(c);
      any = true;
    }
  }
  return any;
}

Rect Selection::FindExtent() const {
  const std::vector<CompHandle>& components = diagram_.Lists().components;
  Rect extent;
  if (!components.empty()) {
    extent = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (CompHandle c : components) {
      const Rect r = CompRect(*c);
      extent.left = std::min(extent.left, r.left);
      extent.top = std::min(extent.top, r.top);
      extent.right = std::max(extent.right, r.right);
      extent.bottom = std::max(extent.bottom, r.bottom);
    }
  }
  // These limits keep the extent within reach of the window: with a width of 800, components from
  // 900 to 950 give left 760 and right 950, and components wholly left of the window still give
  // right 40.
  extent.right = std::max(extent.right, kSmallestExtent);
  extent.bottom = std::max(extent.bottom, kSmallestExtent);
  extent.left = std::min(extent.left, metrics_.windowWidth - kSmallestExtent);
  extent.top = std::min(extent.top, metrics_.windowHeight - kSmallestExtent);
  return extent;
}

void Selection::AllVisible() {
  for (CompHandle c : diagram_.Lists().components) c->SetVisible(true);
}

void Selection::Reset() {
  // Also empties carried_, so no pointer to a removed component stays behind in it.
  HideMovingImage();
  HideCtrlImage();
  bandActive = false;
  bandDrawn = false;
  groupDrag = false;
  movOffset = {};
  dragScroll = {};
}

}  // namespace netprot
