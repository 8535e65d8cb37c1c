/*
 * Models an asynchronous machine in the network equations, from its rated data to its currents and
 * power. AsMotorParams replaces implausible data and has AsCircuitFit find an equivalent circuit
 * that meets the rated point and the locked-rotor current. AsMotorSlip then finds the slip for the
 * wanted power. ASMotMat turns circuit and slip into the impedance that suits the solve mode and
 * writes the matrix rows, with the machine current as the unknown of pin 2. ASMotRes reads that
 * unknown back from the solution, and further rules supply the negative and zero sequence rows.
 */
#include "solver/asynchronous_machine.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "model/results/warning_lists.h"
#include "model/types/procedure_table.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/phase_expansion.h"
#include "solver/sequence_rules.h"
#include "solver/solve_context.h"

namespace netprot {

namespace {

// Plausibility checks are written so that a value that is not a number is replaced too.
struct Trial {
  AsMachineCircuit circuit;
  float xs = 0.0f;
  float error = 0.0f;  // locked-rotor current minus the wanted one
};

// The circuit of stator self reactance Xs that meets the rated point, and its locked-rotor
// current error.
class CircuitFit {
 public:
  // Needs a power factor below 1 and an efficiency below 1 - sn; otherwise the root or the stator
  // resistance loses its meaning. AsMotorParams ensures both.
  CircuitFit(float ILR, float sn, float In, float pf, float eff, float Vph) : ilr_(ILR), sn_(sn), vph_(Vph) {
    const TComplex ratedCurrent{In * pf, -In * std::sqrt(1.0f - pf * pf)};
    // The rotor passes on the share 1 - sn of the air-gap power, so the stator loses 1 - eff / (1
    // - sn) of the input: with eff 0.9 and sn 0.01 that is about 0.091.
    rs_ = pf * Vph * (1.0f - eff / (1.0f - sn)) / In;  // the losses that are not rotor losses
    const TComplex zn = ComplexDiv(TComplex{Vph, 0.0f}, ratedCurrent);
    xn_ = zn.im;
    rp_ = zn.re - rs_;
    // At this reactance Xm equals Xs and the leakage is zero. Trials have to stay above it to get
    // a positive leakage reactance.
    x0_ = xn_ + rp_ * rp_ / xn_;
  }

  float X0() const { return x0_; }

  Trial Evaluate(float xs) const {
    Trial t;
    t.xs = xs;
    AsMachineCircuit& c = t.circuit;
    // Xm and Rr follow from requiring the rated impedance at slip sn, with equal stator and rotor
    // leakage. The divisions by d need xs above xn_, which holds for values above X0.
    const float d = xs - xn_;
    c.Rs = rs_;
    c.Xm = std::sqrt(xs * d + xs * rp_ * rp_ / d);
    c.X1 = xs - c.Xm;
    c.X2 = c.X1;
    c.Rr = xs * rp_ * sn_ / d;
    // Slip 1 is the rotor at standstill, so the stator current found here is the locked-rotor
    // current.
    const AsCurrents i = AsMachineCurrents({c.Rs, c.X1}, {c.Rr, c.X2}, {0.0f, c.Xm}, 1.0f, {vph_, 0.0f});
    t.error = static_cast<float>(ComplexAbs(i.Is)) - ilr_;
    return t;
  }

