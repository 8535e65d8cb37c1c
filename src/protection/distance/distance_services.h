#pragma once

#include "overcurrent/overcurrent_services.h"

namespace netprot {

class TCompSet;

// The protection the program hands its calculations with the distance relays: the
// overcurrent steps of every result pass, after which the distance relays' outcomes are
// decided and their boxes show them.
class DistanceServices : public OvercurrentServices {
 public:
  void PolarToRelaysAndBuses(TCompSet& diagram) override;
};

}  // namespace netprot
