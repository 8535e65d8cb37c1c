#include "settings/pgq_procedures.h"

#include "model/component.h"
#include "model/diagram.h"
#include "model/kind_windows.h"
#include "model/procedure_table.h"
#include "settings/pgq_window.h"
#include "settings/settings_procedures.h"

namespace netprot {

namespace {

PgqWindow* Window(const TComp& relay) {
  return relay.GetipSet() != nullptr ? relay.GetipSet()->FamilyWindows().pgq : nullptr;
}

}  // namespace

void PQRelayStrtPro(TComp& relay) {
  SettingRelayStrtPro(relay);
  const EditingState& editing = relay.GetipSet()->Editing();
  if (!editing.paletteDrop || editing.undeleteRunning) return;
  if (PgqWindow* window = Window(relay)) window->RelayPlaced(relay);
}

void PQRelayMouseDw(TComp& relay) {
  if (PgqWindow* window = Window(relay)) window->RelayClicked(relay);
}

void ProvidePgqWindowProcedures(ProcedureTable& table) { table.Provide("PQRelayMouseDw", PQRelayMouseDw); }

}  // namespace netprot
