#include "solver/transformer_equations.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>
#include <string>
#include <utility>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/results/calculation_codes.h"
#include "model/results/component_results.h"
#include "model/types/palette_hint.h"
#include "model/types/procedure_table.h"
#include "numeric/rounding.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/phase_expansion.h"
#include "solver/sequence_rules.h"
#include "solver/solve_context.h"
#include "solver/source_equations.h"

namespace netprot {

namespace {

// sqrt 3 at +30 degrees: the phase operator of a delta winding.
constexpr TComplex kDeltaLeading{1.5f, 0.866f};
constexpr TComplex kDeltaLagging{1.5f, -0.866f};
// A delta winding current from its line current, 1/(sqrt 3) at +30 degrees.
constexpr TComplex kDeltaWindingShare{0.5f, 0.28867513f};
// Magnetising impedance from the no-load current (phase voltage over current).
constexpr float kPhaseVoltageFactor = 0.57735f;
// The smallest self inductance of a winding.
constexpr float kLeastInductance = 1e-6f;

bool IsTapMode(int mode) {
  return mode == SolveModes::TapChangerNetwork || mode == SolveModes::LoadFlowWithTapChangers ||
         mode == SolveModes::GivenOutputVoltagesWithTapChangers;
}

// Where the slots the two-winding kinds share lie in each; none for the windings of a
// three-winding transformer.
const TwoWindingSlots* SlotsOf(TrafoKind kind) {
  switch (kind) {
    case TrafoKind::YY:
      return &kTransformatorYYSlots;
    case TrafoKind::YD:
    case TrafoKind::DY:
      return &kTransformatorYDSlots;
    case TrafoKind::DD:
      return &kTransformatorDDSlots;
    default:
      return nullptr;
  }
}
int TapParam(TrafoKind kind) {
  const TwoWindingSlots* slots = SlotsOf(kind);
  return slots != nullptr ? slots->tap : 0;
}
int RatedPowerParam(TrafoKind kind) {
  if (kind == TrafoKind::YYY1 || kind == TrafoKind::YYY2 || kind == TrafoKind::YYY3) return Slot(ThreeWindingPar::VAp);
  const TwoWindingSlots* slots = SlotsOf(kind);
  return slots != nullptr ? slots->ratedPower : 0;
}
int ParallelParam(TrafoKind kind) {
  const TwoWindingSlots* slots = SlotsOf(kind);
  return slots != nullptr ? slots->parallel : 0;
}

// sqrt 3 at -30k degrees (YD) or +30k degrees (DY) for a vector-group code k > 0.
TComplex CodedOperator(float k, bool lagging) {
  const double angle = 30.0 * k * std::numbers::pi / 180.0;
  const double sign = lagging ? -1.0 : 1.0;
  return {static_cast<float>(std::sqrt(3.0) * std::cos(angle)),
          static_cast<float>(sign * std::sqrt(3.0) * std::sin(angle))};
}

// The phase operator a of the delta winding, from the vector-group code k.
TComplex DeltaOperator(TComp& c, TrafoKind kind, float k) {
  if (kind != TrafoKind::YD && kind != TrafoKind::DY) return kDeltaLeading;
  const bool yd = kind == TrafoKind::YD;
  if (k <= 0.0f) return yd ? kDeltaLeading : kDeltaLagging;
  PhaseShiftCheck(c, k);
  return CodedOperator(k, yd);
}

struct Nodes {
  int k[7] = {};
  bool missing[7] = {};
  bool Present(std::initializer_list<int> pins) const {
    for (int p : pins)
      if (missing[p]) return false;
    return true;
  }
};
Nodes SixNodes(const TComp& c) {
  Nodes nodes;
  for (int pin = 1; pin <= 6; ++pin) {
    const NodeRead read = c.GetNode(pin);
    nodes.k[pin] = read.missing ? -1 : read.node;
    nodes.missing[pin] = read.missing;
  }
  return nodes;
}

// Winding row: r V(t) - V(s) = Zself I(d) + Zm I(c); the slot current leaves the terminal.
void StampWindingRow(NetMatrixRef Y, int n, int t, int s, int d, int c, const TComplex& zSelf, const TComplex& zm) {
  if (!ValidNode(d, n)) return;
  PutAt(Y, t, d, n, kOne);
  PutAt(Y, d, d, n, zSelf);
  PutAt(Y, d, t, n, kMinusOne);
  PutAt(Y, d, s, n, kOne);
  PutAt(Y, d, c, n, zm);
}

// The YY secondary row, the two winding equations with the primary self term eliminated:
// L1 (V2 - Vn2) - M (V1 - Vn1) + M R' I1 - j g L1 I2 = 0.
void StampYYSecondaryRow(NetMatrixRef Y, int n, const Nodes& k, float L1, float M, float g, float Rp) {
  PutAt(Y, k.k[2], k.k[4], n, kOne);
  const int row = k.k[4];
  PutAt(Y, row, row, n, TComplex{0.0f, -L1 * g});
  PutAt(Y, row, k.k[2], n, TComplex{L1, 0.0f});
  PutAt(Y, row, k.k[6], n, TComplex{-L1, 0.0f});
  PutAt(Y, row, k.k[1], n, TComplex{-M, 0.0f});
  PutAt(Y, row, k.k[5], n, TComplex{M, 0.0f});
  PutAt(Y, row, k.k[3], n, TComplex{M * Rp, 0.0f});
}

// The delta side: its line current is conj(a) times the winding current, and the delta
// winding current is eliminated between the two winding equations:
// Lq (V(p) - V(s)) - M a V(q) - (Lq Rx + j g') I(o) = 0 (the delta winding has no resistance
// of its own).
struct DeltaRow {
  int p, q, l, w, s, o;
  float Lq, M, gp, Rx;
  TComplex a;
};
void StampDeltaSecondaryRow(NetMatrixRef Y, int n, const DeltaRow& r) {
  if (ValidNode(r.l, n)) {
    PutAt(Y, r.q, r.l, n, kOne);
    if (ValidNode(r.w, n)) {
      PutAt(Y, r.l, r.l, n, kOne);
      PutAt(Y, r.l, r.w, n, Negated(ComplexConj(r.a)));
    }
  }
  PutAt(Y, r.w, r.w, n, TComplex{});
  PutAt(Y, r.w, r.p, n, TComplex{r.Lq, 0.0f});
  PutAt(Y, r.w, r.s, n, TComplex{-r.Lq, 0.0f});
  PutAt(Y, r.w, r.q, n, Negated(Scaled(r.a, r.M)));
  PutAt(Y, r.w, r.o, n, TComplex{-r.Lq * r.Rx, -r.gp});
}

void StampIdealRows(NetMatrixRef Y, int n, TrafoKind kind, const Nodes& nodes, float r, const TComplex& a) {
  const int* k = nodes.k;
  const TComplex aOverRoot3 = Scaled(a, 1.0f / kSqrt3);
  PutAt(Y, k[1], k[3], n, kOne);
  PutAt(Y, k[2], k[4], n, kOne);
  switch (kind) {
    case TrafoKind::YY:
      // V2 - Vn2 = r (V1 - Vn1); I1 = -r I2.
      PutAt(Y, k[3], k[2], n, kOne);
      PutAt(Y, k[3], k[1], n, TComplex{-r, 0.0f});
      PutAt(Y, k[3], k[6], n, kMinusOne);
      PutAt(Y, k[3], k[5], n, TComplex{r, 0.0f});
      PutAt(Y, k[4], k[4], n, TComplex{-r, 0.0f});
      PutAt(Y, k[4], k[3], n, kMinusOne);
      PutAt(Y, k[5], k[5], n, kOne);
      PutAt(Y, k[6], k[6], n, kOne);
      break;
    case TrafoKind::YD:
      // (a/sqrt 3) V2 = r (V1 - Vn1); Iw = -I1/(sqrt 3 r); I2 = conj(a) Iw.
      PutAt(Y, k[3], k[2], n, aOverRoot3);
      PutAt(Y, k[3], k[1], n, TComplex{-r, 0.0f});
      PutAt(Y, k[3], k[5], n, TComplex{r, 0.0f});
      PutAt(Y, k[6], k[6], n, TComplex{-r, 0.0f});
      PutAt(Y, k[6], k[3], n, TComplex{-1.0f / kSqrt3, 0.0f});
      PutAt(Y, k[4], k[4], n, kOne);
      PutAt(Y, k[4], k[6], n, Negated(ComplexConj(a)));
      PutAt(Y, k[5], k[5], n, kOne);
      break;
    case TrafoKind::DY:
      PutAt(Y, k[4], k[1], n, aOverRoot3);
      PutAt(Y, k[4], k[2], n, TComplex{-r, 0.0f});
      PutAt(Y, k[4], k[5], n, TComplex{r, 0.0f});
      PutAt(Y, k[6], k[6], n, TComplex{-r, 0.0f});
      PutAt(Y, k[6], k[4], n, TComplex{-1.0f / kSqrt3, 0.0f});
      PutAt(Y, k[3], k[3], n, kOne);
      PutAt(Y, k[3], k[6], n, Negated(ComplexConj(a)));
      PutAt(Y, k[5], k[5], n, kOne);
      break;
    case TrafoKind::DD:
      PutAt(Y, k[3], k[2], n, kOne);
      PutAt(Y, k[3], k[1], n, TComplex{-r, 0.0f});
      PutAt(Y, k[5], k[5], n, kOne);
      PutAt(Y, k[5], k[3], n, Negated(kDeltaWindingShare));
      PutAt(Y, k[6], k[6], n, TComplex{-r, 0.0f});
      PutAt(Y, k[6], k[5], n, kMinusOne);
      PutAt(Y, k[4], k[4], n, Negated(kDeltaWindingShare));
      PutAt(Y, k[4], k[6], n, kOne);
      break;
    default:
      break;
  }
}

// In the equivalent-frequency network the reactive part of a winding impedance is 0.4 times.
TComplex PeakScaled(const TComplex& z, bool peak) { return peak ? TComplex{z.re, 0.4f * z.im} : z; }

void TwoWindingMat(MatProArgs& args, TrafoKind kind) {
  TComp& c = *args.component;
  const int n = args.n;
  const int mode = args.SolveMode;
  const bool peak = mode == SolveModes::Iec60909EquivalentFrequency;
  // The equations hold inductances only in ratios and in products with omega, so without a
  // frequency they are written in reactance units (omega 1) instead of dividing by 0.
  const float omega = args.frequency > 0.0f ? static_cast<float>(2.0 * std::numbers::pi * args.frequency) : 1.0f;

  const TComplex a = DeltaOperator(c, kind, c.GetPar(TransformatorYDPar::Plus30));
  TrafoImpedanceOptions options;
  options.useOperatingPoint = args.UseOperatingPoint;
  options.modes3to6 = mode >= SolveModes::TimeStepped && mode <= SolveModes::SuperpositionEarthFault2;
  options.tapMode = IsTapMode(mode);
  options.peakMode = peak;
  options.iecMode = IsIecMode(mode);
  options.omega = omega;
  options.context = args.context;
  const TrafoImpedanceValues z = TrafoImpedances(c, kind, options);
  const Nodes nodes = SixNodes(c);
  const int* k = nodes.k;

  if (UseIdealTransformer(args)) {
    if (!nodes.Present({1, 2, 3, 4, 5, 6})) return;
    float r = 1.0f;
    if (z.V1p > 0.0f && z.V2 > 0.0f) r = kind == TrafoKind::DY ? z.V1p / z.V2 : z.V2 / z.V1p;
    StampIdealRows(args.Y, n, kind, nodes, r, a);
    return;
  }

  const TComplex z1 = PeakScaled(z.Z1, peak);
  const TComplex z2 = PeakScaled(z.Z2, peak);
  const TComplex zm = PeakScaled(z.Zm, peak);
  const float peakFactor = peak ? 0.4f : 1.0f;
  switch (kind) {
    case TrafoKind::YY: {
      const float g = peakFactor * z.Xp * z.L2 / z.L1;
      if (nodes.Present({1, 3, 4})) StampWindingRow(args.Y, n, k[1], k[5], k[3], k[4], z1, zm);
      if (nodes.Present({2, 3, 4})) StampYYSecondaryRow(args.Y, n, nodes, z.L1, z.M, g, z.Rp);
      if (!nodes.missing[5]) PutAt(args.Y, k[5], k[5], n, kOne);
      if (!nodes.missing[6]) PutAt(args.Y, k[6], k[6], n, kOne);
      break;
    }
    case TrafoKind::YD:
    case TrafoKind::DY:
    case TrafoKind::DD: {
      const float gp = peakFactor * omega * (z.L1 * z.L2 - z.M * z.M);
      if (kind == TrafoKind::YD) {
        if (nodes.Present({1, 3, 5, 6})) StampWindingRow(args.Y, n, k[1], k[5], k[3], k[6], z1, zm);
        if (nodes.Present({1, 2, 3, 4, 5, 6}))
          StampDeltaSecondaryRow(args.Y, n, {k[1], k[2], k[4], k[6], k[5], k[3], z.L2, z.M, gp, z.Rp, a});
        PutAt(args.Y, k[5], k[5], n, kOne);
      } else if (kind == TrafoKind::DY) {
        if (nodes.Present({2, 4, 5, 6})) StampWindingRow(args.Y, n, k[2], k[5], k[4], k[6], z2, zm);
        const float ratio = z.V2 / z.V1p;
        if (nodes.Present({1, 2, 3, 4, 5, 6}))
          StampDeltaSecondaryRow(args.Y, n,
                                 {k[2], k[1], k[3], k[6], k[5], k[4], z.L1, z.M, gp, z.Rp * ratio * ratio, a});
        PutAt(args.Y, k[5], k[5], n, kOne);
      } else {
        // Both windings delta: slots 5 and 6 are the winding currents, a V the winding voltages.
        if (nodes.Present({2, 4, 5, 6})) {
          PutAt(args.Y, k[1], k[3], n, kOne);
          PutAt(args.Y, k[5], k[5], n, z1);
          PutAt(args.Y, k[5], k[1], n, Negated(a));
          PutAt(args.Y, k[5], k[6], n, zm);
          PutAt(args.Y, k[3], k[3], n, kOne);
          PutAt(args.Y, k[3], k[5], n, Negated(ComplexConj(a)));
        }
        if (nodes.Present({1, 2, 3, 4, 5, 6})) {
          PutAt(args.Y, k[2], k[4], n, kOne);
          PutAt(args.Y, k[4], k[4], n, kOne);
          PutAt(args.Y, k[4], k[6], n, Negated(ComplexConj(a)));
          PutAt(args.Y, k[6], k[6], n, TComplex{});
          PutAt(args.Y, k[6], k[1], n, Scaled(a, z.L2));
          PutAt(args.Y, k[6], k[2], n, Negated(Scaled(a, z.M)));
          PutAt(args.Y, k[6], k[5], n, TComplex{-3.0f * z.Rp * z.L2, -gp});
        }
      }
      break;
    }
    default:
      break;
  }
}

void PutTrafoCurrents(TComp& c, const ResProArgs& args, std::string_view tag) {
  const TComplex i1 = NodeVoltage(c, args.solution, 3, args.n);
  const TComplex i2 = NodeVoltage(c, args.solution, 4, args.n);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, tag, NodeVoltage(c, args.solution, 1, args.n));
    PutComplexVar(c, 3, tag, NodeVoltage(c, args.solution, 2, args.n));
    PutComplexVar(c, 5, tag, i1);
    PutComplexVar(c, 7, tag, Negated(i2));
  }
  if (StoresPinCurrents(args.ResultKind)) {
    c.PutCurrOut(1, -i1.re, -i1.im);
    c.PutCurrOut(2, -i2.re, -i2.im);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
}

void StarPointAndDeltaCurrent(ResProArgs& args, std::string_view tag) {
  TComp& c = *args.component;
  PutTrafoCurrents(c, args, tag);
  if (!StoresVariables(args.ResultKind)) return;
  PutComplexVar(c, 9, tag, NodeVoltage(c, args.solution, 5, args.n));
  PutWindingCurrent(c, 1, args.multiple, NodeVoltage(c, args.solution, 6, args.n));
}

}  // namespace

