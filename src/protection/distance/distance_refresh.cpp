#include "protection/distance/distance_refresh.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "overcurrent/loop_impedances.h"
#include "protection/distance/distance_outcomes.h"

namespace netprot {

namespace {

// A relay's box is drawn again: not for a diagram just opened, the tap changers' output
// voltages or the faults at all buses.
bool ShowsBoxes(int applOp) {
  return applOp != ApplOpCode::Opened && applOp != ApplOpCode::OutputVoltagesWithTapChangers &&
         applOp != ApplOpCode::FaultAtAllBuses;
}

// The loops chosen and the outcome decided again; the open result text told.
void Remeasure(TComp& relay) {
  TCompSet& diagram = *relay.GetipSet();
  if (MeasuresDistanceRelays(diagram.Calculation().applOp)) {
    CalculateGrImped(relay);
    DecideDistanceRelay(relay);
  }
  if (relay.Results().ResultShown1()) diagram.Events().results.Notify(ResultEvent::ComponentResults, &relay);
}

}  // namespace

void RefreshDistanceRelay(TComp& relay) {
  Remeasure(relay);
  TCompSet& diagram = *relay.GetipSet();
  if (ShowsBoxes(diagram.Calculation().applOp)) diagram.Events().results.Notify(ResultEvent::DistanceRelayBox, &relay);
}

void RefreshDistanceRelays(TCompSet& diagram) {
  for (const CompHandle c : diagram.Lists().components)
    if (c->IsInUse() && IsDistanceRelay(*c)) Remeasure(*c);
}

void ResetDistanceRelayAltState(TCompSet& diagram) {
  for (const CompHandle c : diagram.Lists().components) {
    if (!c->IsInUse() || !IsDistanceRelay(*c)) continue;
    c->ResetAltState();
    RefreshDistanceRelay(*c);
  }
  diagram.Events().distanceEquationChanged.Notify();
}

}  // namespace netprot
