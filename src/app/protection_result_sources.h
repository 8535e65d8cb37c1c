#pragma once

#include "editor/result_sources.h"

namespace netprot {

// What the result boxes and texts read, served by the protection subsystems: the current
// transformers' stored currents at a time, the distance relays' measurements,
// and the activation times the relay evaluation left on the relays' transformers.
class ProtectionResultSources final : public ResultSources {
 public:
  CTCurrents CTCurrentsAt(const TComp& currentTransformer, float time) const override;
  std::optional<DistanceMeasurement> DistanceMeasurementAt(const TComp& relay, float time) const override;
  std::array<std::string, 3> ActivationTimes(const TComp& relay, bool second) const override;
};

}  // namespace netprot