// ---------------------------------------------------------------------------------------

TrafoKind TrafoKindOf(const TComp& c) {
  const std::string& name = c.GetName();
  if (name == kTransformatorYY) return TrafoKind::YY;
  if (name == kTransformatorYD) return TrafoKind::YD;
  if (name == kTransformatorDY) return TrafoKind::DY;
  if (name == kTransformatorDD) return TrafoKind::DD;
  return TrafoKind::Other;
}

std::string_view TrafoKindText(TrafoKind kind) {
  switch (kind) {
    case TrafoKind::YY:
      return "YY";
    case TrafoKind::YD:
      return "YD";
    case TrafoKind::DY:
      return "DY";
    case TrafoKind::DD:
      return "DD";
    case TrafoKind::YYY1:
      return "YYY1";
    case TrafoKind::YYY2:
      return "YYY2";
    case TrafoKind::YYY3:
      return "YYY3";
    default:
      return "?";
  }
}

float TapFactor(const TComp& c, TrafoKind kind) {
  const int param = TapParam(kind);
  if (param == 0) return 0.0f;
  const float v1 = AtLeastOne(c.GetPar(TwoWindingPar::V1));
  const float tap = c.GetPar(param);
  if (tap >= 0.8f * v1) return (v1 - tap) / tap;
  if (tap > 20.0f) return 0.0f;
  if (tap > -20.0f) return tap / 100.0f;
  return 0.0f;
}

