/*
 * Turns relay parameters into the numbered identifiers shown at the curves. SlotRelayOf reads
 * which elements of a relay are listed, and AssignCurveIdentifiers numbers those across all slots,
 * list by list. The relay's type name decides which slot layout applies; other types count as
 * simple relays with one curve.
 */
#include "protection/chart/curve_identifiers.h"

#include <cmath>

#include "model/component/component.h"
#include "model/kinds/relays.h"

namespace netprot {

namespace {

// The kind's element count and the slots of element e; 0 elements for the simple kinds.
int ElementCount(const TComp& relay, bool& pq) {
  const std::string& name = relay.GetName();
  pq = name == kPgqOvercurrentRelay || name == kElectromechanicalRelay;
  if (pq) return kPgqElements;
  if (name == kRecloserRelay || name == kUserDefinedRelay) return kRecloserElements;
  return 0;
}

RelayElementSlots SlotsOf(bool pq, int e) { return pq ? PgqElementSlots(e) : RecloserElementSlots(e); }

}  // namespace

SlotRelay SlotRelayOf(const TComp& relay) {
  SlotRelay r;
  bool pq = false;
  const int n = ElementCount(relay, pq);
  if (n == 0) return r;
  r.kind = pq ? SlotRelay::Kind::Pq : SlotRelay::Kind::Rc;
  for (int e = 1; e <= n; ++e) {
    const RelayElementSlots s = SlotsOf(pq, e);
    // An element is listed only when its show flag is on and it has a set current or at least one
    // stage pickup above zero.
    bool set = relay.GetPar(s.setCurrent) > 0.0f;
    for (int k = 0; k < kDefiniteStages; ++k) set = set || relay.GetPar(s.pickup[k]) > 0.0f;
    r.listed[static_cast<std::size_t>(e - 1)] = std::lround(relay.GetPar(s.showCurve)) > 0 && set;
  }
  return r;
}

// Counts show flags alone, without looking at currents, so the result can exceed the number of
// listed elements.
int NumberOfCurves(const TComp& relay) {
  bool pq = false;
  const int n = ElementCount(relay, pq);
  if (n == 0) return 1;
  int count = 0;
  for (int e = 1; e <= n; ++e)
    if (relay.GetPar(SlotsOf(pq, e).showCurve) != 0.0f) ++count;
  return count;
}

std::vector<CurveIdentifier> AssignCurveIdentifiers(const std::array<const SlotRelay*, RelaySlots::kSlots>& relays,
                                                    bool showParameterGroup) {
  std::vector<CurveIdentifier> out;
  auto add = [&](int slot, int element, int list, const std::string& suffix) {
    CurveIdentifier id;
    // Numbers run on through all lists and relays, starting at 1.
    id.number = static_cast<int>(out.size()) + 1;
    id.slot = slot;
    id.element = element;
    id.list = static_cast<CurveList>(list);
    id.text = std::to_string(id.number) + suffix;
    out.push_back(id);
  };
  for (int list = 1; list <= 3; ++list) {
    // Higher slots come first, so within a list the relay in the last slot gets the lowest
    // numbers.
    for (int slot = RelaySlots::kSlots - 1; slot >= 0; --slot) {
      const SlotRelay* r = relays[static_cast<std::size_t>(slot)];
      if (r == nullptr) continue;
      if (r->kind == SlotRelay::Kind::Simple) {
        // A simple relay appears in the phase list only, and so is numbered once.
        if (list == 1) add(slot, 1, list, "");
        continue;
      }
      const std::string suffix =
          showParameterGroup && r->parameterGroup != 1 ? "-G " + std::to_string(r->parameterGroup) : "";
      // One kind has one element per list, the other two: list 2 covers element 2 for Pq, but
      // elements 3 and 4 for Rc.
      const int first = r->kind == SlotRelay::Kind::Pq ? list : 2 * list - 1;
      const int last = r->kind == SlotRelay::Kind::Pq ? list : 2 * list;
      for (int e = first; e <= last; ++e)
        if (r->listed[static_cast<std::size_t>(e - 1)]) add(slot, e, list, suffix);
    }
  }
  return out;
}

}  // namespace netprot
