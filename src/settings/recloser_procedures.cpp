/*
 * Passes a relay's recalculation and click on as events of its diagram, and hands its start and
 * deletion to the procedures shared by setting relays.
 */
#include "settings/recloser_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "settings/settings_procedures.h"

namespace netprot {

void RecloserRePro(TComp& relay) { relay.GetipSet()->Events().componentRecalculated.Notify(relay); }

void RecloserStrtPro(TComp& relay) { StartSettingRelay(relay); }

void RecloserMouseDw(TComp& relay) { relay.GetipSet()->Events().componentClicked.Notify(relay); }

void RecloserDelPro(TComp& relay) { DeleteSettingRelay(relay); }

}  // namespace netprot
