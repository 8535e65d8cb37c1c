/*
 * Picks a relay's parameter group from its conditions and loads it, directly for relays with a
 * settings grid and through a diagram event for distance relays. ApplyRelayGroup does the work for
 * one relay; the other two functions call it between the applying and applied events, which are
 * sent even when no group is loaded.
 */
#include "settings/relay_group_switching.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/diagram/group_conditions.h"
#include "model/relays/relay_names.h"
#include "settings/settings_grid.h"

namespace netprot {

bool ApplyRelayGroup(TComp* relay) {
  if (relay == nullptr) return false;
  const int g = EvaluateRelayGroup(*relay);
  if (g == 0 || g == CurrentRelayGroup(*relay)) return false;
  TCompSet* diagram = relay->GetipSet();
  if (IsDistanceRelay(relay->GetName())) {
    // Distance relays are loaded by whoever listens to distanceGroupChosen, so without a diagram
    // nothing is loaded.
    if (diagram == nullptr) return false;
    diagram->Events().distanceGroupChosen.Notify(*relay, g);
  } else {
    LoadGroupIntoRelay(*relay, g);
    if (diagram == nullptr) return true;
  }
  // The chart follows now; the distance windows showing it redraw when the groups were
  // applied (`relayGroupsApplied`).
  diagram->Events().relayGroupLoaded.Notify(*relay);
  return true;
}

bool ApplyAllRelayGroups(TCompSet& diagram) {
  diagram.Events().relayGroupsApplying.Notify(nullptr);
  bool loaded = false;
  // ApplyRelayGroup stands left of the ||, so it still runs for later relays once loaded is true.
  for (CompHandle relay : diagram.Lists().components)
    if (IsGroupRelayName(relay->GetName())) loaded = ApplyRelayGroup(relay) || loaded;
  diagram.Events().relayGroupsApplied.Notify(nullptr);
  return loaded;
}

void RefreshRelayGroup(TComp& relay) {
  TCompSet* diagram = relay.GetipSet();
  if (diagram == nullptr || !diagram->Settings().autoParameterGroups) return;
  diagram->Events().relayGroupsApplying.Notify(&relay);
  ApplyRelayGroup(&relay);
  diagram->Events().relayGroupsApplied.Notify(&relay);
}

}  // namespace netprot
