#include "solver/branch_equations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/results/calculation_codes.h"
#include "model/types/component_type.h"
#include "model/types/palette_hint.h"
#include "model/types/procedure_table.h"
#include "numeric/rounding.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/phase_expansion.h"
#include "solver/sequence_rules.h"

namespace netprot {

namespace {

// The voltage difference below which a line section counts as carrying no current.
constexpr float kNegligibleSectionVoltage = 0.01f;

constexpr int kPinsPerCoupledLine = 5;
constexpr int kMostCoupledLines = 8;
// The open-line marker's small conductances, which keep its terminal rows regular.
constexpr float kOpenLineConductance = 2e-6f;

bool SequenceImpedanceCommand(const MatProArgs& args) { return ContextOrDefault(args.context).SequenceImpedances(); }
bool InImpedanceSum(const SolveContext* context) { return ContextOrDefault(context).impedanceSumMode; }

bool HasPins(const TComp& c, std::initializer_list<int> pins) {
  for (int pin : pins)
    if (c.GetNode(pin).missing) return false;
  return true;
}

// The equivalent-frequency network scales the reactive part of the branch.
TComplex BranchAdmittance(const TComp& c, int mode) {
  return mode == SolveModes::Iec60909EquivalentFrequency ? EquivalentFrequencyAdmittance(c) : ImpedanceToAdmittance(c);
}

bool HasMiddleNode(const TComp& line) { return line.GetNnod() >= 3; }

// A "Mutual impedance" drawn with five pins per coupled line; the single image of six pins
// has no slots for the coupled lines, so its rows would land on other nodes' equations.
bool HasCoupledLinePins(const TComp& mutual) {
  const Telcomp* type = mutual.GetipMod();
  const int pins = type != nullptr ? type->PinCount() : 0;
  return pins >= kPinsPerCoupledLine && pins % kPinsPerCoupledLine == 0;
}

struct CoupledLinePins {
  int a, b, m, s1, s2;
};
CoupledLinePins PinsOfLine(int i) {
  const int last = kPinsPerCoupledLine * i;
  return {last - 4, last - 3, last - 2, last - 1, last};
}

}  // namespace

int CoupledLineCount(const TComp& mutual) {
  if (!HasCoupledLinePins(mutual)) return 0;
  const int lines = RoundHalfEven(mutual.GetPar(CoupledLinesPar::Lines));
  if (lines < 1 || lines > kMostCoupledLines) return 0;
  // Lines beyond the component's node slots have no pins.
  return std::min(lines, mutual.GetNnod() / kPinsPerCoupledLine);
}

int CoupledLineMiddlePin(int line) { return PinsOfLine(line).m; }

// ---------------------------------------------------------------------------------------
// Impedance, isolating impedance, capacitor, sequence impedance

void ImpedMat(MatProArgs& args) {
  const TComp& c = *args.component;
  StampTwoTerminal(c, args.Y, args.n, BranchAdmittance(c, args.SolveMode), TComplex{});
}

void ImpedRes(ResProArgs& args) {
  Twores(*args.component, args.solution, args.n, ImpedanceToAdmittance(*args.component), args.ResultKind);
}

void IsolMat(MatProArgs& args) {
  const TComp& c = *args.component;
  // One way: the lower end sees the branch, the upper end's row is left alone, so no
  // current flows into the upper end.
  if (!HasPins(c, {1, 2})) return;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2);
  if (k1 < 0 || k1 > args.n || !ValidNode(k2, args.n)) return;
  const TComplex y = BranchAdmittance(c, args.SolveMode);
  AddAt(args.Y, k2, k2, args.n, y);
  if (k1 >= 1) AddAt(args.Y, k2, k1, args.n, Negated(y));
}

void Isolres(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex y = ImpedanceToAdmittance(c);
  const TComplex v1 = NodeVoltage(c, args.solution, 1, args.n);
  const TComplex v2 = NodeVoltage(c, args.solution, 2, args.n);
  const TComplex current = ComplexMul(y, ComplexSub(v1, v2));
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, "Isolres", v1);
    PutComplexVar(c, 3, "Isolres", v2);
    PutComplexVar(c, 5, "Isolres", current);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    c.PutCurrOut(1, 0.0f, 0.0f);
    c.PutCurrOut(2, current.re, current.im);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
}

void CapMat(MatProArgs& args) {
  const TComp& c = *args.component;
  TComplex y = CapAdmittance(c, args.frequency);
  if (args.SolveMode == SolveModes::Iec60909EquivalentFrequency) y.im *= 0.4f;
  StampTwoTerminal(c, args.Y, args.n, y, TComplex{});
}

void CapRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TwoTerminalValues v = Twores(c, args.solution, args.n, CapAdmittance(c, args.frequency), args.ResultKind);
  if (!StoresVariables(args.ResultKind)) return;
  const PowerPQ s = PowerFromVI(v.v1, v.v2, v.current, 3.0f);
  c.Results().PutVar(CapacitorVar::P, "CapRes", s.P);
  c.Results().PutVar(CapacitorVar::Q, "CapRes", s.Q);
}

void Z012Mat(MatProArgs& args) {
  const TComp& c = *args.component;
  const int n = args.n;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3);
  // The slot carries the current from pin 1 to pin 2 through R1 + jX1: V1 - V2 - Z I = 0.
  if (HasPins(c, {1, 3}) && ValidNode(k1, n)) {
    PutAt(args.Y, k1, k3, n, kOne);
    PutAt(args.Y, k3, k1, n, kOne);
  }
  if (HasPins(c, {2, 3}) && ValidNode(k2, n)) {
    PutAt(args.Y, k2, k3, n, kMinusOne);
    PutAt(args.Y, k3, k2, n, kMinusOne);
  }
  if (HasPins(c, {3}))
    PutAt(args.Y, k3, k3, n, TComplex{-c.GetPar(SequenceImpedancePar::R1), -c.GetPar(SequenceImpedancePar::X1)});
}

void Z012Res(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex current = NodeVoltage(c, args.solution, 3, args.n);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, "Z012Res", NodeVoltage(c, args.solution, 1, args.n));
    PutComplexVar(c, 3, "Z012Res", NodeVoltage(c, args.solution, 2, args.n));
    PutComplexVar(c, 5, "Z012Res", current);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    c.PutCurrOut(1, -current.re, -current.im);
    c.PutCurrOut(2, current.re, current.im);
  }
}

// ---------------------------------------------------------------------------------------
// Transmission line

float LineMiddlePosition(const TComp& line) {
  const float s = line.GetPar(LinePar::S1);
  if (!(s >= 0.001f)) return 0.001f;
  return s <= 0.999f ? s : 0.999f;
}

void TrlineMat(MatProArgs& args) {
  TComp& c = *args.component;
  const bool middle = HasMiddleNode(c);
  if (!HasPins(c, {1, 2}) || (middle && !HasPins(c, {3}))) return;
  const float k = args.SolveMode == SolveModes::Iec60909EquivalentFrequency ? 0.4f : 1.0f;
  const LineAdmittanceValues y = LineAdmittances(c, k, LineLength(c), InImpedanceSum(args.context));
  // IEC 60909 neglects the line capacitances, except in the sequence impedances.
  const TComplex shunt = IsIecMode(args.SolveMode) && !SequenceImpedanceCommand(args) ? TComplex{} : y.yShunt;
  c.Results().PutZpar(kZparComplex, {shunt.re, shunt.im, 0.0f});
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2);
  if (!middle) {
    StampBranch(c, args.Y, args.n, k1, k2, y.ySeries, shunt);
    return;
  }
  const int k3 = PinNode(c, 3);
  const float s = LineMiddlePosition(c);
  StampBranch(c, args.Y, args.n, k1, k3, Scaled(y.ySeries, 1.0f / s), Scaled(shunt, s));
  StampBranch(c, args.Y, args.n, k3, k2, Scaled(y.ySeries, 1.0f / (1.0f - s)), Scaled(shunt, 1.0f - s));
}

void LineRes(TComp& line, const ResProArgs& args, const TComplex& ySeries, const TComplex& yShunt) {
  const TComplex v1 = NodeVoltage(line, args.solution, 1, args.n);
  const TComplex v2 = NodeVoltage(line, args.solution, 2, args.n);
  line.Marks().lineEndVoltages = {v1, v2};
  TComplex i1, i2, i3;
  if (!HasMiddleNode(line)) {
    const TComplex series = ComplexMul(ySeries, ComplexSub(v1, v2));
    i1 = ComplexAdd(series, ComplexMul(yShunt, v1));
    i2 = ComplexSub(series, ComplexMul(yShunt, v2));
  } else {
    const TComplex v3 = NodeVoltage(line, args.solution, 3, args.n);
    const float s = LineMiddlePosition(line);
    const auto difference = [](const TComplex& a, const TComplex& b) {
      const TComplex d = ComplexSub(a, b);
      return ComplexAbs(d) < kNegligibleSectionVoltage ? TComplex{} : d;
    };
    const TComplex h = ComplexMul(Scaled(ySeries, 1.0f / s), difference(v1, v3));
    const TComplex m = ComplexMul(Scaled(ySeries, 1.0f / (1.0f - s)), difference(v3, v2));
    i1 = ComplexAdd(h, ComplexMul(Scaled(yShunt, s), v1));
    i2 = ComplexSub(m, ComplexMul(Scaled(yShunt, 1.0f - s), v2));
    i3 = ComplexSub(h, ComplexAdd(m, ComplexMul(yShunt, v3)));
  }
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(line, 1, "LineRes", v1);
    PutComplexVar(line, 3, "LineRes", v2);
    PutComplexVar(line, 5, "LineRes", i1);
    PutComplexVar(line, 7, "LineRes", i2);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    line.PutCurrOut(1, -i1.re, -i1.im);
    line.PutCurrOut(2, i2.re, i2.im);
    line.PutCurrOut(3, i3.re, i3.im);
  }
}