 private:
  float ilr_, sn_, vph_;
  float rs_ = 0.0f, xn_ = 0.0f, rp_ = 0.0f, x0_ = 0.0f;
};

TComplex Parallel(const TComplex& a, const TComplex& b) { return ComplexDiv(ComplexMul(a, b), ComplexAdd(a, b)); }

double AbsSquared(const TComplex& z) { return static_cast<double>(z.re) * z.re + static_cast<double>(z.im) * z.im; }

// Inverse of RL = rr * (1 - s) / s: rr = 0.02 and RL = 1.98 give a slip of 0.01. The fallback
// avoids dividing by zero.
float SlipOf(float rr, float rl) {
  const float sum = rr + rl;
  return sum != 0.0f ? rr / sum : 0.001f;
}

void AddMachineMessage(const SolveContext& context, const TComp& machine, std::string_view text) {
  std::string message = "Asynchr. motor ";
  message += machine.GetLabel().Caption();
  message += ": ";
  message += text;
  context.Say(std::move(message));
}

}  // namespace

AsCurrents AsMachineCurrents(const TComplex& Z1, const TComplex& Z2, const TComplex& Zm, float s, const TComplex& V) {
  AsCurrents i;
  if (s == 0.0f) {
    // No rotor current at synchronous speed.
    i.Is = ComplexDiv(V, ComplexAdd(Z1, Zm));
    i.Im = i.Is;
    return i;
  }
  const TComplex rotor{Z2.re / s, Z2.im};
  const TComplex total = ComplexAdd(Z1, Parallel(rotor, Zm));
  i.Is = ComplexDiv(V, total);
  // The voltage left behind the stator impedance lies across rotor and magnetising branch alike,
  // so both currents follow from it and add up to Is.
  const TComplex e = ComplexSub(V, ComplexMul(i.Is, Z1));
  i.Ir = ComplexDiv(e, rotor);
  i.Im = ComplexDiv(e, Zm);
  return i;
}

// Searches for the stator reactance whose locked-rotor current equals ILR: first it brackets the
// root, then it narrows it by false position. The rated point is met by construction in each
// trial, so a single unknown remains.
AsFitResult AsCircuitFit(float ILR, float sn, float In, float pf, float eff, float Vph) {
  const CircuitFit fit(ILR, sn, In, pf, eff, Vph);
  const float x0 = fit.X0();

  // Starts well above X0, at ten times X0 or ten times the rated impedance: 230 V and 10 A give at
  // least 230 ohms.
  Trial t = fit.Evaluate(std::max(Vph / (0.1f * In), 10.0f * x0));
  if (t.error == 0.0f) return {t.circuit, true};
  Trial plus, minus;
  bool havePlus = false, haveMinus = false;
  const auto keep = [&](const Trial& trial) {
    if (trial.error > 0.0f) {
      plus = trial;
      havePlus = true;
    } else {
      minus = trial;
      haveMinus = true;
    }
  };
  keep(t);

  // Bracketing: too much locked-rotor current moves the stator reactance away from X0,
  // too little towards it.
  const bool tooMuch = t.error >= 0.0f;
  for (int step = 0; step < 20 && (tooMuch ? t.error > 0.0f : t.error < 0.0f); ++step) {
    // Scales the distance to X0 rather than xs itself, so a trial cannot cross X0. With X0 = 2 and
    // xs = 20 the next value is 29 for too much current and 11 for too little.
    t = fit.Evaluate(x0 + (tooMuch ? 1.5f : 0.5f) * (t.xs - x0));
    if (t.error == 0.0f) return {t.circuit, true};
    keep(t);
  }

  if (havePlus && haveMinus && plus.xs > 0.0f && minus.xs > 0.0f) {
    for (int step = 0; step < 10; ++step) {
      const float denominator = minus.error - plus.error;
      // Takes the zero of the line through both ends: errors of +2 at 10 and -1 at 16 give 14.
      // Nearly equal errors would make the division unstable, so the midpoint serves instead.
      const float xs = std::fabs(denominator) <= 1e-6f ? 0.5f * (plus.xs + minus.xs)
                                                       : (minus.error * plus.xs - plus.error * minus.xs) / denominator;
      t = fit.Evaluate(xs);
      if (t.error == 0.0f) break;
      // Replaces the end whose error has the same sign, which keeps the root between plus and
      // minus.
      keep(t);
    }
    return {t.circuit, true};
  }
  // No change of sign was found within 20 steps. The circuit at X0, without leakage, is returned
  // as a substitute and marked as not fitted.
  return {fit.Evaluate(x0).circuit, false};
}

// Each replaced value adds its text to the message, so one call can report several faults in the
// data. The order matters: the efficiency is checked against the slip already corrected.
AsMotorData AsMotorParams(TComp& machine) {
  AsMotorData d;
  std::string& text = d.message;

  d.Vph = machine.GetPar(AsMachinePar::Vn) / kSqrt3;
  if (!(d.Vph >= 0.5f / kSqrt3)) {
    text += " too small Vn ";
    d.Vph = 0.5f / kSqrt3;
  }
  float p3 = machine.GetPar(AsMachinePar::Pn) / 3.0f;
  if (!(p3 >= 0.333333f)) {
    text += "too small Pn ";
    p3 = 0.333333f;
  }
  d.Pn = 3.0f * p3;
  float sn = machine.GetPar(AsMachinePar::Sn);
  if (!(sn <= 0.125f && sn >= 9.9e-4f)) {
    text += " wrong slip ";
    sn = 0.01f;
  }
  // Too low an efficiency becomes 0.7; one the rated slip's rotor losses leave no room
  // for becomes 1 - sn - 0.01.
  d.eff = machine.GetPar(AsMachinePar::Eff);
  if (!(d.eff >= 0.699f)) {
    text += " wrong eff ";
    d.eff = 0.7f;
  } else if (d.eff >= 1.0f - sn) {
    // A slip of 0.05 leaves room up to 0.95, so an efficiency of 0.97 becomes 0.94.
    text += " wrong eff ";
    d.eff = 1.0f - sn - 0.01f;
  }
  d.pf = machine.GetPar(AsMachinePar::Pf);
  if (!(d.pf <= 0.995f && d.pf >= 0.4f)) {
    text += "  wrong pf ";
    d.pf = 0.95f;
  }
  d.IsIn = machine.GetPar(AsMachinePar::IsIn);
  if (!(d.IsIn > 1.2f)) {
    text += " wrong IsIn ";
    d.IsIn = 2.0f;
  }
  d.P = machine.GetPar(AsMachinePar::P);
  // The power serves as a divisor in the slip calculation; 1e-6 stands in for zero and there gives
  // a slip of about 1e-6.
  if ((d.P >= -1e-6f && d.P <= 1e-6f) || !std::isfinite(d.P)) d.P = 1e-6f;

  // For a motor Pn is shaft power, for a generator electrical output, where the efficiency cancels
  // out. With p3 = 10000, 230 V, pf 0.85 and eff 0.9 the current is about 56.8 A as a motor and
  // 51.2 A as a generator.
  const float pe = d.P > 0.0f ? p3 : p3 * d.eff;
  const float in = pe / (d.Vph * d.pf * d.eff);
  const AsFitResult fit = AsCircuitFit(d.IsIn * in, sn, in, d.pf, d.eff, d.Vph);
  d.circuit = fit.circuit;
  d.fitted = fit.ok;
  if (!fit.ok) {
    if (TCompSet* diagram = machine.GetipSet())
      diagram->Warnings().Add(WarningKind::EquivalentCircuit, machine.GetLabel().Caption());
  }
  return d;
}

// Solves for e = rr / slip from the power per phase at the terminals, which gives the quadratic a
// e^2 + c e + w = 0. Negative power means generation.
AsSlipResult AsGeneratorSlip(const TComplex& Z1, const TComplex& Z2, const TComplex& Zm, float P, float Vph) {
  const float rr = Z2.re;
  AsSlipResult r;
  // Values between -1 and 0 are taken as the slip itself: -0.02 gives RL = -51 * rr.
  if (P > -1.0f && P < 0.0f) {
    r.slip = P;
    r.RL = rr * (1.0f - P) / P;
    return r;
  }
  const float rs = Z1.re, x1 = Z1.im, x2 = Z2.im, xm = Zm.im;
  const float g = Vph > 0.0f ? P / (3.0f * Vph * Vph) : 1.0f;
  const float xs = x1 + xm, xr = x2 + xm;
  const float k = x1 * x2 + xm * x1 + xm * x2;
  const float t = xr * rs;
  const float c = xs * xr - k + 2.0f * g * rs * k - 2.0f * g * xs * t;
  const float a = rs - (rs * rs + xs * xs) * g;
  const float w = xr * t - (k * k + t * t) * g;
  const double d = static_cast<double>(c) * c - 4.0 * static_cast<double>(a) * w;
  if (d >= 0.0) {
    float e = 0.0f;
    if (a != 0.0f) {
      // With a and c positive this root is the larger in magnitude, and so the smaller slip of the
      // two.
      e = static_cast<float>((-c - std::sqrt(d)) / (2.0 * a));
    } else if (c != 0.0f) {
      e = -w / c;
    } else {
      e = rr * 100.0f;
      r.status = -4;
    }
    if (e != 0.0f) {
      r.slip = rr / e;
      r.RL = r.slip != 0.0f ? rr * (1.0f - r.slip) / r.slip : 1e6f;
      return r;
    }
    r.status = -1;
  } else {
    r.status = -2;
  }
  // Without a usable root a fixed slip is returned, and the negative status tells the caller that
  // it is a substitute.
  r.slip = -0.999f;
  r.RL = 1.0f;
  return r;
}

AsSlipResult AsMotorSlip(const TComplex& Z1, const TComplex& Z2, const TComplex& Zm, float sn, float P, float Vph) {
  const float rr = Z2.re;
  if (!(P >= 0.0f)) return AsGeneratorSlip(Z1, Z2, Zm, P, Vph);
  AsSlipResult r;
  // Below 1 the value is a slip, not a power: 0.03 gives RL = 0.97 * rr / 0.03 and thus a slip of
  // 0.03. Zero gives a practically open rotor.
  if (P < 1.0f) {
    r.RL = P == 0.0f ? 1e6f : (1.0f - P) * rr / P;
  } else {
    // The power in RL equals P: A RL^2 + B RL + C = 0.
    const TComplex s = ComplexAdd3(ComplexMul(Z1, Z2), ComplexMul(Z1, Zm), ComplexMul(Z2, Zm));
    const TComplex z1m = ComplexAdd(Z1, Zm);
    const auto a = static_cast<float>(AbsSquared(z1m));
    const float b =
        2.0f * ComplexMul(s, ComplexConj(z1m)).re - 3.0f * Vph * Vph * static_cast<float>(AbsSquared(Zm)) / P;
    const auto c = static_cast<float>(AbsSquared(s));
    const double d = static_cast<double>(b) * b - 4.0 * static_cast<double>(a) * c;
    if (d < 0.0 || a == 0.0f) {
      r.status = 1;
      // The wanted power exceeds what the circuit can deliver. The substitute 20 * rr corresponds
      // to a slip of 1/21, about 0.048.
      r.RL = 20.0f * rr;
    } else if (d >= 1e30) {
      r.status = 2;
      r.RL = static_cast<float>((1e15 - b) / (2.0 * a));
    } else if (b > 0.0f) {
      r.RL = static_cast<float>((-b - std::sqrt(d)) / (2.0 * a));
    } else {
      // A power below the maximum is reached at two slips, one on each side of the peak. The one
      // nearer to the rated slip is taken.
      const auto first = static_cast<float>((-b - std::sqrt(d)) / (2.0 * a));
      const auto second = static_cast<float>((-b + std::sqrt(d)) / (2.0 * a));
      r.RL = std::fabs(SlipOf(rr, first) - sn) < std::fabs(SlipOf(rr, second) - sn) ? first : second;
    }
  }
  r.slip = SlipOf(rr, r.RL);
  return r;
}

TComplex AsIecMotorImpedance(float Vn, float Pn, float polePairs, float Vph, float IsIn, float eff, float pf) {
  // The power is divided by the pole pairs below, so missing or smaller values count as 1.
  const float m = polePairs >= 1.0f ? polePairs : 1.0f;
  const float vn = Vn >= 1.0f ? Vn : 1.0f;
  float ratio = 0.42f;  // RM/XM
  if (vn > 1000.0f) ratio = Pn / m >= 1e6f ? 0.1f : 0.15f;
  // This equals Vph divided by the locked-rotor current. It is then split by the ratio: z = 10 and
  // 0.42 give XM about 9.22 and RM about 3.87.
  const float z = 3.0f * Vph * Vph / (Pn * IsIn) * eff * pf;
  const float xm = z / std::sqrt(1.0f + ratio * ratio);
  return {ratio * xm, xm};
}

void ASMotMat(MatProArgs& args) {
  TComp& c = *args.component;
  const SolveContext& context = ContextOrDefault(args.context);
  const AsMotorData d = AsMotorParams(c);
  if (!d.message.empty()) AddMachineMessage(context, c, d.message);

  const AsMachineCircuit& e = d.circuit;
  const TComplex z1{e.Rs, e.X1}, z2{e.Rr, e.X2}, zm{0.0f, e.Xm};
  const AsSlipResult slip = AsMotorSlip(z1, z2, zm, c.GetPar(AsMachinePar::Sn), d.P, d.Vph);
  if (slip.status == 1)
    AddMachineMessage(context, c, "no solution for power");
  else if (slip.status == 2)
    AddMachineMessage(context, c, "strange parameters (power ?)");
  else if (slip.status != 0)
    AddMachineMessage(context, c, "parameters ?");

  const TComplex zOperating = ComplexAdd(z1, Parallel(zm, TComplex{e.Rr + slip.RL, e.X2}));
  const TComplex zOpenRotor = ComplexAdd(z1, zm);
  // The locked rotor is represented without its resistance Rr: just the rotor leakage in parallel
  // with the magnetising reactance, behind the stator.
  const TComplex zLocked{e.Rs, e.X1 + e.X2 * e.Xm / (e.X2 + e.Xm)};
  TComplex zIec = zOperating;
  if (e.X2 + e.Xm > 0.0f) {
    zIec = AsIecMotorImpedance(c.GetPar(AsMachinePar::Vn), d.Pn, c.GetPar(AsMachinePar::M), d.Vph, d.IsIn, d.eff, d.pf);
    // The equivalent-frequency run does not store its impedance, so the value stored by another
    // run is kept.
    if (args.SolveMode != SolveModes::Iec60909EquivalentFrequency) c.Results().PutZpar(kZparComplex, {zIec.re, zIec.im, 0.0f});
  }

  const int mode = args.SolveMode;
  const bool sequenceImpedances = ContextOrDefault(args.context).SequenceImpedances();
  TComplex h = zOperating;
  TComplex f{1.0f, 0.0f}, g{-1.0f, 0.0f};
  if (mode == SolveModes::Iec60909 || mode == SolveModes::Iec60909EquivalentFrequency ||
      mode == SolveModes::Iec60909EarthFaults) {
    if (!sequenceImpedances)
      h = zIec;
    else if (args.SequenceSelector == 3)
      h = zOperating;
    else if (args.SequenceSelector == 4)
      h = {1e6f, 1e6f};  // the transient row: practically open
    else
      h = zLocked;
  } else if (mode == SolveModes::RepeatedFault) {
    h = zLocked;
  } else if (args.SequenceSelector == 1) {
    h = zOpenRotor;
  } else if (args.SequenceSelector == 2) {
    // With f and g zero the row reduces to I = 0, which disconnects the machine.
    h = {-1.0f, 0.0f};
    f = g = TComplex{};
  }

  const int n = args.n;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3);
  if (!ValidNode(k1, n) || !ValidNode(k2, n) || !ValidNode(k3, n)) {
    // A machine that is not fully connected still gets unit diagonals for pins 2 and 3, so that
    // those rows do not stay empty and make the matrix singular.
    PutAt(args.Y, k2, k2, n, {1.0f, 0.0f});
    PutAt(args.Y, k3, k3, n, {1.0f, 0.0f});
    return;
  }
  // The slot row reads f V1 + g V3 = h I; the machine current leaves the terminal node.
  PutAt(args.Y, k1, k2, n, {1.0f, 0.0f});
  PutAt(args.Y, k2, k1, n, f);
  PutAt(args.Y, k2, k3, n, g);
  PutAt(args.Y, k2, k2, n, {-h.re, -h.im});
  // Pin 3's row reads V3 = 0, so the machine voltage is measured against a fixed reference.
  PutAt(args.Y, k3, k3, n, {1.0f, 0.0f});
}

