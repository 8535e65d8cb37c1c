/*
 * Turns a press, a drag and a release on the chart into moved names, a removed relay or an offer
 * to delete a curve. MouseDown records in grab_ what lies under the pointer, MouseDrag moves just
 * the drag image, and MouseUp writes the new offset or position and clears grab_. A plain click on
 * a curve identifier also leaves its slot and element in clicked_, which DeleteGrabbedCurve or
 * ToggleFullCurve uses afterwards and then resets to -1.
 */
#include "protection/chart/time_current_chart.h"

#include <optional>

#include "model/component/component.h"
#include "model/kinds/transformers.h"
#include "protection/chart/damage_curve_painting.h"

namespace netprot {

// The first hit wins: curve identifiers by slot and element, then markers, lines and damage curve
// names. Where names overlap, the lower slot and element takes the press.
void TimeCurrentChart::MouseDown(int x, int y, bool shift) {
  grab_ = {};
  removed_ = false;
  drag_.visible = false;
  for (int slot = 0; slot < RelaySlots::kSlots; ++slot) {
    if (slots.At(slot).Empty()) continue;
    for (int e = 1; e <= RelaySlots::kElements; ++e) {
      const Point p = IdentifierPosition(slot, e);
      if (p.x < 0) continue;
      const bool hit = p.x + kIdentifierDx < x && x < p.x + kIdentifierDx + kIdentifierWidth && p.y < y &&
                       y < p.y + kIdentifierHeight;
      if (!hit) continue;
      if (shift) {
        // A relay alone in slot 0 is not taken out; the shift press then ends with nothing
        // grabbed.
        const bool onlyOne = slot == 0 && slots.At(1).Empty();
        if (!onlyOne) {
          slots.RemoveRelayKeepOffsets(slot);
          if (slot == 0) shown_ = slots.At(0).relay;
          // Kept until the release, where MouseUp asks for the new layout in place of a move.
          removed_ = true;
        }
        return;
      }
      grab_ = {slot, e, x, y};
      drag_ = {true, {p.x + 4, p.y}};
      return;
    }
  }
  if (const int m = markers.LabelAt(x, y); m >= 0) {
    grab_.marker = m;
    const ChartMarkers::Slot& s = markers.slots[static_cast<std::size_t>(m)];
    drag_ = {true, {s.symbol.x + s.dx, s.symbol.y + s.dy}};
  } else if (const int l = lines.LabelAt(x, y); l >= 0) {
    grab_.line = l;
  } else {
    // This stores the press point itself, so the return skips the shared assignment below.
    GrabDamageName(x, y);
    return;
  }
  grab_.downX = x;
  grab_.downY = y;
}

bool TimeCurrentChart::GrabDamageName(int x, int y) {
  if (!(commonVoltage > 0.0f)) return false;
  const auto tryName = [&](const TComp* owner, int curve, float voltage) {
    if (!(voltage > 0.0f)) return false;
    const std::optional<Point> stored = StoredNamePoint(axes, *owner, curve, voltage, commonVoltage);
    if (!stored) return false;
    const Point p = *stored;
    // The bounds are exclusive: a name at (100, 50) is hit for x from 99 to 117 and y from 49 to
    // 61.
    if (!(p.x - 2 < x && x < p.x + 18 && p.y - 2 < y && y < p.y + 12)) return false;
    grab_.nameOwner = ComponentKey(owner);
    grab_.curve = curve;
    grab_.name = p;
    grab_.voltage = voltage;
    grab_.downX = x;
    grab_.downY = y;
    return true;
  };
  // A transformer's three curves are tried before the line's single one, each at its own voltage,
  // which goes into grab_ because storing the name needs it again.
  if (const TComp* t = DamageTransformer())
    if (const TwoWindingSlots* slots = TwoWindingSlotsOf(t->GetName()))
      for (int k = 1; k <= 3; ++k)
        if (tryName(t, k, t->GetPar(slots->primaryVoltage))) return true;
  if (const TComp* l = DamageLine()) return tryName(l, 1, l->Results().GetVoltlev());
  return false;
}

void TimeCurrentChart::DropDamageName(int x, int y) {
  // The owner is held as a key and looked up again at the release; if the diagram no longer yields
  // it, the drop is ignored.
  TComp* owner = grab_.nameOwner.In(diagram_);
  if (owner == nullptr) return;
  // The name keeps its distance from the pointer: at (200, 80), pressed at (205, 84) and released
  // at (225, 74), it lands at (220, 70).
  const Point dropped{grab_.name.x + x - grab_.downX, grab_.name.y + y - grab_.downY};
  StoreNamePoint(axes, *owner, grab_.curve, dropped, grab_.voltage, commonVoltage);
}

void TimeCurrentChart::MouseDrag(int x, int y) {
  const bool grabbed = !grab_.nameOwner.Empty() || grab_.marker >= 0 || grab_.line >= 0 || grab_.slot >= 0;
  if (grabbed) drag_.at = DragImage::Following(x, y);
}

MouseUpResult TimeCurrentChart::MouseUp(int x, int y) {
  MouseUpResult r;
  drag_.visible = false;
  cursorLines.ForgetVertical();
  if (removed_) {
    // A relay left the slots at the press: the window lays out and draws without it.
    removed_ = false;
    r.relayout = true;
    return r;
  }
  if (!grab_.nameOwner.Empty()) {
    DropDamageName(x, y);
    grab_ = {};
    r.relayout = true;
    return r;
  }
  if (grab_.marker >= 0 || grab_.line >= 0) {
    // The names move by the pointer's way in pixels.
    if (grab_.marker >= 0) markers.MoveLabel(grab_.marker, x - grab_.downX, y - grab_.downY);
    if (grab_.line >= 0) lines.MoveLabel(grab_.line, x - grab_.downX, y - grab_.downY);
    grab_ = {};
    r.relayout = true;
    return r;
  }
  if (grab_.slot < 0 || grab_.element < 1) return r;
  const auto [sx, sy] = SizeScaling();
  RelaySlots::Offset& off = slots.At(grab_.slot).offsets[static_cast<std::size_t>(grab_.element - 1)];
  // Offsets are stored free of the chart's size scaling, so the way in pixels is divided by it: 30
  // pixels at a scaling of 2 add 15.
  off.x += ChartRound(static_cast<float>(x - grab_.downX) / sx);
  off.y += ChartRound(static_cast<float>(y - grab_.downY) / sy);
  r.relayout = true;
  if (IsClick(x - grab_.downX, y - grab_.downY)) {
    r.offerDeleteCurve = true;
    // True when the clicked curve is the one now drawn in full, matched by both relay and element.
    r.fullCurvePressed =
        !fullCurveRelay.Empty() && fullCurveRelay == slots.At(grab_.slot).relay && fullCurveElement == grab_.element;
    clicked_ = {grab_.slot, grab_.element};
  }
  grab_ = {};
  return r;
}

// Slots without a relay are skipped, so a label's index need not be its slot number.
std::vector<std::string> TimeCurrentChart::SlotRelayLabels() const {
  std::vector<std::string> labels;
  for (int slot = 0; slot < RelaySlots::kSlots; ++slot)
    if (const TComp* relay = RelayOfSlot(slot)) labels.push_back(relay->GetLabel().Caption());
  return labels;
}

void TimeCurrentChart::DeleteGrabbedCurve() {
  if (clicked_.first < 0) return;
  slots.RemoveRelay(clicked_.first);
  // The slots may have moved up, so the shown relay is read again from slot 0.
  shown_ = slots.At(0).relay;
  clicked_ = {-1, -1};
}

void TimeCurrentChart::ToggleFullCurve() {
  if (clicked_.first < 0) return;
  const ComponentKey& r = slots.At(clicked_.first).relay;
  // A second call on the same curve switches the full curve off; a call on another one replaces
  // it, as a single relay and element are kept.
  if (fullCurveRelay == r && fullCurveElement == clicked_.second) {
    fullCurveRelay = {};
    fullCurveElement = -1;
  } else {
    fullCurveRelay = r;
    fullCurveElement = clicked_.second;
  }
  clicked_ = {-1, -1};
}

}  // namespace netprot