void TrlineRes(ResProArgs& args) {
  TComp& c = *args.component;
  const float length = LineLength(c);
  constexpr int kZeroSequenceSet = 3;
  if (args.multiple == kZeroSequenceSet) {
    // The zero-sequence network keeps the shunts of the positive stamp (none in IEC 60909).
    const TComplex y0 = ComplexInv(LineZeroSeqImpedance(c, length));
    LineRes(c, args, y0, c.Results().GetCpar());
  } else {
    LineRes(c, args, LineAdmittances(c, 1.0f, length, InImpedanceSum(args.context)).ySeries, c.Results().GetCpar());
  }
}

// ---------------------------------------------------------------------------------------
// Mutual impedance: every coupled line is two series sections A-M and M-B whose currents
// are unknowns of their own (slots S1 and S2); the coupling between lines belongs to the
// zero-sequence network only. The coupled lines follow the single line's rules: their
// reactances scaled in the equivalent-frequency network, their charging left out of the
// IEC 60909 networks except for the sequence impedances.

namespace {

float ReactanceScale(const MatProArgs& args) {
  return args.SolveMode == SolveModes::Iec60909EquivalentFrequency ? 0.4f : 1.0f;
}

// The share of the lines' charging the stamp puts in; kept for the result pass.
float ChargingScale(const MatProArgs& args) {
  return IsIecMode(args.SolveMode) && !SequenceImpedanceCommand(args) ? 0.0f : ReactanceScale(args);
}

TComplex ScaledReactance(float r, float x, float length, float k) { return {length * r, length * k * x}; }

}  // namespace

MutualLine MutualLineParams(const TComp& mutual, int line) {
  using V = CoupledLineValue;
  const auto p = [&](V value) { return mutual.GetPar(CoupledLineSlot(line, value)); };
  return {p(V::LengthT), p(V::R), p(V::X), p(V::R0), p(V::X0), p(V::B), p(V::Xyz)};
}

void MutualMat(MatProArgs& args) {
  TComp& c = *args.component;
  const int n = args.n;
  const int lines = CoupledLineCount(c);
  const float s1 = c.GetPar(CoupledLinesPar::Middle);
  const float k = ReactanceScale(args);
  const float chargingScale = ChargingScale(args);
  c.Results().PutZpar(kZparFirst, {chargingScale, 0.0f, 0.0f});
  for (int i = 1; i <= lines; ++i) {
    const MutualLine line = MutualLineParams(c, i);
    const CoupledLinePins pin = PinsOfLine(i);
    const int a = PinNode(c, pin.a), b = PinNode(c, pin.b), m = PinNode(c, pin.m);
    const int sa = PinNode(c, pin.s1), sb = PinNode(c, pin.s2);
    const TComplex z = ScaledReactance(line.r, line.x, line.length, k);
    const float charging = chargingScale * 0.5f * line.b * line.length;

    // Current balances: section 1 leaves A and enters M, section 2 leaves M and enters B.
    AddAt(args.Y, a, sa, n, kOne);
    AddAt(args.Y, b, sb, n, kMinusOne);
    AddAt(args.Y, m, sa, n, kMinusOne);
    AddAt(args.Y, m, sb, n, kOne);
    AddAt(args.Y, a, a, n, TComplex{0.0f, s1 * charging});
    AddAt(args.Y, b, b, n, TComplex{0.0f, (1.0f - s1) * charging});
    AddAt(args.Y, m, m, n, TComplex{0.0f, charging});

    // VA - VM = s1 Z I1 and VM - VB = (1 - s1) Z I2.
    PutAt(args.Y, sa, a, n, kOne);
    PutAt(args.Y, sa, m, n, kMinusOne);
    PutAt(args.Y, sa, sa, n, Negated(Scaled(z, s1)));
    PutAt(args.Y, sb, m, n, kOne);
    PutAt(args.Y, sb, b, n, kMinusOne);
    PutAt(args.Y, sb, sb, n, Negated(Scaled(z, 1.0f - s1)));
  }
}

