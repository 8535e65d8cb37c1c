#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "fault_network_fixture.h"

namespace netprot::testing {

inline Cx VarCx(const TComp& c, int k) { return {c.Results().GetVar(k), c.Results().GetVar(k + 1)}; }
inline double Degrees(const Cx& z) { return std::arg(z) * 180.0 / std::numbers::pi; }

inline bool HasMessage(const std::vector<std::string>& said, const std::string& text) {
  return std::find(said.begin(), said.end(), text) != said.end();
}

// A feeder bus B1 (0..64) feeding bus B2 (96..352) through the impedance Z; every bus at
// the feeder's voltage. Loads hang below a bus, generators stand above it.
class RadialNetwork : public FaultNetwork {
 public:
  explicit RadialNetwork(double x = 0.4, double voltage = 20000.0, bool withFeeder = true) : voltage_(voltage) {
    Bus("B1", 0, 64, 0, static_cast<float>(voltage));
    if (withFeeder) feeder = &Set(At("feeder_u_img", "F", 1, 16, 0), {{1, voltage}, {2, 0.0}, {3, 0.5}, {4, 0.0}});
    Set(At("imped_r_img", "Z", 1, 64, 0), {{1, 0.0}, {2, x}});
    Bus("B2", 96, 352, 0, static_cast<float>(voltage));
  }

  TComp& Load(const std::string& name, int x, double va, double pf) {
    return Set(At("Load_d_img", name, 1, x, 0), {{1, va}, {2, voltage_}, {3, pf}, {4, 1.0}});
  }
  // Behind 2 ohms; a few degrees ahead of the feeder, so that it carries current in the
  // plain solution that precedes the load flow.
  TComp& Generator(const std::string& name, int x, double p, double u, double fi = 3.0) {
    return Set(At("Gener_u_img", name, 1, x, 0), {{1, u}, {2, 0.0}, {3, 2.0}, {4, fi}, {15, p}, {19, 1.0}});
  }

  bool HasMessage(const std::string& text) const { return testing::HasMessage(diagram.Calculation().messages, text); }

  TComp* feeder = nullptr;

 private:
  double voltage_;
};

}  // namespace netprot::testing
