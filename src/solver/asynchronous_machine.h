#pragma once

#include <span>
#include <string>

#include "numeric/complex.h"

namespace netprot {

struct ProcedureRegistration;
struct SequenceRuleRegistration;

class TComp;
struct MatProArgs;
struct ResProArgs;

// The "Asynchronous Motor or Generator": an equivalent circuit (stator Rs + jX1,
// magnetizing jXm, rotor Rr/s + jX2 with X1 = X2) fitted to the rated point and the
// locked-rotor current; in the network a passive impedance chosen by the solve mode.

// Per phase, in ohms.
struct AsMachineCircuit {
  float Rs = 0.0f;
  float X1 = 0.0f;
  float Rr = 0.0f;
  float X2 = 0.0f;
  float Xm = 0.0f;
};

// The rated data after the plausibility checks and the fitted circuit.
struct AsMotorData {
  AsMachineCircuit circuit;
  float pf = 0.0f;
  float eff = 0.0f;
  float IsIn = 0.0f;
  float Pn = 0.0f;   // rated shaft power, W
  float P = 0.0f;    // actual power, W (negative: generator; within -1..1: the slip)
  float Vph = 0.0f;  // rated phase voltage, V
  // What was replaced by a default (" wrong slip ", ...); empty when the data were plausible.
  std::string message;
  bool fitted = false;  // the circuit draws the locked-rotor current
};

// The checked rated data and the fitted circuit of the machine. A fit that does not
// bracket the locked-rotor current keeps the circuit of the lowest stator reactance and
// lists the machine in the diagram's equivalent-circuit warnings.
AsMotorData AsMotorParams(TComp& machine);

struct AsFitResult {
  AsMachineCircuit circuit;
  bool ok = false;
};
// Fits the circuit to the rated current In at power factor pf and efficiency eff at slip
// sn, and to the locked-rotor current ILR, all at phase voltage Vph.
AsFitResult AsCircuitFit(float ILR, float sn, float In, float pf, float eff, float Vph);

struct AsCurrents {
  TComplex Im;  // magnetizing
  TComplex Ir;  // rotor
  TComplex Is;  // stator
};
// The branch currents at slip s and phase voltage V; Z2 = Rr + jX2 (the rotor branch is
// Rr/s + jX2). At slip 0 the rotor branch is open.
AsCurrents AsMachineCurrents(const TComplex& Z1, const TComplex& Z2, const TComplex& Zm, float s, const TComplex& V);

// status 0 solved; motor: 1 the power cannot be delivered, 2 near-singular quadratic;
// generator: -1, -2 no solution, -4 degenerate circuit.
struct AsSlipResult {
  int status = 0;
  float slip = 0.0f;
  float RL = 0.0f;  // load resistance: Rr/slip = Rr + RL
};
// The slip at which the machine converts the power P (W, three phases): for P >= 1 the
// shaft power of a motor, for 0 <= P < 1 the slip itself, for P < 0 a generator.
AsSlipResult AsMotorSlip(const TComplex& Z1, const TComplex& Z2, const TComplex& Zm, float sn, float P, float Vph);
// -1 < P < 0 is the slip itself; P <= -1 the electric power delivered at the terminals.
AsSlipResult AsGeneratorSlip(const TComplex& Z1, const TComplex& Z2, const TComplex& Zm, float P, float Vph);

// The IEC 60909 motor impedance RM + jXM (RM/XM by voltage and power per pole pair).
TComplex AsIecMotorImpedance(float Vn, float Pn, float polePairs, float Vph, float IsIn, float eff, float pf);

// The negative-sequence impedance at slip s: Rs + jXs + jXm || (Rr/(2 - s) + jXr), the rotor
// slipping 2 - s against the reverse field.
TComplex AsmNegSeqImpedance(float s, float Xm, float Xr, float Xs, float Rr, float Rs);

// Equation procedure (terminal pin 1, current slot pin 2, star point pin 3) and result
// procedure (Vr, Vi, Ir, Ii, P, Q; the current flows into the machine).
void ASMotMat(MatProArgs& args);
void ASMotRes(ResProArgs& args);

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) procedures these
// types register.
std::span<const ProcedureRegistration> AsynchronousMachineProcedures();
// Its negative-sequence impedance at the operating slip (not where its row holds the IEC 60909
// motor impedance, which both sequences share, nor in the transient networks), and its
// unearthed star in the zero sequence.
std::span<const SequenceRuleRegistration> AsynchronousMachineSequenceRules();

}  // namespace netprot
