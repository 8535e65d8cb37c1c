#pragma once

#include "overcurrent/element_currents.h"

namespace netprot {

class TComp;

// A transformer's stored time points read at any time after fault inception: before the
// first time point the first one's values, at or after the last the last one's, between two
// linearly interpolated (magnitudes and angles alike). A run without time points (IEC 60909
// leaves every time 0) keeps its one solution at the first point, which then holds at any
// time. `negativeFactor` multiplies the stored |I2|. Zeros without a transformer or without
// stored time points.
CTStep CTStepAtTime(const TComp* ct, float time, float negativeFactor);
// The same reading of any component's stores over its first `points` time points: the
// single, triple and phase values (a distance relay keeps the real parts of its voltages
// where a transformer keeps magnitudes, the imaginary parts where it keeps angles).
CTStep StoredStepAtTime(const TComp& c, int points, float time, float negativeFactor);

// The same with the diagram's negative-sequence factor (three times I2 unless the relays use
// I2), as the chart and the result boxes read them.
CTStep CTCurrentsAtTime(const TComp* ct, float time);
// The step with the complex phase currents rebuilt from magnitude and angle.
struct CTComplexStep {
  CTStep step;
  PhaseCurrents phases;
};
CTComplexStep CTComplexCurrentsAtTime(const TComp* ct, float time);
// The relay's linked transformer at the time; zeros without one.
CTStep RelayCTCurrentsAtTime(const TComp& relay, float time);

// A "Sum Current Transformer" after a fault: all three phases carry the sum of its phase
// currents.
void SumCurrents(TComp& sumCT);

}  // namespace netprot
