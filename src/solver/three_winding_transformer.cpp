/*
 * Writes the coupled equations of a three-winding transformer into the network matrix, with either
 * a star or a delta third winding, and reads voltages and currents back from the solution. Three
 * extra unknowns carry the winding currents, and their rows hold the winding equations. Along with
 * its own entries the full stamp stores, in the component's results, the values that change in the
 * zero sequence. The negative and zero sequence rules then edit the stamped matrix in place, so
 * the stamp has to run before them, and the zero rule copies the stored values back. The ideal
 * transformer is a separate, shorter set of rows that stores nothing.
 */
#include "solver/three_winding_transformer.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "model/types/procedure_table.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/phase_expansion.h"
#include "solver/sequence_rules.h"
#include "solver/solve_context.h"
#include "solver/transformer_equations.h"

namespace netprot {

namespace {

// The highest index the star stamp passes to KeepEntry. The stores are sized by it for both
// connections, as the delta stamp needs fewer.
constexpr int kStoredEntries = 13;

TComplex J(float x) { return {0.0f, x}; }

// The parameters as the equations read them.
struct Data {
  float V1, V2, V3;
  float X12, X13, X23;  // X13 on the winding-1 side, X23 on the winding-2 side
  float R1, R2, R3;
  float f12, f13, f23;
};
Data ReadData(const TComp& c) {
  using P = ThreeWindingPar;
  // Voltages are divided by later, so anything not above zero becomes 1. Reactances and
  // resistances keep an entered zero and replace only negative values, by 1 and by 0.
  const auto voltage = [&](P i) { return c.GetPar(i) > 0.0f ? c.GetPar(i) : 1.0f; };
  const auto reactance = [&](P i) { return c.GetPar(i) < 0.0f ? 1.0f : c.GetPar(i); };
  const auto resistance = [&](P i) { return c.GetPar(i) < 0.0f ? 0.0f : c.GetPar(i); };
  const auto factor = [&](P i) { return c.GetPar(i) > 0.0f ? c.GetPar(i) : 1.0f; };
  return {voltage(P::Vp),    voltage(P::Vs),     voltage(P::Vt),     reactance(P::X12),
          reactance(P::X13), reactance(P::X23),  resistance(P::R1),  resistance(P::R2),
          resistance(P::R3), factor(P::Z0Z1_12), factor(P::Z0Z1_13), factor(P::Z0Z1_23)};
}

// The IEC correction factors of the three pairs, all by the winding-1 rated data.
void ApplyIecCorrection(TComp& c, Data& d, bool correctResistances, const SolveContext& context) {
  // The factors go by pair in the order 12, 13, 23, and R1, R2 and R3 take them in that same
  // order. Only the first, k1, is put in the results.
  const float k1 = TrafoCorrectionFactor(c, TrafoKind::YYY1, d.X12, d.V1, context);
  d.X12 *= k1;
  if (correctResistances) d.R1 *= k1;
  c.Results().PutCorrectionFactor(k1);
  const float k2 = TrafoCorrectionFactor(c, TrafoKind::YYY1, d.X13, d.V1, context);
  d.X13 *= k2;
  if (correctResistances) d.R2 *= k2;
  const float k3 = TrafoCorrectionFactor(c, TrafoKind::YYY1, d.X23, d.V1, context);
  d.X23 *= k3;
  if (correctResistances) d.R3 *= k3;
}

// Pins 1 to 3 are the terminals, 4 to 6 the winding currents and 7 to 9 the star points. The
// sequence rules below address entries by these pin numbers, so the order must stay the same in
// both.
struct WindingNodes {
  int T1, T2, T3, I1, I2, I3, N1, N2, N3;  // N3: the delta winding current Iw in the delta connection
};
// All nine pins present and at most n; nothing otherwise.
bool ReadNodes(const TComp& c, int n, WindingNodes& nodes) {
  int k[9];
  for (int pin = 1; pin <= 9; ++pin) {
    const NodeRead read = c.GetNode(pin);
    if (read.missing || read.node > n) return false;
    k[pin - 1] = read.node;
  }
  nodes = {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8]};
  return true;
}

void KeepEntry(TComp& c, int i, int row, int column, const TComplex& value) {
  // The field order is that of WriteBackZeroEntries: row, column, real part, imaginary part.
  if (row >= 1) c.Results().PutIntSing(i, {row, column, value.re, value.im, 0});
}

// The pair terms of the combined rows; the reactances are those the stamp uses.
struct PairTerms {
  float D12, D23, C13, C21;
};
// D12 equals Xs1 Xs2 - M12^2, D23 equals Xs2 Xs3 - M23^2, C13 equals Xs2 M13 - M12 M23 and C21
// equals Xs3 M12 - M13 M23. They are multiplied out because the products are large and nearly
// equal, and single precision would lose their difference. With r21 = 1, Xs1 = 1000 and x12 = 10,
// M12 is 995 and D12 = 10 * 995 + 25 = 9975, the same as 1000^2 - 995^2.
PairTerms StarTerms(float r21, float r32, float v1, float v2, float v3, float x12, float x23, float x13w3, float m12,
                    float m23, float xs1, float xs2, float xs3) {
  PairTerms t;
  t.D12 = r21 * (x12 * m12 + x12 * x12 * r21 / 4.0f);
  t.D23 = r32 * (x23 * m23 + x23 * x23 * r32 / 4.0f);
  t.C13 = -v1 * x13w3 * xs2 / (2.0f * v3) + (v3 / v1) * (x23 * xs1 + xs2 * x12 - x23 * x12 / 2.0f) / 2.0f;
  t.C21 = -v2 * x12 * xs3 / (2.0f * v1) + (v1 / v2) * (x13w3 * xs2 + x23 * xs3 - x13w3 * x23 / 2.0f) / 2.0f;
  return t;
}

// The delta tertiary: x13d is 3 X13' (the delta winding's own ohms).
PairTerms DeltaTerms(float r21, float r32d, float v1, float v2, float v3, float x12, float x23, float x13d, float m12,
                     float m23d, float xs1, float xs2, float xs3d) {
  PairTerms t;
  // The same identities as in StarTerms, with the third winding's voltage taken as sqrt 3 times
  // V3. That is why the factor appears in C13, the only term here that reads v3.
  t.D12 = r21 * (x12 * m12 + x12 * x12 * r21 / 4.0f);
  t.D23 = r32d * (x23 * m23d + x23 * x23 * r32d / 4.0f);
  t.C13 = -v1 * x13d * xs2 / (2.0f * kSqrt3 * v3) +
          (kSqrt3 * v3 / (2.0f * v1)) * (x23 * xs1 + x12 * xs2 - x23 * x12 / 2.0f);
  t.C21 = -v2 * x12 * xs3d / (2.0f * v1) + (v1 / v2) * (x13d * xs2 + x23 * xs3d - x13d * x23 / 2.0f) / 2.0f;
  return t;
}

}  // namespace

