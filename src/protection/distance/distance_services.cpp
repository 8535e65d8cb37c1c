#include "protection/distance/distance_services.h"

#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "protection/distance/distance_outcomes.h"

namespace netprot {

void DistanceServices::PolarToRelaysAndBuses(TCompSet& diagram) {
  OvercurrentServices::PolarToRelaysAndBuses(diagram);
  DecideDistanceRelays(diagram);
  // During the faults at all buses the relays keep their loops (and their boxes stay hidden).
  if (diagram.Calculation().applOp != ApplOpCode::FaultAtAllBuses)
    diagram.Events().results.Notify(ResultEvent::DistanceRelayBoxes, nullptr);
}

}  // namespace netprot
