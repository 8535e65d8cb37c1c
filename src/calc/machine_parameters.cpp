/*
 * Turns the entered data of a synchronous machine into a consistent numbered set of reactances and
 * time constants, then into rotor winding inductances that reproduce them. SynchMachineSet or
 * GeneratorSet must fill the set first; CalcPhysPar then reads it and fits the d and q axes
 * independently. Each axis goes through an iterative fit, then a closed-form one, then fixed
 * proportions, so finite windings come out even where a fit fails. No state is kept between calls.
 * Small bounds-checked helpers for current vectors and matrix storage complete the machine model's
 * needs.
 */
#include "calc/machine_parameters.h"

#include <cmath>
#include <new>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"
#include "model/results/warning_lists.h"
#include "solver/equation_blocks.h"
#include "solver/machine_reactances.h"

namespace netprot {

namespace {

constexpr float kMinSubtransient = 314.159f * 1e-6f;

// Rotor winding resistances: they set the scale of the rotor quantities.
constexpr float kRf = 0.3f, kRD = 0.1f, kRQ1 = 0.2f, kRQ2 = 0.1f;

void Warn(TComp& machine, WarningKind kind) {
  // A machine that belongs to no diagram loses the warning silently; its data are corrected all
  // the same.
  if (TCompSet* diagram = machine.GetipSet()) diagram->Warnings().Add(kind, machine.GetLabel().Caption());
}

// Result variables 1 and 2: the solved ones, or the operating point the last load flow
// or solution kept.
void ReadVoltage(TComp& machine, bool useStoredOperatingPoint, float& re, float& im) {
  if (useStoredOperatingPoint) {
    const TRearr* kept = machine.Results().GetpVarNM();
    // Without a kept result both parts become 0, which the callers turn into voltage 0 and angle
    // 0.
    re = kept != nullptr ? kept->Getval(1) : 0.0f;
    im = kept != nullptr ? kept->Getval(2) : 0.0f;
  } else {
    re = machine.Results().GetVar(SourceVar::Vr);
    im = machine.Results().GetVar(SourceVar::Vi);
  }
}

float Magnitude(float re, float im) { return std::sqrt(re * re + im * im); }

// What both fits of one axis share.
struct AxisCommon {
  // B weights the time constants by reactance ratios. With X = 2, X' = 0.4, X" = 0.2, T' = 1 and
  // T" = 0.05 it is 2 * 0.95 / 0.4 + 2 * 0.05 / 0.2 = 5.25.
  AxisCommon(const AxisData& axis, float f)
      : d(axis),
        omega(kTwoPi * f),
        L(axis.X / omega),
        Lst(axis.Xst / omega),
        B(axis.X * (axis.Tt - axis.Tst) / axis.Xt + axis.X * axis.Tst / axis.Xst) {}
  AxisData d;
  // Members are initialised in declaration order, so omega has to stay ahead of L and Lst, which
  // divide by it.
  float omega, L, Lst, B;
};

// The error r travels with the circuit that gave it, so the search can hand out its last circuit
// without computing it again.
struct Residual {
  float r = 0.0f;
  AxisFit fit;
};

// With y = L12 - K, the windings are L11 = K + e + a y and L22 = K + c + b y; delta is the
// discriminant of the quadratic that determines y.
struct Coefficients {
  float c = 0.0f;
  float e = 0.0f;
  float delta = 0.0f;
};

// The iterative fit in single precision: the coupling K = 1.5 omega M^2 / X of the stator
// with the rotor windings is searched so that the circuit reproduces X'.
class IterativeAxisFit {
 public:
  IterativeAxisFit(const AxisData& axis, float f) : k_(axis, f) {
    const AxisData& d = k_.d;
    // R1 and R2 must differ here, which FitAxisIterative checks beforehand. The sum a + b is 2
    // whatever the resistances: 0.3 and 0.1 give a = 3 and b = -1.
    a_ = 2.0f * d.R1 / (d.R1 - d.R2);
    b_ = 2.0f * d.R2 / (d.R2 - d.R1);
    w_ = d.R1 * d.R2 * (d.Tt + d.Tst) / (d.R1 - d.R2);
  }

