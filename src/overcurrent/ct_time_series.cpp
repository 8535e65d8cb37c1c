/*
 * Reads the currents stored per time point back at an arbitrary time, and replaces a sum
 * transformer's phase currents by their sum. The reading functions are layers over
 * StoredStepAtTime, adding in turn the handling of a missing transformer, the diagram's
 * negative-sequence factor, and the complex phase values. Time points count from 1, and their
 * times are kept by the diagram while the values are kept by the component.
 */
#include "overcurrent/ct_time_series.h"

#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"

namespace netprot {

namespace {

// The store holds |I2| without any factor; it is applied here on each reading, so a changed
// setting needs no new calculation.
CTStep Stored(const TComp& ct, int k, float negativeFactor) {
  CTStep s{ct.Results().GetSingle(k), ct.Results().GetTriple(k), ct.Results().GetPhase(k)};
  s.magnitudes[4] *= negativeFactor;
  return s;
}

float Interpolated(float from, float to, float w) { return from + w * (to - from); }

}  // namespace

CTStep StoredStepAtTime(const TComp& c, int points, float time, float negativeFactor) {
  if (points < 1) return {};
  const TCompSet& diagram = *c.GetipSet();
  // Times that do not rise from first to last give no axis to search, so the first point answers
  // for any time.
  if (!(diagram.GetSingle(points) > diagram.GetSingle(1))) return Stored(c, 1, negativeFactor);
  // Finds the first point strictly later than the time, so t0 <= time < t1 below and the divisor
  // is positive. With times 0, 0.1 and 0.3, a time of 0.2 gives b = 3 and w = 0.5, halfway between
  // points 2 and 3.
  int b = 1;
  while (b <= points && !(diagram.GetSingle(b) > time)) ++b;
  if (b == 1) return Stored(c, 1, negativeFactor);
  if (b > points) return Stored(c, points, negativeFactor);
  const CTStep before = Stored(c, b - 1, negativeFactor);
  const CTStep after = Stored(c, b, negativeFactor);
  const float t0 = diagram.GetSingle(b - 1), t1 = diagram.GetSingle(b);
  const float w = (time - t0) / (t1 - t0);
  CTStep s;
  s.largest = Interpolated(before.largest, after.largest, w);
  for (std::size_t i = 0; i < s.magnitudes.size(); ++i) {
    s.magnitudes[i] = Interpolated(before.magnitudes[i], after.magnitudes[i], w);
    s.angles[i] = Interpolated(before.angles[i], after.angles[i], w);
  }
  return s;
}

CTStep CTStepAtTime(const TComp* ct, float time, float negativeFactor) {
  return ct != nullptr ? StoredStepAtTime(*ct, ct->Results().GetNSingle(), time, negativeFactor) : CTStep{};
}

CTStep CTCurrentsAtTime(const TComp* ct, float time) {
  // The null test has to come before the call, since the factor is fetched through the
  // transformer's own diagram.
  return ct != nullptr ? CTStepAtTime(ct, time, NegativeSequenceFactor(*ct->GetipSet())) : CTStep{};
}

CTComplexStep CTComplexCurrentsAtTime(const TComp* ct, float time) {
  CTComplexStep out{CTCurrentsAtTime(ct, time), {}};
  const auto phasor = [&](std::size_t i) {
    const double angle = out.step.angles[i] * 3.1415926535 / 180.0;
    const double m = out.step.magnitudes[i];
    return TComplex{static_cast<float>(m * std::cos(angle)), static_cast<float>(m * std::sin(angle))};
  };
  out.phases = {phasor(0), phasor(1), phasor(2)};
  return out;
}

CTStep RelayCTCurrentsAtTime(const TComp& relay, float time) { return CTCurrentsAtTime(relay.GetipComp(), time); }

// Both sums are taken before the first write because the results go into the slots they are read
// from. A second run on the same results would triple the sum.
void SumCurrents(TComp& ct) {
  constexpr std::string_view tag = "SumCurrents";
  const auto at = [](SumCTVar slot, int set) { return PhaseSetSlot(slot, set, kSumCTVarsPerSet); };
  const float re = ct.Results().GetVar(at(SumCTVar::Ir, 0)) + ct.Results().GetVar(at(SumCTVar::Ir, 1)) + ct.Results().GetVar(at(SumCTVar::Ir, 2));
  const float im = ct.Results().GetVar(at(SumCTVar::Ii, 0)) + ct.Results().GetVar(at(SumCTVar::Ii, 1)) + ct.Results().GetVar(at(SumCTVar::Ii, 2));
  for (int set = 0; set < 3; ++set) ct.Results().PutVar(at(SumCTVar::Ir, set), tag, re);
  for (int set = 0; set < 3; ++set) ct.Results().PutVar(at(SumCTVar::Ii, set), tag, im);
}

}  // namespace netprot
