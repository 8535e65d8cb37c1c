/*
 * Relay events reach the chart in two hops. The free functions, registered by name in the
 * procedure table, only raise an event on the relay's own diagram; the subscriptions made in the
 * constructor turn the diagram's events into calls on the chart window. The two halves share
 * nothing but those events, so a procedure needs no knowledge of the window.
 */
#include "protection/chart/relay_chart_procedures.h"

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/relays/relay_names.h"
#include "model/types/procedure_table.h"

namespace netprot {

void RelayMouseDw(TComp& relay) { relay.GetipSet()->Events().componentClicked.Notify(relay); }

void ShowRelayCurveIf(TComp& relay) { relay.GetipSet()->Events().componentRecalculated.Notify(relay); }

void RelayDelPro(TComp& relay) {
  // A call for a relay that is not being deleted raises no event, so its curve stays in the chart.
  if (relay.IsBeingDeleted()) relay.GetipSet()->Events().componentDeleting.Notify(relay);
}

void ProvideRelayChartProcedures(ProcedureTable& table) {
  table.Provide("RelayMouseDw", RelayMouseDw);
  table.Provide("ShowRelayCurveIf", ShowRelayCurveIf);
  table.Provide("RelayDelPro", RelayDelPro);
}

// The handlers capture `this` and call through `chart_`, so the window has to outlive them; a
// copied object would hold handlers that still point at the original.
RelayChartProcedures::RelayChartProcedures(TCompSet& diagram, RelayChartWindow& chart) : chart_(chart) {
  DiagramEvents& events = diagram.Events();
  told_[0] = events.componentClicked.Subscribe([this](TComp& c) {
    if (IsOvercurrentRelay(c)) chart_.ShowRelayCurve(c);
  });
  told_[1] = events.componentRecalculated.Subscribe([this](TComp& c) {
    if (IsOvercurrentRelay(c)) chart_.ShowRelayCurveIfVisible(c);
  });
  // The plain relays' and the setting relays' delete procedures.
  told_[2] = events.componentDeleting.Subscribe([this](TComp& c) {
    if (IsOvercurrentRelay(c) || IsSettingRelayName(c.GetName())) chart_.RelayDeleted(c);
  });
  told_[3] = events.relayGroupLoaded.Subscribe([this](const TComp& relay) { chart_.RelayGroupChanged(relay); });
  told_[4] = events.chartCurvesChanged.Subscribe([this] { chart_.RedrawIfVisible(); });
  told_[5] = events.componentRelabelled.Subscribe([this](const TComp& c) { chart_.ComponentRelabelled(c); });
  // A relay whose values were replaced is drawn again, as one whose group changed, by a
  // visible chart that shows or plots it.
  told_[6] = events.componentValuesReplaced.Subscribe([this](const TComp& c) { chart_.RelayGroupChanged(c); });
}

}  // namespace netprot
