/*
 * Builds the rows of the report's tables from the results stored in the diagram's components. The
 * row functions go over the in-use components, pass over kinds they are not for, then scale and
 * format the values into a `ReportRow` with component, label and text. Complex values become
 * columns through `ComplexColumns` or `PolarColumns`, as `view.realImag` says, and sequence tables
 * go through `Sequences` first. `CurrentRows` and `ActivationRows` can put the smallest operating
 * time into a row's `key`, which `SortByActivationTime` sorts by afterwards.
 */
#include "reports/report_rows.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/ports/relay_readings.h"
#include "model/results/overcurrent_outcome.h"
#include "model/text/number_text.h"
#include "reports/diagram_components.h"
#include "reports/report_formats.h"

namespace netprot {

namespace {

constexpr const char* kTwoBlanks = "  ";

// Each in-use component of the diagram in its stored order.
template <typename Fn>
void ForEachInUse(const TCompSet& diagram, Fn&& fn) {
  for (const CompHandle c : DiagramComponents(diagram, true)) fn(*c);
}

// Only component, label and text are filled in; a caller that has a time or a second line sets
// `key` or `second` itself.
ReportRow RowOf(const TComp& c, std::string text) {
  ReportRow row;
  row.component = &c;
  row.label = c.GetLabel().Caption();
  row.text = std::move(text);
  return row;
}

// Result pair k (real at k, imaginary at k + 1) of phase set p (0 a, 1 b, 2 c).
TComplex PhasePair(const TComp& c, int k, int p) {
  // The phase sets lie `GetNvar()` values apart: with 6 values in a set, pair 1 of phase b starts
  // at 1 + 1 * 6 = 7.
  const int at = k + p * c.Results().GetNvar();
  return {c.Results().GetVar(at), c.Results().GetVar(at + 1)};
}

std::array<TComplex, 3> PhasePairs(const TComp& c, int k) {
  return {PhasePair(c, k, 0), PhasePair(c, k, 1), PhasePair(c, k, 2)};
}

float ZeroBelow(float x, float limit) { return std::fabs(x) < limit ? 0.0f : x; }

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += kTwoBlanks;
    out += parts[i];
  }
  return out;
}

// Magnitude and angle columns; the angle is 0 where the magnitude is below `angleLimit`.
std::string PolarColumns(const std::vector<TComplex>& values, int decimals, float factor, float zeroLimit,
                         float angleLimit) {
  std::vector<std::string> parts;
  for (const TComplex& z : values) {
    // Both limits are tested before `factor` is applied, so the chosen unit does not move them:
    // with a limit of 0.1 and a factor of 0.001, 50 prints as 0.05, while 0.05 prints as 0.
    const float magnitude = ZeroBelow(Magnitude(z), zeroLimit);
    parts.push_back(FormatByDecimals10(magnitude * factor, decimals));
    parts.push_back(Magnitude(z) < angleLimit ? Fixed(0.0f, 6, 1) : AngleText(z));
  }
  return Join(parts);
}

// There is no cutoff here; callers that want small values shown as 0 clear them before the call.
std::string ComplexColumns(const std::vector<TComplex>& values, int decimals, float factor) {
  std::vector<std::string> parts;
  for (const TComplex& z : values) {
    parts.push_back(FormatByDecimals8(z.re * factor, decimals));
    parts.push_back(FormatByDecimals8(z.im * factor, decimals));
  }
  return Join(parts);
}

// The positive, m times the negative and m times the zero sequence, each 0 below 0.01.
std::array<TComplex, 3> Sequences(const std::array<TComplex, 3>& phases, int factor) {
  TComplex pos, neg, zero;
  PhaseToSeq(phases[0], phases[1], phases[2], pos, neg, zero);
  std::array<TComplex, 3> seq{pos, ComplexScale(neg, static_cast<float>(factor)),
                              ComplexScale(zero, static_cast<float>(factor))};
  // The cutoff comes after the scaling: a negative sequence of 0.005 is cleared with factor 1, but
  // with factor 3 it is 0.015 and stays.
  for (TComplex& z : seq)
    if (Magnitude(z) < 0.01f) z = {};
  return seq;
}

