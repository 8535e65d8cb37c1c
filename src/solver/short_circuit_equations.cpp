#include "solver/short_circuit_equations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "model/types/procedure_table.h"
#include "solver/asynchronous_machine.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/machine_reactances.h"
#include "solver/phase_expansion.h"
#include "solver/solve_context.h"

namespace netprot {

namespace {

// The current of a component on another voltage level, as seen from the fault's level.
TComplex Turned(const TComplex& current, float degrees) {
  const double angle = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  return ComplexMul(current, TComplex{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
}

// (j X I) I / U0: the machine's subtransient voltage drop times its current, per unit of
// the equivalent source.
TComplex DecayTerm(float x, const TComplex& i, const TComplex& u0) {
  return ComplexDiv(ComplexMul(ComplexMul(TComplex{0.0f, x}, i), i), u0);
}

}  // namespace

void ShortMat(MatProArgs& args) {
  TComp& c = *args.component;
  const int n = args.n, mode = args.SolveMode;
  const NodeRead pin1 = c.GetNode(1);
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2);
  const bool valid1 = ValidNode(k1, n), valid2 = ValidNode(k2, n);
  if (!valid1) {
    if (valid2 && !pin1.missing) PutAt(args.Y, k2, k2, n, {1.0f, 0.0f});
    return;
  }
  if (!valid2) return;

  AddAt(args.Y, k1, k2, n, {1.0f, 0.0f});  // the fault current leaves the fault node
  const SolveContext& context = ContextOrDefault(args.context);
  const auto open = [&] {
    PutAt(args.Y, k2, k2, n, {1.0f, 0.0f});
    PutAt(args.Y, k2, k1, n, {});
  };
  // One marker is the fault of a fault calculation; the others carry nothing.
  if (context.faultMarker != nullptr && context.faultMarker != &c) {
    open();
    return;
  }
  TComplex e;
  if (mode == SolveModes::Iec60909 || mode == SolveModes::Iec60909EquivalentFrequency ||
      mode == SolveModes::Iec60909EarthFaults) {
    const float un = c.Results().GetSystlev();
    e = {-VoltageFactorC(context.SequenceImpedances(), un) * un / kSqrt3, 0.0f};
    if (mode != SolveModes::Iec60909EquivalentFrequency && context.faultSource != nullptr)
      *context.faultSource = {e, un, c.Results().GetRelativePhase()};
  }

  if (context.applOp == ApplOpCode::FaultAtAllBuses || context.applOp == ApplOpCode::RelayCoordination) {
    open();  // those drivers inject the fault current themselves
  } else if (mode == SolveModes::TimeStepped || mode == SolveModes::SuperpositionEarthFault2) {
    // A marker sharing its node with an earlier one carries that one's current; with one
    // marker chosen as the fault the others are open and the fault stands alone.
    const CompHandle partner = context.faultMarker == nullptr ? c.GetParal() : nullptr;
    const int kp = partner != nullptr ? PinNode(*partner, 2) : -1;
    if (ValidNode(kp, n)) {
      PutAt(args.Y, k2, k2, n, {1.0f, 0.0f});
      PutAt(args.Y, k2, kp, n, {-1.0f, 0.0f});
    } else {
      PutAt(args.Y, k2, k1, n, {1.0f, 0.0f});
      PutAt(args.Y, k2, k2, n, {});
    }
  } else if (mode == SolveModes::Iec60909 || mode == SolveModes::Iec60909EquivalentFrequency) {
    PutAt(args.Y, k2, k1, n, {1.0f, 0.0f});
    PutAt(args.Y, k1, k2, n, {1.0f, 0.0f});
    args.b[static_cast<std::size_t>(k2 - 1)] = e;
  } else {
    open();
  }
}

void ShortRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v = NodeVoltage(c, args.solution, 1, args.n);
  const TComplex i = NodeVoltage(c, args.solution, 2, args.n);
  if (args.ResultKind == ResultKinds::Variables || args.ResultKind == ResultKinds::Both) {
    const float values[4] = {v.re, v.im, i.re, i.im};
    for (int k = 0; k < 4; ++k) c.Results().PutVar(k + 1, "ShortRes", values[k]);
  }
  if (args.ResultKind == ResultKinds::PinCurrents || args.ResultKind == ResultKinds::Both) {
    c.PutCurrOut(1, -i.re, -i.im);
    c.PutCurrOut(2, 0.0f, 0.0f);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
}

float IecDecayFactor(float currentRatio) {
  return currentRatio > 2.0f ? 0.62f + 0.72f * std::exp(-0.32f * currentRatio) : 1.0f;
}

float IecAsynchronousFactor(float Pn, float polePairs) {
  const float q = 0.57f + 0.12f * std::log(Pn * 1e-6f / AtLeastOne(polePairs));
  if (!(q >= 0.0f)) return 0.0f;
  return q > 1.0f ? 1.0f : q;
}

float IecBreakingCurrent(TCompSet& diagram, const TComplex& Ik) {
  const IecEquivalentSource& source = diagram.Calculation().faultSource;
  const float faultPhase = source.relativePhase;
  TComplex u0{-source.voltage.re, -source.voltage.im};
  if (ComplexAbs(u0) < 1.0) u0 = {1.0f, 0.0f};

  TComplex decay;
  const auto add = [&decay](const TComplex& term, float factor) {
    decay = ComplexAdd(decay, ComplexScale(term, factor));
  };
  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    const float turn = faultPhase - c.Results().GetRelativePhase();
    if (name == kGenerator || name == kSynchMotor) {
      const bool generator = name == kGenerator;
      const TComplex i = Turned({c.Results().GetVar(GeneratorVar::Ir), c.Results().GetVar(GeneratorVar::Ii)}, turn);
      const float sr =
          AtLeastOne(generator ? c.GetPar(GeneratorPar::VAn) * ParallelCount(c) : c.GetPar(SynchMotorPar::VAn));
      const float ur = AtLeastOne(generator ? c.GetPar(GeneratorPar::Vn) : c.GetPar(SynchMotorPar::Vn));
      const float rated = sr / (kSqrt3 * ur);
      const float xst = generator ? OrderParallelReactances(c).Xst : c.GetPar(SynchMotorPar::XDoublePrime);
      const float mu = IecDecayFactor(static_cast<float>(ComplexAbs(i)) / rated);
      add(DecayTerm(c.Results().GetCorrectionFactor() * xst, i, u0), 1.0f - mu);
    } else if (name == kAsynchronousMachine) {
      const TComplex drawn = Turned({c.Results().GetVar(AsMachineVar::Ir), c.Results().GetVar(AsMachineVar::Ii)}, turn);
      const TComplex i{-drawn.re, -drawn.im};
      const float xm = c.Results().GetZpar()[1];
      const AsMotorData d = AsMotorParams(c);
      const float rated = d.Pn / (3.0f * d.Vph * d.eff * d.pf);
      const float mu = IecDecayFactor(static_cast<float>(ComplexAbs(i)) / rated);
      const float q = IecAsynchronousFactor(d.Pn, c.GetPar(AsMachinePar::M));
      add(DecayTerm(xm, i, u0), 1.0f - mu * q);
    }
  });
  return static_cast<float>(ComplexAbs(ComplexSub(Ik, decay)));
}

