#include "protection/chart/relay_chart_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/types/procedure_table.h"

namespace netprot {

void RelayMouseDw(TComp& relay) { relay.GetipSet()->RelayChart().ShowRelayCurve(relay); }

void ShowRelayCurveIf(TComp& relay) { relay.GetipSet()->RelayChart().ShowRelayCurveIfVisible(relay); }

void RelayDelPro(TComp& relay) {
  if (relay.IsBeingDeleted()) relay.GetipSet()->RelayChart().RelayDeleted(relay);
}

void ProvideRelayChartProcedures(ProcedureTable& table) {
  table.Provide("RelayMouseDw", RelayMouseDw);
  table.Provide("ShowRelayCurveIf", ShowRelayCurveIf);
  table.Provide("RelayDelPro", RelayDelPro);
}

}  // namespace netprot
