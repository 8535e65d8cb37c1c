#include <algorithm>
#include <vector>

#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "model/types/component_type.h"
#include "model/types/type_bits.h"

namespace netprot {

void TCompSet::NextComp(CompHandle& handle, int& end, bool inUse, int& index) const {
  const std::vector<CompHandle>& listed = lists_.components;
  if (index >= 0 && index < static_cast<int>(listed.size())) {
    handle = listed[static_cast<std::size_t>(index)];
    // The callers test type names, which the dummy never matches: it stands in for a
    // component that takes no part, and the caller still sees one step per entry.
    if (inUse && (!handle->IsInUse() || NotInImpedSum(*handle))) handle = dummy_;
    ++index;
    end = 0;
    return;
  }
  if (!listed.empty()) handle = nullptr;
  end = 1;
}

bool TCompSet::NotInImpedSum(const TComp& component) const {
  if (!calculation_.impedanceSumMode) return false;
  const Telcomp* type = component.GetipMod();
  return type != nullptr && HasTypeBit(type->Tag(), TypeBit::InUseMenu) && !IsLineOrTransformer(component);
}

void TCompSet::GroundFirst(std::string_view typeText) {
  std::stable_partition(lists_.components.begin(), lists_.components.end(),
                        [typeText](CompHandle c) { return c->TypeText() == typeText; });
}

void TCompSet::FaultLast() {
  // In their order: the first marker stays the fault, however often the nodes are numbered.
  std::stable_partition(lists_.components.begin(), lists_.components.end(),
                        [](CompHandle c) { return c->GetName() != kShortCircuit; });
}

void TCompSet::GroundFirstFaultLast(std::string_view typeText) {
  // The order of the two stable moves: grounds, the others, then the faults, those that
  // are grounds first; each group in list order.
  std::vector<CompHandle>& list = lists_.components;
  std::vector<CompHandle> ordered, others, groundFaults, faults;
  ordered.reserve(list.size());
  for (CompHandle c : list) {
    const bool ground = c->TypeText() == typeText;
    if (c->GetName() == kShortCircuit)
      (ground ? groundFaults : faults).push_back(c);
    else
      (ground ? ordered : others).push_back(c);
  }
  ordered.insert(ordered.end(), others.begin(), others.end());
  ordered.insert(ordered.end(), groundFaults.begin(), groundFaults.end());
  ordered.insert(ordered.end(), faults.begin(), faults.end());
  list.swap(ordered);
}

void TCompSet::ResetNodes() {
  for (CompHandle component : lists_.components)
    for (int i = 1; i <= component->GetNnod(); ++i) component->PutNode(i, -1);
}

}  // namespace netprot
