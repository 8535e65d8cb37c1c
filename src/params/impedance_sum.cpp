/*
 * Keeps running totals of the impedances, susceptance and length of clicked components. A click
 * goes through Clicked to AddComponent; Take reads the component's values, WriteLog records them
 * and Accumulate scales them by length and voltage and adds or subtracts them. The totals, the
 * list of summed keys and the log describe the same sum, so additions and removals share this
 * path. In the mode with transformers a network solution must exist before Take, because the
 * referral uses solved voltages. Find and ShowPartialSum walk the summed list again to locate a
 * fraction of a total.
 */
#include "params/impedance_sum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/kinds/line_data.h"
#include "model/kinds/lines.h"
#include "model/kinds/transformer_data.h"
#include "model/kinds/transformers.h"
#include "model/text/number_text.h"
#include "platform/geometry.h"

namespace netprot {

namespace {

using Cplx = std::complex<float>;

// Takes the place of an infinite zero-sequence impedance. It is finite so that a component can be
// subtracted again: infinity minus infinity would leave NaN in the totals.
constexpr float kVeryLarge = 1e6f;
constexpr const char* kAngle = "\xD8\xB0= ";
// Split in two because a hex escape takes in every hex digit that follows: the 0 would otherwise
// become part of the first escape.
constexpr const char* kAngle0 =
    "\xD8"
    "0\xB0= ";

std::string Eng(float x) { return FloatToEngText11(x, true); }

// The result lies between -180 and 180 degrees. A zero impedance gives 0, so no NaN reaches the
// captions.
float Degrees(Cplx z) { return std::arg(z) * 180.0f / std::numbers::pi_v<float>; }

ImpedSumTexts ZeroTexts(std::string_view name) {
  ImpedSumTexts t;
  t.r = "R = 0";
  t.x = "X = 0";
  t.r0 = "R0 = 0";
  t.x0 = "X0 = 0";
  t.b = "B = 0";
  t.length = std::string(name) + " length = 0";
  t.z = "|Z| = 0";
  t.z0 = "|Z0| = 0";
  t.k0 = t.k0Polar = "k0 = 0";
  return t;
}

// Returns exactly `width` bytes: a longer label loses its end, and "L1" at width 10 gets 8 blanks
// in front. Cutting first also keeps the unsigned subtraction from wrapping around.
std::string CutOrPadLeft(std::string_view label, std::size_t width) {
  const std::string_view cut = label.substr(0, width);
  return std::string(width - cut.size(), ' ') + std::string(cut);
}

// Takes two consecutive result slots as the parts of one complex voltage and returns its
// magnitude.
float TerminalVoltage(const TComp& c, int first) {
  return std::abs(Cplx(c.Results().GetVar(first), c.Results().GetVar(first + 1)));
}

bool IsTwoWindingTrafo(std::string_view t) {
  return t == kTransformatorYY || t == kTransformatorYD || t == kTransformatorDY || t == kTransformatorDD;
}

}  // namespace

ImpedSumTexts ImpedSumDisplay(std::string_view name, const ImpedSumTotals& s) {
  ImpedSumTexts t;
  t.r = "R = " + Eng(s.r);
  t.x = "X = " + Eng(s.x);
  t.r0 = "R0 = " + Eng(s.r0);
  t.x0 = "X0 = " + Eng(s.x0);
  t.b = "B = " + Eng(s.b);
  t.length = std::string(name) + " length = " + Eng(s.length) + " km";
  // The earth-return factor is (Z0 - Z1) / 3 Z1: with Z1 = 0.4j and Z0 = 1.6j it is 1.2j / 1.2j =
  // 1. A Z1 of zero gives 0 instead of a division by zero.
  const Cplx z1(s.r, s.x), z0(s.r0, s.x0);
  t.z = "|Z| = " + Eng(std::abs(z1)) + "  " + kAngle + Eng(Degrees(z1));
  t.z0 = "|Z0| = " + Eng(std::abs(z0)) + "  " + kAngle0 + Eng(Degrees(z0));
  // A lossless sum has an earth-return factor as well.
  const Cplx k0 = std::abs(z1) > 0 ? (z0 - z1) / (3.0f * z1) : Cplx(0, 0);
  t.k0 = "k0 = " + Eng(k0.real()) + (k0.imag() >= 0 ? "+" : "") + Eng(k0.imag()) + "j";
  t.k0Polar = "|k0| = " + Eng(std::abs(k0)) + "  " + kAngle + Eng(Degrees(k0));
  return t;
}

// The callbacks capture `this`, so the object must stay at one address while it is subscribed.
ImpedanceSum::ImpedanceSum(TCompSet& diagram) : diagram_(diagram) {
  sumTexts_ = ZeroTexts("Total");
  partialTexts_ = ZeroTexts("Partial");
  log_.push_back({std::string(kImpedSumLogHeading), false});
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) {
    // Still readable while it goes: its impedances leave the totals.
    if (std::find(summed_.begin(), summed_.end(), ComponentKey(&c)) != summed_.end()) Subtract(c);
  });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { Reset(); });
  // Any other result event means that the voltages no longer come from the sum's own solution, so
  // the next AddComponent in the transformer mode solves again. Events raised while SolveForSum
  // runs are exempt through `solving_`.
  results_ = diagram_.Events().results.Subscribe([this](ResultEvent event, TComp*) {
    if (event == ResultEvent::ImpedanceSumSolved)
      solvedForSum_ = true;
    else if (!solving_)
      solvedForSum_ = false;
  });
  clicked_ = diagram_.Events().componentClicked.Subscribe([this](TComp& c) { Clicked(c); });
}

