#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/component/comp_handle.h"
#include "model/diagram/diagram_state.h"
#include "model/diagram/user_equations.h"
#include "numeric/complex.h"

namespace netprot {

class TCompSet;

// What the relay evaluation leaves on a current transformer for the report: the kind of
// relay group it feeds ("PQ", "RC", or empty for the simple relays) and, per setting set,
// the activation-time texts of the phase, residual and negative-sequence elements.
struct CTActivationTexts {
  std::string relayKind;
  std::array<std::array<std::string, 3>, 2> times{};
};

// What components, the diagram and the network solution need of the protection
// subsystems: the relays' equations and settings windows, the report's relay readings and
// the current-limit marks. The protection subsystems implement it; until they exist these
// do nothing. Windows that only follow the diagram subscribe to
// `DiagramEvents` instead.
class ProtectionServices {
 public:
  virtual ~ProtectionServices() = default;

  // --- relays --------------------------------------------------------------------------------
  // After a fault, when a current transformer's window closes: the activation times of the
  // relay the transformer feeds are evaluated again from its kept currents and shown.
  virtual void RecalcRelayActivationTime(TComp& /*relay*/) {}

  // --- the report -------------------------------------------------------------------------
  // The complex phase currents of a current transformer at a time after the fault; none
  // while no currents were stored for times.
  virtual std::optional<std::array<TComplex, 3>> CTComplexCurrentsAtTime(const TComp& /*ct*/, float /*time*/) const {
    return std::nullopt;
  }
  // The magnitudes of a current transformer's currents at a time: phases a, b, c, the
  // residual and the negative-sequence current.
  virtual std::optional<std::array<float, 5>> CTCurrentsAtTime(const TComp& /*ct*/, float /*time*/) const {
    return std::nullopt;
  }
  // The activation texts of the relay a current transformer feeds; none without a relay.
  virtual std::optional<CTActivationTexts> ActivationTexts(const TComp& /*ct*/) const { return std::nullopt; }

  // The current-limit mark "A1".."A4" of a line, transformer, generator or capacitor shown
  // or cleared; with `enabled` false lines, generators and capacitors hide theirs.
  virtual void CheckAmpacity(TComp& /*component*/, bool /*enabled*/) {}
};

}  // namespace netprot
