#include "protection/overcurrent/overcurrent_services.h"

#include "model/diagram.h"
#include "protection/overcurrent/relay_results.h"

namespace netprot {

OvercurrentServices::OvercurrentServices(TCompSet& diagram) : diagram_(diagram) {
  diagram_.SetProtectionServices(this);
}

OvercurrentServices::~OvercurrentServices() {
  if (&diagram_.Protection() == this) diagram_.SetProtectionServices(nullptr);
}

void OvercurrentServices::AllRelayCurrFromCT(TCompSet& diagram) { netprot::AllRelayCurrFromCT(diagram); }

void OvercurrentServices::PolarToRelaysAndBuses(TCompSet& diagram) { PolarToRelays(diagram); }

}  // namespace netprot
