#pragma once

namespace netprot {

class TComp;
class TCompSet;

// Automatic parameter-group change: a relay in automatic mode is loaded with the group its
// conditions choose (model/diagram/group_conditions.h).

// Loads the group the relay's conditions choose when it differs from its active group:
// PGQ and electromechanical, recloser and user-defined relays through their settings
// engine's loader, mho and polygonal relays through the distance groups' loader. A visible
// relay chart that shows or plots the relay draws again (the distance windows showing it
// redraw once the groups are applied). Nothing for a null relay, one in manual mode or of
// another kind.
// Whether a group was loaded.
bool ApplyRelayGroup(TComp* relay);
// ApplyRelayGroup for every relay of the six group kinds in the component list, after the
// visible settings windows stored what was typed (`relayGroupsApplying`); then they fill
// again from their relay (`relayGroupsApplied`). The main
// window's "G" command, the breaker toggles while "Parameters changed automatically" is
// checked, and every diagram read. Whether any relay took another group.
bool ApplyAllRelayGroups(TCompSet& diagram);
// After an edit of the relay's conditions or a switch to automatic mode: while
// "Parameters changed automatically" is checked, ApplyRelayGroup between the store of what
// the windows showing this relay hold typed and their refill; otherwise nothing.
void RefreshRelayGroup(TComp& relay);

}  // namespace netprot