// The angle of a sequence current is 0 below 0.1 A; a voltage keeps its angle.
std::string SequenceColumns(const ResultView& view, bool all, int decimals, float factor,
                            const std::array<TComplex, 3>& phases, float angleLimit) {
  const std::array<TComplex, 3> seq = Sequences(phases, view.seqTimes3);
  // One column pair alone means the zero sequence here, the last entry, while `Shown` keeps the
  // first one, phase a.
  std::vector<TComplex> shown = all ? std::vector<TComplex>{seq[0], seq[1], seq[2]} : std::vector<TComplex>{seq[2]};
  if (view.realImag) return ComplexColumns(shown, decimals, factor);
  // The zero limit is 0 because `Sequences` has cleared the small values already.
  return PolarColumns(shown, decimals, factor, 0.0f, angleLimit);
}

std::vector<TComplex> Shown(const std::array<TComplex, 3>& values, bool all) {
  return all ? std::vector<TComplex>{values[0], values[1], values[2]} : std::vector<TComplex>{values[0]};
}

// The text the relay evaluation gives an element that has a time but sees the fault
// behind it.
bool AgainstItsDirection(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Leading blanks are ignored, but the rest has to be exactly "R"; a text such as "RC" does not
  // count.
  return first != std::string_view::npos && text.substr(first) == "R";
}

// The time of element i (phase, residual, negative sequence) as the report counts it. The
// evaluation keeps a time also for an element against its set direction; in the report,
// as on the diagram and in the transformer's box, such an element does not operate. Of a
// recloser's pair, whose faster time the evaluation keeps, the time of the one that does.
float OperatingTime(const OvercurrentOutcome& outcome, std::size_t i) {
  // Without an "R" in either text the stored time is the answer. Otherwise the time is taken from
  // the texts that are numbers: "R" and "0.50" give 0.5, and "R" in both leaves -1.
  if (!AgainstItsDirection(outcome.first[i]) && !AgainstItsDirection(outcome.second[i])) return outcome.times[i];
  float time = -1.0f;
  for (const std::string& text : {outcome.first[i], outcome.second[i]})
    if (CheckNumberText(text).code == 0) KeepSmallestPositive(time, ConvertNumberText(text));
  return time;
}

// The smallest operating time of the relay elements a current transformer feeds, -1 when
// none trips within 5000 s; and whether an element has a time against its direction.
struct ActivationKey {
  float key = -1.0f;
  bool reverse = false;
};
ActivationKey ActivationKeyOf(const TComp& ct) {
  const OvercurrentOutcome& outcome = ct.Results().Overcurrent();
  // Each of these lies above the 5000 s bound tested below, so a minimum taken from them turns
  // into -1. Times of 0, 1.2 and -1 are compared as 10000, 1.2 and 30000 and give 1.2.
  const float noTrip[3] = {10000.0f, 20000.0f, 30000.0f};
  ActivationKey activation;
  float key = 1e30f;
  for (std::size_t i = 0; i < 3; ++i) {
    const float t = OperatingTime(outcome, i);
    key = std::min(key, t <= 0.0f ? noTrip[i] : t);
    // Collected over all three elements, so it can be set together with a valid time from another
    // element.
    activation.reverse = activation.reverse || AgainstItsDirection(outcome.first[i]) ||
                         AgainstItsDirection(outcome.second[i]);
  }
  activation.key = key > 5000.0f ? -1.0f : key;
  return activation;
}

}  // namespace

std::string CurrentColumns(const ResultView& view, int mode, bool all, int decimals, bool skip,
                           const std::array<TComplex, 3>& phases) {
  if (skip) return {};
  const float k = view.CurrentScale();
  // Any mode other than the two phase modes is shown as sequences.
  if (mode != kPhaseTimeMode && mode != kPhaseMode) return SequenceColumns(view, all, decimals, k, phases, 0.1f);
  if (view.realImag) {
    std::vector<TComplex> shown;
    // Each part is cut on its own, so 0.05 + 5j shows 0 and 5; the polar form below tests the
    // magnitude of the whole value instead.
    for (const TComplex& z : Shown(phases, all)) shown.push_back({ZeroBelow(z.re, 0.1f), ZeroBelow(z.im, 0.1f)});
    return ComplexColumns(shown, decimals, k);
  }
  return PolarColumns(Shown(phases, all), decimals, k, 0.1f, 0.1f);
}