float PeakFactor(const TComplex& current) {
  const double re = current.re, im = current.im;
  double e = 1.0;
  if (re * re + im * im > 1e-8 && std::fabs(im) > 1e-4) {
    const double rx = 0.4 * std::fabs(re / im);
    e = rx >= 10.0 ? 0.0 : std::exp(-3.0 * rx);
  }
  return static_cast<float>(1.02 + 0.98 * e);
}

void ShortCircuitPeakCurrents(TCompSet& diagram) {
  const int applOp = diagram.Calculation().applOp;
  constexpr std::string_view tag = "PolarToRelaysAndBuses";
  // The phases the fault takes. The faults at many locations (all buses, the coordination's
  // search) leave no single fault current in the marker: their passes clear what an earlier
  // fault left. Any other calculation gives phase a its own value (none flows in the
  // marker of a load-state solution).
  const bool threePhase = applOp == ApplOpCode::ThreePhaseFault;
  const bool twoPhases = applOp == ApplOpCode::LineToLineFault || applOp == ApplOpCode::LineToLineToEarthFault;
  const bool manyLocations = applOp == ApplOpCode::FaultAtAllBuses || applOp == ApplOpCode::RelayCoordination;
  const int faulted = threePhase ? 3 : twoPhases ? 2 : manyLocations ? 0 : 1;
  ForEachInUse(diagram, [&](TComp& c) {
    if (c.GetName() != kShortCircuit) return;
    const float kappa = PeakFactor(c.Marks().equivalentFrequencyCurrent);
    const int nvar = c.Results().GetNvar();
    const auto at = [nvar](ShortCircuitVar v, int phase) { return Slot(v) + (phase - 1) * nvar; };
    float ip = 0.0f, ib = 0.0f;
    for (int phase = 1; phase <= 3; ++phase) {
      // A three-phase fault is balanced: phases b and c take phase a's values, whose
      // breaking current counts the machines' decay.
      if (phase > faulted) {
        ip = ib = 0.0f;
      } else if (phase == 1 || !threePhase) {
        // Each faulted phase from its own initial current: the phases of a line-to-line-to-
        // earth fault differ.
        const TComplex ik{c.Results().GetVar(at(ShortCircuitVar::Ir, phase)),
                          c.Results().GetVar(at(ShortCircuitVar::Ii, phase))};
        const double magnitude = ComplexAbs(ik);
        ip = static_cast<float>(std::sqrt(2.0) * kappa * magnitude);
        ib = threePhase && magnitude > 1e-4 ? IecBreakingCurrent(diagram, ik) : static_cast<float>(magnitude);
      }
      c.Results().PutVar(at(ShortCircuitVar::Ip, phase), tag, ip);
      c.Results().PutVar(at(ShortCircuitVar::Ib, phase), tag, ib);
    }
  });
}

// ---------------------------------------------------------------------------------------
// Registration

namespace {

// The short circuit.
constexpr ProcedureRegistration kShortCircuitProcedures[] = {
    {ForType(kShortCircuit), {.MatPro = Entry<ShortMat>, .ResPro = Entry<ShortRes>, .PhaPro = VarNphasePlus2}},
};

}  // namespace

std::span<const ProcedureRegistration> ShortCircuitProcedures() { return kShortCircuitProcedures; }

}  // namespace netprot