ImpedanceSum::~ImpedanceSum() = default;

// A line clicked with no tool down also reaches CopyInto, which returns unless the copy tool is
// down. A three-winding transformer has no effect here; it enters the sum through TakeWindingPair.
void ImpedanceSum::Clicked(TComp& c) {
  const std::string& t = c.GetName();
  if (t == kTransmissionLine) {
    if (tool_ == ImpedSumTool::Add || tool_ == ImpedSumTool::Subtract)
      AddComponent(c);
    else
      CopyInto(c);
  } else if (IsTransformer(t) || t == kIdealYDTransformer || t == kAutotrafo) {
    TransformerClicked(c);
  }
}

// Reads one component without touching the sum. The impedances are per unit of `length`, which
// Accumulate multiplies in. For transformers the result depends on `windings_` and `z0Finite_`, so
// both must be set before the call.
ImpedanceSum::Taken ImpedanceSum::Take(const TComp& c) const {
  Taken v;
  v.label = c.GetLabel().Caption();
  v.voltage = TerminalVoltage(c, 1);
  const std::string& t = c.GetName();
  if (t == kTransmissionLine) {
    const LineData d = LineDataOf(c);
    // Parallel circuits divide the series impedance and multiply the susceptance: with n = 2, an
    // r1 of 0.2 becomes 0.1 and a b of 3 becomes 6.
    const float n = d.CircuitsOrOne();
    v.r = d.r1 / n;
    v.x = d.x1 / n;
    v.r0 = d.r0 / n;
    v.x0 = d.x0 / n;
    v.b = d.b * n;
    v.length = d.length;
    return v;
  }
  // Transformer impedances are whole values, not per km; a length of 1 lets Accumulate's
  // multiplication leave them as they are.
  v.length = 1;
  if (const std::optional<TransformerData> d = TransformerDataOf(c)) {
    const float n = d->ParallelOrOne();
    v.r = d->r / n;
    v.x = d->x / n;
    v.r0 = d->r0 / n;
    v.x0 = d->x0 / n;
    if (t == kTransformatorDY || t == kTransformatorDD || (t == kTransformatorYD && !z0Finite_))
      v.r0 = v.x0 = kVeryLarge;
    return v;
  }
  if (t == kThreeWindingTransformer) {
    using P = ThreeWindingPar;
    // The resistance of winding b referred to winding a, added to a's own.
    const auto referred = [&c](P ra, P rb, P va, P vb) {
      const float a = c.GetPar(va), b = c.GetPar(vb);
      // Referral goes with the square of the voltage ratio: with 110 and 20 for the windings, 1
      // ohm on a and 0.1 ohm on b, the sum is 1 + 0.1 * 5.5 * 5.5 = 4.025 ohm. If either voltage
      // is not above 0, only a's own resistance counts.
      return a > 0 && b > 0 ? c.GetPar(ra) + c.GetPar(rb) * (a / b) * (a / b) : c.GetPar(ra);
    };
    const bool yyd = c.GetPar(P::Type) == 2.0f;
    float factor = c.GetPar(P::Z0Z1_12);
    if (windings_ == 13) {
      v.r = referred(P::R1, P::R3, P::Vp, P::Vt);
      v.x = c.GetPar(P::X13);
      factor = c.GetPar(P::Z0Z1_13);
    } else if (windings_ == 23) {
      v.r = referred(P::R2, P::R3, P::Vs, P::Vt);
      v.x = c.GetPar(P::X23);
      factor = c.GetPar(P::Z0Z1_23);
      // This pair is referred to the second winding, so its voltage replaces the one read at the
      // top.
      v.voltage = TerminalVoltage(c, Slot(ThreeWindingVar::V2r));
    } else {
      v.r = referred(P::R1, P::R2, P::Vp, P::Vs);
      v.x = c.GetPar(P::X12);
    }
    // The transformer holds no zero-sequence values per pair, only a ratio to the
    // positive-sequence ones.
    v.r0 = factor * v.r;
    v.x0 = factor * v.x;
    // With this type, a pair that includes the third winding gets the very large value; pair 12
    // keeps its ratio.
    if (yyd && windings_ != 12) v.r0 = v.x0 = kVeryLarge;
    return v;
  }
  v.length = 0;  // nothing else is summed
  return v;
}

