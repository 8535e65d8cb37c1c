#include "settings/pgq_procedures.h"

#include "model/component.h"
#include "model/diagram.h"
#include "model/kind_windows.h"
#include "model/procedure_table.h"
#include "settings/pgq_window.h"

namespace netprot {

namespace {

PgqWindow* Window(const TComp& relay) {
  return relay.GetipSet() != nullptr ? relay.GetipSet()->FamilyWindows().pgq : nullptr;
}

}  // namespace

void PQRelayMouseDw(TComp& relay) {
  if (PgqWindow* window = Window(relay)) window->RelayClicked(relay);
}

void ProvidePgqWindowProcedures(ProcedureTable& table) { table.Provide("PQRelayMouseDw", PQRelayMouseDw); }

}  // namespace netprot
