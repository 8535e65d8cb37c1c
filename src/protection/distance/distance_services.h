#pragma once

#include "protection/overcurrent/overcurrent_services.h"

namespace netprot {

class TCompSet;

// The protection served to the diagram with the distance relays: the overcurrent steps of
// every result pass, after which the distance relays' boxes show their new loops and
// zones, and the distance relays' loops for the report. Installs itself on the diagram for
// its life.
class DistanceServices : public OvercurrentServices {
 public:
  explicit DistanceServices(TCompSet& diagram) : OvercurrentServices(diagram) {}

  void PolarToRelaysAndBuses(TCompSet& diagram) override;
  std::optional<DistanceLoopReport> DistanceLoops(const TComp& relay, int loopKind) const override;
};

}  // namespace netprot
