/*
 * Tells the chart which components' curves to draw and takes the starting curve away. Both
 * functions reach the machine through MarkedMachine, which also empties the diagram's mark when
 * the machine is gone.
 */
#include "protection/chart/chart_damage_sources.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"

namespace netprot {

namespace {

// The machine the diagram marked, while it is still in the diagram.
CompHandle& MarkedMachine(TCompSet& diagram) {
  CompHandle& machine = diagram.ModelProcedures().markedAsyncMachine;
  if (machine != nullptr && !diagram.Owns(machine)) machine = nullptr;
  return machine;
}

}  // namespace

DamageSources DamageSourcesOf(TCompSet& diagram) {
  DamageSources s;
  s.line = ComponentKey(diagram.FileLists().damageCurveLine);
  s.transformer = ComponentKey(diagram.FileLists().damageCurveTransformer);
  const CompHandle machine = MarkedMachine(diagram);
  if (machine != nullptr && machine->GetPar(AsMachinePar::Cdisp) != 0.0f) s.motor = ComponentKey(machine);
  return s;
}

void RemoveMotorStartingCurve(TCompSet& diagram) {
  CompHandle& machine = MarkedMachine(diagram);
  if (machine == nullptr) return;
  // The parameter goes first: machine refers to the diagram's own mark, so once that is null the
  // component can no longer be reached through it.
  machine->PutPar(AsMachinePar::Cdisp, 0.0f);
  machine = nullptr;
}

}  // namespace netprot
