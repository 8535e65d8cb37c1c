/*
 * Keeps three lists in step, holding each relay's key, hidden flag and position, and turns a
 * position into pixels. Entries are added, erased and cleared in all three together, because one
 * index serves them all. LocalOrigo adds the shift of a line's end to the view origin, and
 * FindRelay compares the resulting place with a given point.
 */
#include "protection/distance/view_relays.h"

#include <algorithm>
#include <cstdlib>

#include "numeric/rounding.h"
#include "protection/distance/impedance_lines.h"
#include "protection/distance/view_geometry.h"

namespace netprot {

namespace {

constexpr int kRelayFindDistance = 4;
constexpr Point kNotListed{-1000, -1000};

}  // namespace

int ViewRelays::RelayIndex(const TComp& relay) const {
  const auto it =
      std::find_if(relays_.begin(), relays_.end(), [&relay](const ComponentKey& key) { return key.Of(&relay); });
  return it == relays_.end() ? -1 : static_cast<int>(it - relays_.begin());
}

int ViewRelays::DrawIndex(const TComp& relay) const {
  const int i = RelayIndex(relay);
  // The index counts hidden relays too: with the first of three hidden, the second still gets 1.
  return i >= 0 && !hidden_[Index(i)] ? i : -1;
}

void ViewRelays::Restart(TComp& relay) {
  ClearRelayList();
  AddNext(relay, -1);
}

void ViewRelays::AddNext(TComp& relay, int companion) {
  // A relay already listed keeps its position and its hidden flag.
  if (RelayInList(relay)) return;
  relays_.emplace_back(&relay);
  hidden_.push_back(false);
  companions_.push_back(companion);
}

void ViewRelays::RelayFromList(const TComp& relay) {
  const int i = RelayIndex(relay);
  if (i < 0) return;
  // Later relays move down one place, so indices taken before the call no longer fit.
  relays_.erase(relays_.begin() + i);
  hidden_.erase(hidden_.begin() + i);
  companions_.erase(companions_.begin() + i);
}

void ViewRelays::RelaysFromList() {
  // Only the first stays: the lists shrink, never grow.
  const auto dropAfterFirst = [](auto& list) {
    if (list.size() > 1) list.erase(list.begin() + 1, list.end());
  };
  dropAfterFirst(relays_);
  dropAfterFirst(hidden_);
  dropAfterFirst(companions_);
}

void ViewRelays::ClearRelayList() {
  relays_.clear();
  hidden_.clear();
  companions_.clear();
}

void ViewRelays::SetHidden(const TComp& relay, bool hidden) {
  const int i = RelayIndex(relay);
  if (i >= 0) hidden_[Index(i)] = hidden;
}

Point ViewRelays::CharMovedBy(int i, const ImpedanceLines& lines, const ViewGeometry& view) const {
  const int c = Companion(i);
  if (c < 0 || c >= kImpedanceLines) return {};
  const TComplex end = lines.Slot(c).end;
  // The image spans twice the half range: 400 pixels and 10 ohm give 20 pixels per ohm, so a line
  // end at 3 + j4 shifts by (60, -80).
  const double pixelsPerOhm = view.width / (2.0 * view.halfRange);
  return {RoundHalfEven(pixelsPerOhm * end.re), -RoundHalfEven(pixelsPerOhm * end.im)};
}

Point ViewRelays::LocalOrigo(const TComp& relay, const ImpedanceLines& lines, const ViewGeometry& view) const {
  const int i = RelayIndex(relay);
  if (i < 0) return kNotListed;
  const Point origin = GetOrig(view);
  const Point moved = CharMovedBy(i, lines, view);
  return {origin.x + moved.x, origin.y + moved.y};
}

std::array<TComp*, 2> ViewRelays::FindRelay(Point p, const ImpedanceLines& lines, const ViewGeometry& view) const {
  std::array<TComp*, 2> found{};
  std::size_t n = 0;
  for (int i = 0; i < Count(); ++i) {
    TComp* relay = Relay(i);
    // A relay gone from the diagram keeps its entry but cannot be found; a hidden one still can.
    if (relay == nullptr) continue;
    const Point origin = LocalOrigo(*relay, lines, view);
    if (std::abs(origin.x - p.x) > kRelayFindDistance || std::abs(origin.y - p.y) > kRelayFindDistance) continue;
    found[n++] = relay;
    if (n == found.size()) break;
  }
  return found;
}

}  // namespace netprot