  bool Run(AxisFit& out) const {
    const AxisData& d = k_.d;
    // Estimates the stator coupling with the same formula as FitAxisDirect at k = 1, that is, with
    // both windings coupled equally to the stator.
    const float u = 1.5f * (1.0f / d.R1 + 1.0f / d.R2) / k_.L;
    const float v = k_.B + k_.L * d.Tt * d.Tst / (k_.B * k_.Lst) - (d.Tt + d.Tst);
    const float m0 = u > 0.0f && v > 0.0f ? std::sqrt(v / u) : 0.001f;

    struct Candidate {
      float K = 0.0f;
      Coefficients coeff;
    };
    Candidate k1, k2;
    FitRoots(k1.K, k1.coeff, k2.K, k2.coeff);
    // FitRoots leaves 0 for a candidate it cannot find; the negated comparison rejects that as
    // well as NaN.
    if (!(k1.K > 0.0f) || !(k2.K > 0.0f)) return false;

    const float r1 = FitResidual(k1.K, k1.coeff).r;
    const float r2 = FitResidual(k2.K, k2.coeff).r;
    // False position needs residuals of opposite sign. A residual of exactly 0 or NaN also ends
    // the attempt, and out stays untouched.
    if (!((r1 < 0.0f && r2 > 0.0f) || (r1 > 0.0f && r2 < 0.0f))) return false;

    // The bracket: the upper end is where the residual is taken as positive.
    float up = k1.K, rUp = r1, low = k2.K, rLow = r2;
    const float kc = 1.5f * k_.omega * m0 * m0 / d.X;
    if ((k1.K <= kc && kc <= k2.K) || kc == k1.K) {
      const float rc = FitResidual(kc, FitCoefficients(kc)).r;
      if (rc > 0.0f) {
        up = kc, rUp = rc;
        if (r1 >= 0.0f)
          low = k2.K, rLow = r2;
        else
          low = k1.K, rLow = r1;
      } else {
        low = kc, rLow = rc;
        if (r1 > 0.0f)
          up = k1.K, rUp = r1;
        else
          up = k2.K, rUp = r2;
      }
    }

    Residual last;
    for (int round = 0; round < 10; ++round) {
      // The zero of the straight line through both ends: residuals 1 at 4 and -3 at 2 give (1 * 2
      // + 3 * 4) / 4 = 3.5. Equal residuals would divide by zero, so the middle is taken instead.
      const float k = rUp != rLow ? (rUp * low - rLow * up) / (rUp - rLow) : 0.5f * (up + low);
      Coefficients coeff = FitCoefficients(k);
      // Delta vanishes at the two candidate couplings, so rounding near them can push it just
      // below 0, and FitResidual takes its square root.
      if (coeff.delta < 0.0f) coeff.delta = 0.0f;
      last = FitResidual(k, coeff);
      if (last.r > 0.0f)
        up = k, rUp = last.r;
      else
        low = k, rLow = last.r;
      // Stops once the bracket is narrower than 1e-5 of k. After ten rounds the last circuit is
      // accepted without this precision.
      if (1e-5f * k > std::fabs(up - low)) break;
    }
    out = last.fit;
    return true;
  }