// The log shows the values as Take read them, before length and voltage scaling. A subtraction
// logs the same positive numbers and differs only in its flag.
void ImpedanceSum::WriteLog(const Taken& v, bool subtracted) {
  std::string line = CutOrPadLeft(v.label, 10);
  for (float value : {v.r, v.x, v.r0, v.x0, v.b, v.length}) line += FloatToEngText11(value, false);
  logPosition_ += static_cast<int>(line.size()) + 2;
  log_.push_back({std::move(line), subtracted});
}

void ImpedanceSum::Accumulate(const Taken& v, float sign) {
  float k = 1.0f;
  if (mode_ == ImpedSumMode::LinesAndTransformers) {
    // The reference voltage is taken anew whenever the totals are all zero, so the first component
    // has a factor of 1. With a reference of 110, a component at 20 is multiplied by 5.5 * 5.5 =
    // 30.25. A voltage that is not above 0 leaves the factor at 1.
    if (totals_.AllZero()) vref_ = v.voltage;
    if (vref_ > 0 && v.voltage > 0) k = (vref_ / v.voltage) * (vref_ / v.voltage);
  }
  // The negated test turns away a NaN length as well as zero, and the totals stay as they were.
  if (!(v.length > 0)) return;
  const float c = sign * v.length;
  totals_.r += k * v.r * c;
  totals_.x += k * v.x * c;
  totals_.r0 += k * v.r0 * c;
  totals_.x0 += k * v.x0 * c;
  totals_.b += v.b * c;
  totals_.length += c;
  sumTexts_ = ImpedSumDisplay("Total", totals_);
  changed.Notify();
}

void ImpedanceSum::AddComponent(TComp& c) {
  // Take needs the component's solved voltage, so the network is solved first when the sum is
  // empty or other results have replaced the sum's solution.
  if (mode_ == ImpedSumMode::LinesAndTransformers && (totals_.AllZero() || !solvedForSum_)) {
    solving_ = true;
    port_->SolveForSum(c);
    solving_ = false;
  }
  if (tool_ == ImpedSumTool::Add) {
    // A duplicate only raises the warning; the log, the list and the totals stay unchanged.
    if (std::find(summed_.begin(), summed_.end(), ComponentKey(&c)) != summed_.end()) {
      warning_ = true;
      changed.Notify();
      return;
    }
    summed_.emplace_back(&c);
    const Taken v = Take(c);
    WriteLog(v, false);
    Accumulate(v, 1.0f);
  } else if (tool_ == ImpedSumTool::Subtract) {
    if (std::find(summed_.begin(), summed_.end(), ComponentKey(&c)) != summed_.end()) Subtract(c);
  }
}

// Keys are resolved at each call, and those no longer found are left out, so the result can be
// shorter than the list of keys.
std::vector<TComp*> ImpedanceSum::Summed() const {
  std::vector<TComp*> found;
  for (const ComponentKey& key : summed_)
    if (TComp* c = key.In(diagram_)) found.push_back(c);
  return found;
}

// The caller must have found the component in the list, or the totals would lose something they
// never held. The key goes before Accumulate notifies, so listeners see the list without it.
void ImpedanceSum::Subtract(const TComp& c) {
  const Taken v = Take(c);
  WriteLog(v, true);
  std::erase(summed_, ComponentKey(&c));
  Accumulate(v, -1.0f);
}