float MagnetizingCurrentCheck(TComp& c, TrafoKind kind, float io, float v1) {
  const int param = RatedPowerParam(kind);
  const float srt = param > 0 ? c.GetPar(param) : 1.0f;
  WarningLists& warnings = c.GetipSet()->Warnings();
  if (v1 > 99.0f && srt > 99.0f) {
    const float rated = srt / (kSqrt3 * v1);
    if (0.004f * rated > io) {
      warnings.Add(WarningKind::SmallMagnetizingCurrent, c.GetLabel().Caption());
      return 0.004f * rated;
    }
    return io;
  }
  if (io >= 1.0f) return io;
  warnings.Add(WarningKind::SmallMagnetizingCurrent, c.GetLabel().Caption());
  return 1.0f;
}

void PhaseShiftCheck(TComp& c, float k) {
  const int m = RoundHalfEven(k - 1.0f);
  const int q = m / 2;
  if ((k - 1.0f) / 2.0f != static_cast<float>(q))
    c.GetipSet()->Warnings().Add(WarningKind::PhaseShift, c.GetLabel().Caption());
}

float TrafoCorrectionFactor(TComp& c, TrafoKind kind, float X, float V1, const SolveContext& context) {
  const auto par = [&c](int i) { return c.GetPar(i); };
  const int powerParam = RatedPowerParam(kind);
  const float srt = AtLeastOne(powerParam > 0 ? par(powerParam) : 100000.0f);
  // The three-winding transformer's Vs lies in the same slot.
  const float v2 = AtLeastOne(c.GetPar(TwoWindingPar::V2));
  float un2 = v2;
  float un1 = V1;
  if (const TwoWindingSlots* slots = SlotsOf(kind)) {
    un2 = par(slots->systemVoltage2);
    un1 = par(slots->systemVoltage1);
  } else if (kind == TrafoKind::YYY1) {
    un1 = c.GetPar(ThreeWindingPar::Vs1);
  } else if (kind == TrafoKind::YYY2) {
    un1 = c.GetPar(ThreeWindingPar::Vs2);
  } else if (kind == TrafoKind::YYY3) {
    un1 = c.GetPar(ThreeWindingPar::Vs3);
  }
  if (!(un2 >= 1.0f)) un2 = v2;
  if (!(un1 >= 1.0f)) un1 = V1;

  if (!context.iecImpedanceCorrection || context.SequenceImpedances()) return 1.0f;
  const float xt = X * srt / (V1 * V1);
  const float cFactor = VoltageFactorC(context.SequenceImpedances(), un1 < un2 ? un1 : un2);
  if (!c.GetPWR()) return 0.95f * cFactor / (1.0f + 0.6f * xt);

  // A power-station unit: its generators are the transformer's connected list.
  const ConnectedList list = c.Results().GetConData();
  int units = 0;
  TComp* generator = nullptr;
  for (const ConCompEntry& entry : list.entries) {
    if (entry.comp == nullptr) continue;
    if (generator == nullptr) generator = entry.comp;
    ++units;
  }
  if (generator == nullptr) return 1.0f;
  const GenIecValues g = GenIecData(*generator);
  const SolverMarks& unit = c.Marks();
  if (unit.unitFault) return unit.unitFaultNear ? cFactor / (1.0f - xt * g.sinPhi) : 1.0f;
  const float urg2 = g.UrG * g.UrG;
  // The generator sits on the side whose rated voltage is nearer its own.
  const float f = std::fabs(V1 - g.UrG) >= std::fabs(v2 - g.UrG) ? (v2 * v2 * un1 * un1) / (V1 * V1 * urg2)
                                                                 : (V1 * V1 * un2 * un2) / (v2 * v2 * urg2);
  return f * cFactor / (1.0f + std::fabs(g.xdst / static_cast<float>(units) - xt) * g.sinPhi);
}

