#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/kind_windows.h"
#include "model/types/procedure_table.h"
#include "reports/phasor_windows.h"

namespace netprot {

namespace {

PhasorClicks* PhasorWindowsOf(const TComp& c) {
  return c.GetipSet() != nullptr ? c.GetipSet()->FamilyWindows().phasors : nullptr;
}

// MouseDw of buses and voltmeters.
void AddBusPhasors(TComp& bus) {
  if (PhasorClicks* phasors = PhasorWindowsOf(bus)) phasors->BusClicked(bus);
}

// DelPro of buses and voltmeters.
void RemoveBusphasor(TComp& bus) {
  if (PhasorClicks* phasors = PhasorWindowsOf(bus)) phasors->BusRemoved(bus);
}

}  // namespace

void ProvidePhasorProcedures(ProcedureTable& table) {
  table.Provide("AddBusPhasors", AddBusPhasors);
  table.Provide("RemoveBusphasor", RemoveBusphasor);
}

}  // namespace netprot
