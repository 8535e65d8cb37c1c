#include "protection/chart/curve_identifiers.h"

namespace netprot {

std::vector<CurveIdentifier> AssignCurveIdentifiers(const std::array<const SlotRelay*, RelaySlots::kSlots>& relays,
                                                    bool showParameterGroup) {
  std::vector<CurveIdentifier> out;
  auto add = [&](int slot, int element, int list, const std::string& suffix) {
    CurveIdentifier id;
    id.number = static_cast<int>(out.size()) + 1;
    id.slot = slot;
    id.element = element;
    id.list = static_cast<CurveList>(list);
    id.text = std::to_string(id.number) + suffix;
    out.push_back(id);
  };
  for (int list = 1; list <= 3; ++list) {
    for (int slot = RelaySlots::kSlots - 1; slot >= 0; --slot) {
      const SlotRelay* r = relays[static_cast<std::size_t>(slot)];
      if (r == nullptr) continue;
      if (r->kind == SlotRelay::Kind::Simple) {
        if (list == 1) add(slot, 1, list, "");
        continue;
      }
      const std::string suffix =
          showParameterGroup && r->parameterGroup != 1 ? "-G " + std::to_string(r->parameterGroup) : "";
      const int first = r->kind == SlotRelay::Kind::Pq ? list : 2 * list - 1;
      const int last = r->kind == SlotRelay::Kind::Pq ? list : 2 * list;
      for (int e = first; e <= last; ++e)
        if (r->listed[static_cast<std::size_t>(e - 1)]) add(slot, e, list, suffix);
    }
  }
  return out;
}

}  // namespace netprot