 private:
  // The two candidate couplings and their coefficient pairs (delta 0).
  void FitRoots(float& K1, Coefficients& c1, float& K2, Coefficients& c2) const {
    const AxisData& d = k_.d;
    // Delta of FitCoefficients, written as a quadratic E t * t + D t + const in its intermediate
    // t. The roots g and h are the values of t where delta becomes 0, the limits of the couplings
    // that have a real circuit.
    const float D = 2.0f * w_ * (a_ - b_), E = a_ * b_, S = a_ + b_, F = d.R1 + d.R2;
    const float dr = d.R1 - d.R2;
    const float delta =
        D * D - 4.0f * E * (w_ * w_ * (S * S - 4.0f) - 4.0f * d.R1 * d.R2 * d.Tt * d.Tst * F * F / (dr * dr));
    K1 = K2 = 0.0f;
    c1 = c2 = Coefficients{};
    if (delta < 0.0f) return;
    const float g = (std::sqrt(delta) - D) / (2.0f * E);
    const float h = (-D - std::sqrt(delta)) / (2.0f * E);
    // Inverts the relation between t and K in FitCoefficients, so each root converts to its
    // coupling by one division. A root of 0 has no coupling and keeps K at 0.
    const float q = d.R1 * d.R2 * d.Tt * d.Tst * (d.X - d.Xst);
    if (g != 0.0f) {
      K1 = q / (g * d.Xst);
      c1 = {w_ + g * b_ / 2.0f, g * a_ / 2.0f - w_, 0.0f};
    }
    if (h != 0.0f) {
      K2 = q / (h * d.Xst);
      c2 = {w_ + h * b_ / 2.0f, h * a_ / 2.0f - w_, 0.0f};
    }
  }

  // For a given K, e + c = t makes the circuit meet X", and e / R1 + c / R2 = T' + T" keeps the
  // sum of the time constants. With R1 = 0.3, R2 = 0.1, X = 2, X" = 0.25, T' = 1, T" = 0.1 and K =
  // 0.1, t is 0.21, e is 0.15 and c is 0.06: their sum is 0.21, and 0.5 + 0.6 = 1.1.
  Coefficients FitCoefficients(float K) const {
    const AxisData& d = k_.d;
    const float t = d.R2 * d.R1 * (d.X - d.Xst) * d.Tt * d.Tst / (d.Xst * K);
    const float s = d.R1 * d.R2 * (d.Tt + d.Tst);
    Coefficients co;
    co.e = (d.R1 * t - s) / (d.R1 - d.R2);
    co.c = (d.R2 * t - s) / (d.R2 - d.R1);
    const float ace = a_ * co.c + b_ * co.e;
    co.delta = ace * ace - 4.0f * (co.c * co.e - d.R1 * d.R2 * d.Tt * d.Tst) * (a_ * b_ - 1.0f);
    return co;
  }

  // The circuit of coupling K and how far its transient reactance is from X' (as 1/X' - 1/X).
  Residual FitResidual(float K, const Coefficients& co) const {
    const AxisData& d = k_.d;
    const float omega = k_.omega;
    // This y makes (L11 - K)(L22 - K) - (L12 - K)^2 equal R1 R2 T' T", the product of the time
    // constants. X' is then the only value left to match, and the residual measures it. For
    // positive resistances a b - 1 is negative, never 0.
    const float y = (-(a_ * co.c + b_ * co.e) - std::sqrt(co.delta)) / (2.0f * (a_ * b_ - 1.0f));
    Residual res;
    AxisFit& f = res.fit;
    f.L12 = K + y;
    f.L11 = K + co.e + a_ * y;
    f.L22 = K + co.c + b_ * y;
    // Solves K = 1.5 omega M^2 / X for M; both windings get the same coupling to the stator.
    const float M = std::sqrt(K * d.X / (1.5f * omega));
    f.M1 = f.M2 = M;
    const float m = 1.5f * omega * M * M / d.X;
    const float P = (f.L11 - m) * d.R2 - (f.L22 - m) * d.R1;
    const float C = f.L12 - m;
    const float rho = std::sqrt(P * P + 4.0f * d.R1 * d.R2 * C * C);
    // N and Np are the two roots of R2 C x^2 + P x - R1 C = 0. Their product is -R1 / R2, so they
    // have opposite signs and N - Np does not vanish for a finite, nonzero C.
    const float N = (-P - rho) / (2.0f * d.R2 * C);
    const float Np = (rho - P) / (2.0f * d.R2 * C);
    const float O = d.Xst * (f.L11 * f.L22 - f.L12 * f.L12);
    res.r = (-omega / (N - Np)) *
                (d.R1 * 1.5f * (M * f.L12 - M * f.L22) / O + d.R2 * Np * 1.5f * (M * f.L12 - f.L11 * M) / O) *
                (M * N / d.R1 - M / d.R2) / d.X -
            (1.0f / d.Xt - 1.0f / d.X);
    return res;
  }

