/*
 * Registers itself with one diagram as its protection services and forwards the calls it gets to
 * the free functions of the overcurrent code. The diagram is held by reference and must outlive
 * this object, because the destructor still uses it.
 */
#include "protection/overcurrent/overcurrent_services.h"

#include "model/calculation_codes.h"
#include "model/component.h"
#include "model/diagram.h"
#include "protection/overcurrent/ampacity.h"
#include "protection/overcurrent/relay_group_members.h"
#include "protection/overcurrent/relay_results.h"

namespace netprot {

OvercurrentServices::OvercurrentServices(TCompSet& diagram) : diagram_(diagram) {
  diagram_.SetProtectionServices(this);
}

OvercurrentServices::~OvercurrentServices() {
  // A different object registered in the meantime stays in place.
  if (&diagram_.Protection() == this) diagram_.SetProtectionServices(nullptr);
}

// Without the netprot:: the name would find this member, which would call itself without end.
void OvercurrentServices::AllRelayCurrFromCT(TCompSet& diagram) { netprot::AllRelayCurrFromCT(diagram); }

void OvercurrentServices::PolarToRelaysAndBuses(TCompSet& diagram) { PolarToRelays(diagram); }

void OvercurrentServices::CheckAmpacity(TComp& component, bool enabled) { netprot::CheckAmpacity(component, enabled); }

void OvercurrentServices::RecalcRelayActivationTime(TComp& relay) {
  // Only a single fault's results are there to evaluate again.
  if (relay.GetipSet() != &diagram_ || !IsRelayFaultOperation(diagram_.Calculation().applOp)) return;
  netprot::RecalcRelayActivationTime(relay);
}

}  // namespace netprot
