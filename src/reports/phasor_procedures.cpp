#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/types/procedure_table.h"
#include "reports/phasor_windows.h"

namespace netprot {

namespace {

// MouseDw of buses and voltmeters: the voltage phasor window follows the announcement.
void AddBusPhasors(TComp& bus) {
  if (TCompSet* diagram = bus.GetipSet()) diagram->Events().componentClicked.Notify(bus);
}

// DelPro of buses and voltmeters.
void RemoveBusphasor(TComp& bus) {
  if (TCompSet* diagram = bus.GetipSet()) diagram->Events().componentDeleting.Notify(bus);
}

}  // namespace

void ProvidePhasorProcedures(ProcedureTable& table) {
  table.Provide("AddBusPhasors", AddBusPhasors);
  table.Provide("RemoveBusphasor", RemoveBusphasor);
}

}  // namespace netprot
