#include "protection/distance/distance_services.h"

#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "protection/distance/distance_outcomes.h"

namespace netprot {

void DistanceServices::PolarToRelaysAndBuses(TCompSet& diagram) {
  OvercurrentServices::PolarToRelaysAndBuses(diagram);
  // The sequence impedances decide no relay: no zone of theirs nor of the fault before.
  StartDistanceOutcomes(diagram, diagram.Calculation().commandCode != CommandCodes::SequenceImpedances);
  // During the faults at all buses the relays keep their loops (and their boxes stay hidden).
  if (diagram.Calculation().applOp != ApplOpCode::FaultAtAllBuses)
    diagram.Events().results.Notify(ResultEvent::DistanceRelayBoxes, nullptr);
}

}  // namespace netprot