void MutualRes(ResProArgs& args) {
  TComp& c = *args.component;
  const int lines = CoupledLineCount(c);
  std::vector<std::array<TComplex, 2>>& ends = c.Marks().coupledEndVoltages;
  ends.assign(static_cast<std::size_t>(lines), {});
  if (lines == 0) return;
  const float s1 = c.GetPar(CoupledLinesPar::Middle);
  const float chargingScale = c.Results().GetZpar()[0];
  for (int i = 1; i <= lines; ++i) {
    const MutualLine line = MutualLineParams(c, i);
    const CoupledLinePins pin = PinsOfLine(i);
    const TComplex va = NodeVoltage(c, args.solution, pin.a, args.n);
    const TComplex vb = NodeVoltage(c, args.solution, pin.b, args.n);
    const TComplex vm = NodeVoltage(c, args.solution, pin.m, args.n);
    const TComplex i1 = NodeVoltage(c, args.solution, pin.s1, args.n);
    const TComplex i2 = NodeVoltage(c, args.solution, pin.s2, args.n);
    const float charging = chargingScale * 0.5f * line.b * line.length;
    if (StoresPinCurrents(args.ResultKind)) {
      const TComplex ca = ComplexSub(Negated(i1), ComplexMul(TComplex{0.0f, s1 * charging}, va));
      const TComplex cb = ComplexSub(i2, ComplexMul(TComplex{0.0f, (1.0f - s1) * charging}, vb));
      const TComplex cm = ComplexSub(ComplexSub(i1, i2), ComplexMul(TComplex{0.0f, charging}, vm));
      c.PutCurrOut(pin.a, ca.re, ca.im);
      c.PutCurrOut(pin.b, cb.re, cb.im);
      c.PutCurrOut(pin.m, cm.re, cm.im);
    }
    ends[static_cast<std::size_t>(i - 1)] = {va, vb};
  }
}

// ---------------------------------------------------------------------------------------
// Open line fault: two slot currents, equal and with equal end voltages while the
// conductor is closed; the open-conductor calculation supplies the right-hand sides of
// its own rows.

void OpenLineMat(MatProArgs& args) {
  const TComp& c = *args.component;
  const int n = args.n;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3), k4 = PinNode(c, 4);
  if (ValidNode(k1, n) && ValidNode(k3, n)) {
    PutAt(args.Y, k1, k3, n, kOne);
    AddAt(args.Y, k1, k1, n, TComplex{kOpenLineConductance, 0.0f});
  }
  if (ValidNode(k2, n) && ValidNode(k4, n)) {
    PutAt(args.Y, k2, k4, n, kMinusOne);
    AddAt(args.Y, k2, k2, n, TComplex{-kOpenLineConductance, 0.0f});
  }
  if (args.SolveMode != SolveModes::OpenConductor) {
    PutAt(args.Y, k3, k1, n, kOne);
    PutAt(args.Y, k3, k2, n, kMinusOne);
    PutAt(args.Y, k4, k3, n, kOne);
    PutAt(args.Y, k4, k4, n, kMinusOne);
  } else {
    PutAt(args.Y, k3, k1, n, kOne);
    PutAt(args.Y, k4, k2, n, kOne);
  }
}

void OpenLineres(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex i3 = NodeVoltage(c, args.solution, 3, args.n);
  const TComplex i4 = NodeVoltage(c, args.solution, 4, args.n);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, "OpenLineres", i3);
    PutComplexVar(c, 3, "OpenLineres", i4);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    c.PutCurrOut(1, -i3.re, -i3.im);
    c.PutCurrOut(2, i4.re, i4.im);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
}

// ---------------------------------------------------------------------------------------
// Negative and zero sequence

