#pragma once

#include <array>

#include "model/ports/relay_chart_port.h"
#include "platform/signal.h"

namespace netprot {

class ProcedureTable;
class TComp;
class TCompSet;

// The plain overcurrent relays' procedures: each tells the relay's diagram what happened to
// the relay, and `RelayChartProcedures` shows it in the relay chart window.
// A click on the relay's symbol.
void RelayMouseDw(TComp& relay);
// A parameter change.
void ShowRelayCurveIf(TComp& relay);
// The relay being deleted.
void RelayDelPro(TComp& relay);

void ProvideRelayChartProcedures(ProcedureTable& table);

// What the diagram tells of its relays, answered in the chart window: a plain overcurrent
// relay clicked shows its chart, one whose parameters changed is drawn again while the
// window is visible, and a relay of the chart's kinds being deleted leaves it; a relay
// whose conditions loaded another group is drawn again where the chart shows it; a component
// renamed is named anew where the chart shows it; and the chart draws again when other
// curves it shows changed.
class RelayChartProcedures {
 public:
  RelayChartProcedures(TCompSet& diagram, RelayChartWindow& chart);
  RelayChartProcedures(const RelayChartProcedures&) = delete;
  RelayChartProcedures& operator=(const RelayChartProcedures&) = delete;

 private:
  RelayChartWindow& chart_;
  std::array<Subscription, 7> told_;
};

}  // namespace netprot