// The choice has to follow the same `realImag`, `seqTimes3` and `all` as `SequenceColumns`, or
// headings and values part. The real and imaginary headings carry no factor 3, so a caller that
// needs it writes its own.
std::string SequenceCurrentHeader(const ResultView& view, bool all) {
  if (view.realImag)
    return all ? "                        Re(I+)    Im(I+)    Re(I-)    Im(I-)    Re(I0)    Im(I0)"
               : "                        Re(I0)    Im(I0)";
  if (view.seqTimes3 == 3)
    return all ? "                              I+   phase        3*I-   phase        3*I0   phase   "
               : "                            3*I0   phase   ";
  return all ? "                              I+   phase          I-   phase          I0   phase   "
             : "                              I0   phase   ";
}

ReportRows CurrentRows(const RowSource& source, std::string_view typeName, int decimals, bool all, int mode) {
  const ResultView& view = source.view;
  const bool shortCircuit = typeName == kShortCircuit;
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (c.GetName() != typeName) return;
    std::array<TComplex, 3> phases = PhasePairs(c, shortCircuit ? 3 : 1);
    if (!shortCircuit && view.Timed()) {
      // Without readings, or when they give no currents for this component and time, the stored
      // results stay in the row.
      if (source.readings != nullptr)
        if (auto atTime = source.readings->CTComplexCurrentsAtTime(c, view.resultTime)) phases = *atTime;
    }
    // A short-circuit marker in a timed view gets no columns, but its row with the label is still
    // added.
    ReportRow row = RowOf(c, CurrentColumns(view, mode, all, decimals, shortCircuit && view.Timed(), phases));
    if (!shortCircuit && mode == kPhaseTimeMode) {
      const ActivationKey activation = ActivationKeyOf(c);
      row.key = activation.key;
      // A time goes before a mark: with a key of 1.2 the column shows 1.20 even when another
      // element is against its direction.
      row.text += row.key > 0.0f ? Fixed(row.key, 8, 2) : activation.reverse ? "      R" : "      -";
    }
    rows.push_back(std::move(row));
  });
  return rows;
}

ReportRows SumCTRows(const RowSource& source, std::string_view typeName, int decimals, int timeMode) {
  const ResultView& view = source.view;
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (c.GetName() != typeName) return;
    const TComplex current{c.Results().GetVar(SumCTVar::Ir), c.Results().GetVar(SumCTVar::Ii)};
    std::string text;
    if (view.realImag)
      text = ComplexColumns(std::vector<TComplex>{TComplex{ZeroBelow(current.re, 0.1f), ZeroBelow(current.im, 0.1f)}},
                            decimals, view.CurrentScale());
    else
      text = PolarColumns(std::vector<TComplex>{current}, decimals, view.CurrentScale(), 0.1f, 0.1f);
    const OvercurrentOutcome& outcome = c.Results().Overcurrent();
    // There is one current here, so only the first element's time is read.
    const float t = OperatingTime(outcome, 0);
    const std::string column = t > 0.0f                             ? Fixed(t, 8, 2)
                               : AgainstItsDirection(outcome.first[0]) ? std::string("       R")
                                                                      : std::string();
    // One pair of columns takes 18 places (10 + 2 + 6, or 8 + 2 + 8) and three pairs with their
    // blanks take 58, so the 40 blanks of mode 1 bring the time to where a three-phase row has it.
    // Other modes but 0 put it right behind the pair.
    if (timeMode != 0 && !column.empty()) text += (timeMode == 1 ? std::string(40, ' ') : std::string()) + column;
    rows.push_back(RowOf(c, std::move(text)));
  });
  return rows;
}

ReportRows FaultCurrentRows(const RowSource& source, std::string_view typeName, int faultType, int decimals, bool all,
                            int mode) {
  const ResultView& view = source.view;
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (c.GetName() != typeName) return;
    const Sextuple v = c.Results().GetMultix(faultType);
    if (view.faultMethod == FaultMethodCode::AllBusIec) {
      std::vector<std::string> parts;
      // The values at 0, 2 and 4 are printed as they stand, without an angle; the odd places are
      // not read for this method.
      for (int p = 0; p < (all ? 3 : 1); ++p)
        parts.push_back(
            FormatByDecimals10(ZeroBelow(v[static_cast<std::size_t>(2 * p)], 0.1f) * view.CurrentScale(), decimals));
      rows.push_back(RowOf(c, Join(parts)));
      return;
    }
    const std::array<TComplex, 3> phases{TComplex{v[0], v[1]}, TComplex{v[2], v[3]}, TComplex{v[4], v[5]}};
    rows.push_back(RowOf(c, CurrentColumns(view, mode, all, decimals, false, phases)));
  });
  return rows;
}

