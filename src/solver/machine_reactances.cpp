/*
 * Reads a synchronous machine's reactances and time constants, replaces values that break their
 * expected order and leaves the component's parameters alone. The d-axis functions settle the
 * lowest reactance first and let OrderAbove build the other two on it; the q-axis function works
 * downwards from Xd. Replacements set flags, which end in at most one warning per call.
 */
#include "solver/machine_reactances.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"
#include "model/results/warning_lists.h"
#include "solver/equation_blocks.h"

namespace netprot {

namespace {

constexpr float kMinSubtransient = 314.159f * 1e-6f;

// A machine that belongs to no diagram gets no entry, but its values are corrected all the same.
void Warn(TComp& machine, WarningKind kind) {
  if (TCompSet* diagram = machine.GetipSet()) diagram->Warnings().Add(kind, machine.GetLabel().Caption());
}

// X' and X above the reactance below them, else 1.5 times it. Comparisons are written so
// that a value that is not a number is replaced as well.
DAxisReactances OrderAbove(float xst, float xt, float x, bool& corrected) {
  // Each step compares with the value already corrected: xst 0.2, xt 0.15 and x 0.25 give Xt 0.3,
  // so x fails as well and X becomes 0.45.
  DAxisReactances r;
  r.Xst = xst;
  r.Xt = xt > r.Xst ? xt : 1.5f * r.Xst;
  if (!(xt > r.Xst)) corrected = true;
  r.X = x > r.Xt ? x : 1.5f * r.Xt;
  if (!(x > r.Xt)) corrected = true;
  return r;
}

}  // namespace

DAxisReactances OrderReactances(TComp& motor) {
  bool corrected = false;
  float xst = motor.GetPar(SynchMotorPar::XDoublePrime);
  // The positive floor also lets the 1.5 factor in OrderAbove give strictly larger values.
  if (!(xst >= kMinSubtransient)) {
    xst = kMinSubtransient;
    corrected = true;
  }
  const DAxisReactances r =
      OrderAbove(xst, motor.GetPar(SynchMotorPar::XPrime), motor.GetPar(SynchMotorPar::Xd), corrected);
  if (corrected) Warn(motor, WarningKind::MachineReactances);
  return r;
}

DAxisReactances OrderParallelReactances(TComp& generator) {
  const float n = ParallelCount(generator);
  bool corrected = false;
  float xst = generator.GetPar(GeneratorPar::XDoublePrime) / n;
  // Zero is accepted here, unlike for the motor.
  if (!(xst >= 0.0f)) {
    xst = 0.0f;
    corrected = true;
  }
  const DAxisReactances r =
      OrderAbove(xst, generator.GetPar(GeneratorPar::XPrime) / n, generator.GetPar(GeneratorPar::X) / n, corrected);
  if (corrected) Warn(generator, WarningKind::MachineReactances);
  return r;
}

QAxisValues SynchMotorQAxis(TComp& motor, float Tdt, float Xd) {
  // These two fallbacks raise no warning themselves.
  const float xd = Xd > 0.0f ? Xd : 2.0f;
  const float tdt = Tdt > 0.0f ? Tdt : 0.2f;
  bool reactance = false, timeConstant = false;
  QAxisValues q;
  const float xqtPar = motor.GetPar(SynchMotorPar::XqPrime), xqstPar = motor.GetPar(SynchMotorPar::XqDoublePrime);
  const float tqtPar = motor.GetPar(SynchMotorPar::TqPrime), tqstPar = motor.GetPar(SynchMotorPar::TqDoublePrime);
  // With xd 1.8, an entry of 2.0 is replaced by 0.9, and X"q must then lie below 0.9.
  if (xqtPar > 0.0f && xqtPar < xd) {
    q.Xt = xqtPar;
  } else {
    q.Xt = xd / 2.0f;
    reactance = true;
  }
  if (xqstPar > 0.0f && xqstPar < q.Xt) {
    q.Xst = xqstPar;
  } else {
    q.Xst = q.Xt / 2.0f;
    reactance = true;
  }
  if (tqtPar > 0.0f) {
    q.Tt = tqtPar;
  } else {
    q.Tt = tdt;
    timeConstant = true;
  }
  if (tqstPar > 0.0f && tqstPar < q.Tt) {
    q.Tst = tqstPar;
  } else {
    q.Tst = q.Tt / 2.0f;
    timeConstant = true;
  }
  // When both kinds were corrected, only the reactance warning is added.
  if (reactance)
    Warn(motor, WarningKind::QAxisReactances);
  else if (timeConstant)
    Warn(motor, WarningKind::QAxisTimeConstantsTq);
  return q;
}

}  // namespace netprot
