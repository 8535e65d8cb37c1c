/*
 * Works out branch impedances in ohms and keeps the list of lines a distance view draws from them.
 * AddImpedance fills only the first slot itself; for a later line it remembers the branch, which
 * LastOffered returns once a start is chosen. Slots hold keys, not pointers, so Component looks
 * the branch up at each call, and the list ends at the first slot whose branch is not found.
 */
#include "protection/distance/impedance_lines.h"

#include <algorithm>
#include <cstdlib>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/kinds/line_data.h"
#include "model/kinds/transformers.h"
#include "protection/distance/view_geometry.h"

namespace netprot {

namespace {

constexpr int kFindDistance = 4;
constexpr int kPenCellWidth = 16;
constexpr int kWidestLinePen = 4;

float PositiveOrOne(float v) { return v > 0.0f ? v : 1.0f; }

// R of winding a plus R of winding b referred through va/vb.
float ReferredR(float ra, float rb, float va, float vb) {
  // The negated tests let NaN give 1 as well. With va = 132, vb = 33, ra = 2 and rb = 0.5 the
  // result is 2 + 16 * 0.5 = 10.
  if (!(va > 0.0f) || !(vb > 0.0f)) return 1.0f;
  const float ratio = va / vb;
  return ra + ratio * ratio * rb;
}

}  // namespace

TComplex Trafo3wImped(const TComp& t, int windingPair) {
  using P = ThreeWindingPar;
  switch (windingPair) {
    case 23:
      return {ReferredR(t.GetPar(P::R2), t.GetPar(P::R3), t.GetPar(P::Vs), t.GetPar(P::Vt)), t.GetPar(P::X23)};
    case 13:
      return {ReferredR(t.GetPar(P::R1), t.GetPar(P::R3), t.GetPar(P::Vp), t.GetPar(P::Vt)), t.GetPar(P::X13)};
    default:
      return {ReferredR(t.GetPar(P::R1), t.GetPar(P::R2), t.GetPar(P::Vp), t.GetPar(P::Vs)), t.GetPar(P::X12)};
  }
}

TComplex GetImped(const TComp& branch, int windingPair) {
  if (IsTransmissionLine(branch)) {
    const LineData d = LineDataOf(branch);
    const float length = PositiveOrOne(d.length);
    const float parallel = d.CircuitsOrOne();
    // Length 10, 0.1 + j0.4 per km and two circuits give 0.5 + j2 ohm.
    return {length * d.r1 / parallel, length * d.x1 / parallel};
  }
  // Tested before IsTransformer, so a three-winding branch never falls to the two-winding
  // parameters.
  if (IsThreeWindingTransformer(branch)) return Trafo3wImped(branch, windingPair);
  if (IsTransformer(branch)) return {branch.GetPar(TwoWindingPar::R), branch.GetPar(TwoWindingPar::X)};
  return {1.0f, 1.0f};
}

TComp* ImpedanceLines::Component(int i) const { return Slot(i).component.In(diagram_); }

TComp* ImpedanceLines::LastOffered() const { return lastOffered_.In(diagram_); }

int ImpedanceLines::NumberOfImpedances() const {
  // Stops at the first gap: with slots 0, 1 and 3 filled the count is 2.
  int n = 0;
  while (n < kImpedanceLines && Component(n) != nullptr) ++n;
  return n;
}

void ImpedanceLines::ClearImpedances() {
  for (int i = 0; i < kImpedanceLines; ++i) {
    ImpedanceSlot& slot = slots_[static_cast<std::size_t>(i)];
    slot.component = {};
    slot.end = {};
    slot.penWidth = kDefaultPenWidth;
  }
}

void ImpedanceLines::Forget(const TComp& branch) {
  for (ImpedanceSlot& slot : slots_)
    if (slot.component.Of(&branch)) slot.component = {};
  if (lastOffered_.Of(&branch)) lastOffered_ = {};
}

AddLineResult ImpedanceLines::AddImpedance(TComp& branch, int windingPair) {
  const int n = NumberOfImpedances();
  for (int i = 0; i < n; ++i)
    if (slots_[static_cast<std::size_t>(i)].component.Of(&branch)) return AddLineResult::AlreadyDrawn;
  // Stored before the checks below, so LastOffered gives this branch after Full as well as after
  // ChooseStart.
  lastOffered_ = ComponentKey(&branch);
  if (n == kImpedanceLines) return AddLineResult::Full;
  if (n > 0) return AddLineResult::ChooseStart;
  ImpedanceSlot& first = slots_.front();
  if (IsThreeWindingTransformer(branch)) first.windingPair = windingPair;
  first.component = ComponentKey(&branch);
  first.start = -1;
  first.end = GetImped(branch, first.windingPair);
  return AddLineResult::AddedFirst;
}

Point ImpedanceLines::EndPixel(int slot, const ViewGeometry& view) const {
  const Point end = ImpedToPos(view, Slot(slot).end);
  const Point shift = DeltaOrigo(view);
  return {end.x + shift.x, end.y + shift.y};
}

std::optional<ImpedanceLines::Found> ImpedanceLines::FindImped(Point p, const ViewGeometry& view) const {
  // Includes the seventh slot, so a point near the origin always finds a slot. The lowest slot
  // wins where ends coincide, and the component is null for a free slot.
  for (int i = 0; i < kImpedanceSlots; ++i) {
    const Point end = EndPixel(i, view);
    if (std::abs(end.x - p.x) <= kFindDistance && std::abs(end.y - p.y) <= kFindDistance) return Found{i, Component(i)};
  }
  return std::nullopt;
}

// x = 40 gives pen 2 and x = 90 gives 4; only the upper side is bounded, so x must not be
// negative.
int ImpedLineImageMouseUp(int x) { return std::min(x / kPenCellWidth, kWidestLinePen); }

}  // namespace netprot