ReportRows VoltageRows(const RowSource& source, int decimals, bool all, int mode, bool perUnit) {
  const ResultView& view = source.view;
  const float d = view.VoltageScale();
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (c.GetName() != kBus && c.GetName() != kVoltmeter) return;
    const std::array<TComplex, 3> v = PhasePairs(c, 1);
    std::array<TComplex, 3> shown = v;
    if (view.voltMode == VoltageMode::PhaseToPhase) {
      // Balanced phases of 100 V give 173.2 V here. With `all` off only the first difference, a
      // minus b, is shown.
      shown = {ComplexSub(v[0], v[1]), ComplexSub(v[1], v[2]), ComplexSub(v[2], v[0])};
    } else if (view.voltMode == VoltageMode::Root3) {
      for (TComplex& z : shown) z = ComplexScale(z, 1.73205f);
    }
    std::string text;
    if (mode == kSequenceMode)
      text = SequenceColumns(view, all, decimals, d, shown, 0.0f);
    else if (view.realImag)
      text = ComplexColumns(Shown(shown, all), decimals, d);
    else
      text = PolarColumns(Shown(shown, all), decimals, d, 0.0f, 0.0f);
    if (perUnit) {
      // Limits by name: a voltmeter keeps them in the other order than a bus.
      const bool bus = c.GetName() == kBus;
      float vn = bus ? c.GetPar(BusPar::Vn) : c.GetPar(VoltmeterPar::Vn);
      // Keeps the division below away from zero; written as a negation, the test also catches a
      // NaN.
      if (!(vn > 0.0f)) vn = 1.0f;
      // Taken from the phase-a voltage `v[0]` and not from `shown`, so it does not change with
      // `voltMode`: 5774 V and a `Vn` of 10000 give 5774 * 1.732 / 10000 = 1.000.
      const float pu = Magnitude(v[0]) * std::sqrt(3.0f) / vn;
      const float pmin = bus ? c.GetPar(BusPar::PuVmin) : c.GetPar(VoltmeterPar::PuVmin);
      const float pmax = bus ? c.GetPar(BusPar::PuVmax) : c.GetPar(VoltmeterPar::PuVmax);
      // A value exactly on a limit is inside; the negated comparison marks a NaN as outside.
      const bool outside = pu > pmax || !(pu >= pmin);
      text += "    " + Fixed(pu, 6, 3) + (outside ? " !?" : "   ") + " " + Fixed(pmin, 6, 3) + kTwoBlanks +
              Fixed(pmax, 6, 3);
    }
    rows.push_back(RowOf(c, std::move(text)));
  });
  return rows;
}

ReportRows SequenceImpedanceRows(const RowSource& source, std::string_view typeName, int decimals) {
  const bool complexForm = source.view.realImag;
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (c.GetName() != typeName) return;
    const Sextuple v = c.Results().GetMultix(3);
    std::string text;
    for (std::size_t i = 0; i < 3; ++i) {
      const TComplex z{v[2 * i], v[2 * i + 1]};
      text += kTwoBlanks;
      if (complexForm) {
        text += FormatByDecimals8(z.re, decimals) + " " + FormatByDecimals8(z.im, decimals) + "j";
      } else {
        const float magnitude = Magnitude(z);
        const float angle = AngleDegrees(z);
        // Clears the meaningless angle of a vanishing impedance and keeps a tiny negative angle
        // such as -0.04 from printing as "-0.0".
        const bool noAngle = std::fabs(angle) < 0.1f || magnitude < 0.01f;
        text += FormatByDecimals8(ZeroBelow(magnitude, 0.01f), decimals) + " <" + Fixed(noAngle ? 0.0f : angle, 6, 1) +
                "\xB0";
      }
    }
    text += "    " + Fixed(c.Results().GetVoltlev(), 6, 0);
    rows.push_back(RowOf(c, std::move(text)));
  });
  return rows;
}

