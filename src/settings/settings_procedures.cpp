#include "settings/settings_procedures.h"

#include "model/component.h"
#include "model/diagram.h"
#include "model/kind_windows.h"
#include "model/procedure_table.h"
#include "settings/condition_window.h"
#include "settings/settings_relay.h"

namespace netprot {

void SettingRelayStrtPro(TComp& relay) {
  PrepareSettingRelay(relay);
  if (TCompSet* diagram = relay.GetipSet())
    if (ConditionWindow* conditions = diagram->FamilyWindows().conditions) conditions->SetConditionRelay(&relay);
}

void ProvideSettingRelayStartProcedures(ProcedureTable& table) {
  table.Provide("PQRelayStrtPro", SettingRelayStrtPro);
  table.Provide("RecloserStrtPro", SettingRelayStrtPro);
}

}  // namespace netprot
