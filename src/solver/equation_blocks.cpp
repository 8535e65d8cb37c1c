/*
 * Turns component parameters into admittances and source terms, stamps them into Y and b, and
 * reads the solved vector back as voltages, currents and powers. A passive element typically goes
 * from a parameter helper through StampTwoTerminal and StampBranch to AddAt, and Twores later
 * needs the same admittance to recover its current. Branch stamps accumulate, so several elements
 * can share a node, whereas source stamps overwrite their entries. The helpers keep no state
 * between calls; everything lives in the component, Y, b and the solution passed in.
 */
#include "solver/equation_blocks.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include "model/component/component.h"
#include "model/kinds/impedances.h"
#include "model/kinds/line_data.h"
#include "model/kinds/lines.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "solver/equation_args.h"
#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

// Saturates a double at the single range, keeping the sign.
float ToSingle(double v) {
  // Clamping comes before the cast because converting a double beyond the single range is
  // undefined. A NaN fails both tests and passes through.
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

// R and X as the impedance helpers read them.
struct ReadImpedance {
  float r;
  float x;
};
ReadImpedance ImpedanceParameters(const TComp& c) {
  float r = NonNegative(c.GetPar(ImpedancePar::R));
  const float x = c.GetPar(ImpedancePar::X);
  // Keeps the later inversion finite: R = X = 0 becomes R = 1e-4, an admittance of 10000. X itself
  // is left as read.
  if (std::fabs(x) + r < MinImpedance) r = MinImpedance;
  return {r, x};
}

}  // namespace

void AddAt(NetMatrixRef Y, int i, int j, int n, const TComplex& value) { Y.Add(i, j, n, value); }

void PutAt(NetMatrixRef Y, int i, int j, int n, const TComplex& value) { Y.Put(i, j, n, value); }

TComplex GetAt(const NetMatrixRef& Y, int i, int j, int n) { return Y.Get(i, j, n); }

void ClearRowAt(NetMatrixRef Y, int i, int n) { Y.ClearRow(i, n); }

// ---------------------------------------------------------------------------------------

void StampBranch(const TComp& /*component*/, NetMatrixRef Y, int n, int i, int j, const TComplex& ySeries,
                 const TComplex& yShunt) {
  // One bad index drops the whole branch, since stamping only one end would leave the matrix
  // unbalanced. Index 0 passes, being ground.
  if (i < 0 || j < 0 || i > n || j > n) return;
  const TComplex self = ComplexAdd(ySeries, yShunt);
  const TComplex mutual{-ySeries.re, -ySeries.im};
  // Ground has no row or column, so a grounded end leaves just the other end's diagonal. With
  // ySeries 2 and yShunt 0.5 between nodes 1 and 2, both diagonals gain 2.5 and both off-diagonals
  // gain -2.
  if (i > 0) {
    AddAt(Y, i, i, n, self);
    if (j > 0) AddAt(Y, i, j, n, mutual);
  }
  if (j > 0) {
    AddAt(Y, j, j, n, self);
    if (i > 0) AddAt(Y, j, i, n, mutual);
  }
}

void StampTwoTerminal(const TComp& c, NetMatrixRef Y, int n, const TComplex& ySeries, const TComplex& yShunt) {
  const NodeRead p1 = c.GetNode(1), p2 = c.GetNode(2);
  if (p1.missing || p2.missing) return;
  StampBranch(c, Y, n, p1.node, p2.node, ySeries, yShunt);
}

void StampShunt(const TComp& c, NetMatrixRef Y, int n, const TComplex& y1, const TComplex& y2) {
  const int k = PinNode(c, 1);
  AddAt(Y, k, k, n, ComplexAdd(y1, y2));
}

void StampSourceEquation(const TComp& c, NetMatrixRef Y, std::span<TComplex> b, int n, const TComplex& J,
                         const TComplex& D, int mode) {
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3);
  // The current's own row is required; without it nothing is written, not even the star point row.
  if (!ValidNode(k2, n)) return;
  const CompHandle partner = c.GetParal();
  const int kp = partner != nullptr ? PinNode(*partner, 2) : -1;
  // Sharing needs all three: a mode with given terminal voltages, a partner, and a valid current
  // slot for that partner. Otherwise the source gets its full voltage equation.
  const bool shared =
      (mode == SolveModes::GivenOutputVoltages || mode == SolveModes::GivenOutputVoltagesWithTapChangers) &&
      partner != nullptr && ValidNode(kp, n);
  if (shared) {
    // The two sources carry the same current.
    PutAt(Y, k2, k2, n, kOne);
    // The row reads I - Ipartner = b[k2]. This path leaves b alone, so the currents are equal only
    // if that entry is already 0.
    PutAt(Y, k2, kp, n, kMinusOne);
    if (ValidNode(k1, n)) PutAt(Y, k1, k2, n, kMinusOne);
  } else {
    // D I + V1 - V3 = J; the source current enters node 1.
    PutAt(Y, k2, k2, n, D);
    if (static_cast<std::size_t>(k2) <= b.size()) b[static_cast<std::size_t>(k2 - 1)] = J;
    if (ValidNode(k3, n)) PutAt(Y, k2, k3, n, kMinusOne);
    if (ValidNode(k1, n)) {
      PutAt(Y, k2, k1, n, kOne);
      PutAt(Y, k1, k2, n, kMinusOne);
    }
  }
  // Done on both paths: the 1 on the diagonal makes the row read V3 = b[k3], given no other
  // entries in it.
  if (ValidNode(k3, n)) PutAt(Y, k3, k3, n, kOne);
}