TComplex AsmNegSeqImpedance(float s, float Xm, float Xr, float Xs, float Rr, float Rs) {
  // jXm || (Rr/(2 - s) + jXr), each part multiplied through by (2 - s).
  const double backward = 2.0 - static_cast<double>(s);
  const double xt = static_cast<double>(Xr) + Xm;
  const double d = backward * backward * xt * xt + static_cast<double>(Rr) * Rr;
  const double xm2 = static_cast<double>(Xm) * Xm;
  // With a zero denominator the rotor branch cannot be evaluated, and the stator with the
  // magnetising reactance remains.
  if (d == 0.0) return {Rs, Xs + Xm};
  return {static_cast<float>(Rs + backward * xm2 * Rr / d),
          static_cast<float>(Xs + Xm - backward * backward * xm2 * xt / d)};
}

void ASMotRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v1 = NodeVoltage(c, args.solution, 1, args.n);
  // The unknown of pin 2 is the machine current, not a voltage, because ASMotMat uses that node
  // for its extra row.
  const TComplex i = NodeVoltage(c, args.solution, 2, args.n);
  const TComplex v3 = NodeVoltage(c, args.solution, 3, args.n);
  if (args.ResultKind == ResultKinds::Variables || args.ResultKind == ResultKinds::Both) {
    const auto [p, q] = PowerFromVI(v1, v3, i, 3.0f);
    // Variables 1 to 6 are voltage, current and three-phase power, two numbers each; the loop
    // index sets their places.
    const float values[6] = {v1.re, v1.im, i.re, i.im, p, q};
    for (int k = 0; k < 6; ++k) c.Results().PutVar(k + 1, "ASMotRes", values[k]);
  }
  if (args.ResultKind == ResultKinds::PinCurrents || args.ResultKind == ResultKinds::Both) {
    // The solved current flows into the machine, while the pin store counts current flowing out,
    // hence the signs.
    c.PutCurrOut(1, -i.re, -i.im);
    c.PutCurrOut(2, 0.0f, 0.0f);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
}

