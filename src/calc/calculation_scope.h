#pragma once

#include "model/diagram/diagram.h"
#include "model/results/calculation_progress.h"
#include "solver/wires_nodes.h"

namespace netprot {

// The main window's node command: the nodes numbered (the app has closed the in-place
// editor).
inline NodeBuildResult NumberNodes(TCompSet& diagram, CalculationProgress& progress = NoCalculationProgress()) {
  NodeBuildOptions options;
  options.compareSystemVoltages = diagram.Calculation().options.iecMethod;
  options.progress = &progress;
  return BuildNodes(diagram, options);
}

// The diagram's handle arrays of current transformers and relays, for one calculation.
class ProtectionArraysScope {
 public:
  explicit ProtectionArraysScope(TCompSet& diagram) : diagram_(diagram) { diagram_.GetMemForCurrTrAndRelays(); }
  ProtectionArraysScope(const ProtectionArraysScope&) = delete;
  ProtectionArraysScope& operator=(const ProtectionArraysScope&) = delete;
  ~ProtectionArraysScope() { diagram_.FreeMemForCurrTrAndRelays(); }

 private:
  TCompSet& diagram_;
};

}  // namespace netprot