bool UseIdealTransformer(const SolveContext& context) { return context.impedanceSumMode || context.idealTransformers; }
bool UseIdealTransformer(const MatProArgs& args) { return UseIdealTransformer(ContextOrDefault(args.context)); }

TrafoImpedanceValues TrafoImpedances(TComp& c, TrafoKind kind, const TrafoImpedanceOptions& o) {
  TrafoImpedanceValues v;
  const std::string& label = c.GetLabel().Caption();
  float v1 = AtLeastOne(c.GetPar(TwoWindingPar::V1));
  float v2 = c.GetPar(TwoWindingPar::V2);
  float x = c.GetPar(TwoWindingPar::X);
  float r = c.GetPar(TwoWindingPar::R);
  const float ioParam = c.GetPar(TwoWindingPar::Io1);
  float io = std::fabs(ioParam);
  const int parallelParam = ParallelParam(kind);
  const float p = parallelParam > 0 ? c.GetPar(parallelParam) : 0.0f;
  if (p > 0.0f) {
    x /= p;
    r /= p;
    io *= p;
  }

  float t = 0.0f;
  if (o.tapMode) {
    t = c.Results().GetZpar()[0];
    c.Results().PutPref(t, 0.0f);
  } else if (o.deckValues) {
    t = c.Results().GetPref().re;
  } else if (o.modes3to6) {
    t = o.useOperatingPoint ? c.Results().GetPref().re : TapFactor(c, kind);
  } else {
    t = TapFactor(c, kind);
    c.Results().PutPref(t, 0.0f);
  }
  // A tap of -100 % or below has no voltage to transform; it is taken as no tap.
  const float tapDivisor = 1.0f + t > 1e-6f ? 1.0f + t : 1.0f;

  const SolveContext& context = ContextOrDefault(o.context);
  float v1p = v1, rp = r, xp = x, iop = io;
  if (o.iecMode && !context.SequenceImpedances()) {
    const float k = TrafoCorrectionFactor(c, kind, x, v1, context);
    xp = k * x;
    rp = k * r;
    c.Results().PutCorrectionFactor(k);
  } else {
    v1p = v1 / tapDivisor;
    rp = r / tapDivisor;
    xp = x / tapDivisor;
    iop = io / tapDivisor;
  }

  float rw = o.deckValues && (kind == TrafoKind::DD || kind == TrafoKind::DY) ? 3.0f * r : rp;
  if (rw < 0.0f) rw = 0.0f;
  if (v1p <= 0.0f) v1p = 1.0f;
  if (v2 <= 0.0f) v2 = 1.0f;

  // A zero no-load current is checked like a small one, so the magnetising impedance stays
  // finite; only a negative one switches the check off.
  if (ioParam >= 0.0f) iop = MagnetizingCurrentCheck(c, kind, iop, v1p);

  const float omega = o.omega > 0.0f ? o.omega : 1.0f;
  float zmag = kPhaseVoltageFactor * v1p / iop;
  if (zmag <= rw) {
    context.Say("R1 or I1o in trafo " + label + " is not correct");
    zmag = 2.0f * rw;
  }
  const float lm = std::sqrt(zmag * zmag - rw * rw) / omega;
  const float l2m = v2 * v2 * lm / (v1p * v1p);
  const bool primaryDelta = kind == TrafoKind::DY || kind == TrafoKind::DD;
  const bool secondaryDelta = kind == TrafoKind::YD || kind == TrafoKind::DD;
  float l1 = primaryDelta ? 3.0f * lm : lm;
  float l2 = secondaryDelta ? 3.0f * l2m : l2m;
  float ll = (primaryDelta ? 3.0f : 1.0f) * xp / (2.0f * omega);
  if (ll >= l1) {
    context.Say("X or I1o in trafo " + label + " is not correct");
    ll = l1 / 2.0f;
  }
  float m = l1 > 0.0f ? std::sqrt(l2 / l1) * (l1 - ll) : 0.0f;
  if (l1 < kLeastInductance) l1 = kLeastInductance;
  if (l2 < kLeastInductance) l2 = kLeastInductance;
  const float mMax = std::sqrt(l1 * l2);
  if (m > mMax) m = mMax;
  if (m < 0.0f) m = 0.0f;

  v.Z1 = {rw, omega * l1};
  v.Z2 = {0.0f, omega * l2};
  v.Zm = {0.0f, omega * m};
  v.Rp = rp;
  v.Xp = xp;
  v.V1p = v1p;
  v.V2 = v2;
  v.L1 = l1;
  v.L2 = l2;
  v.M = m;
  return v;
}