// Reads the parameters afresh, so the result rests on X12 as entered, whatever correction a caller
// has applied to its own copy. The magnetising current is also left in AuxReal on each call.
Trafo3WSelf Trafo3WSelfReactance(TComp& c) {
  const Data d = ReadData(c);
  Trafo3WSelf s;
  const float u1 = d.V1 / kSqrt3;
  const float i0 = 0.002f * std::sqrt(u1);
  // The floor of 0.04 holds until u1 exceeds 400, that is V1 about 693. With V1 = 110, u1 is 63.5,
  // the root rule gives 0.016, the floor applies and Xs1 becomes about 1588.
  s.I0 = i0 > 0.04f ? i0 : 0.04f;
  c.Marks().AuxReal = s.I0;
  s.Xs1 = u1 / s.I0;
  s.X12 = d.X12;
  // The mutual reactance on the winding-1 side is kept at least 1 % of the self reactance,
  // then turned to the winding-2 side, so that a large voltage ratio leaves it alone.
  const float r21 = d.V2 / d.V1;
  s.M12 = r21 * std::max(s.Xs1 - d.X12 / 2.0f, 0.01f * s.Xs1);
  s.M12z = r21 * std::max(s.Xs1 - d.f12 * d.X12 / 2.0f, 0.01f * s.Xs1);
  return s;
}

