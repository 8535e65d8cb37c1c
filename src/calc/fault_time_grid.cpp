/*
 * Supplies the time points of a fault calculation and the size of the rotor integration's
 * sub-steps between them.
 */
#include "calc/fault_time_grid.h"

#include "model/diagram/diagram.h"

namespace netprot {

namespace {

// Points 2 to 6, in seconds.
constexpr float kFirstTimes[] = {0.001f, 0.002f, 0.005f, 0.007f, 0.01f};
constexpr float kGrowthBelow14 = 1.375f;
constexpr float kGrowthFrom14 = 1.1875f;

}  // namespace

float NextStepTime(int i, float previous) {
  if (i <= 1) return 0.0f;
  if (i <= 6) return kFirstTimes[i - 2];
  return previous < 14.0f ? previous * kGrowthBelow14 : previous * kGrowthFrom14;
}

float StepTime(TCompSet& diagram, int i, float previous) {
  const float t = NextStepTime(i, previous);
  diagram.PutSingle(i, t);
  return t;
}

RotorSubSteps SubStepsOf(float interval, float h0) {
  RotorSubSteps steps;
  // An interval of 0.25 s with h0 = 0.1 s gives int(2.5) + 1 = 3 sub-steps of about 0.083 s;
  // without a positive h0 the count stays 1.
  if (interval > h0 && h0 > 0.0f) steps.count = static_cast<int>(interval / h0) + 1;
  steps.h = interval / static_cast<float>(steps.count);
  return steps;
}

float SubStepBound(bool asynchronousMachines, float sMax) {
  if (!asynchronousMachines || !(sMax > 0.0f)) return 0.1f;
  // A slip of 0.05 gives 1 / 40 = 0.025 s, within the limits.
  const float h0 = 1.0f / (800.0f * sMax);
  if (h0 < 0.01f) return 0.01f;
  return h0 > 0.1f ? 0.1f : h0;
}

}  // namespace netprot
