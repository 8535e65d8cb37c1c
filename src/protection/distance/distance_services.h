#pragma once

#include "overcurrent/overcurrent_services.h"

namespace netprot {

class TCompSet;

// The protection served to the diagram with the distance relays: the overcurrent steps of
// every result pass, after which the distance relays' outcomes are decided and their boxes
// show them. Installs itself on the diagram for its life.
class DistanceServices : public OvercurrentServices {
 public:
  explicit DistanceServices(TCompSet& diagram) : OvercurrentServices(diagram) {}

  void PolarToRelaysAndBuses(TCompSet& diagram) override;
};

}  // namespace netprot
