#pragma once

#include <array>
#include <optional>
#include <string>

#include "numeric/complex.h"

namespace netprot {

class TComp;

// What the relay evaluation leaves on a current transformer for the report: the kind of
// relay group it feeds ("PQ", "RC", or empty for the simple relays) and, per setting set,
// the activation-time texts of the phase, residual and negative-sequence elements.
struct CTActivationTexts {
  std::string relayKind;
  std::array<std::array<std::string, 3>, 2> times{};
};

// What the report reads of the overcurrent protection about current transformers; the
// program hands its protection to each report sheet.
class RelayReadings {
 public:
  virtual ~RelayReadings() = default;

  // The complex phase currents of a current transformer at a time after the fault; none
  // while no currents were stored for times.
  virtual std::optional<std::array<TComplex, 3>> CTComplexCurrentsAtTime(const TComp& ct, float time) const = 0;
  // The magnitudes of a current transformer's currents at a time: phases a, b, c, the
  // residual and the negative-sequence current.
  virtual std::optional<std::array<float, 5>> CTCurrentsAtTime(const TComp& ct, float time) const = 0;
  // The activation texts of the relay a current transformer feeds; none without a relay.
  virtual std::optional<CTActivationTexts> ActivationTexts(const TComp& ct) const = 0;
};

}  // namespace netprot