void StampVoltageSource(const TComp& c, NetMatrixRef Y, std::span<TComplex> b, int n, const TComplex& J,
                        const TComplex& Z1, const TComplex& Z2) {
  // Plain mode is what rules out the shared-partner path.
  StampSourceEquation(c, Y, b, n, J, ComplexAdd(Z1, Z2), SolveModes::Plain);
}

// ---------------------------------------------------------------------------------------

TComplex NodeVoltage(const TComp& component, std::span<const TComplex> x, int pin, int n) {
  const NodeRead read = component.GetNode(pin);
  // Ground is node 0 and so reads as 0 V here. The size test also covers a solution span shorter
  // than n.
  if (read.missing || read.node <= 0 || read.node > n || static_cast<std::size_t>(read.node) > x.size()) return {};
  return x[static_cast<std::size_t>(read.node - 1)];
}

void PutNodeValue(const TComp& component, std::span<TComplex> x, int pin, const TComplex& value, int n) {
  const NodeRead read = component.GetNode(pin);
  if (read.missing || read.node <= 0 || read.node > n || static_cast<std::size_t>(read.node) > x.size()) return;
  x[static_cast<std::size_t>(read.node - 1)] = value;
}

bool StoresVariables(std::uint8_t kind) { return kind == ResultKinds::Variables || kind == ResultKinds::Both; }
bool StoresPinCurrents(std::uint8_t kind) { return kind == ResultKinds::PinCurrents || kind == ResultKinds::Both; }

void PutComplexVar(TComp& c, int k, std::string_view tag, const TComplex& value) {
  c.Results().PutVar(k, tag, value.re);
  c.Results().PutVar(k + 1, tag, value.im);
}

