#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/set_voltage.h"
#include "model/component/comp_handle.h"
#include "model/results/calculation_progress.h"
#include "model/results/tap_display.h"
#include "solver/real_system.h"

namespace netprot {

class TCompSet;

inline constexpr char kTapsNotConverged[] = "not converged";
inline constexpr int kTapChangerPasses = 8;
// The mean relative deviation of the secondary voltages, and the mean tap change, below
// which the passes stop.
inline constexpr float kTapVoltageTolerance = 0.005f;
inline constexpr float kTapChangeTolerance = 0.0005f;

// A limit ratio r of the primary voltage as a tap offset.
float RatioToTapOffset(float r);

// What one tap-changer run did.
struct TapChangerRun {
  bool transformers = false;  // there were two-winding transformers to regulate
  bool converged = false;
  int passes = 0;
  OperatingPointRun last;  // the operating point of the last pass (or the plain one)
  // The transformers that ended at a tap limit or off their set value.
  std::vector<CompHandle> unregulated;
  bool Succeeded() const { return last.Succeeded() && (!transformers || converged); }
};

// Finds the tap positions of all two-winding transformers that bring each one's secondary
// voltage to its set value within its tap range, parallel transformers on matching ratios.
// Each pass runs a whole operating point: the load flow (kind 1, mode 11) or the solution
// with given output voltages (kind 2, mode 12); between passes a linear model of secondary
// voltage against tap, measured once on a stiff network, corrects the taps. Without
// two-winding transformers the plain calculation (mode 2 or 1) runs instead. The last
// pass's results become the operating point only when the run succeeded. Every pass and the
// measurement tell `progress` how far they are.
TapChangerRun RunTapChangerLoadFlow(TCompSet& diagram, int kind,
                                    CalculationProgress& progress = NoCalculationProgress());

}  // namespace netprot