ReportRows DistanceImpedanceRows(const RowSource& source, int loopKind, bool zoneColumn, int decimals, bool all) {
  constexpr int kGroundLoopKind = 1;
  // The loops are compared with this magnitude by exact equality, so an undefined loop has to hold
  // the constant itself, not a scaled or recalculated value.
  const float undefined = Magnitude(kUndefinedImpedance);
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (c.GetName() != kMhoDistanceRelay && c.GetName() != kPolygonalDistanceRelay) return;
    const DistancePlaneOutcome& loops = c.Results().Distance().Plane(loopKind == kGroundLoopKind);
    std::string text;
    bool anyUndefined = false;
    // Blanks separate the loops; one loop alone keeps its two trailing blanks.
    for (std::size_t i = 0; i < (all ? 3u : 1u); ++i) {
      const TComplex z = loops.loops[i];
      const bool isUndefined = Magnitude(z) == undefined;
      anyUndefined = anyUndefined || isUndefined;
      if (i > 0) text += kTwoBlanks;
      text += isUndefined ? "     --?--" : FormatByDecimals9(Magnitude(z), decimals);
      text += kTwoBlanks;
      text += isUndefined ? " --?--" : AngleText(z);
    }
    if (!all) text += kTwoBlanks;
    text += kTwoBlanks;
    // One undefined loop among those shown holds the zone text back; with `all` off only the first
    // loop counts.
    if (zoneColumn && !anyUndefined) text += loops.zoneText;
    // The direction the zone decision took.
    const char* mark = loops.loopCurrent <= 0.1f ? "- " : loops.direction > 0 ? "F " : "R ";
    // The mark stands before the columns and is two characters in every case, so the values stay
    // aligned.
    rows.push_back(RowOf(c, mark + text));
  });
  return rows;
}

ReportRows LinePowerRows(const RowSource& source, std::span<const std::string_view> typeNames, int currentDecimals,
                         int powerDecimals) {
  const ResultView& view = source.view;
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (std::find(typeNames.begin(), typeNames.end(), c.GetName()) == typeNames.end()) return;
    TComplex s{};
    float imax = 0.0f;
    for (int p = 0; p < 3; ++p) {
      const TComplex i = PhasePair(c, 5, p);
      // Voltage times the conjugate current, summed over the phases, gives positive reactive power
      // for a lagging current: 100 V with -10j A adds 100 * 10j = 1000j.
      s = ComplexAdd(s, ComplexMul(PhasePair(c, 1, p), ComplexConj(i)));
      // The largest of the three phase currents is reported, so an unbalanced load shows its worst
      // phase.
      imax = std::max(imax, Magnitude(i));
    }
    std::string text = FormatByDecimals8(s.re * view.PowerScale(), powerDecimals) + "    " +
                       FormatByDecimals8(s.im * view.PowerScale(), powerDecimals) + "        " +
                       FormatByDecimals8(imax * view.CurrentScale(), currentDecimals);
    const PlacedImage* image = c.GetpImage();
    // A component without an image, or with a tag of 0 or below, leaves the limit column empty.
    if (image != nullptr && image->tag > 0) text += "      A" + std::to_string(image->tag);
    rows.push_back(RowOf(c, std::move(text)));
  });
  return rows;
}

namespace {

// A power column: the fixed decimals while manual, else "%10.5g" for a large value and
// "%10.1f" otherwise.
std::string PowerText(float scaled, bool large, int decimals) {
  // The caller decides what is large, as the two tables test different values. With a scale of
  // 0.001, 2000000 W counts as large in `SourcePowerRows` and prints "2000"; `CTPowerRows` tests
  // the scaled 2000 and prints "2000.0".
  if (decimals >= 0 && decimals <= 3) return FormatByDecimals10(scaled, decimals);
  return large ? General(scaled, 10, 5) : Fixed(scaled, 10, 1);
}

}  // namespace

ReportRows SourcePowerRows(const RowSource& source, int powerDecimals) {
  const float ps = source.view.PowerScale();
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    const std::string& name = c.GetName();
    // The place of the real power depends on the kind of component; the reactive power follows
    // right after it.
    int at = 0;
    if (name == kFeeder || name == kGenerator || name == kSynchMotor)
      at = 7;
    else if (name == kLoad || name == kAsynchronousMachine)
      at = 5;
    else
      return;
    const float p = c.Results().GetVar(at);
    const float q = c.Results().GetVar(at + 1);
    // The test for a large value is on the watts here.
    rows.push_back(RowOf(c, PowerText(p * ps, std::fabs(p) >= 1e6f, powerDecimals) + kTwoBlanks +
                                PowerText(q * ps, std::fabs(q) >= 1e6f, powerDecimals)));
  });
  return rows;
}

