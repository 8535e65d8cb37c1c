/*
 * Passes a fault marker's click and deletion on as events of the diagram that holds it, and
 * registers both handlers by name in the procedure table. A marker without a diagram notifies
 * nobody.
 */
#include "protection/coordination/coordination_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/types/procedure_table.h"

namespace netprot {

void FindLineOfShort(TComp& marker) {
  if (TCompSet* diagram = marker.GetipSet()) diagram->Events().componentClicked.Notify(marker);
}

void ClearFaultMarker(TComp& marker) {
  if (TCompSet* diagram = marker.GetipSet()) diagram->Events().componentDeleting.Notify(marker);
}

void ProvideCoordinationProcedures(ProcedureTable& table) {
  table.Provide("FindLineOfShort", FindLineOfShort);
  table.Provide("ClearFaultMarker", ClearFaultMarker);
}

}  // namespace netprot