// ---------------------------------------------------------------------------------------

void TrafoYYMat(MatProArgs& args) { TwoWindingMat(args, TrafoKind::YY); }
void TrafoYDMat(MatProArgs& args) { TwoWindingMat(args, TrafoKind::YD); }
void TrafoDYMat(MatProArgs& args) { TwoWindingMat(args, TrafoKind::DY); }
void TrafoDDMat(MatProArgs& args) { TwoWindingMat(args, TrafoKind::DD); }

void YDidealMat(MatProArgs& args) {
  TComp& c = *args.component;
  const TComplex a = DeltaOperator(c, TrafoKind::YD, c.GetPar(IdealYDPar::Plus30));
  const Nodes nodes = SixNodes(c);
  if (!nodes.Present({1, 2, 3, 4, 5, 6})) return;
  StampIdealRows(args.Y, args.n, TrafoKind::YD, nodes, 1.0f, a);
}

// The autotransformer: a series winding (HV to LV terminal, impedance Z1) and a common
// winding (LV terminal to the star point, Z2) on one core, with a tertiary (Z3) that is a
// delta winding when D is not 0. Unknowns: I1 entering at HV (slot 4), I2
// delivered at LV (slot 5), the series and common winding voltages Vs, Vc (slots 6, 7),
// I3 entering at the tertiary (slot 9) and the delta winding current Iw (slot 10).
//   V1 - V2 = Vs + Z1 I1             (series winding)
//   V2 - Vn = Vc + Z2 (I1 - I2)      (common winding, carrying I1 - I2 to the star point)
//   Vs = ((V1r - V2r)/V2r) Vc        (turns ratio)
//   V1r I1 - V2r I2 + sqrt 3 V3r Iw = 0, or + V3r I3 for a star tertiary (ampere-turns)
//   tertiary: a V3 = (sqrt 3 V3r/V2r) Vc + 3 Z3 Iw with I3 = conj(a) Iw (delta), or
//             V3 = (V3r/V2r) Vc + Z3 I3 (star)
// With the LV terminal shorted the HV side sees Z1 + rho^2 Z2, rho = (V1r - V2r)/V2r, and
// the open tertiary has its rated voltage.
void AutoTrafoMat(MatProArgs& args) {
  TComp& c = *args.component;
  const int n = args.n;
  int k[11] = {};
  for (int pin = 1; pin <= 10; ++pin) k[pin] = PinNode(c, pin);
  using P = AutotrafoPar;
  const float v1 = c.GetPar(P::V1) > 0.0f ? c.GetPar(P::V1) : 1.0f;
  const float v2 = c.GetPar(P::V2) > 0.0f ? c.GetPar(P::V2) : 0.5f;
  const float v3 = c.GetPar(P::V3) > 0.0f ? c.GetPar(P::V3) : 1.0f;
  const TComplex z1{c.GetPar(P::R1), c.GetPar(P::X1)};
  const TComplex z2{c.GetPar(P::R2), c.GetPar(P::X2)};
  const TComplex z3{c.GetPar(P::R3), c.GetPar(P::X3)};
  const bool delta = c.GetPar(P::D) != 0.0f;
  const bool stepDown = v1 > v2 && v2 > 0.0f;
  if (!stepDown) c.GetipSet()->Warnings().Add(WarningKind::AutotransformerVoltage, c.GetLabel().Caption());
  const TComplex a = kDeltaLeading;

  PutAt(args.Y, k[1], k[4], n, kOne);
  PutAt(args.Y, k[2], k[5], n, kMinusOne);
  PutAt(args.Y, k[3], k[9], n, kOne);
  PutAt(args.Y, k[8], k[8], n, kOne);

  PutAt(args.Y, k[4], k[4], n, z1);
  PutAt(args.Y, k[4], k[6], n, kOne);
  PutAt(args.Y, k[4], k[2], n, kOne);
  PutAt(args.Y, k[4], k[1], n, kMinusOne);

  PutAt(args.Y, k[5], k[4], n, z2);
  PutAt(args.Y, k[5], k[5], n, Negated(z2));
  PutAt(args.Y, k[5], k[7], n, kOne);
  PutAt(args.Y, k[5], k[2], n, kMinusOne);
  PutAt(args.Y, k[5], k[8], n, kOne);

  PutAt(args.Y, k[6], k[6], n, kOne);
  if (stepDown) PutAt(args.Y, k[6], k[7], n, TComplex{-(v1 - v2) / v2, 0.0f});

  if (delta) {
    PutAt(args.Y, k[7], k[4], n, TComplex{v1, 0.0f});
    PutAt(args.Y, k[7], k[5], n, TComplex{-v2, 0.0f});
    PutAt(args.Y, k[7], k[10], n, TComplex{kSqrt3 * v3, 0.0f});
    PutAt(args.Y, k[9], k[3], n, Scaled(a, 1.0f / kSqrt3));
    PutAt(args.Y, k[9], k[7], n, TComplex{-v3 / v2, 0.0f});
    PutAt(args.Y, k[9], k[10], n, Negated(Scaled(z3, kSqrt3)));
    PutAt(args.Y, k[10], k[10], n, Negated(ComplexConj(a)));
    PutAt(args.Y, k[10], k[9], n, kOne);
  } else {
    if (stepDown) {
      PutAt(args.Y, k[7], k[4], n, TComplex{v1 / (v1 - v2), 0.0f});
      PutAt(args.Y, k[7], k[5], n, TComplex{v2 / (v2 - v1), 0.0f});
      PutAt(args.Y, k[7], k[9], n, TComplex{v3 / (v1 - v2), 0.0f});
    }
    PutAt(args.Y, k[9], k[3], n, kOne);
    PutAt(args.Y, k[9], k[7], n, TComplex{-v3 / v2, 0.0f});
    PutAt(args.Y, k[9], k[9], n, Negated(z3));
    PutAt(args.Y, k[10], k[10], n, kOne);
  }
}