void ImpedanceSum::TransformerClicked(TComp& transformer) {
  if (mode_ != ImpedSumMode::LinesAndTransformers || (tool_ != ImpedSumTool::Add && tool_ != ImpedSumTool::Subtract))
    return;
  const std::string& t = transformer.GetName();
  if (t == kTransformatorYD || t == kAutotrafo) {
    // The box waits for its answer while the program runs on: the transformer is found again.
    const ComponentKey asked(&transformer);
    const std::optional<bool> finite = port_->AskZeroSequence(transformer);
    TComp* c = asked.In(diagram_);
    if (!finite || c == nullptr) return;
    // The answer must be stored before the component is added, because Take reads it.
    SetZ0Finite(*finite);
    AddComponent(*c);
  } else if (IsTwoWindingTrafo(t)) {
    AddComponent(transformer);
  }
}

bool ImpedanceSum::NeedsWindingPair(const TComp& branch) const {
  return mode_ == ImpedSumMode::LinesAndTransformers &&
         (tool_ == ImpedSumTool::Add || tool_ == ImpedSumTool::Subtract) &&
         branch.GetName() == kThreeWindingTransformer;
}

void ImpedanceSum::TakeWindingPair(TComp& transformer, int pair) {
  // Checked again because the mode or the tool may have changed since the pair was asked for.
  if (!NeedsWindingPair(transformer)) return;
  SetWindings(pair);
  AddComponent(transformer);
}

LinePerKm ImpedanceSum::PerKm() const {
  LinePerKm v{0, 0, 0, 0, 0, totals_.length};
  // For example, 3 ohm over 12 km gives 0.25 ohm per km. Without a positive length the division is
  // skipped.
  if (!(totals_.length > 0)) return v;
  v.r1 = totals_.r / totals_.length;
  v.x1 = totals_.x / totals_.length;
  v.r0 = totals_.r0 / totals_.length;
  v.x0 = totals_.x0 / totals_.length;
  v.b = totals_.b / totals_.length;
  return v;
}

void ImpedanceSum::CopyInto(TComp& line) {
  if (tool_ != ImpedSumTool::Copy || mode_ != ImpedSumMode::Lines || line.GetName() != kTransmissionLine) return;
  const LinePerKm v = PerKm();
  LineWindow* window = lineWindow_;
  // An open window on this line takes the values itself, and the line's parameters are left alone;
  // otherwise they are written directly and the diagram is marked as modified.
  if (window != nullptr && window->Visible() && window->Component() == &line) {
    window->SetValues(v);
  } else {
    line.PutPar(LinePar::R1, v.r1);
    line.PutPar(LinePar::X1, v.x1);
    line.PutPar(LinePar::R0, v.r0);
    line.PutPar(LinePar::X0, v.x0);
    line.PutPar(LinePar::B, v.b);
    line.PutPar(LinePar::Length, v.length);
    diagram_.SetModified(true);
  }
  tool_ = ImpedSumTool::None;
  changed.Notify();
}

// The reference voltage needs no reset: with all totals zero, Accumulate takes a new one in the
// transformer mode.
void ImpedanceSum::Reset() {
  totals_ = {};
  sumTexts_ = ZeroTexts("Total");
  log_.assign(1, {std::string(kImpedSumLogHeading), false});
  logPosition_ = 90;
  summed_.clear();
  ClearAnalyze();
  changed.Notify();
}

void ImpedanceSum::ResetAnalyze() {
  ClearAnalyze();
  changed.Notify();
}

// Does not notify, so that Reset and ResetAnalyze each announce their whole change once.
void ImpedanceSum::ClearAnalyze() {
  partialTexts_ = ZeroTexts("Partial");
  foundPosition_ = "0";
  foundLabel_ = "....";
  port_->ShowMarker(nullptr);
}

// Adds the lines up to index `last`, the last one only by `fraction`: lines of 10 and 20 km with a
// fraction of 0.25 give 15 km.
void ImpedanceSum::ShowPartialSum(std::size_t last, float fraction) {
  ImpedSumTotals p;
  for (std::size_t i = 0; i <= last && i < summed_.size(); ++i) {
    const TComp* found = summed_[i].In(diagram_);
    if (found == nullptr) continue;
    const TComp& c = *found;
    if (c.GetName() != kTransmissionLine) {
      p = {};
      continue;
    }
    const LineData d = LineDataOf(c);
    const float n = d.CircuitsOrOne();
    const float length = d.length * (i == last ? fraction : 1.0f);
    p.r += length * d.r1 / n;
    p.x += length * d.x1 / n;
    p.r0 += length * d.r0 / n;
    p.x0 += length * d.x0 / n;
    p.b += length * d.b * n;
    p.length += length;
  }
  partialTexts_ = ImpedSumDisplay("Partial", p);
}

