/*
 * Applies the display options for labels and texts to the whole diagram and tells whether current
 * limits are checked. Each option is stored in the settings as well as applied to the components
 * now listed.
 */
#include "model/diagram/diagram_refresh.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/annotations.h"
#include "model/results/calculation_codes.h"
#include "model/types/component_type.h"
#include "model/types/picture_primitives.h"

namespace netprot {

bool AmpageCheckOn(const TCompSet& diagram) {
  const int op = diagram.Calculation().applOp;
  const bool shown = IsNetworkOperation(op) || op == ApplOpCode::OneOpenLine || op == ApplOpCode::TwoOpenLines;
  return shown && diagram.Calculation().options.ampacityChecked;
}

void ShowComponentLabels(TCompSet& diagram, bool show, bool filterOnly) {
  // Both options must be stored before the loop, because LabelShownByOptions reads them from the
  // settings.
  diagram.Settings().labelsHidden = !show;
  diagram.Settings().labelsFilterOnly = filterOnly;
  for (const CompHandle component : diagram.Lists().components)
    component->ShowLabel(LabelShownByOptions(diagram, *component));
}

bool LabelShownByOptions(const TCompSet& diagram, const TComp& component) {
  const DiagramSettings& settings = diagram.Settings();
  const Telcomp* type = component.GetpMod();
  // A component without a type counts as one whose type shows labels.
  const bool typeShows = type == nullptr || type->GetShowLab();
  return !settings.labelsHidden && typeShows && (!settings.labelsFilterOnly || component.IsFiltered());
}

void ShowTextComponents(TCompSet& diagram, bool hide) {
  diagram.Settings().textsHidden = hide;
  // Components of other types are not touched, so their visibility stays as it was.
  for (const CompHandle component : diagram.Lists().components)
    if (component->TypeText() == kText) component->ShowComp(!hide);
}

}  // namespace netprot
