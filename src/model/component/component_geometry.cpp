/*
 * Turns a component's corner, snap offset and stretch into pin coordinates on the diagram, and
 * keeps the node number stored for each pin slot. Moves end in one shared shift that carries the
 * label and picture along with the corner, so they keep their places relative to it. Pins count
 * from 1, and the pins in use can be fewer than the slots stored.
 */
#include <algorithm>

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/text/grid_helpers.h"
#include "model/types/component_type.h"
#include "numeric/rounding.h"

namespace netprot {

namespace {

constexpr Point kNoPin{0, 100};
constexpr int kPinsPerCoupledLine = 5;
constexpr int kFewestCoupledLines = 2;
constexpr int kMostCoupledLines = 8;

}  // namespace

void TComp::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  diagram_->NoteDrawingChange();
}

// With left_ 100, pin.x 40, nominal width 40 and width 70, a horizontally stretched component has
// this pin at 170. Its pins at x 0 stay at the left edge plus the snap offset.
Point TComp::GetNxy(int i) const {
  if (type_ == nullptr || i < 1 || i > GetNnod()) return kNoPin;
  const PinCoordinate pin = type_->GetCop(i);
  if (pin.missing) return kNoPin;
  // A stretched side is measured from the far edge, so its pins follow the stretch.
  const int x = pin.x > 0 && stretchH_ ? left_ + pin.x + width_ - nominalWidth_ : left_ + pin.x + snap_.x;
  const int y = pin.y > 0 && stretchV_ ? top_ + pin.y + height_ - nominalHeight_ : top_ + pin.y + snap_.y;
  return {x, y};
}

// The third value is the outcome: 0 found, 1 no pins or no node array, 2 an unreadable slot met
// before a match, 3 no pin on that node. The lowest matching pin wins.
NodeCoord TComp::GetNodeCoord(int node) const {
  const int slots = GetNnod();
  if (slots < 1 || nodes_.empty()) return {0, 0, 1};
  for (int i = 1; i <= slots; ++i) {
    const NodeRead read = GetNode(i);
    if (read.missing) return {0, 0, 2};
    if (read.node == node) {
      const Point at = GetNxy(i);
      return {at.x, at.y, 0};
    }
  }
  return {0, 0, 3};
}

// Across a stretch the middle line goes on the grid, otherwise the snap point does. For x 98 and
// snap_.x 5, 103 is rounded and the 5 taken off again.
Point TComp::SnappedPosition(int x, int y) const {
  if (stretchH_) return {SnapToGrid(x), SnapToGrid(y + height_ / 2) - height_ / 2};
  if (stretchV_) return {SnapToGrid(x + width_ / 2) - width_ / 2, SnapToGrid(y)};
  return {SnapToGrid(x + snap_.x) - snap_.x, SnapToGrid(y + snap_.y) - snap_.y};
}

Point TComp::MoveSnap(bool plan, int x, int y, int previousLeft, int previousTop) {
  const Point snapped = SnappedPosition(x, y);
  left_ = snapped.x;
  top_ = snapped.y;
  // The shift is measured from the position passed in, because left_ and top_ are already
  // overwritten here.
  ShiftAttachments(snapped.x - previousLeft, snapped.y - previousTop);
  if (!plan) diagram_->Events().componentMoved.Notify(*this);
  return snapped;
}

void TComp::SetCoord(int left, int top) {
  const int dx = left - left_;
  const int dy = top - top_;
  left_ = left;
  top_ = top;
  ShiftAttachments(dx, dy);
  diagram_->NoteDrawingChange();
}

void TComp::ShiftAttachments(int dx, int dy) {
  if (label_) {
    label_->left += dx;
    label_->top += dy;
  }
  picture_->Shift(dx, dy);
}

ResultBox TComp::GetImagxy1() const {
  if (type_ == nullptr) return {};
  const ResultBox box = type_->GetImagxy();
  return {box.left + snap_.x, box.top + snap_.y, box.width, box.height};
}

int TComp::GetNnod() const {
  if (kind_ == ComponentKind::MutualImpedance) {
    // Five pins per coupled line; the two-line image, whose first parameter is a
    // resistance, has only its own six.
    const int lines = std::clamp(RoundHalfEven(GetPar(CoupledLinesPar::Lines)), kFewestCoupledLines, kMostCoupledLines);
    // Three lines give 15 pins if the slots allow. A resistance of 0.4 rounds to 0, is raised to 2
    // lines and 10 pins, and six slots cut that to 6.
    return std::min(kPinsPerCoupledLine * lines, nodeSlots_);
  }
  return nodeSlots_;
}

void TComp::PutNnod(int slots) {
  // Lowering the count keeps the array, so the nodes of dropped slots reappear when it is raised
  // again.
  nodeSlots_ = std::max(slots, 0);
  // The array always covers the slots, so that every slot can be read and written.
  if (static_cast<std::size_t>(nodeSlots_) > nodes_.size()) nodes_.resize(static_cast<std::size_t>(nodeSlots_), -1);
}

// A slot newly added by PutNnod also holds -1, so this result does not tell an absent pin from an
// unassigned one.
int PinNode(const TComp& component, int pin) {
  const NodeRead read = component.GetNode(pin);
  return read.missing ? -1 : read.node;
}

NodeRead TComp::GetNode(int i) const {
  if (i < 1 || i > nodeSlots_ || static_cast<std::size_t>(i) > nodes_.size()) return {};
  return {nodes_[static_cast<std::size_t>(i - 1)], false};
}

int TComp::PutNode(int i, int node) {
  if (i < 1 || i > nodeSlots_ || static_cast<std::size_t>(i) > nodes_.size()) return 1;
  nodes_[static_cast<std::size_t>(i - 1)] = node;
  return 0;
}

}  // namespace netprot