// Tests whether the largest pair reactance reaches the sum of the other two, where one branch of
// the equivalent star would be zero or negative. With equal voltages and 10, 25 and 12 for X12,
// X13 and X23, 25 >= 22 is reported for pair 13. If the setting asks for it, X13w3 is then
// multiplied by 0.99 * 22 / 25 = 0.8712, which brings the pair to 21.78.
Trafo3WReactances Trafo3WReactanceCheck(TComp& c, float x12, float x13, float x23, float x13w3, float v1, float v2,
                                        float /*v3*/) {
  Trafo3WReactances r{x12, x23, x13w3, {}};
  // All three on the winding-1 side.
  const float a = x12;
  // X23 is entered on the winding-2 side, so the squared voltage ratio brings it to winding 1
  // before comparing.
  const float b = x23 * (v1 / v2) * (v1 / v2);
  const float cc = x13;
  enum class Pair { P12, P23, P13 };
  Pair largestPair = a > b ? Pair::P12 : Pair::P23;
  float largest = a > b ? a : b;
  if (cc >= largest) {
    largestPair = Pair::P13;
    largest = cc;
  }
  const float sum = largestPair == Pair::P12 ? b + cc : largestPair == Pair::P23 ? a + cc : a + b;
  // Three zero reactances also satisfy largest >= sum; the second condition keeps them from being
  // reported and from a division by zero below.
  if (!(largest >= sum && largest > 0.0f)) return r;

  // The limit in the unit the largest was entered in.
  const char* pair = largestPair == Pair::P12 ? "12" : largestPair == Pair::P23 ? "23" : "13";
  const float shown = largestPair == Pair::P23 ? sum * x23 / b : sum;
  r.message = "3w Transformer " + c.GetLabel().Caption() + ": X" + pair + " >= " + FormatFixed(shown, 8, 3);
  TCompSet& diagram = *c.GetipSet();
  diagram.Warnings().Set(WarningKind::ThreeWindingTransformer, r.message);
  // Without this setting the warning stands but the reactances go back unchanged.
  if (diagram.Settings().threeWindingChecked) {
    // A plain ratio, so it can be applied to each reactance on whichever winding side it is held.
    const float lowered = 0.99f * sum / largest;
    switch (largestPair) {
      case Pair::P12:
        r.X12 *= lowered;
        break;
      case Pair::P23:
        r.X23 *= lowered;
        break;
      case Pair::P13:
        r.X13w3 *= lowered;
        break;
    }
  }
  return r;
}

// Exactly 1 selects the star; every other value is handled as a delta third winding.
bool IsStarStarStar(const TComp& c) { return c.GetPar(ThreeWindingPar::Type) == 1.0f; }

// Stores are only enlarged when too small, so repeated calls keep what is already there.
void EnsureThreeWindingStores(TComp& c) {
  if (c.Results().GetNIntSing() < kStoredEntries) c.Results().GetMemIntSing(kStoredEntries);
  if (c.Results().GetNmultix() < 1) c.Results().GetMemMultix1(1);
}

void Trafo3WMat(MatProArgs& args) {
  EnsureThreeWindingStores(*args.component);
  if (IsStarStarStar(*args.component)) {
    Trafo3WStampStar(args);
  } else {
    Trafo3WStampDelta(args);
  }
}

