/*
 * Finds the components a window is waiting for the user to click, testing each one in the diagram
 * for visibility, use, kind and position, and returns the boxes and labels in the diagram's order.
 */
#include "app/click_targets.h"

#include <algorithm>

#include "editor/selection.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "platform/window_area.h"

namespace netprot {

namespace {

// One matching kind is enough when several are asked for. Collected components are compared by
// address, so an equal name or label does not count.
bool AskedFor(const TComp& c, ClickTargets kinds, std::span<TComp* const> collected) {
  const std::string& name = c.GetName();
  return (name == kCurrentTransformer && Asks(kinds, ClickTargets::CurrentTransformers)) ||
         (name == kSummingCurrentTransformer && Asks(kinds, ClickTargets::SummingTransformers)) ||
         (IsTransmissionLine(c) && Asks(kinds, ClickTargets::Lines)) ||
         (Asks(kinds, ClickTargets::Collected) && std::find(collected.begin(), collected.end(), &c) != collected.end());
}

}  // namespace

std::vector<ClickTarget> ClickTargetBoxes(const TCompSet& diagram, ClickTargets kinds, const Rect& view,
                                          std::span<TComp* const> collected) {
  std::vector<ClickTarget> targets;
  if (kinds == ClickTargets::None) return targets;
  for (const TComp* c : diagram.Lists().components) {
    if (!c->Visible() || !c->IsInUse() || !AskedFor(*c, kinds, collected)) continue;
    const Rect box = CompRect(*c);
    // The box is returned whole, not cut to the view, even if only a part of it reaches in.
    if (Overlap(box, view)) targets.push_back({box, c->GetLabel().Caption()});
  }
  return targets;
}

}  // namespace netprot
