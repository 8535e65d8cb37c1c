#pragma once

#include "model/ports/relay_readings.h"
#include "model/results/result_pass_protection.h"

namespace netprot {

class TCompSet;

// The overcurrent protection's steps of every result pass, which the program hands its
// calculations: the relays' currents from their current transformers, then polar values,
// the transformers' power, the distance relays' loop impedances and the current-limit
// marks; for the report, the transformers' currents at a time after the fault and the
// activation texts the relay evaluation left on them.
class OvercurrentServices : public ResultPassProtection, public RelayReadings {
 public:
  OvercurrentServices() = default;
  OvercurrentServices(const OvercurrentServices&) = delete;
  OvercurrentServices& operator=(const OvercurrentServices&) = delete;

  void AllRelayCurrFromCT(TCompSet& diagram) override;
  void PolarToRelaysAndBuses(TCompSet& diagram) override;

  std::optional<std::array<TComplex, 3>> CTComplexCurrentsAtTime(const TComp& ct, float time) const override;
  std::optional<std::array<float, 5>> CTCurrentsAtTime(const TComp& ct, float time) const override;
  std::optional<CTActivationTexts> ActivationTexts(const TComp& ct) const override;
};

}  // namespace netprot