namespace {

// The slot row of a "Sequence Impedance" holds -(R + jX) of the sequence.
void Z012Negative(MatProArgs& args) {
  const TComp& c = *args.component;
  using P = SequenceImpedancePar;
  PinEntries(args).Put(3, 3, TComplex{-c.GetPar(P::R2), -c.GetPar(P::X2)});
}

void Z012Zero(MatProArgs& args) {
  const TComp& c = *args.component;
  using P = SequenceImpedancePar;
  PinEntries(args).Put(3, 3, TComplex{-c.GetPar(P::R0), -c.GetPar(P::X0)});
}

// The series branch becomes y0: y0 - y1 is added where the positive stamp put y1 (split at
// the middle node as that stamp split it); the shunts stay.
void TrlineZero(MatProArgs& args) {
  TComp& c = *args.component;
  const bool middle = HasMiddleNode(c);
  if (!HasPins(c, {1, 2}) || (middle && !HasPins(c, {3}))) return;
  const float k = args.SolveMode == SolveModes::Iec60909EquivalentFrequency ? 0.4f : 1.0f;
  const float length = LineLength(c);
  const TComplex y1 = LineAdmittances(c, k, length, InImpedanceSum(args.context)).ySeries;
  const TComplex y0 = ComplexInv(LineZeroSeqImpedance(c, length));
  const TComplex dy = ComplexSub(y0, y1);
  PinEntries y(args);
  if (!middle) {
    y.AddBranch(1, 2, dy);
    return;
  }
  const float s = LineMiddlePosition(c);
  y.AddBranch(1, 3, Scaled(dy, 1.0f / s));
  y.AddBranch(3, 2, Scaled(dy, 1.0f / (1.0f - s)));
}

// Each line's two sections get their zero-sequence impedance, and every pair of lines
// its mutual coupling, split at the middle node as the sections are.
void MutualZero(MatProArgs& args) {
  TComp& c = *args.component;
  const int lines = RoundHalfEven(c.GetPar(CoupledLinesPar::Lines));
  if (lines < 2 || lines > kMostCoupledLines || !HasCoupledLinePins(c)) return;
  const float k = c.GetPar(CoupledLinesPar::Middle);
  const float reactanceScale = ReactanceScale(args);
  PinEntries y(args);
  for (int i = 1; i <= lines; ++i) {
    const MutualLine line = MutualLineParams(c, i);
    const TComplex z0 = ScaledReactance(line.r0, line.x0, line.length, reactanceScale);
    const CoupledLinePins pin = PinsOfLine(i);
    y.Put(pin.s1, pin.s1, Scaled(z0, -k));
    y.Put(pin.s2, pin.s2, Scaled(z0, -(1.0f - k)));
  }
  int pair = 0;
  for (int i = 2; i <= lines; ++i) {
    for (int j = 1; j < i; ++j) {
      ++pair;
      using V = CoupledPairValue;
      const TComplex zm = ScaledReactance(c.GetPar(CoupledPairSlot(pair, V::R)), c.GetPar(CoupledPairSlot(pair, V::X)),
                                          c.GetPar(CoupledPairSlot(pair, V::Length)), reactanceScale);
      const CoupledLinePins a = PinsOfLine(i), b = PinsOfLine(j);
      for (const auto& [p, q] : {std::pair{a.s1, b.s1}, std::pair{b.s1, a.s1}}) y.Put(p, q, Scaled(zm, -k));
      for (const auto& [p, q] : {std::pair{a.s2, b.s2}, std::pair{b.s2, a.s2}}) y.Put(p, q, Scaled(zm, -(1.0f - k)));
    }
  }
}

constexpr SequenceRuleRegistration kBranchSequenceRules[] = {
    {kSequenceImpedance, Z012Negative, Z012Zero},
    {kTransmissionLine, nullptr, TrlineZero},
    {kMutualImpedance, nullptr, MutualZero},
};

}  // namespace

std::span<const SequenceRuleRegistration> BranchSequenceRules() { return kBranchSequenceRules; }

// ---------------------------------------------------------------------------------------
// Registration

namespace {

// The passive branches.
constexpr ProcedureRegistration kBranchProcedures[] = {
    {ForType(kCapacitor), {.MatPro = Entry<CapMat>, .ResPro = Entry<CapRes>, .PhaPro = VarNphase}},
    {ForType(kImpedance), {.MatPro = Entry<ImpedMat>, .ResPro = Entry<ImpedRes>, .PhaPro = VarNphase}},
    {ForType(kTransmissionLine), {.MatPro = Entry<TrlineMat>, .ResPro = Entry<TrlineRes>, .PhaPro = VarNphase}},
    {ForType(kIsolatingImpedance), {.MatPro = Entry<IsolMat>, .ResPro = Entry<Isolres>, .PhaPro = VarNphase}},
    {ForType(kOpenLineFault), {.MatPro = Entry<OpenLineMat>, .ResPro = Entry<OpenLineres>, .PhaPro = VarNphase}},
    {ForType(kMutualImpedance), {.MatPro = Entry<MutualMat>, .ResPro = Entry<MutualRes>}},
    {ForType(kSequenceImpedance), {.MatPro = Entry<Z012Mat>, .ResPro = Entry<Z012Res>, .PhaPro = VarNphase}},
};

}  // namespace

std::span<const ProcedureRegistration> BranchProcedures() { return kBranchProcedures; }

}  // namespace netprot
