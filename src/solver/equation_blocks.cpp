#include "solver/equation_blocks.h"

#include "model/calculation_codes.h"
#include "model/component.h"
#include "model/diagram.h"

namespace netprot {

TComplex NodeVoltage(const TComp& component, std::span<const TComplex> x, int pin, int n) {
  const NodeRead read = component.GetNode(pin);
  if (read.missing || read.node <= 0 || read.node > n || static_cast<std::size_t>(read.node) > x.size()) return {};
  return x[static_cast<std::size_t>(read.node - 1)];
}

float VoltageFactorC(const TCompSet& diagram, float u) {
  if (diagram.Calculation().commandCode == CommandCodes::SequenceImpedances) return 1.0f;
  if (u > 1000.0f) return 1.1f;
  if (u > 100.0f) return 1.05f;
  return 1.0f;
}

}  // namespace netprot
