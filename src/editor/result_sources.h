#pragma once

#include <array>
#include <optional>
#include <string>

#include "numeric/complex.h"

namespace netprot {

class TComp;

// A current transformer's currents at a time after the fault, between its stored time
// points: magnitudes and angles (degrees) of Ia, Ib, Ic, of their sum and of I2.
struct CTCurrents {
  std::array<float, 5> magnitude{};
  std::array<float, 5> degrees{};
};

// What a distance relay measures in the quantity it shows (its displayed set), at the
// diagram's result time: the voltage, the current and the impedance (1 + j0 for a
// sequence quantity).
struct DistanceMeasurement {
  TComplex voltage;
  TComplex current;
  TComplex impedance;
};

// What the result boxes and texts read from the protection subsystems: the stored time
// series of the current transformers, the distance relays' measurements, and the
// activation times of the overcurrent relays. Until protection provides them a transformer
// has no currents over time, a distance relay measures nothing, and a relay has no
// activation times. (A distance relay's zones and direction are its decided outcome, in
// its results.)
class ResultSources {
 public:
  virtual ~ResultSources() = default;

  virtual CTCurrents CTCurrentsAt(const TComp& /*currentTransformer*/, float /*time*/) const { return {}; }
  // None when the relay has no current transformer.
  virtual std::optional<DistanceMeasurement> DistanceMeasurementAt(const TComp& /*relay*/, float /*time*/) const {
    return std::nullopt;
  }
  // The three activation-time texts of the relay's elements, of its first (`second`
  // false) or its second time set; empty without them.
  virtual std::array<std::string, 3> ActivationTimes(const TComp& /*relay*/, bool /*second*/) const { return {}; }
};

}  // namespace netprot
