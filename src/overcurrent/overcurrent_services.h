#pragma once

#include "model/ports/protection_services.h"
#include "model/results/result_pass_protection.h"

namespace netprot {

class TCompSet;

// The overcurrent protection's steps of every result pass, served to the diagram's
// protection port: the relays' currents from their current transformers, then polar
// values, the transformers' power, the distance relays' loop impedances and the
// current-limit marks; for the report, the transformers' currents at a time after the
// fault and the activation texts the relay evaluation left on them. Installs itself on the
// diagram for its life.
class OvercurrentServices : public ProtectionServices, public ResultPassProtection {
 public:
  explicit OvercurrentServices(TCompSet& diagram);
  OvercurrentServices(const OvercurrentServices&) = delete;
  OvercurrentServices& operator=(const OvercurrentServices&) = delete;
  ~OvercurrentServices() override;

  void AllRelayCurrFromCT(TCompSet& diagram) override;
  void PolarToRelaysAndBuses(TCompSet& diagram) override;
  void CheckAmpacity(TComp& component, bool enabled) override;
  void RecalcRelayActivationTime(TComp& relay) override;

  std::optional<std::array<TComplex, 3>> CTComplexCurrentsAtTime(const TComp& ct, float time) const override;
  std::optional<std::array<float, 5>> CTCurrentsAtTime(const TComp& ct, float time) const override;
  std::optional<CTActivationTexts> ActivationTexts(const TComp& ct) const override;

 private:
  TCompSet& diagram_;
};

}  // namespace netprot
