/*
 * Turns the phase currents and voltages of a calculation into what relays and transformers show:
 * relay-side currents, polar values, power and the currents at the displayed time. Transformer
 * currents reach the relays as real and imaginary parts, may be summed there, and are converted to
 * polar form last. The sum and the conversion overwrite their own input, so each may run once per
 * fresh set of currents.
 */
#include "overcurrent/relay_results.h"

#include <cmath>
#include <numbers>
#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/measurement.h"
#include "model/relays/ct_data_record.h"
#include "model/relays/relay_names.h"
#include "model/results/calculation_codes.h"
#include "overcurrent/ampacity.h"
#include "overcurrent/ct_time_series.h"
#include "overcurrent/element_currents.h"
#include "overcurrent/loop_impedances.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"

namespace netprot {

namespace {

constexpr float kSmallestShownCurrent = 0.1f;
constexpr float kSmallestPowerCurrent = 0.05f;
constexpr float kSmallestPowerVoltage = 0.1f;

bool IsPlainRelay(const TComp& c) { return IsOvercurrentRelay(c); }

void PutPair(TComp& c, int at, std::string_view tag, const TComplex& z) {
  c.Results().PutVar(at, tag, z.re);
  c.Results().PutVar(at + 1, tag, z.im);
}

// Phases lie one result set of GetNvar() variables apart. With first = 3 and 10 variables, phase a
// goes to 3 and 4, b to 13 and 14, c to 23 and 24.
void PutPhasePairs(TComp& c, int first, std::string_view tag, const PhaseCurrents& p) {
  const int n = c.Results().GetNvar();
  PutPair(c, first, tag, p.a);
  PutPair(c, first + n, tag, p.b);
  PutPair(c, first + 2 * n, tag, p.c);
}

// Magnitude and angle in degrees in place of real and imaginary part; both 0 below 0.1.
TComplex Polar(const TComplex& z) {
  // 3 + 4i becomes 5 and about 53.13 degrees. Near zero the angle would be numerical noise, so it
  // is dropped together with the magnitude.
  const auto magnitude = static_cast<float>(ComplexAbs(z));
  if (magnitude < kSmallestShownCurrent) return {};
  return {magnitude, static_cast<float>(ComplexArg(z) * 180.0 / std::numbers::pi)};
}

}  // namespace

int RelayCurrentPair(const TComp& relay) {
  if (IsSettingRelayName(relay.GetName())) return 3;
  if (IsDistanceRelay(relay.GetName())) return 5;
  return 1;
}

RelayMeasurements RelayVoltagesAndCurrents(const TComp& relay) {
  RelayMeasurements m;
  const int current = RelayCurrentPair(relay);
  m.i = StoredPhasePairs(relay, current);
  // The voltage pair sits two variables before the current pair: at 1 for a setting relay, at 3
  // for a distance relay. Plain relays start at 1, which leaves no room for one.
  if (current > 1) m.v = StoredPhasePairs(relay, current - 2);
  m.isum = ComplexAdd(ComplexAdd(m.i.a, m.i.b), m.i.c);
  return m;
}

void RelayCurrFromCT(TComp& relay) {
  // Starting from zeros makes an unlinked relay lose the currents of an earlier pass instead of
  // keeping them.
  PhaseCurrents currents{};
  if (const CompHandle ct = relay.GetipComp()) currents = CTSecondaryCurrents(StoredPhasePairs(*ct, 1), GetCTData(*ct));
  PutPhasePairs(relay, RelayCurrentPair(relay), "RelayCurrFromCT", currents);
}

void AllRelayCurrFromCT(TCompSet& diagram) {
  ForEachInUse(diagram, [](TComp& c) {
    if (IsPlainRelay(c) || IsSettingRelayName(c.GetName())) RelayCurrFromCT(c);
  });
}

// Not repeatable: phase currents 1, 2 and 3 give 6 in every phase, and a second call would make
// that 18.
void SumRelayCurrents(TComp& relay) {
  const int first = RelayCurrentPair(relay);
  const PhaseCurrents p = StoredPhasePairs(relay, first);
  const TComplex sum = ComplexAdd(ComplexAdd(p.a, p.b), p.c);
  PutPhasePairs(relay, first, "CheckSumCurr", {sum, sum, sum});
}

// Converts in place, so a second call would read 5 at 53.13 degrees as 5 + 53.13i.
void PolarToRelay(TComp& relay, TComp* ct) {
  constexpr std::string_view tag = "PolarToRelay";
  const PhaseCurrents p = StoredPhasePairs(relay, 1);
  if (ct != nullptr && ct->GetName() == kSumCurrentTransformer) {
    TComplex x = p.a;
    if (relay.GetipSet()->Calculation().unsymmLoadCount > 0) {
      x = ComplexAdd(ComplexAdd(p.a, p.b), p.c);
      // Written before the conversion, so the transformer keeps real and imaginary parts while the
      // relay gets magnitude and angle.
      for (int i : {1, 3, 5}) ct->Results().PutVar(i, tag, x.re);
      for (int i : {2, 4, 6}) ct->Results().PutVar(i, tag, x.im);
    }
    const TComplex polar = Polar(x);
    PutPhasePairs(relay, 1, tag, {polar, polar, polar});
    return;
  }
  PutPhasePairs(relay, 1, tag, {Polar(p.a), Polar(p.b), Polar(p.c)});
}

void CurrentTransformerPower(TComp& ct) {
  constexpr std::string_view tag = "PolarToRelaysAndBuses";
  const PhaseCurrents i = StoredPhasePairs(ct, Slot(CurrentTransformerVar::I1r));
  const PhaseCurrents v = StoredPhasePairs(ct, Slot(CurrentTransformerVar::Vr));
  if (TCTData* record = EnsureCTDataRecord(ct)) record->PutPhaseVoltages({v.a, v.b, v.c});
  float p = 0.0f, q = 0.0f;
  for (const auto& [current, voltage] : {std::pair{i.a, v.a}, std::pair{i.b, v.b}, std::pair{i.c, v.c}}) {
    // Each phase is judged by itself: 0.04 A at 100 V adds nothing, while the other two phases
    // still count.
    const TComplex ic = ComplexAbs(current) < kSmallestPowerCurrent ? TComplex{} : current;
    const TComplex vc = ComplexAbs(voltage) < kSmallestPowerVoltage ? TComplex{} : voltage;
    const PowerPQ s = PowerFromVI(vc, {}, ic, 1.0f);
    p += s.P;
    q += s.Q;
  }
  const int n = ct.Results().GetNvar();
  // All three result sets get the same total, so reading any phase gives the three-phase power,
  // not that phase's share.
  for (int set = 0; set < 3; ++set) {
    ct.Results().PutVar(Slot(CurrentTransformerVar::P) + set * n, tag, p);
    ct.Results().PutVar(Slot(CurrentTransformerVar::Q) + set * n, tag, q);
  }
}

void DecideCTCurrentsOnShow(TCompSet& diagram) {
  const float time = diagram.Calculation().displayTime;
  ForEachInUse(diagram, [time](TComp& c) {
    if (!IsCurrentTransformerName(c.GetName())) return;
    CTCurrents& onShow = c.Results().Overcurrent().onShow;
    // The negated comparison also catches NaN, which then empties the shown currents just as zero
    // and negative times do.
    if (!(time > 0.0f)) {
      onShow = {};
      return;
    }
    const CTStep step = CTCurrentsAtTime(&c, time);
    onShow = {step.magnitudes, step.angles};
  });
}

void PolarToRelays(TCompSet& diagram) {
  const bool ampacity = AmpageCheckOn(diagram);
  const bool allBuses = diagram.Calculation().applOp == ApplOpCode::FaultAtAllBuses;
  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    // The times of an earlier fault do not outlive a calculation that evaluates no relay.
    if (IsCurrentTransformerName(name)) c.Results().Overcurrent() = {};
    if (IsPlainRelay(c)) {
      // Three result sets are needed because PolarToRelay reads and writes phases b and c in the
      // second and third.
      if (c.Results().GetMult() > 2) PolarToRelay(c, c.GetipComp());
    } else if (name == kCurrentTransformer) {
      CurrentTransformerPower(c);
    } else if (IsDistanceRelay(name)) {
      if (!allBuses) {
        CalculateGrImped(c);
        SayNoNetworkVoltage(c);
      }
    } else if (HasAmpacityLimits(c)) {
      CheckAmpacity(c, ampacity);
    }
  });
  // Has to follow the loop, which empties the Overcurrent() of the transformers and onShow with
  // it.
  DecideCTCurrentsOnShow(diagram);
}

}  // namespace netprot