void Trafo3WStampStar(MatProArgs& args) {
  TComp& c = *args.component;
  const int n = args.n;
  WindingNodes k{};
  // With a pin missing or out of range nothing at all is stamped, not even the star-point rows.
  if (!ReadNodes(c, n, k)) return;
  NetMatrixRef Y = args.Y;
  Data d = ReadData(c);
  const float r21 = d.V2 / d.V1, r32 = d.V3 / d.V2, r31 = d.V3 / d.V1;

  // The slot currents enter at the terminals; the star points are held at 0.
  PutAt(Y, k.T1, k.I1, n, kOne);
  PutAt(Y, k.T2, k.I2, n, kOne);
  PutAt(Y, k.T3, k.I3, n, kOne);
  PutAt(Y, k.N1, k.N1, n, kOne);
  PutAt(Y, k.N2, k.N2, n, kOne);
  PutAt(Y, k.N3, k.N3, n, kOne);

  // The ideal rows return before any KeepEntry, so the zero rule must make the same choice and not
  // read the store.
  if (UseIdealTransformer(args)) {
    // E2 = (V2/V1) E1, E3 = (V3/V2) E2, V1 I1 + V2 I2 + V3 I3 = 0.
    PutAt(Y, k.I1, k.T2, n, kOne);
    PutAt(Y, k.I1, k.N2, n, kMinusOne);
    PutAt(Y, k.I1, k.T1, n, TComplex{-r21, 0.0f});
    PutAt(Y, k.I1, k.N1, n, TComplex{r21, 0.0f});
    PutAt(Y, k.I2, k.T3, n, kOne);
    PutAt(Y, k.I2, k.N3, n, kMinusOne);
    PutAt(Y, k.I2, k.T2, n, TComplex{-r32, 0.0f});
    PutAt(Y, k.I2, k.N2, n, TComplex{r32, 0.0f});
    PutAt(Y, k.I3, k.I1, n, kMinusOne);
    PutAt(Y, k.I3, k.I2, n, TComplex{-r21, 0.0f});
    PutAt(Y, k.I3, k.I3, n, TComplex{-r31, 0.0f});
    return;
  }

  // Taken before any IEC correction. M12 therefore follows the entered X12, while M23 and M13
  // below follow the corrected and checked reactances.
  const Trafo3WSelf self = Trafo3WSelfReactance(c);
  const int mode = args.SolveMode;
  const bool peak = mode == SolveModes::Iec60909EquivalentFrequency;
  // The equivalent-frequency network takes the resistances as entered.
  if (IsIecMode(mode)) ApplyIecCorrection(c, d, !peak, ContextOrDefault(args.context));
  // The check gets X13 twice: on the winding-1 side for comparing, and on the winding-3 side as
  // the value to return.
  const Trafo3WReactances checked = Trafo3WReactanceCheck(c, d.X12, d.X13, d.X23, d.X13 * r31 * r31, d.V1, d.V2, d.V3);

  const float xs1 = self.Xs1, xs2 = xs1 * r21 * r21, xs3 = xs1 * r31 * r31;
  const float m12 = self.M12, m12z = self.M12z;
  const float m23 = r32 * (xs2 - checked.X23 / 2.0f);
  const float m13 = (d.V1 / d.V3) * (xs3 - checked.X13w3 / 2.0f);
  const float m23z = r32 * (xs2 - d.f23 * checked.X23 / 2.0f);
  const float m13z = (d.V1 / d.V3) * (xs3 - d.f13 * checked.X13w3 / 2.0f);

  // Only the pair reactances are scaled. The self and mutual reactances above were formed from
  // unscaled values and stay as they are.
  const float scale = peak ? 0.4f : 1.0f;
  const float x12 = scale * checked.X12, x23 = scale * checked.X23, x13 = scale * checked.X13w3;
  // The I1 row is j M12 times winding 2's voltage equation less j Xs2 times winding 1's, and the
  // I2 row is the same for windings 3 and 2. In this form the large I2 and I3 self products
  // cancel, leaving only resistance there.
  const PairTerms t = StarTerms(r21, r32, d.V1, d.V2, d.V3, x12, x23, x13, m12, m23, xs1, xs2, xs3);

  // -j Xs2 E1 + j M12 E2 + (-D12 + j R1 Xs2) I1 - j R2 M12 I2 - C13 I3 = 0
  PutAt(Y, k.I1, k.T1, n, J(-xs2));
  PutAt(Y, k.I1, k.N1, n, J(xs2));
  PutAt(Y, k.I1, k.T2, n, J(m12));
  PutAt(Y, k.I1, k.N2, n, J(-m12));
  PutAt(Y, k.I1, k.I1, n, TComplex{-t.D12, d.R1 * xs2});
  PutAt(Y, k.I1, k.I2, n, J(-d.R2 * m12));
  PutAt(Y, k.I1, k.I3, n, TComplex{-t.C13, 0.0f});
  // -j Xs3 E2 + j M23 E3 + (-D23 + j R2 Xs3) I2 - j R3 M23 I3 - C21 I1 = 0
  PutAt(Y, k.I2, k.T2, n, J(-xs3));
  PutAt(Y, k.I2, k.N2, n, J(xs3));
  PutAt(Y, k.I2, k.T3, n, J(m23));
  PutAt(Y, k.I2, k.N3, n, J(-m23));
  PutAt(Y, k.I2, k.I2, n, TComplex{-t.D23, d.R2 * xs3});
  PutAt(Y, k.I2, k.I3, n, J(-d.R3 * m23));
  PutAt(Y, k.I2, k.I1, n, TComplex{-t.C21, 0.0f});
  // j M13 I1 + j M23 I2 + (R3 + j Xs3) I3 - E3 = 0
  PutAt(Y, k.I3, k.I1, n, J(m13));
  PutAt(Y, k.I3, k.I2, n, J(m23));
  PutAt(Y, k.I3, k.T3, n, kMinusOne);
  PutAt(Y, k.I3, k.N3, n, kOne);
  PutAt(Y, k.I3, k.I3, n, TComplex{d.R3, xs3});

  // The same rows for the zero sequence, with the pair factors.
  const float x12f = d.f12 * x12, x23f = d.f23 * x23, x13f = d.f13 * x13;
  const float q21 = 1.0f / (r21 * r21), q31 = 1.0f / (r31 * r31);  // (V1/V2)^2, (V1/V3)^2
  // Pair resistances on the winding-1 side, each with its own factor, then split back into one per
  // winding. With all factors 1 the split returns R1, R2 and R3: (r12 + r13 - rr23) / 2 is R1.
  const float r12 = d.f12 * (d.R1 + d.R2 * q21);
  const float r13 = d.f13 * (d.R1 + d.R3 * q31);
  const float rr23 = d.f23 * (d.R2 * q21 + d.R3 * q31);
  const float r1z = (r12 + r13 - rr23) / 2.0f;
  const float r2z = (r12 + rr23 - r13) / 2.0f * r21 * r21;
  const float r3z = (r13 + rr23 - r12) / 2.0f * r31 * r31;
  const PairTerms z = StarTerms(r21, r32, d.V1, d.V2, d.V3, x12f, x23f, x13f, m12z, m23, xs1, xs2, xs3);
  // The stamp can be called without Trafo3WMat, so the stores are ensured here as well.
  EnsureThreeWindingStores(c);
  // Only entries that the pair factors change are kept; those of -j Xs2, -j Xs3 and the unit
  // entries stay as stamped. The indices must run without gaps, since the write-back reads from 1
  // up to its count.
  KeepEntry(c, 1, k.I1, k.T2, J(m12z));
  KeepEntry(c, 2, k.I1, k.N2, J(-m12z));
  KeepEntry(c, 3, k.I1, k.I1, TComplex{-z.D12, r1z * xs2});
  KeepEntry(c, 4, k.I1, k.I2, J(-r2z * m12z));
  KeepEntry(c, 5, k.I1, k.I3, TComplex{-z.C13, 0.0f});
  KeepEntry(c, 6, k.I2, k.T3, J(m23z));
  KeepEntry(c, 7, k.I2, k.N3, J(-m23z));
  KeepEntry(c, 8, k.I2, k.I2, TComplex{-z.D23, r2z * xs3});
  KeepEntry(c, 9, k.I2, k.I3, J(-r3z * m23z));
  KeepEntry(c, 10, k.I2, k.I1, TComplex{-z.C21, 0.0f});
  KeepEntry(c, 11, k.I3, k.I1, J(m13z));
  KeepEntry(c, 12, k.I3, k.I2, J(m23z));
  KeepEntry(c, 13, k.I3, k.I3, TComplex{r3z, xs3});
}