TwoTerminalValues Twores(TComp& c, std::span<const TComplex> x, int n, const TComplex& y, std::uint8_t kind) {
  TwoTerminalValues v;
  v.v1 = NodeVoltage(c, x, 1, n);
  v.v2 = NodeVoltage(c, x, 2, n);
  // Positive current flows from pin 1 to pin 2 through the element, which sets the signs of the
  // pin outputs below.
  v.current = ComplexMul(y, ComplexSub(v.v1, v.v2));
  if (StoresVariables(kind)) {
    PutComplexVar(c, 1, "Twores", v.v1);
    PutComplexVar(c, 3, "Twores", v.v2);
    PutComplexVar(c, 5, "Twores", v.current);
  }
  if (StoresPinCurrents(kind)) {
    c.PutCurrOut(1, -v.current.re, -v.current.im);
    c.PutCurrOut(2, v.current.re, v.current.im);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
  return v;
}

PowerPQ PowerFromVI(const TComplex& va, const TComplex& vb, const TComplex& current, float k) {
  const double vr = static_cast<double>(va.re) - vb.re;
  const double vi = static_cast<double>(va.im) - vb.im;
  // k (V conj I): P = k (Vr Ir + Vi Ii), Q = k (Vi Ir - Vr Ii).
  const double p = k * (vr * current.re + vi * current.im);
  // Lagging current gives positive Q: V = 10 and I = 3-4j with k = 1 give P = 30 and Q = 40.
  const double q = k * (vi * current.re - vr * current.im);
  PowerPQ s{ToSingle(p), ToSingle(q)};
  // P and Q are zeroed independently, so a small P does not hide a large Q.
  if (std::fabs(s.P) <= 0.1f) s.P = 0.0f;
  if (std::fabs(s.Q) <= 0.1f) s.Q = 0.0f;
  return s;
}

float VoltageFactorC(bool sequenceImpedances, float u) {
  if (sequenceImpedances) return 1.0f;
  // The limits are exclusive: exactly 1000 V gives 1.05 and exactly 100 V gives 1.0.
  if (u > 1000.0f) return 1.1f;
  if (u > 100.0f) return 1.05f;
  return 1.0f;
}

float ParallelCount(const TComp& c) {
  const float units = c.GetPar(GeneratorPar::Paral);
  // Written so that a NaN also yields 1; callers can divide by the result.
  return units >= 1.0f ? units : 1.0f;
}

// ---------------------------------------------------------------------------------------

TComplex ImpedanceToAdmittance(const TComp& c) {
  const ReadImpedance z = ImpedanceParameters(c);
  return ComplexDiv(kOne, TComplex{z.r, z.x});
}

TComplex EquivalentFrequencyAdmittance(const TComp& c) {
  const ReadImpedance z = ImpedanceParameters(c);
  // A reactance scales with frequency, a capacitive one inversely.
  const float x = z.x > 0.0f ? 0.4f * z.x : 2.5f * z.x;
  // R is not scaled. X = 2 becomes 0.8 and X = -2 becomes -5 before the inversion.
  return ComplexDiv(kOne, TComplex{z.r, x});
}

TComplex LimitMinImpedance(float r, float x) {
  const double modulus = std::sqrt(static_cast<double>(r) * r + static_cast<double>(x) * x);
  if (modulus > MinImpedance) return {r, x};
  // With both parts positive the angle is kept: 3e-5 + j4e-5 has modulus 5e-5, so it doubles to
  // 6e-5 + j8e-5. Otherwise the minimum goes wholly to X if that is positive, else to R, which
  // also covers 0 + j0 without dividing by a zero modulus.
  if (r > 0.0f && x > 0.0f) {
    const double scale = MinImpedance / modulus;
    return {static_cast<float>(r * scale), static_cast<float>(x * scale)};
  }
  if (x > 0.0f) return {0.0f, MinImpedance};
  return {MinImpedance, 0.0f};
}

TComplex CapAdmittance(const TComp& c, float frequency) {
  if (frequency <= 0.0f) return {};
  const float capacitance = NonNegative(c.GetPar(CapacitorPar::C));
  // A ratio term that is zero, negative or NaN counts as 1, so Ns never divides by zero.
  const float np = c.GetPar(CapacitorPar::Np) > 0.0f ? c.GetPar(CapacitorPar::Np) : 1.0f;
  const float ns = c.GetPar(CapacitorPar::Ns) > 0.0f ? c.GetPar(CapacitorPar::Ns) : 1.0f;
  const double b = 2.0 * std::numbers::pi * frequency * capacitance * np / ns;
  return {0.0f, static_cast<float>(b)};
}

float LineLength(const TComp& line) {
  const float length = LineDataOf(line).length;
  // The comparison is also false for a NaN, which then gives the minimum length.
  return length >= 0.001f ? length : 0.001f;
}

// The positive sequence reads negative parts as 0 before dividing by the circuits, the
// zero sequence after: the same but for an infinite value over infinite circuits.
TComplex LineSeriesImpedance(const TComp& c, float length, float k) {
  const LineData d = LineDataOf(c);
  const float n = d.CircuitsOrOne();
  // The factor k scales only the reactance. Length 10, r1 = 0.1, x1 = 0.4, two circuits and k = 1
  // give 0.5 + j2. The minimum applies to the whole line, after length and circuits.
  return LimitMinImpedance(length * (NonNegative(d.r1) / n), length * k * (NonNegative(d.x1) / n));
}

TComplex LineZeroSeqImpedance(const TComp& line, float length) {
  const LineData d = LineDataOf(line);
  const float n = d.CircuitsOrOne();
  return LimitMinImpedance(length * NonNegative(d.r0 / n), length * NonNegative(d.x0 / n));
}

LineAdmittanceValues LineAdmittances(const TComp& c, float k, float length, bool summing) {
  // The negated test also turns a NaN into 0. At k = 0 the shunt vanishes and the series part is
  // resistive, unless the minimum impedance steps in.
  if (!(k > 0.0f)) k = 0.0f;
  const LineData d = LineDataOf(c);
  // Parallel circuits multiply the susceptance, while they divide the series impedance.
  const float b = summing ? 0.0f : NonNegative(d.b * d.CircuitsOrOne());
  LineAdmittanceValues v;
  // Half goes to each end because StampBranch adds yShunt at both nodes.
  v.yShunt = {0.0f, k * 0.5f * b * length};
  v.ySeries = ComplexDiv(kOne, LineSeriesImpedance(c, length, k));
  return v;
}

// ---------------------------------------------------------------------------------------

SourceValues SourceData(const TComp& c) {
  const double angle = static_cast<double>(c.GetPar(SourcePar::Fi)) * std::numbers::pi / 180.0;
  const float e = c.GetPar(SourcePar::V);
  SourceValues s;
  s.E = {static_cast<float>(e * std::cos(angle)), static_cast<float>(e * std::sin(angle))};
  float r = c.GetPar(SourcePar::R), x = c.GetPar(SourcePar::X);
  if (c.GetName() == kGenerator) {
    // Identical units in parallel divide the impedance but leave E unchanged: 0.2 + j2 over four
    // units becomes 0.05 + j0.5. Other source types ignore the count.
    const float units = ParallelCount(c);
    r /= units;
    x /= units;
  }
  s.Z = {NonNegative(r), NonNegative(x)};
  return s;
}

}  // namespace netprot
