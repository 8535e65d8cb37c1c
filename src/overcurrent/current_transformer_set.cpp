/*
 * Collects the current transformers in use for one fault calculation and fills their stores at
 * each time point. A three-phase fault takes one call of SaveCurr per point. An unbalanced fault
 * runs ClearTempVar, then SaveComplex for each sequence network solved, then PhaseMaxOrSum, with
 * sequences_ carrying the currents between these calls. Both ways first hand the solution to the
 * components and then read the currents back from them, so the components' results always belong
 * to the last network handed over.
 */
#include "overcurrent/current_transformer_set.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/relays/relay_names.h"
#include "model/results/component_results.h"
#include "overcurrent/ct_time_series.h"
#include "solver/equation_args.h"
#include "solver/in_use_components.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

float Degrees(const TComplex& z) { return static_cast<float>(ComplexArg(z) * 180.0 / std::numbers::pi); }

// The five magnitudes and five angles share one order: the three phases, their sum, the negative
// sequence. Readers of the time series rely on these positions.
void StorePhases(TComp& ct, int step, const PhaseCurrents& i, const TComplex& negative, float largest) {
  const TComplex sum = ComplexAdd(ComplexAdd(i.a, i.b), i.c);
  ct.Results().PutSingle(step, largest);
  ct.Results().PutTriple(step, {Abs(i.a), Abs(i.b), Abs(i.c), Abs(sum), Abs(negative)});
  ct.Results().PutPhase(step, {Degrees(i.a), Degrees(i.b), Degrees(i.c), Degrees(sum), Degrees(negative)});
}

}  // namespace

// The list has its full length from the start, so places without a transformer stay null and the
// loops below skip them. Distance relays get stores but no place in the list, hence nothing in
// this class writes currents for them.
TCurrT::TCurrT(TCompSet& set, int number, int steps) : set_(set), steps_(steps) {
  if (number <= 0) return;
  set.GetMemSingle(steps);
  cts_.assign(static_cast<std::size_t>(number), nullptr);
  sequences_.assign(cts_.size(), {});
  std::size_t found = 0;
  ForEachInUse(set, [&](TComp& c) {
    const std::string& name = c.GetName();
    const bool ct = IsCurrentTransformerName(name);
    if (!ct && !IsDistanceRelay(name)) return;
    if (ct) {
      if (found == cts_.size()) return;  // more than counted: left out
      cts_[found++] = &c;
    }
    c.Results().GetMemSingle(steps);
    c.Results().GetMemTriple1(steps);
    c.Results().GetMemPhase(steps);
    if (name == kSummingCurrentTransformer) c.Results().GetMemMultix1(steps);
  });
}

CompHandle TCurrT::GetCTpoint(int i) const {
  return i >= 1 && i <= GetNumber() ? cts_[static_cast<std::size_t>(i - 1)] : nullptr;
}

// Only the handle changes; no stores are made for the transformer put in.
void TCurrT::PutCTpoint(int i, CompHandle ct) {
  if (i >= 1 && i <= GetNumber()) cts_[static_cast<std::size_t>(i - 1)] = ct;
}

void TCurrT::SaveCurr(int step, std::span<const TComplex> solution, int n) {
  ResultsToComp(set_, n, solution, set_.Calculation().frequency, 1, ResultKinds::PinCurrents);
  StoreThreePhaseStep(step);
}