void Trafo3WStampDelta(MatProArgs& args) {
  TComp& c = *args.component;
  const int n = args.n;
  const int mode = args.SolveMode;
  Data d = ReadData(c);
  const Trafo3WSelf self = Trafo3WSelfReactance(c);
  // Resistances are corrected in every IEC mode here. This happens before the nodes are read, so
  // the correction factor is in the results even when nothing gets stamped.
  if (IsIecMode(mode)) ApplyIecCorrection(c, d, true, ContextOrDefault(args.context));

  WindingNodes k{};
  if (!ReadNodes(c, n, k)) return;
  const int Iw = k.N3;
  if (k.T1 < 0 || k.T2 < 0 || k.T3 < 0) return;
  // The slot pins are used as row numbers, so each must be at least 1; a terminal may be 0.
  for (int slot : {k.I1, k.I2, k.I3, k.N1, k.N2, Iw})
    if (slot < 1) return;
  NetMatrixRef Y = args.Y;
  // Only the sign counts, and a shift of 0 is taken as negative.
  const bool positiveShift = c.GetPar(ThreeWindingPar::PhaseShift) > 0.0f;
  // The delta winding voltage is -a V(T3): sqrt 3 times V(T3), turned by -30 or +30 degrees.
  const TComplex a{-1.5f, positiveShift ? 0.8660254f : -0.8660254f};
  const float r21 = d.V2 / d.V1, r31 = d.V3 / d.V1;

  PutAt(Y, k.T1, k.I1, n, kOne);
  PutAt(Y, k.T2, k.I2, n, kOne);
  PutAt(Y, k.T3, k.I3, n, kOne);

  if (UseIdealTransformer(args)) {
    PutAt(Y, k.I1, k.T2, n, kOne);
    PutAt(Y, k.I1, k.T1, n, TComplex{-r21, 0.0f});
    PutAt(Y, k.I1, k.N2, n, kMinusOne);
    PutAt(Y, k.I2, k.T3, n, Negated(ComplexScale(a, 1.0f / kSqrt3)));
    PutAt(Y, k.I2, k.T2, n, TComplex{-d.V3 / d.V2, 0.0f});
    PutAt(Y, k.I2, k.N2, n, TComplex{d.V3 / d.V2, 0.0f});
    PutAt(Y, k.I3, k.I1, n, kMinusOne);
    PutAt(Y, k.I3, k.I2, n, TComplex{-r21, 0.0f});
    // In the ideal rows Iw counts in the opposite sense to the full equations: here I1 + (V2/V1)
    // I2 = sqrt 3 (V3/V1) Iw, and the Iw row gives I3 = -(1.5 +- j0.866) Iw. The two signs belong
    // together and can only change together.
    PutAt(Y, k.I3, Iw, n, TComplex{kSqrt3 * r31, 0.0f});
    PutAt(Y, Iw, k.I3, n, kOne);
    PutAt(Y, Iw, Iw, n, TComplex{1.5f, positiveShift ? 0.8660254f : -0.8660254f});
    PutAt(Y, k.N1, k.N1, n, kOne);
    PutAt(Y, k.N2, k.N2, n, kOne);
    return;
  }

  const float x13w3 = d.X13 * r31 * r31;
  const Trafo3WReactances checked = Trafo3WReactanceCheck(c, d.X12, d.X13, d.X23, x13w3, d.V1, d.V2, d.V3);
  // The delta winding carries sqrt 3 times V3, so its self reactance is three times the star
  // value, and R3 and X13 are tripled below for the same reason.
  const float xs1 = self.Xs1, xs2 = xs1 * r21 * r21, xs3d = 3.0f * xs1 * r31 * r31;
  const float m12 = self.M12, m12z = self.M12z;
  const float r32d = kSqrt3 * d.V3 / d.V2;  // the delta winding's voltage over winding 2's
  const float r13d = d.V1 / (kSqrt3 * d.V3);
  const float m23d = r32d * (xs2 - checked.X23 / 2.0f);
  const float m23dz = r32d * (xs2 - d.f23 * checked.X23 / 2.0f);
  const float m13d = r13d * (xs3d - 3.0f * checked.X13w3 / 2.0f);
  const float m13dz = r13d * (xs3d - d.f13 * 3.0f * checked.X13w3 / 2.0f);

  const float scale = mode == SolveModes::Iec60909EquivalentFrequency ? 0.4f : 1.0f;
  const float x12 = scale * checked.X12, x23 = scale * checked.X23, x13d = scale * 3.0f * checked.X13w3;
  const PairTerms t = DeltaTerms(r21, r32d, d.V1, d.V2, d.V3, x12, x23, x13d, m12, m23d, xs1, xs2, xs3d);

  PutAt(Y, k.N1, k.N1, n, kOne);
  PutAt(Y, k.N2, k.N2, n, kOne);
  // The line current I3 is sqrt 3 times the winding current, turned by 30 degrees.
  PutAt(Y, k.I3, k.I3, n, kOne);
  PutAt(Y, k.I3, Iw, n, TComplex{-1.5f, positiveShift ? -0.8660254f : 0.8660254f});

  const TComplex t3Turn{positiveShift ? 0.8660254f : -0.8660254f, 1.5f};  // j (-a)
  PutAt(Y, k.I1, k.T1, n, J(-xs2));
  PutAt(Y, k.I1, k.N1, n, J(xs2));
  PutAt(Y, k.I1, k.T2, n, J(m12));
  PutAt(Y, k.I1, k.N2, n, J(-m12));
  PutAt(Y, k.I1, k.I1, n, TComplex{-t.D12, d.R1 * xs2});
  PutAt(Y, k.I1, k.I2, n, J(-d.R2 * m12));
  PutAt(Y, k.I1, Iw, n, TComplex{-t.C13, 0.0f});
  PutAt(Y, k.I2, k.T2, n, J(-xs3d));
  PutAt(Y, k.I2, k.N2, n, J(xs3d));
  PutAt(Y, k.I2, k.T3, n, ComplexScale(t3Turn, m23d));
  PutAt(Y, k.I2, k.I2, n, TComplex{-t.D23, d.R2 * xs3d});
  // Iw takes the place of I3 in this row, so the resistance is that of the delta winding, 3 R3.
  PutAt(Y, k.I2, Iw, n, J(-3.0f * d.R3 * m23d));
  PutAt(Y, k.I2, k.I1, n, TComplex{-t.C21, 0.0f});
  // The delta winding: -a V(T3) = j M13 I1 + j M23 I2 + (3 R3 + j Xs3) Iw.
  PutAt(Y, Iw, k.I1, n, J(m13d));
  PutAt(Y, Iw, k.I2, n, J(m23d));
  PutAt(Y, Iw, k.T3, n, a);
  PutAt(Y, Iw, Iw, n, TComplex{3.0f * d.R3, xs3d});

  // Zero sequence: the star equivalent of the pair reactances, with the pair factors.
  const float q21 = 1.0f / (r21 * r21), q31 = 1.0f / (r31 * r31);
  const float x13w1 = x13d / 3.0f * q31;
  const float x23w1 = x23 * q21;
  // Star branches on the winding-1 side. Pair values 10, 12 and 8 for 12, 13 and 23 give x1s = 7,
  // x2s = 3 and x3s = 5, and 7 + 3 is again 10. Each pair factor then acts on its own sum, which
  // is turned back to the side its equation uses.
  const float x1s = (x12 + x13w1 - x23w1) / 2.0f;
  const float x2s = (x23w1 + x12 - x13w1) / 2.0f;
  const float x3s = (x13w1 + x23w1 - x12) / 2.0f;
  const float x12z = d.f12 * (x1s + x2s);
  const float x23z = d.f23 * (x2s + x3s) * r21 * r21;
  const float x13dz = 3.0f * d.f13 * (x1s + x3s) * r31 * r31;
  const float r12 = d.f12 * (d.R1 + d.R2 * q21);
  const float r13 = d.f13 * (d.R1 + d.R3 * q31);
  const float rr23 = d.f23 * (d.f12 * d.R2 * q21 + d.R3 * q31);
  const float r1z = (r12 + r13 - rr23) / 2.0f;
  const float r2z = (r12 + rr23 - r13) / 2.0f * r21 * r21;
  const PairTerms z = DeltaTerms(r21, r32d, d.V1, d.V2, d.V3, x12z, x23z, x13dz, m12z, m23d, xs1, xs2, xs3d);
  EnsureThreeWindingStores(c);
  KeepEntry(c, 1, k.I1, k.T2, J(m12z));
  KeepEntry(c, 2, k.I1, k.N2, J(-m12z));
  KeepEntry(c, 3, k.I1, k.I1, TComplex{-z.D12, r1z * xs2});
  KeepEntry(c, 4, k.I1, k.I2, J(-r2z * m12z));
  KeepEntry(c, 5, k.I1, Iw, TComplex{-z.C13, 0.0f});
  KeepEntry(c, 6, k.I2, k.I1, TComplex{-z.C21, 0.0f});
  KeepEntry(c, 7, k.I2, k.I2, TComplex{-z.D23, r2z * xs3d});
  KeepEntry(c, 8, k.I2, k.T3, ComplexScale(TComplex{-0.8660254f, 1.5f}, m23dz));
  KeepEntry(c, 9, k.I2, Iw, J(-3.0f * d.R3 * m23dz));
  KeepEntry(c, 10, Iw, k.I1, J(m13dz));
  KeepEntry(c, 11, Iw, k.I2, J(m23dz));
}

