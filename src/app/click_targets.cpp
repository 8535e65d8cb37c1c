#include "app/click_targets.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"

namespace netprot {

std::vector<Rect> ClickTargetBoxes(const TCompSet& diagram, ClickTargets kind, const Rect& view) {
  std::vector<Rect> boxes;
  if (kind != ClickTargets::CurrentTransformers) return boxes;
  for (const TComp* c : diagram.Lists().components) {
    if (!c->Visible() || !c->IsInUse() || c->GetName() != kCurrentTransformer) continue;
    const Rect box{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
    if (box.left < view.right && view.left < box.right && box.top < view.bottom && view.top < box.bottom)
      boxes.push_back(box);
  }
  return boxes;
}

}  // namespace netprot