// ---------------------------------------------------------------------------------------

void PutWindingCurrent(TComp& c, int record, int multiple, const TComplex& current) {
  switch (multiple) {
    case 0:
      c.Results().PutMultix(record, kMultixAll, {0.0f, 0.0f, current.re, current.im, 0.0f, 0.0f});
      break;
    case 1:
      c.Results().PutMultix(record, kMultixSecondPair, {0.0f, 0.0f, current.re, current.im, 0.0f, 0.0f});
      break;
    case 2:
      c.Results().PutMultix(record, kMultixThirdPair, {0.0f, 0.0f, 0.0f, 0.0f, current.re, current.im});
      break;
    case 3:
      c.Results().PutMultix(record, kMultixFirstPair, {current.re, current.im, 0.0f, 0.0f, 0.0f, 0.0f});
      break;
    default:
      break;
  }
}

void TrafoRes(ResProArgs& args) { PutTrafoCurrents(*args.component, args, "TrafoRes"); }

void TrafoYYResN(ResProArgs& args) {
  TComp& c = *args.component;
  PutTrafoCurrents(c, args, "TrafoYYResN");
  if (!StoresVariables(args.ResultKind)) return;
  PutComplexVar(c, 9, "TrafoYYResN", NodeVoltage(c, args.solution, 5, args.n));
  PutComplexVar(c, 11, "TrafoYYResN", NodeVoltage(c, args.solution, 6, args.n));
}

void TrafoYDRes(ResProArgs& args) { StarPointAndDeltaCurrent(args, "TrafoYDRes"); }
void TrafoDYRes(ResProArgs& args) { StarPointAndDeltaCurrent(args, "TrafoDYRes"); }

void TrafoDDRes(ResProArgs& args) {
  TComp& c = *args.component;
  PutTrafoCurrents(c, args, "TrafoDDRes");
  if (!StoresVariables(args.ResultKind)) return;
  PutWindingCurrent(c, 1, args.multiple, NodeVoltage(c, args.solution, 5, args.n));
  PutWindingCurrent(c, 2, args.multiple, NodeVoltage(c, args.solution, 6, args.n));
}