void TCurrT::StoreThreePhaseStep(int step) {
  for (CompHandle ct : cts_) {
    if (ct == nullptr) continue;
    const std::string& name = ct->GetName();
    // Balanced phase currents add up to zero, so there is nothing to sum and only the largest
    // value is written.
    if (name == kSumCurrentTransformer) {
      ct->Results().PutSingle(step, 0.0f);
      continue;
    }
    const TComplex i = ct->GetCurrOut(name == kSummingCurrentTransformer ? 3 : 2);
    const float magnitude = Abs(i);
    const float phi = Degrees(i);
    ct->Results().PutSingle(step, magnitude);
    ct->Results().PutTriple(step, {magnitude, magnitude, magnitude, 0.0f, 0.0f});
    // Phases b and c are phase a turned by -120 and +120 degrees: an angle of 30 gives 30, -90 and
    // 150. The sum and the negative sequence of a balanced system are zero.
    ct->Results().PutPhase(step, {phi, phi - 120.0f, phi + 120.0f, 0.0f, 0.0f});
    if (name == kSummingCurrentTransformer) {
      const TComplex own = ct->GetCurrOut(2);
      const TComplex b = ComplexMul(A2, own), c = ComplexMul(A, own);
      ct->Results().PutMultix(step, kMultixAll, {own.re, own.im, b.re, b.im, c.re, c.im});
    }
  }
}

// A sequence that is not saved for a point then counts as zero; without this call it would keep
// the current of an earlier point.
void TCurrT::ClearTempVar() { std::fill(sequences_.begin(), sequences_.end(), std::array<TComplex, 3>{}); }

void TCurrT::SaveComplex(std::span<const TComplex> solution, int n, int sequence, int step) {
  if (cts_.empty() || sequence < 1 || sequence > 3) return;
  ResultsToComp(set_, n, solution, set_.Calculation().frequency, sequence, ResultKinds::PinCurrents);
  for (std::size_t k = 0; k < cts_.size(); ++k) {
    TComp* ct = cts_[k];
    if (ct == nullptr) continue;
    TComplex current = ct->GetCurrOut(2);
    if (ct->GetName() == kSummingCurrentTransformer) {
      // Its own current goes to its phase-current record; the relays see the weighted sum.
      const int shift = 2 * (sequence - 1);
      Sextuple values{};
      values[static_cast<std::size_t>(shift)] = current.re;
      values[static_cast<std::size_t>(shift + 1)] = current.im;
      // The shift selects the pair of this sequence, so the three networks fill the record one
      // after the other: sequence 2 gives shift 2 and fills values 2 and 3.
      ct->Results().PutMultix(step, kMultixFirstPair << shift, values);
      current = ct->GetCurrOut(3);
    }
    sequences_[k][static_cast<std::size_t>(sequence - 1)] = current;
  }
}

void TCurrT::PhaseMaxOrSum(int step) {
  for (std::size_t k = 0; k < cts_.size(); ++k) {
    TComp* ct = cts_[k];
    if (ct == nullptr) continue;
    const std::string& name = ct->GetName();
    if (name == kSummingCurrentTransformer) {
      // Up to here the record holds the positive, negative and zero sequence pairs; the phase
      // currents replace them in place. Running this twice for one step would therefore transform
      // phase values as if they were sequences.
      const Sextuple s = ct->Results().GetMultix(step);
      TComplex a, b, c;
      SeqToPhase({s[0], s[1]}, {s[2], s[3]}, {s[4], s[5]}, a, b, c);
      ct->Results().PutMultix(step, kMultixAll, {a.re, a.im, b.re, b.im, c.re, c.im});
    }
    const auto& [positive, negative, zero] = sequences_[k];
    PhaseCurrents i;
    SeqToPhase(positive, negative, zero, i.a, i.b, i.c);
    // The phase currents add up to three times the zero sequence, so a zero-sequence current of 40
    // is stored as 120.
    const float largest = name == kSumCurrentTransformer ? 3.0f * Abs(zero) : std::max({Abs(i.a), Abs(i.b), Abs(i.c)});
    StorePhases(*ct, step, i, negative, largest);
  }
}

// Works on the result variables of the last results, not on the stores per time point.
void TCurrT::SumToOutVar() {
  for (CompHandle ct : cts_)
    if (ct != nullptr && ct->GetName() == kSumCurrentTransformer) SumCurrents(*ct);
}

}  // namespace netprot
