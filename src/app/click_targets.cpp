#include "app/click_targets.h"

#include "editor/selection.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "platform/window_area.h"

namespace netprot {

std::vector<Rect> ClickTargetBoxes(const TCompSet& diagram, ClickTargets kind, const Rect& view) {
  std::vector<Rect> boxes;
  if (kind != ClickTargets::CurrentTransformers) return boxes;
  for (const TComp* c : diagram.Lists().components) {
    if (!c->Visible() || !c->IsInUse() || c->GetName() != kCurrentTransformer) continue;
    const Rect box = CompRect(*c);
    if (Overlap(box, view)) boxes.push_back(box);
  }
  return boxes;
}

}  // namespace netprot