void ImpedanceSum::Find(bool move) {
  float f = 0.0f;
  // An unreadable factor or one outside 0 to 1 turns the box yellow and hides the marker, but the
  // previous result stays on show.
  if (!ReadNumber(factorText_, f) || f < 0 || f > 1) {
    factorYellow_ = true;
    port_->ShowMarker(nullptr);
    return;
  }
  // The line values of the variable: b, and c for the magnitudes.
  float LineData::*b = &LineData::r1;
  // Stays null for a plain variable; a second member marks a magnitude, which needs two parts per
  // line.
  float LineData::*c = nullptr;
  float t1 = totals_.r, t2 = 0;
  switch (variable_) {
    case ImpedSumVariable::R:
      break;
    case ImpedSumVariable::X:
      b = &LineData::x1, t1 = totals_.x;
      break;
    case ImpedSumVariable::Z:
      c = &LineData::x1, t2 = totals_.x;
      break;
    case ImpedSumVariable::R0:
      b = &LineData::r0, t1 = totals_.r0;
      break;
    case ImpedSumVariable::X0:
      b = &LineData::x0, t1 = totals_.x0;
      break;
    case ImpedSumVariable::Z0:
      b = &LineData::r0, c = &LineData::x0, t1 = totals_.r0, t2 = totals_.x0;
      break;
    case ImpedSumVariable::S:
      b = &LineData::b, t1 = totals_.b;
      break;
    case ImpedSumVariable::Length:
      b = &LineData::length, t1 = totals_.length;
      break;
  }
  const bool magnitude = c != nullptr;
  // For a magnitude the target is a fraction of the absolute value: totals of 3 and 4 with a
  // factor of 0.5 give 2.5.
  const float target = magnitude && t1 >= 0 && t2 >= 0 ? f * std::abs(Cplx(t1, t2)) : f * t1;
  Cplx r(0, 0);
  for (std::size_t i = 0; i < summed_.size(); ++i) {
    TComp* found = summed_[i].In(diagram_);
    if (found == nullptr || found->GetName() != kTransmissionLine) continue;
    TComp& comp = *found;
    const LineData d = LineDataOf(comp);
    const float n = d.CircuitsOrOne();
    const float length = d.length;
    const float v = variable_ == ImpedSumVariable::Length ? 1.0f
                    : variable_ == ImpedSumVariable::S    ? d.b * n
                                                          : d.*b / n;
    const float w = magnitude ? d.*c / n : 0.0f;
    const Cplx p = length * Cplx(v, w);
    r += p;
    if (std::abs(r) < target) continue;
    float s1 = 0.0f;
    if (!magnitude) {
      // Steps back from the line's end by the overshoot. For lines of 4 and 6 ohm and a factor of
      // 0.5 the target is 5; the second line brings the sum to 10, so s1 = 1 - 5 / 6, about 0.167.
      const float g = std::abs(r) - target;
      if (length * v > 0 && length > 0) s1 = 1 - g / (length * v);
    } else {
      // Magnitudes do not grow linearly along a line, so this solves |r + t * p| = target for t,
      // counted from the line's end, and s1 = 1 + t. For a single line of 3 + 4j and a target of
      // 2.5, a = 25, bq = 50, cq = 18.75 and the root of disc is 25, so t = -0.5 and s1 = 0.5.
      const float a = std::norm(p);
      const float bq = 2 * (r * std::conj(p)).real();
      const float cq = std::norm(r) - target * target;
      const float disc = bq * bq - 4 * a * cq;
      if (a != 0 && disc > 0) s1 = 1 + (-bq + std::sqrt(disc)) / (2 * a);
    }
    foundLabel_ = comp.GetLabel().Caption();
    foundPosition_ = FormatFixed(s1, 7, 5);
    ShowPartialSum(i, s1);
    if (move) {
      const int dx = port_->MainWidth() / 2 - comp.Left();
      const int dy = port_->MainHeight() / 2 - 32 - comp.Top();
      // The whole diagram moves by the component's snapped distance, not the raw one. A zero shift
      // is skipped, which avoids an undo step that changes nothing, and the marker is set last so
      // that it matches the new position.
      const Point snapped = comp.SnappedPosition(comp.Left() + dx, comp.Top() + dy);
      const int sx = snapped.x - comp.Left(), sy = snapped.y - comp.Top();
      if (sx != 0 || sy != 0) port_->ShiftDiagram(sx, sy);
      port_->ShowMarker(&comp);
    }
    break;
  }
  factorYellow_ = false;
}

}  // namespace netprot
