#pragma once

namespace netprot {

class TCompSet;

// The time points of a fault followed over time: 0, 1, 2, 5, 7 and 10 ms, then each
// point 1.375 times the one before while that is below 14 s and 1.1875 times from there
// on; single-precision values computed in this order, so that 21, 28 and 41 points end
// at about 1.19 s, 11.0 s and 119 s.

// The time of point i from the time of point i - 1 (point 1 and below: 0).
float NextStepTime(int i, float previous);
// The same, also kept as value i of the diagram's series of time points.
float StepTime(TCompSet& diagram, int i, float previous);

// The rotor integration divides the interval between two time points into equal
// sub-steps of at most h0 seconds: one sub-step when the interval is no longer than h0.
struct RotorSubSteps {
  int count = 1;
  float h = 0.0f;
};
RotorSubSteps SubStepsOf(float interval, float h0);
// h0: with asynchronous machines slipping at most sMax, 1 / (800 sMax) held within
// 0.01..0.1 s, so that the slip rotation is followed; otherwise 0.1 s.
float SubStepBound(bool asynchronousMachines, float sMax);

}  // namespace netprot
