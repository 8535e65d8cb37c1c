#include "settings/pgq_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/kind_windows.h"
#include "settings/pgq_window.h"
#include "settings/settings_procedures.h"

namespace netprot {

namespace {

PgqWindow* PgqWindowOf(const TComp& relay) {
  return relay.GetipSet() != nullptr ? relay.GetipSet()->FamilyWindows().pgq : nullptr;
}

}  // namespace

void PQRelayRePro(TComp& relay) { HideMinimisedSettingsWindow(PgqWindowOf(relay)); }

void PQRelayStrtPro(TComp& relay) { StartSettingRelay(relay, PgqWindowOf(relay)); }

void PQRelayMouseDw(TComp& relay) {
  if (PgqWindow* window = PgqWindowOf(relay)) window->RelayClicked(relay);
}

void PQRelayDelPro(TComp& relay) { DeleteSettingRelay(relay, PgqWindowOf(relay)); }

}  // namespace netprot