ReportRows CTPowerRows(const RowSource& source, int powerDecimals) {
  const float ps = source.view.PowerScale();
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (c.GetName() != kCurrentTransformer) return;
    const float p = c.Results().GetVar(CurrentTransformerVar::P) * ps;
    const float q = c.Results().GetVar(CurrentTransformerVar::Q) * ps;
    // Here on the scaled value.
    rows.push_back(RowOf(c, PowerText(p, std::fabs(p) >= 1e6f, powerDecimals) + kTwoBlanks +
                                PowerText(q, std::fabs(q) >= 1e6f, powerDecimals)));
  });
  return rows;
}

ReportRows TapRows(const RowSource& source) {
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    if (!IsTransformer(c) || c.TypeText() == kThreeWindingTransformer) return;
    const float t = c.Results().GetZpar()[0];
    // t is the relative change: 0.05 gives 1 / 1.05 = 0.952 in the first column and 5.00% in the
    // second.
    rows.push_back(RowOf(c, Fixed(1.0f / (t + 1.0f), 10, 3) + "   " + Fixed(100.0f * t, 10, 2) + "%"));
  });
  return rows;
}

void KeepSmallestPositive(float& best, float x) {
  // A negative `best` means that nothing is found yet, so a search starts at -1: the values 0, 2
  // and 0.5 leave it at -1, 2 and 0.5. A start at 0 would never be replaced.
  if (best >= 0.0f) {
    if (x > 0.0f && x < best) best = x;
  } else if (x > 0.0f) {
    best = x;
  }
}

ReportRows ActivationRows(const RowSource& source, int kind, int currentDecimals) {
  // Without the protection no current transformer feeds a relay.
  if (source.readings == nullptr) return {};
  const float k = source.view.CurrentScale();
  const RelayReadings& protection = *source.readings;
  ReportRows rows;
  ForEachInUse(source.diagram, [&](const TComp& c) {
    const std::string& name = c.GetName();
    if (name != kCurrentTransformer && name != kSumCurrentTransformer && name != kSummingCurrentTransformer) return;
    const auto texts = protection.ActivationTexts(c);
    // Kind 0 takes the transformers with an empty relay kind and any other kind takes the rest, so
    // two calls split them without overlap.
    if (!texts || texts->relayKind.empty() != (kind == 0)) return;
    ReportRow row = RowOf(c, {});
    auto pair = [&](const std::string& time, int element) {
      std::string column;
      // A text that is no number has no time to look up a current for, so a mark fills the
      // current's column.
      if (CheckNumberText(time).code != 0) {
        column = AgainstItsDirection(time) ? "       R" : "      --";
      } else {
        const float t = ConvertNumberText(time);
        // Runs for each element of both sets, so the row sorts by its fastest one.
        KeepSmallestPositive(row.key, t);
        // When the readings give no currents for this time, zeros stand in and the column shows 0.
        const std::array<float, 5> at = protection.CTCurrentsAtTime(c, t).value_or(std::array<float, 5>{});
        // The phase element shows the largest of the three phase currents; elements 1 and 2 read
        // places 3 and 4.
        const float value = element == 0 ? std::max({at[0], at[1], at[2]}) : at[static_cast<std::size_t>(element + 2)];
        column = FormatByDecimals8(value * k, currentDecimals);
      }
      return time + kTwoBlanks + column;
    };
    auto set = [&](std::size_t s) {
      const auto& times = texts->times[s];
      return pair(times[0], 0) + kTwoBlanks + pair(times[1], 1) + kTwoBlanks + pair(times[2], 2);
    };
    if (kind == 0) {
      row.text = pair(texts->times[0][0], 0);
    } else {
      row.text = set(0);
      // Only the "RC" kind has its second set of times shown, as a second line of the same row, so
      // sorting keeps both together.
      if (texts->relayKind == "RC") row.second = set(1);
    }
    rows.push_back(std::move(row));
  });
  return rows;
}

void SortByActivationTime(ReportRows& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) {
    // Rows with a time come first, in rising order; rows without one compare as equal, and the
    // stable sort leaves them in the diagram's order. Keys of 2, -1 and 0.5 become 0.5, 2 and -1.
    if ((a.key > 0.0f) != (b.key > 0.0f)) return a.key > 0.0f;
    return a.key > 0.0f && a.key < b.key;
  });
}

}  // namespace netprot