void Trafo3WRes(ResProArgs& args) {
  TComp& c = *args.component;
  const auto x = [&](int pin) { return NodeVoltage(c, args.solution, pin, args.n); };
  const TComplex i1 = x(4), i2 = x(5), i3 = x(6);
  if (StoresVariables(args.ResultKind)) {
    constexpr std::string_view tag = "Trafo3WRes";
    PutComplexVar(c, 1, tag, x(1));
    PutComplexVar(c, 3, tag, x(2));
    PutComplexVar(c, 5, tag, x(3));
    PutComplexVar(c, 7, tag, i1);
    PutComplexVar(c, 9, tag, i2);
    PutComplexVar(c, 11, tag, i3);
    PutWindingCurrent(c, 1, args.multiple, x(9));
  }
  if (StoresPinCurrents(args.ResultKind)) {
    // The solved currents flow into the transformer from the terminals, and the pin results take
    // the opposite sign.
    c.PutCurrOut(1, -i1.re, -i1.im);
    c.PutCurrOut(2, -i2.re, -i2.im);
    c.PutCurrOut(3, -i3.re, -i3.im);
  }
}

// ---------------------------------------------------------------------------------------
// Negative and zero sequence

namespace {

// Must equal the last index the delta stamp passes to KeepEntry; a larger count would read slots
// that stamp never fills.
constexpr int kStoredDeltaEntries = 11;

// The zero-sequence entries the coupled stamp kept, back into their places.
void WriteBackZeroEntries(MatProArgs& args, int count) {
  const TComp& c = *args.component;
  for (int i = 1; i <= count; ++i) {
    const IntSingEntry e = c.Results().GetIntSing(i);
    PutAt(args.Y, e.int1, e.int2, args.n, TComplex{e.single1, e.single2});
  }
}

void Trafo3WNegative(MatProArgs& args) {
  // Without a delta winding there is no phase shift, so the coupled entries already hold for the
  // negative sequence.
  if (IsStarStarStar(*args.component)) return;
  PinEntries y(args);
  if (UseIdealTransformer(args)) {
    y.Conjugate(5, 3);
    y.Conjugate(9, 9);
    return;
  }
  // The shift reverses in the negative sequence. Entries holding the turn directly, such as (6,9)
  // and (9,3), are conjugated, while (5,3) holds it multiplied by j and needs its real part
  // negated instead.
  y.Conjugate(6, 9);
  // j (-a) M23: the opposite shift turns its real part round.
  if (y.Valid({5, 3})) {
    const TComplex v = y.Get(5, 3);
    y.Put(5, 3, TComplex{-v.re, v.im});
  }
  y.Conjugate(9, 3);
}

void Trafo3WZero(MatProArgs& args) {
  TComp& c = *args.component;
  using P = ThreeWindingPar;
  // Three times the zero-sequence current flows through the earthing, so 2 + j5 ohms is entered as
  // -6 - j15. The stamped 1 on the star point's diagonal completes the row.
  const auto earthing = [&](P r, P x) { return ComplexScale(EarthingImpedance(c.GetPar(r), c.GetPar(x)), -3.0f); };
  PinEntries y(args);
  // Star points: Vn - 3 Zg I = 0, I the line current entering the winding.
  y.Put(7, 4, earthing(P::Rg1, P::Xg1));
  y.Put(8, 5, earthing(P::Rg2, P::Xg2));
  if (IsStarStarStar(c)) {
    y.Put(9, 6, earthing(P::Rg3, P::Xg3));
    // The ideal stamp stored nothing, so a write-back there would bring in values of an earlier
    // full stamp.
    if (!UseIdealTransformer(args)) WriteBackZeroEntries(args, kStoredEntries);
    return;
  }
  if (UseIdealTransformer(args)) {
    // The delta shorts windings 1 and 2 and takes no current from its terminal.
    y.Put(9, 9, 0.0f);
    if (y.Connected({1, 2})) {
      // Rows 4 and 5 are rewritten to V(T1) = V(N1) and V(T2) = V(N2), the voltage across each
      // shorted winding being zero. Row 6 is left as stamped and yields the circulating current Iw
      // from I1 and I2.
      y.Put(4, 2, 0.0f);
      y.Put(4, 1, 1.0f);
      y.Put(4, 8, 0.0f);
      y.Put(4, 7, -1.0f);
      y.Put(5, 3, 0.0f);
      y.Put(5, 2, 1.0f);
      y.Put(5, 8, -1.0f);
    }
    // Row 9 is now I3 = 0.
    y.Put(9, 6, 1.0f);
    y.Put(9, 9, 0.0f);
    return;
  }
  y.Put(5, 3, 0.0f);
  if (y.Connected({6})) {
    // The circulating delta current does not appear in the line, so row 6 loses Iw and becomes
    // V(T3) + kBlockedTerminal I3 = 0.
    y.Put(6, 9, 0.0f);
    y.Put(6, 6, kBlockedTerminal);
    if (y.Connected({3})) y.Put(6, 3, 1.0f);
  }
  // Equal voltages at the three terminals put none across a delta winding, so its loop equation
  // drops V(T3).
  y.Put(9, 3, 0.0f);
  WriteBackZeroEntries(args, kStoredDeltaEntries);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Registration

namespace {

// The three-winding transformer.
constexpr ProcedureRegistration kThreeWindingProcedures[] = {
    {ForType(kThreeWindingTransformer),
     {.MatPro = Entry<Trafo3WMat>, .ResPro = Entry<Trafo3WRes>, .PhaPro = VarNphase}},
};

// The fields go by position: the type, then the negative rule, then the zero rule.
constexpr SequenceRuleRegistration kThreeWindingSequenceRules[] = {
    {kThreeWindingTransformer, Trafo3WNegative, Trafo3WZero},
};

}  // namespace

std::span<const ProcedureRegistration> ThreeWindingTransformerProcedures() { return kThreeWindingProcedures; }
std::span<const SequenceRuleRegistration> ThreeWindingTransformerSequenceRules() { return kThreeWindingSequenceRules; }

}  // namespace netprot
