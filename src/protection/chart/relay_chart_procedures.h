#pragma once

namespace netprot {

class ProcedureTable;
class TComp;

// The plain overcurrent relays' procedures that show them in the relay chart window.
// A click on the relay's symbol shows its chart.
void RelayMouseDw(TComp& relay);
// After a parameter change the chart follows while the window is visible.
void ShowRelayCurveIf(TComp& relay);
// A relay being deleted leaves the window that shows it.
void RelayDelPro(TComp& relay);

void ProvideRelayChartProcedures(ProcedureTable& table);

}  // namespace netprot
