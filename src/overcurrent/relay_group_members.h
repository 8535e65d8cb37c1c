#pragma once

#include <vector>

#include "overcurrent/element_currents.h"
#include "overcurrent/relay_group.h"

namespace netprot {

class TComp;

// The relays that act as one group with a relay: a relay with settings windows alone, or the
// plain relays wired to one current-transformer secondary node, with the transformer whose
// secondary (pin 3) lies on that node. Count 0: no group.
struct RelayGroupMembers {
  RelayGroupKind kind = RelayGroupKind::Plain;
  std::vector<TComp*> relays;  // the plain relays of the node; empty for a setting relay
  TComp* transformer = nullptr;
  int count = 0;  // 5 for a setting relay
};
RelayGroupMembers FindRelaysOfGroup(TComp& relay);

// The group as the fault evaluation builds it: its stage order and inverse-time relay.
TRelGroup BuildRelayGroup(TComp& relay, const RelayGroupMembers& m);

// After a fault, when a current transformer's data changed: the relay's group is built
// again and its activation times are evaluated and shown from the currents the transformer
// kept, through the links the calculation made between relays and transformers; the diagram
// is told that the transformers' boxes changed. False when the relay has no group.
bool RecalcRelayActivationTime(TComp& relay);
// The same when a current transformer's window closes: only a single fault's results are
// there to evaluate again, so otherwise nothing.
void RecalcActivationTimeAfterFault(TComp& relay);

}  // namespace netprot
