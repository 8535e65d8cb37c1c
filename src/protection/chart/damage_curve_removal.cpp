/*
 * Takes damage curves off the chart by clearing their "in use" parameters and then the diagram's
 * handle to the component.
 */
#include "protection/chart/damage_curve_removal.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformers.h"
#include "model/ports/parameter_windows.h"

namespace netprot {

void RemoveLineDamageCurve(TCompSet& diagram) {
  // A reference to the diagram's own handle: a copy would leave the diagram still holding the line
  // after the assignment below.
  CompHandle& line = diagram.FileLists().damageCurveLine;
  if (line == nullptr) return;
  line->PutPar(LinePar::DamageInUse, 0.0f);
  line = nullptr;
}

void RemoveTransformerDamageCurve(TCompSet& diagram, ParameterWindows& parameters) {
  // Runs even when no transformer is held.
  parameters.Dismiss();
  CompHandle& transformer = diagram.FileLists().damageCurveTransformer;
  if (transformer == nullptr) return;
  for (TransformerExtPar inUse :
       {TransformerExtPar::Curve1InUse, TransformerExtPar::Curve2InUse, TransformerExtPar::Curve3InUse})
    transformer->PutPar(inUse, 0.0f);
  transformer = nullptr;
}

}  // namespace netprot
