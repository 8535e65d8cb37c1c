/*
 * Handles the mouse on the R-X image from press to release. A press finds the labels under it and
 * remembers them with the press point; moves shift the origin marker while no label is held; a
 * release turns the distance from the press into new offsets, impedances or axis positions, writes
 * them to the first relay and reports them. The order of calls matters: the release takes the
 * origin from the last marker move and uses label indexes found at the press, so the label tables
 * must still be the same.
 */
#include "protection/distance/label_drag.h"

#include <array>

#include "model/component/component.h"
#include "model/text/number_text.h"
#include "numeric/rounding.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/marker_records.h"
#include "protection/distance/overlay_geometry.h"
#include "protection/distance/overlay_items.h"

namespace netprot {

namespace {

constexpr int kLabelBoxWidth = 18;
constexpr int kLabelBoxHeight = 12;
// An axis label is hit between these rows of its box.
constexpr int kAxisLabelTop = 2;
constexpr int kAxisLabelBottom = 14;
constexpr int kNameLabels = 4;
constexpr int kNameLabelDigits = 15;

// The borders do not count: a box at (100, 50) is hit for x from 101 to 117 and y from 51 to 61.
bool InLabelBox(Point p, Point topLeft) {
  return p.x > topLeft.x && p.x < topLeft.x + kLabelBoxWidth && p.y > topLeft.y && p.y < topLeft.y + kLabelBoxHeight;
}

bool OnAxisLabel(Point p, Point at) {
  return p.x > at.x && p.x < at.x + kLabelBoxWidth && p.y > at.y + kAxisLabelTop && p.y < at.y + kAxisLabelBottom;
}

Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

Point MarkerLabelTopLeft(const MarkerLabel& label, Point shift) {
  return {label.point.x + label.dx + shift.x, label.point.y + label.dy + shift.y};
}

// The offset across the line is in plain pixels, the offset along it is multiplied by the image
// scale. MoveLabels divides by the same scale, so the two must change together.
Point RxLineLabelTopLeft(const RxLineLabel& label, Point shift, double s) {
  if (label.constantR) return {label.at + label.dx + shift.x, RoundHalfEven(label.dy * s) + shift.y};
  return {RoundHalfEven(label.dx * s) + shift.x, label.at + label.dy + shift.y};
}

TComplex StoredImpedance(const TComp& relay, const NameLabelSlots& slots) {
  return {relay.GetPar(slots.r), relay.GetPar(slots.x)};
}

// An axis label's coordinate counted from the nearer edge: more than half the image from
// the edge it counts from, it counts from the other.
int WithinHalfImage(int v, int size) {
  // With 400 pixels, 250 becomes -150 and -260 becomes 140, while exactly 200 or -200 stays as it
  // is.
  const int half = size / 2;
  if (v < 0 && -v > half) return v + size;
  if (v >= 0 && v > half) return v - size;
  return v;
}

}  // namespace

std::string LabelPositionText(float value) { return FormatGeneral(value, 0, kNameLabelDigits); }

std::optional<NameLabelSlots> NameLabelSlotsOf(const TComp& relay, int label) {
  const std::optional<DistanceKind> kind = DistanceKindOfRelay(relay);
  if (!kind || label < 1 || label > kNameLabels) return std::nullopt;
  const DistanceSlots& slots = SlotsOf(*kind);
  // The order here defines the label numbers 1 to 4 that nameLabel_ holds; the check above keeps
  // label - 1 inside the array.
  const std::array<NameLabelSlots, kNameLabels> all = {
      NameLabelSlots{slots.forward.labelR, slots.forward.labelX},
      NameLabelSlots{slots.reverse.labelR, slots.reverse.labelX},
      NameLabelSlots{slots.zone6.labelR, slots.zone6.labelX},
      NameLabelSlots{slots.zone7.labelR, slots.zone7.labelX},
  };
  return all[static_cast<std::size_t>(label - 1)];
}

std::optional<Point> DiagramMouse::MouseDownAtID(Point p, const DragScene& scene) {
  // An index left from an earlier press would end its search loop before the first test.
  marker_ = line_ = nameLabel_ = axisLabel_ = -1;
  press_ = p;
  // Both start equal, so MoveOrigo reports a change only if MoveOrigMarker has moved the marker
  // since.
  originAtPress_ = originMarker_ = GetOrig(scene.view);
  const Point shift = DeltaOrigo(scene.view);
  // A later kind of label overwrites this, so an axis label hit wins over a name label, a line
  // label and a marker label.
  std::optional<Point> hit;
  for (int k = 0; k < scene.labels.MarkerEntries() && marker_ < 0; ++k) {
    const Point at = MarkerLabelTopLeft(scene.labels.markers[static_cast<std::size_t>(k)], shift);
    if (InLabelBox(p, at)) {
      marker_ = k;
      hit = at;
    }
  }
  const double s = SizeScaling(scene.view);
  for (int k = 0; k < scene.labels.LineEntries() && line_ < 0; ++k) {
    const Point at = RxLineLabelTopLeft(scene.labels.lines[static_cast<std::size_t>(k)], shift, s);
    if (InLabelBox(p, at)) {
      line_ = k;
      hit = at;
    }
  }
  for (int label = 1; scene.firstRelay != nullptr && label <= kNameLabels && nameLabel_ < 0; ++label) {
    const std::optional<NameLabelSlots> slots = NameLabelSlotsOf(*scene.firstRelay, label);
    // The label number is in range here, so missing slots mean the relay has no distance kind, and
    // the remaining labels would fail alike.
    if (!slots) break;
    const Point at = Plus(ImpedToPos(scene.view, StoredImpedance(*scene.firstRelay, *slots)), shift);
    if (InLabelBox(p, at)) {
      nameLabel_ = label;
      hit = at;
    }
  }
  const std::array<Point, 2> axes = {RAxisLabelPos(scene.axis, scene.view), XAxisLabelPos(scene.axis, scene.view)};
  for (int label = 1; label <= 2 && axisLabel_ < 0; ++label) {
    const Point at = axes[static_cast<std::size_t>(label - 1)];
    if (OnAxisLabel(p, at)) {
      axisLabel_ = label;
      hit = at;
    }
  }
  return hit;
}

// Markers and lines count from 0, name and axis labels from 1; -1 means none for all four.
bool DiagramMouse::DraggingLabel() const { return marker_ >= 0 || line_ >= 0 || nameLabel_ > 0 || axisLabel_ > 0; }

Point DiagramMouse::MoveOrigMarker(Point p, bool leftButtonHeld) {
  // Measured from the press and not from the last move, so repeated calls do not add up: origin
  // 200, press at 50 and mouse at 60 give 210.
  if (leftButtonHeld && !DraggingLabel())
    originMarker_ = {originAtPress_.x + p.x - press_.x, originAtPress_.y + p.y - press_.y};
  return originMarker_;
}

DragRelease DiagramMouse::MouseUpAtID(Point p, const DragScene& scene) {
  const int dx = p.x - press_.x;
  const int dy = p.y - press_.y;
  DragRelease release;
  if (dx != 0 || dy != 0) release = MoveLabels(dx, dy, scene);
  // Must come after MoveLabels, whose result replaces the whole release and would wipe out the
  // origin.
  release.origin = MoveOrigo(scene);
  marker_ = line_ = nameLabel_ = axisLabel_ = -1;
  // A further release without a new press then finds no origin change.
  originAtPress_ = originMarker_;
  return release;
}

DragRelease DiagramMouse::MoveLabels(int dx, int dy, const DragScene& scene) const {
  DragRelease release;
  TComp* relay = scene.firstRelay;
  if (relay == nullptr) return release;
  if (marker_ >= 0) {
    const MarkerLabel& label = scene.labels.markers[static_cast<std::size_t>(marker_)];
    PutMarkerText(*relay,
                  WithLabelOffsets(MarkerText(*relay), OverlayKind::Markers, marker_, label.dx + dx, label.dy + dy));
    release.redraw = true;
  } else if (line_ >= 0) {
    const RxLineLabel& label = scene.labels.lines[static_cast<std::size_t>(line_)];
    const double s = SizeScaling(scene.view);
    // Undoes the scaling of RxLineLabelTopLeft: at scale 2, a drag of 10 pixels along the line
    // adds 5 to the stored offset.
    const int newDx = label.constantR ? label.dx + dx : label.dx + RoundHalfEven(dx / s);
    const int newDy = label.constantR ? label.dy + RoundHalfEven(dy / s) : label.dy + dy;
    PutRxLineText(*relay, WithLabelOffsets(RxLineText(*relay), OverlayKind::RxLines, line_, newDx, newDy));
    release.redraw = true;
  }
  if (nameLabel_ > 0) {
    if (const std::optional<NameLabelSlots> slots = NameLabelSlotsOf(*relay, nameLabel_)) {
      // The shift added for the hit test is left out here, since the drag distance is the same
      // with or without it.
      const Point old = ImpedToPos(scene.view, StoredImpedance(*relay, *slots));
      const TComplex z = PosToImped(scene.view, {old.x + dx, old.y + dy});
      relay->PutPar(slots->r, z.re);
      relay->PutPar(slots->x, z.im);
      release.nameLabel = NameLabelMove{*slots, z, LabelPositionText(z.re), LabelPositionText(z.im)};
      release.redraw = true;
    }
  }
  if (axisLabel_ > 0) {
    AxisLabels axis = scene.axis;
    if (axisLabel_ == 1) {
      axis.rx = WithinHalfImage(axis.rx + dx, scene.view.width);
      axis.ry += dy;
    } else {
      axis.xx += dx;
      axis.xy = WithinHalfImage(axis.xy + dy, scene.view.width);
    }
    PutAxisLabelText(*relay, AxisLabelsText(axis));
    release.axis = axis;
    release.redraw = true;
  }
  return release;
}

std::optional<OriginFractions> DiagramMouse::MoveOrigo(const DragScene& scene) const {
  if (originMarker_ == originAtPress_) return std::nullopt;
  // Divided as double, since integer division would give 0 inside the image: (300, 200) at width
  // 400 becomes 0.75 and 0.5.
  const OriginFractions origin{static_cast<double>(originMarker_.x) / scene.view.width,
                               static_cast<double>(originMarker_.y) / scene.view.width};
  // The caller gets the fractions even when there is no relay to store them in.
  if (scene.firstRelay != nullptr) PutOriginText(*scene.firstRelay, OriginFractionsText(origin));
  return origin;
}

}  // namespace netprot
