#include "settings/settings_procedures.h"

#include "model/procedure_table.h"
#include "settings/settings_relay.h"

namespace netprot {

void SettingRelayStrtPro(TComp& relay) { PrepareSettingRelay(relay); }

void ProvideSettingRelayStartProcedures(ProcedureTable& table) {
  table.Provide("PQRelayStrtPro", SettingRelayStrtPro);
  table.Provide("RecloserStrtPro", SettingRelayStrtPro);
}

}  // namespace netprot