// ---------------------------------------------------------------------------------------
// Negative and zero sequence

namespace {

void AsMachineNegative(MatProArgs& args) {
  TComp& c = *args.component;
  const bool sequenceImpedances = ContextOrDefault(args.context).SequenceImpedances();
  // The IEC 60909 motor impedance is the same in both sequences; the transient network
  // keeps the machine open.
  if ((BuiltForIec(args) && !sequenceImpedances) || args.SequenceSelector == 4) return;
  PinEntries y(args);
  if (!y.Valid({1, 2, 3})) return;
  const AsMotorData d = AsMotorParams(c);
  const AsMachineCircuit& e = d.circuit;
  // The slip is found again from the positive-sequence circuit, because the negative-sequence
  // impedance depends on the operating point.
  const AsSlipResult slip = AsMotorSlip(TComplex{e.Rs, e.X1}, TComplex{e.Rr, e.X2}, TComplex{0.0f, e.Xm},
                                        c.GetPar(AsMachinePar::Sn), d.P, d.Vph);
  y.Put(2, 1, 1.0f);
  y.Put(2, 3, -1.0f);
  // Together with the two entries above, the row reads V1 - V3 - Z I = 0, with the current as pin
  // 2's unknown as in the positive sequence.
  y.Put(2, 2, ComplexScale(AsmNegSeqImpedance(slip.slip, e.Xm, e.X2, e.X1, e.Rr, e.Rs), -1.0f));
}

void AsMachineZero(MatProArgs& args) {
  PinEntries y(args);
  if (!y.Valid({1, 2, 3})) return;
  // Pin 3's row now reads V3 - V1 = 0 instead of V3 = 0: the star point follows the terminal, so
  // no zero-sequence voltage lies across the machine.
  y.Put(3, 3, 1.0f);
  y.Put(3, 2, 0.0f);
  y.Put(3, 1, -1.0f);
}

constexpr SequenceRuleRegistration kAsynchronousMachineSequenceRules[] = {
    {kAsynchronousMachine, AsMachineNegative, AsMachineZero},
};

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run.
std::span<const SequenceRuleRegistration> AsynchronousMachineSequenceRules() {
  return kAsynchronousMachineSequenceRules;
}

// ---------------------------------------------------------------------------------------
// Registration

namespace {

// The asynchronous machine.
constexpr ProcedureRegistration kAsynchronousMachineProcedures[] = {
    {ForType(kAsynchronousMachine), {.MatPro = Entry<ASMotMat>, .ResPro = Entry<ASMotRes>, .PhaPro = VarNphasePlus2}},
};

}  // namespace

std::span<const ProcedureRegistration> AsynchronousMachineProcedures() { return kAsynchronousMachineProcedures; }

}  // namespace netprot