  AxisCommon k_;
  float a_ = 0.0f, b_ = 0.0f, w_ = 0.0f;
};

bool Finite(const AxisFit& f) {
  return std::isfinite(f.L11) && std::isfinite(f.L22) && std::isfinite(f.L12) && std::isfinite(f.M1) &&
         std::isfinite(f.M2);
}

// Values the fits can divide by: the subtransient reactance at the motor's floor, the
// others above the one below, positive time constants. Records made by the correction
// routines change only where a generator's reactances reached 0.
AxisData Usable(AxisData d) {
  // The negated comparisons catch NaN too. The order matters, as each value is checked against the
  // one already corrected: three zeros become about 0.000314, 0.000471 and 0.000707.
  if (!(d.Xst >= kMinSubtransient)) d.Xst = kMinSubtransient;
  if (!(d.Xt > d.Xst)) d.Xt = 1.5f * d.Xst;
  if (!(d.X > d.Xt)) d.X = 1.5f * d.Xt;
  if (!(d.Tt > 0.0f)) d.Tt = 0.01f;
  // Only a T" that is not positive is replaced; one above T' passes unchanged.
  if (!(d.Tst > 0.0f)) d.Tst = d.Tt / 2.0f;
  return d;
}

AxisFit FitAxis(const AxisData& axis, float f, const MachineFitMessage& message) {
  const AxisData usable = Usable(axis);
  AxisFit fit;
  if (FitAxisIterative(usable, f, fit) && Finite(fit)) return fit;
  // The damper gets half the field winding's coupling to the stator. Only this second attempt can
  // send messages.
  fit = FitAxisDirect(usable, f, 0.5f, message);
  if (Finite(fit)) return fit;
  // Nothing finite came out: the windings of the direct fit's zero-determinant case.
  const float m1 = std::isfinite(fit.M1) && fit.M1 > 0.0f ? fit.M1 : 0.001f;
  // Self inductances of 2 m1 and a mutual one of 1.8 m1 leave a determinant of (4 - 3.24) m1^2 =
  // 0.76 m1^2, so the rotor matrix can still be inverted.
  return {2.0f * m1, 2.0f * m1, 1.8f * m1, m1, 0.5f * m1};
}

}  // namespace

// The imaginary part comes first, as in atan2. The arctangent covers only the right half plane, so
// a negative re shifts it by 180 degrees: im = 1, re = -1 gives -45 + 180 = 135, and im = -1, re =
// -1 gives 45 - 180 = -135.
float AngleDeg(float im, float re) {
  constexpr double pi = 3.14159265;
  double angle = 0.0;
  if (re != 0.0f) {
    angle = std::atan(static_cast<double>(im) / re);
    if (re < 0.0f) angle += im >= 0.0f ? pi : -pi;
  } else if (im > 0.0f) {
    angle = pi / 2.0;
  } else if (im < 0.0f) {
    angle = -pi / 2.0;
  }
  return static_cast<float>(angle * 180.0 / pi);
}

// Value 6 of the set is not written and stays as the caller left it.
void SynchMachineSet(TComp& motor, bool useStoredOperatingPoint, MachineParameterSet& set) {
  using S = MachineParameterSet;
  const float rs = motor.GetPar(SynchMotorPar::Rs);
  set.Put(S::kRs, rs > 0.0f ? rs : 0.0001f);
  const DAxisReactances d = OrderReactances(motor);
  set.Put(S::kXd, d.X);
  set.Put(S::kXdTransient, d.Xt);
  set.Put(S::kXdSubtransient, d.Xst);
  set.Put(S::kConstant, 0.3f);
  // The motor's time constants are corrected without a report.
  const float tdtPar = motor.GetPar(SynchMotorPar::TPrime), tdstPar = motor.GetPar(SynchMotorPar::TDoublePrime);
  const float tdt = tdtPar > 0.01f ? tdtPar : 0.01f;
  set.Put(S::kTdTransient, tdt);
  // T" is compared with the corrected T'. Entries of 0.005 and 0.02 become 0.01 and 0.005.
  set.Put(S::kTdSubtransient, tdstPar > 0.0f && tdstPar < tdt ? tdstPar : tdt / 2.0f);
  float er = 0.0f, ei = 0.0f;
  ReadVoltage(motor, useStoredOperatingPoint, er, ei);
  set.Put(S::kAngle, AngleDeg(ei, er));
  set.Put(S::kVoltage, Magnitude(er, ei));
  // The q axis is derived from the corrected T' and Xd, so the d axis has to be settled first.
  const QAxisValues q = SynchMotorQAxis(motor, tdt, d.X);
  set.Put(S::kXqTransient, q.Xt);
  set.Put(S::kXqSubtransient, q.Xst);
  set.Put(S::kTqTransient, q.Tt);
  set.Put(S::kTqSubtransient, q.Tst);
}

void GeneratorSet(TComp& generator, bool useStoredOperatingPoint, MachineParameterSet& set) {
  using S = MachineParameterSet;
  const float n = ParallelCount(generator);
  float vr = 0.0f, vi = 0.0f;
  ReadVoltage(generator, useStoredOperatingPoint, vr, vi);
  set.Put(S::kAngle, AngleDeg(vi, vr));
  set.Put(S::kVoltage, kSqrt3 * Magnitude(vr, vi));
  // Unlike the motor, a generator may keep a resistance of exactly 0; only negative values are
  // replaced.
  const float rs = generator.GetPar(GeneratorPar::Rs) / n;
  set.Put(S::kRs, rs >= 0.0f ? rs : 0.0f);
  const DAxisReactances d = OrderParallelReactances(generator);
  set.Put(S::kXd, d.X);
  set.Put(S::kXdTransient, d.Xt);
  set.Put(S::kXdSubtransient, d.Xst);
  set.Put(S::kConstant, 0.3f);

  // Time constants keep the values of one unit.
  bool dTime = false, qReactance = false, qTime = false;
  const float tdtPar = generator.GetPar(GeneratorPar::TPrime), tdstPar = generator.GetPar(GeneratorPar::TDoublePrime);
  float tdt = tdtPar;
  if (!(tdtPar > 0.0f)) tdt = 0.02f, dTime = true;
  float tdst = tdstPar;
  // Compared with the corrected T', so a missing T' with T" = 0.05 gives 0.02 and 0.01.
  if (tdstPar >= tdt)
    tdst = tdt / 2.0f, dTime = true;
  else if (!(tdstPar > 0.0f))
    tdst = 0.01f, dTime = true;
  set.Put(S::kTdTransient, tdt);
  set.Put(S::kTdSubtransient, tdst);

  const float xqtPar = generator.GetPar(GeneratorPar::XqPrime) / n,
              xqstPar = generator.GetPar(GeneratorPar::XqDoublePrime) / n;
  // Each q-axis reactance must lie below the one before it, after correction. With Xd = 2, entries
  // of 3 and 1.2 become 1 and 0.5, since 1.2 is no longer below 1.
  const float xqt = xqtPar > 0.0f && xqtPar < d.X ? xqtPar : d.X / 2.0f;
  if (!(xqtPar > 0.0f && xqtPar < d.X)) qReactance = true;
  const float xqst = xqstPar > 0.0f && xqstPar < xqt ? xqstPar : xqt / 2.0f;
  if (!(xqstPar > 0.0f && xqstPar < xqt)) qReactance = true;
  const float tqtPar = generator.GetPar(GeneratorPar::TqPrime), tqstPar = generator.GetPar(GeneratorPar::TqDoublePrime);
  // A missing q-axis T' takes over the corrected d-axis value.
  const float tqt = tqtPar > 0.0f ? tqtPar : tdt;
  if (!(tqtPar > 0.0f)) qTime = true;
  const float tqst = tqstPar > 0.0f && tqstPar < tqt ? tqstPar : tqt / 2.0f;
  if (!(tqstPar > 0.0f && tqstPar < tqt)) qTime = true;
  set.Put(S::kXqTransient, xqt);
  set.Put(S::kXqSubtransient, xqst);
  set.Put(S::kTqTransient, tqt);
  set.Put(S::kTqSubtransient, tqst);

  // At most one of these warnings is given per call. A d-axis time correction hides the q-axis
  // ones, although those values were replaced as well.
  if (dTime)
    Warn(generator, WarningKind::DAxisTimeConstants);
  else if (qReactance)
    Warn(generator, WarningKind::QAxisReactances);
  else if (qTime)
    Warn(generator, WarningKind::QAxisTimeConstants);
}

bool FitAxisIterative(const AxisData& axis, float f, AxisFit& fit) {
  // Equal resistances would divide by zero in the constructor of the fit.
  if (axis.R1 == axis.R2) return false;
  return IterativeAxisFit(axis, f).Run(fit);
}

AxisFit FitAxisDirect(const AxisData& axis, float f, float k, const MachineFitMessage& message) {
  const auto show = [&message](std::string_view text) {
    if (message) message(text);
  };
  const AxisCommon common(axis, f);
  const double r1 = axis.R1, r2 = axis.R2, x = axis.X, xst = axis.Xst, tt = axis.Tt, tst = axis.Tst;
  const double L = common.L, Lst = common.Lst, B = common.B, kk = k;

  const double e1 = 1.5 * (1.0 / r1 + kk * kk / r2) / L;
  // The amount by which L11 / R1 + L22 / R2 must exceed T' + T". The stator coupling accounts for
  // it, so m1^2 = g / e1 needs both to be positive; otherwise m1 stays at 0.001.
  const double g = L * tt * tst / (B * Lst) + B - (tt + tst);
  double m1 = 0.001;
  if (e1 > 0.0 && g > 0.0)
    m1 = std::sqrt(g / e1);
  else
    show("not reasonable Mf**2");
  const double m2 = kk * m1;
  AxisFit fit;
  fit.M1 = static_cast<float>(m1);
  fit.M2 = static_cast<float>(m2);
  const auto fallback = [&] {
    fit.L11 = fit.L22 = static_cast<float>(2.0 * m1);
    fit.L12 = static_cast<float>(1.8 * m1);
    return fit;
  };

  // Becomes 0 when k^2 = R2 / R1. With k = 0.5, resistances of 0.3 and 0.1 give m1^2 (2.5 - 3.33),
  // and 0.2 and 0.1 give m1^2 (2.5 - 5), both clear of 0.
  const double o = m2 * m2 / r2 - m1 * m1 / r1;
  const double u = 2.0 * (L - Lst) * r1 * r2 * tt * tst * L / (3.0 * Lst);
  if (o == 0.0) {
    show("zero determinant");
    return fallback();
  }
  const double e = L * tt * tst / (B * Lst) + B;
  // L11 and L22 as linear functions of L12. For any L12 they keep L11 / R1 + L22 / R2 = e and m2^2
  // L11 + m1^2 L22 - 2 m1 m2 L12 = u, which leaves one condition to fix L12.
  const double alpha1 = 2.0 * m1 * m2 / (r2 * o);
  const double beta1 = u / (r2 * o) - e * m1 * m1 / o;
  const double alpha2 = -2.0 * m1 * m2 / (r1 * o);
  const double beta2 = -u / (r1 * o) + e * m2 * m2 / o;
  const double p = alpha1 * beta2 + alpha2 * beta1;
  const double q = alpha1 * alpha2 - 1.0;
  if (q == 0.0) {
    show("zero divisor!");
    return fallback();
  }
  const double delta = p * p - 4.0 * q * (beta1 * beta2 - r1 * r2 * tt * tst * x / xst);
  // The remaining condition is L11 L22 - L12^2 = R1 R2 T' T" X / X". Where it has no real
  // solution, the vertex of the parabola is used: the two linear conditions still hold, the
  // determinant does not.
  const double l12 = delta >= 0.0 ? (-p - std::sqrt(delta)) / (2.0 * q) : -p / (2.0 * q);
  fit.L12 = static_cast<float>(l12);
  fit.L11 = static_cast<float>(alpha1 * l12 + beta1);
  fit.L22 = static_cast<float>(alpha2 * l12 + beta2);
  return fit;
}

void CalcPhysPar(const MachineParameterSet& set, PhysicalParameterSet& phys, float f,
                 const MachineFitMessage& message) {
  using S = MachineParameterSet;
  using P = PhysicalParameterSet;
  // A network without a frequency would make every inductance infinite.
  const float frequency = f > 0.0f ? f : 50.0f;
  const float omega = kTwoPi * frequency;
  const float xd = set.Get(S::kXd);
  phys.Put(P::kRs, set.Get(S::kRs));
  phys.Put(P::kLd, xd / omega);
  phys.Put(P::kOmega, omega);
  phys.Put(P::kRf, kRf);
  phys.Put(P::kRD, kRD);
  phys.Put(P::kRQ1, kRQ1);
  phys.Put(P::kRQ2, kRQ2);

  // The braces fill AxisData by position: R1, R2, X, X', X", T', T". Reordering its fields would
  // silently swap values here.
  const AxisFit d = FitAxis({kRf, kRD, xd, set.Get(S::kXdTransient), set.Get(S::kXdSubtransient),
                             set.Get(S::kTdTransient), set.Get(S::kTdSubtransient)},
                            frequency, message);
  phys.Put(P::kLf, d.L11);
  phys.Put(P::kLD, d.L22);
  phys.Put(P::kMfD, d.L12);
  phys.Put(P::kMf, d.M1);
  phys.Put(P::kMD, d.M2);

  // The q axis has no synchronous reactance of its own: Xd serves both.
  const AxisFit q = FitAxis({kRQ1, kRQ2, xd, set.Get(S::kXqTransient), set.Get(S::kXqSubtransient),
                             set.Get(S::kTqTransient), set.Get(S::kTqSubtransient)},
                            frequency, message);
  phys.Put(P::kLQ1, q.L11);
  phys.Put(P::kLQ2, q.L22);
  phys.Put(P::kMQ12, q.L12);
  phys.Put(P::kMQ1, q.M1);
  phys.Put(P::kMQ2, q.M2);
}

void PutVec4(int i, int n, std::span<Vec4> array, const Vec4& values) {
  // Testing i < 1 first keeps zero and negative numbers from wrapping to huge indices in the
  // unsigned conversion.
  if (i < 1 || i > n || static_cast<std::size_t>(i) > array.size()) return;
  array[static_cast<std::size_t>(i - 1)] = values;
}

Vec4 GetVec4(int i, int n, std::span<const Vec4> array) {
  if (i < 1 || i > n || static_cast<std::size_t>(i) > array.size()) return {};
  return array[static_cast<std::size_t>(i - 1)];
}

TRealSystem AllocMatrixSet(int n) {
  try {
    return AllocRealSystem(n);
  } catch (const std::bad_alloc&) {
    // Running out of memory yields an empty system instead of an exception, so callers have to
    // check the result before using it.
    return TRealSystem{};
  }
}

void ZeroMatrixSet(TRealSystem& system) { ClearRealSystem(system); }

void FreeMatrixSet(TRealSystem& system) { FreeRealSystem(system); }

}  // namespace netprot
