#pragma once

namespace netprot {

// The time a curve gives when the current does not operate it. Callers treat exactly
// this value as no operation; -1 means no operation as well.
inline constexpr float NoTripTime = 5000.5f;

// A curve read one way or the other: the operating time for a given current, or the
// current that belongs to a given time.
enum class CurveDirection { Time, Current };

// The curve settings of one relay element as entered in its settings window. The same
// fields serve every curve kind; what each means for a kind is said at its evaluator.
struct CurveSettings {
  float group = 1;           // "Curve group": the family, or the maker of an electromechanical relay
  float curve = 1;           // "Curve": the member of the family, the model, the recloser row
  float setCurrent = 0;      // "Set current" Is (the current multiplier of recloser curves)
  float timeMultiplier = 1;  // "B = Time multiplier" (the time dial of electromechanical relays)
  float timeAdder = 0;       // "C = Time adder (s)"
  float factor = 0;          // "Factor OR Start time (if > 3)"
};

// A "Factor OR Start time" above this is a start time that caps the curve, not a factor.
inline constexpr float kLargestStartFactor = 3.0f;

}  // namespace netprot
