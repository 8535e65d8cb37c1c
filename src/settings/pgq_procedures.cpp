/*
 * Passes a relay's type events on: start and deletion to the shared relay functions, recalculation
 * and clicks to the notifiers of the relay's diagram.
 */
#include "settings/pgq_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "settings/settings_procedures.h"

namespace netprot {

void PQRelayRePro(TComp& relay) { relay.GetipSet()->Events().componentRecalculated.Notify(relay); }

void PQRelayStrtPro(TComp& relay) { StartSettingRelay(relay); }

void PQRelayMouseDw(TComp& relay) { relay.GetipSet()->Events().componentClicked.Notify(relay); }

void PQRelayDelPro(TComp& relay) { DeleteSettingRelay(relay); }

}  // namespace netprot