void AutoTrafoRes(ResProArgs& args) {
  TComp& c = *args.component;
  const auto x = [&](int pin) { return NodeVoltage(c, args.solution, pin, args.n); };
  const TComplex i1 = x(4), i2 = x(5), i3 = x(9);
  if (StoresVariables(args.ResultKind)) {
    constexpr std::string_view tag = "AutoTrafoRes";
    PutComplexVar(c, 1, tag, x(1));
    PutComplexVar(c, 3, tag, x(2));
    PutComplexVar(c, 5, tag, i1);
    // Slot 5 is already the current delivered at the LV terminal, as the two-winding
    // transformers report theirs.
    PutComplexVar(c, 7, tag, i2);
    PutComplexVar(c, 9, tag, x(8));
    PutComplexVar(c, 11, tag, x(3));
    PutComplexVar(c, 13, tag, Negated(i3));
    PutWindingCurrent(c, 1, args.multiple, x(10));
  }
  if (StoresPinCurrents(args.ResultKind)) {
    c.PutCurrOut(1, -i1.re, -i1.im);
    c.PutCurrOut(2, i2.re, i2.im);
    c.PutCurrOut(3, -i3.re, -i3.im);
  }
}

void WarnZeroSeqWithoutPositive(TComp& c, float X0, float R0, float X, float R) {
  if ((R <= 0.0f && R0 > 0.0f) || (X <= 0.0f && X0 > 0.0f))
    c.GetipSet()->Warnings().Add(WarningKind::ZeroWithoutPositiveSequence, c.GetLabel().Caption());
}

// ---------------------------------------------------------------------------------------
// Negative and zero sequence. The negative sequence sees the opposite phase shift: every
// entry that carries the delta operator a becomes its conjugate. In the zero sequence a
// star point is earthed through 3 Zg (Vn - 3 Zg I = 0, I the line current entering the
// winding), the series impedance is R0 + jX0, and a delta winding circulates the current
// while its terminals take none (a blocked terminal row: V - 1e6 I = 0).

