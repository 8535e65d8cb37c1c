/*
 * Reduces a component to its ID and looks it up again by scanning the diagram's lists, so a key
 * never dereferences a freed component.
 */
#include "model/diagram/component_key.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"

namespace netprot {

ComponentKey::ComponentKey(const TComp* component) {
  if (component != nullptr) id_ = component->GetID();
}

bool ComponentKey::Of(const TComp* component) const {
  return id_.has_value() && component != nullptr && component->GetID() == *id_;
}

TComp* ComponentKey::In(const TCompSet& diagram) const {
  if (!id_.has_value()) return nullptr;
  for (CompHandle component : diagram.Lists().components)
    if (component->GetID() == *id_) return component;
  return nullptr;
}

TComp* ComponentKey::KeptForUndo(const TCompSet& diagram) const {
  if (!id_.has_value()) return nullptr;
  const std::vector<CompHandle>& hidden = diagram.Lists().hidden;
  // Later deletions stand further back in the hidden list, so scanning backwards meets the newest
  // holder of the ID first.
  for (auto at = hidden.rbegin(); at != hidden.rend(); ++at)
    if ((*at)->GetID() == *id_) return *at;
  return nullptr;
}

}  // namespace netprot
