#include "model/diagram/component_key.h"

#include <algorithm>

#include "model/diagram/diagram.h"

namespace netprot {

ComponentKey ComponentKey::Of(const TCompSet& diagram, const TComp& component) {
  const auto& list = diagram.Lists().components;
  const auto found = std::find(list.begin(), list.end(), &component);
  return {static_cast<std::size_t>(found - list.begin()), component.GetID()};
}

TComp* ComponentKey::Find(const TCompSet& diagram) const {
  const auto& list = diagram.Lists().components;
  if (index_ < list.size() && list[index_]->GetID() == id_) return list[index_];
  TComp* only = nullptr;
  for (const CompHandle c : list) {
    if (c->GetID() != id_) continue;
    if (only != nullptr) return nullptr;  // two of that ID: neither is surely the one
    only = c;
  }
  return only;
}

}  // namespace netprot