namespace {

struct ZeroSeqValues {
  TComplex zg1;  // earthing of the star points, over the parallel units
  TComplex zg2;
  float kR = 1.0f;  // R0/R and X0/X, the zero-sequence scaling of the series entries
  float kX = 1.0f;
};

ZeroSeqValues ZeroSeqData(TComp& c, int rg1, int rg2, int x0Slot, int r0Slot, int parallelSlot) {
  const float p = c.GetPar(parallelSlot);
  const float units = p > 0.0f ? p : 1.0f;
  const auto earthing = [&](int rg) {
    return rg > 0 ? ComplexScale(EarthingImpedance(c.GetPar(rg), c.GetPar(rg + 1)), 1.0f / units) : TComplex{};
  };
  const float x = c.GetPar(TwoWindingPar::X), r = c.GetPar(TwoWindingPar::R);
  const float x0 = c.GetPar(x0Slot), r0 = c.GetPar(r0Slot);
  WarnZeroSeqWithoutPositive(c, x0, r0, x, r);
  ZeroSeqValues v{earthing(rg1), earthing(rg2)};
  if (r > 0.0f) v.kR = r0 / r;
  if (x > 0.0f) v.kX = x0 / x;
  return v;
}

TComplex TimesMinus3(const TComplex& z) { return ComplexScale(z, -3.0f); }

void TrafoYYZero(MatProArgs& args) {
  using P = TransformatorYYPar;
  const ZeroSeqValues z =
      ZeroSeqData(*args.component, Slot(P::Rg1), Slot(P::Rg2), Slot(P::X0), Slot(P::R0), Slot(P::Parall));
  PinEntries y(args);
  y.Put(5, 3, TimesMinus3(z.zg1));
  y.Put(6, 4, TimesMinus3(z.zg2));
  if (UseIdealTransformer(args)) return;
  y.Put(5, 5, 1.0f);
  y.Put(6, 6, 1.0f);
  // The leakage term of the secondary row and the resistance that row cancels.
  y.Scale(4, 4, z.kR, z.kX);
  y.Scale(4, 3, z.kR, 1.0f);
}

// The delta line current's operator (row ld, column w) and the winding row's coupling to
// the delta terminal: the ideal ratio row (ls, d) or the coupled winding row (w, d).
void StarDeltaNegative(MatProArgs& args, int ls, int ld, int d) {
  PinEntries y(args);
  y.Conjugate(ld, 6);
  if (UseIdealTransformer(args))
    y.Conjugate(ls, d);
  else
    y.Conjugate(6, d);
}

void TrafoYDNegative(MatProArgs& args) { StarDeltaNegative(args, 3, 4, 2); }
void TrafoDYNegative(MatProArgs& args) { StarDeltaNegative(args, 4, 3, 1); }

// The star side of a Y D or D Y transformer: star terminal pin s, its line slot ls, the
// delta terminal d and its line slot ld, the star point n and the delta winding w.
struct StarDeltaPins {
  int s, d, ls, ld, n, w;
};

void StarDeltaZero(MatProArgs& args, const StarDeltaPins& p) {
  using P = TransformatorYDPar;
  TComp& c = *args.component;
  const ZeroSeqValues z = ZeroSeqData(c, Slot(P::Rg), 0, Slot(P::X0), Slot(P::R0), Slot(P::Parall));
  PinEntries y(args);
  if (UseIdealTransformer(args)) {
    // No leakage: the star winding's voltage is its earthing's, the delta line takes nothing.
    y.Put(p.n, p.ls, TimesMinus3(z.zg1));
    y.Put(p.ld, p.w, 0.0f);
    if (y.Connected({1, 2, p.ls, p.n})) {
      y.Put(p.ls, p.d, 0.0f);
      y.Put(p.ls, p.s, 1.0f);
      y.Put(p.ls, p.n, -1.0f);
    }
    return;
  }
  y.Put(p.w, p.d, 0.0f);
  y.Put(p.n, p.n, 1.0f);
  y.Put(p.n, p.ls, TimesMinus3(z.zg1));
  y.ClearRow(p.ld);
  y.Put(p.ld, p.ld, kBlockedTerminal);
  y.Put(p.ld, p.d, 1.0f);
  y.Scale(p.w, p.ls, z.kR, z.kX);
}

void TrafoYDZero(MatProArgs& args) { StarDeltaZero(args, {1, 2, 3, 4, 5, 6}); }
void TrafoDYZero(MatProArgs& args) { StarDeltaZero(args, {2, 1, 4, 3, 5, 6}); }

void TrafoDDNegative(MatProArgs& args) {
  PinEntries y(args);
  if (UseIdealTransformer(args)) {
    y.Conjugate(5, 3);
    y.Conjugate(4, 4);
    return;
  }
  constexpr std::pair<int, int> kShiftedEntries[] = {{3, 5}, {4, 6}, {5, 1}, {6, 2}, {6, 1}};
  for (const auto& [p, q] : kShiftedEntries) y.Conjugate(p, q);
}

void TrafoDDZero(MatProArgs& args) {
  PinEntries y(args);
  if (UseIdealTransformer(args)) {
    y.Put(5, 3, 0.0f);
    y.Put(6, 5, 0.0f);
    y.Put(4, 6, 0.0f);
    y.Put(3, 3, 1.0f);
    y.Put(3, 1, 0.0f);
    y.Put(3, 2, 0.0f);
    return;
  }
  // Both windings circulate nothing they could pass on; both terminals are blocked.
  for (int winding : {5, 6}) {
    y.ClearRow(winding);
    y.Put(winding, winding, 1.0f);
  }
  constexpr std::pair<int, int> kLineSlots[] = {{3, 1}, {4, 2}};  // slot, terminal
  for (const auto& [line, terminal] : kLineSlots) {
    y.ClearRow(line);
    y.Put(line, line, kBlockedTerminal);
    y.Put(line, terminal, 1.0f);
  }
}

void YDidealNegative(MatProArgs& args) {
  PinEntries y(args);
  y.Conjugate(4, 6);
  y.Conjugate(3, 2);
}

void YDidealZero(MatProArgs& args) {
  PinEntries y(args);
  // Without its "grnd" the star point carries no current.
  if (args.component->GetPar(IdealYDPar::Grnd) == 0.0f) {
    y.Put(5, 3, 1.0f);
    y.Put(5, 5, 0.0f);
  }
  y.Put(4, 6, 0.0f);
  if (y.Connected({1, 2, 3, 5})) {
    y.Put(3, 2, 0.0f);
    y.Put(3, 1, 1.0f);
    y.Put(3, 5, -1.0f);
  }
}

void AutoTrafoNegative(MatProArgs& args) {
  if (args.component->GetPar(AutotrafoPar::D) == 0.0f) return;
  PinEntries y(args);
  y.Conjugate(9, 3);
  y.Conjugate(10, 10);
}

// The common winding carries I1 - I2 to the star point: Vn = 3 Zg (I1 - I2). A delta
// tertiary closes on itself: no zero-sequence voltage across its legs, so its own
// impedance drop balances the induced voltage, (V3r/V2r) Vc + sqrt 3 Z3 Iw = 0, and its
// terminal takes no current (blocked).
void AutoTrafoZero(MatProArgs& args) {
  TComp& c = *args.component;
  const TComplex zg = EarthingImpedance(c.GetPar(AutotrafoPar::Rg), c.GetPar(AutotrafoPar::Xg));
  PinEntries y(args);
  y.Put(8, 8, -1.0f);
  y.Put(8, 5, TimesMinus3(zg));
  y.Put(8, 4, ComplexScale(zg, 3.0f));
  if (c.GetPar(AutotrafoPar::D) == 0.0f) return;
  y.Put(9, 3, 0.0f);
  y.ClearRow(10);
  y.Put(10, 9, kBlockedTerminal);
  y.Put(10, 3, 1.0f);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Registration

namespace {

// The two-winding kinds, the ideal YD transformer and the autotransformer.
constexpr ProcedureRegistration kTransformerProcedures[] = {
    {ForType(kTransformatorYY), {.MatPro = Entry<TrafoYYMat>, .ResPro = Entry<TrafoYYResN>, .PhaPro = VarNphasePlus4}},
    {ForType(kTransformatorYD), {.MatPro = Entry<TrafoYDMat>, .ResPro = Entry<TrafoYDRes>, .PhaPro = VarNphasePlus2}},
    {ForType(kTransformatorDY), {.MatPro = Entry<TrafoDYMat>, .ResPro = Entry<TrafoDYRes>, .PhaPro = VarNphasePlus2}},
    {ForType(kTransformatorDD), {.MatPro = Entry<TrafoDDMat>, .ResPro = Entry<TrafoDDRes>, .PhaPro = VarNphase}},
    {ForType(kIdealYDTransformer),
     {.MatPro = Entry<YDidealMat>, .ResPro = Entry<TrafoYDRes>, .PhaPro = VarNphasePlus2}},
    {ForType(kAutotrafo), {.MatPro = Entry<AutoTrafoMat>, .ResPro = Entry<AutoTrafoRes>, .PhaPro = VarNphase}},
};

constexpr SequenceRuleRegistration kTransformerSequenceRules[] = {
    {kTransformatorYY, nullptr, TrafoYYZero},
    {kTransformatorYD, TrafoYDNegative, TrafoYDZero},
    {kTransformatorDY, TrafoDYNegative, TrafoDYZero},
    {kTransformatorDD, TrafoDDNegative, TrafoDDZero},
    {kIdealYDTransformer, YDidealNegative, YDidealZero},
    {kAutotrafo, AutoTrafoNegative, AutoTrafoZero},
};

}  // namespace

std::span<const ProcedureRegistration> TransformerProcedures() { return kTransformerProcedures; }
std::span<const SequenceRuleRegistration> TransformerSequenceRules() { return kTransformerSequenceRules; }

}  // namespace netprot
