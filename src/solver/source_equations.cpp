/*
 * Writes the equations of feeders, generators and synchronous motors into the positive-, negative-
 * and zero-sequence networks and turns the solved values into their results. The positive-sequence
 * routines choose an internal voltage and an impedance by solve mode; in the IEC modes the
 * internal voltage is zero. They run first, because the generator and motor leave their correction
 * factor on the component, and the motor also whether it was written as a source. The sequence
 * rules and the motor's results read these back. Two constant tables at the end pair the routines
 * with their component types.
 */
#include "solver/source_equations.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/impedances.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/results/calculation_codes.h"
#include "model/types/procedure_table.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/machine_reactances.h"
#include "solver/phase_expansion.h"
#include "solver/sequence_rules.h"
#include "solver/solve_context.h"
#include "solver/transformer_equations.h"

namespace netprot {

namespace {

// The IEC impedance correction applies: the menu item is checked, the last command is not
// the sequence impedances, and the mode is not the repeated fault with the kept state.
bool CorrectionApplies(const SolveContext& context, int mode) {
  // The repeated fault still takes the short-circuit branches of GenMat and SMotMat, but with the
  // factor 1.
  return context.iecImpedanceCorrection && !context.SequenceImpedances() && mode != SolveModes::RepeatedFault;
}

// Elements 1 and 2 of the kept record are the real and imaginary part. Without a record the source
// voltage is zero.
TComplex OperatingPointSource(TComp& c) {
  const TRearr* kept = c.Results().GetpVarNM();
  return kept != nullptr ? TComplex{kept->Getval(1), kept->Getval(2)} : TComplex{};
}

// From line-to-line to phase voltage: 400 becomes about 231.
TComplex PhaseValue(const TComplex& lineValue) { return {lineValue.re / kSqrt3, lineValue.im / kSqrt3}; }

// The generator's IEC correction factor: by its own rated data, or, in a power-station
// unit without a fault at the unit, the unit transformer's.
float GeneratorCorrectionFactor(TComp& generator, const GenIecValues& iec, int mode, const SolveContext& context) {
  // With Un 10000, UrG 10500, c 1.1, xdst 0.2 and sinPhi 0.6 the generator's own data give 0.952 *
  // 1.1 / 1.12, about 0.935.
  if (!CorrectionApplies(context, mode)) return 1.0f;
  if (!generator.GetPWR() || generator.Marks().unitFault) {
    const float c = VoltageFactorC(context.SequenceImpedances(), iec.Un);
    return (iec.Un / iec.UrG) * c / (1.0f + iec.xdst * iec.sinPhi);
  }
  // A generator marked as part of a unit but without a linked transformer stays uncorrected.
  const CompHandle unitTransformer = generator.GetParal();
  if (unitTransformer == nullptr) return 1.0f;
  const float v1 = AtLeastOne(unitTransformer->GetPar(TwoWindingPar::V1));
  return TrafoCorrectionFactor(*unitTransformer, TrafoKindOf(*unitTransformer),
                               unitTransformer->GetPar(TwoWindingPar::X), v1, context);
}

// The fictitious resistance factor of the peak-current network.
float FictitiousResistanceFactor(float voltage, float power) {
  // The result is a share of the subtransient reactance, and both limits belong to the upper
  // class: 10500 with 5e7 gives 0.07, with 1e8 it gives 0.05, and 400 gives 0.15 whatever the
  // power.
  if (voltage >= 1000.0f) return power >= 1e8f ? 0.05f : 0.07f;
  return 0.15f;
}

// The current is read like a node voltage because pin 2 is an unknown of its own in the equations,
// whose solved value is the current.
struct SourceResults {
  TComplex v1, current, star;
};

SourceResults ReadSource(const ResProArgs& args) {
  const TComp& c = *args.component;
  return {NodeVoltage(c, args.solution, 1, args.n), NodeVoltage(c, args.solution, 2, args.n),
          NodeVoltage(c, args.solution, 3, args.n)};
}

// Internal voltage V1 + Z I, terminal voltage, delivered current and power; pin 1 gives
// the current into the network.
void SourceRes(ResProArgs& args, const TComplex& z, std::string_view tag, bool withStarPoint) {
  // The load-flow modes write the feeder without its impedance, so its internal voltage is known
  // only from this sum, after the solution.
  TComp& c = *args.component;
  const SourceResults r = ReadSource(args);
  if (StoresVariables(args.ResultKind)) {
    const TComplex internal = ComplexAdd(r.v1, ComplexMul(z, r.current));
    const auto [p, q] = PowerFromVI(r.v1, r.star, r.current, 3.0f);
    // The position in the array plus one is the variable number. The star point comes last, so
    // leaving it out for the generator does not shift the others.
    const float values[10] = {internal.re,  internal.im, r.v1.re, r.v1.im,   r.current.re,
                              r.current.im, p,           q,       r.star.re, r.star.im};
    for (int k = 0; k < (withStarPoint ? 10 : 8); ++k) c.Results().PutVar(k + 1, tag, values[k]);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    // Pin 1 alone carries current into the network; pins 2 and 3 are the current slot and the star
    // point and are set to zero.
    c.PutCurrOut(1, r.current.re, r.current.im);
    c.PutCurrOut(2, 0.0f, 0.0f);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
}

}  // namespace

GenIecValues GenIecData(TComp& generator) {
  GenIecValues v;
  v.UrG = AtLeastOne(generator.GetPar(GeneratorPar::Vn));
  const float un = generator.GetPar(GeneratorPar::Vs);
  // A network voltage below 1 counts as not entered, and the rated voltage takes its place, which
  // makes Un / UrG equal to 1.
  v.Un = un >= 1.0f ? un : v.UrG;
  v.SrG = AtLeastOne(generator.GetPar(GeneratorPar::VAn) * ParallelCount(generator));
  float pf = generator.GetPar(GeneratorPar::Pf);
  // Written as a negated comparison so that a NaN also ends at 0.1. The upper limit keeps the
  // root's argument from going negative; a power factor of 0.8 gives sinPhi 0.6.
  if (!(pf >= 0.1f)) pf = 0.1f;
  if (pf > 1.0f) pf = 1.0f;
  v.sinPhi = std::sqrt(1.0f - pf * pf);
  v.Xdst = OrderParallelReactances(generator).Xst;
  // The base is UrG^2 / SrG: 10500 and 5e7 give 2.205 ohms, so 0.441 ohms is 0.2 per unit.
  v.xdst = v.Xdst / (v.UrG * v.UrG / v.SrG);
  return v;
}

TComplex SMotLoadAdmittance(TComp& motor, const SolveContext& context) {
  float fi = motor.GetPar(SynchMotorPar::Fi);
  if (fi > 90.0f || fi < -90.0f) {
    // With the angle read as 0, B stays 0 and the motor becomes a pure conductance.
    fi = 0.0f;
    context.Say("fii (phase angle) must be between -90 and 90 degrees");
  }
  float ef = motor.GetPar(SynchMotorPar::Ef);
  // Holds the efficiency between 0.1 and 1, NaN included, so the division below cannot meet zero.
  if (!(ef >= 0.1f)) ef = 0.1f;
  if (ef > 1.0f) ef = 1.0f;
  // Power drawn per phase. A load of 90000 at efficiency 0.9 gives 33333; at Vn 400 the squared
  // phase voltage is 53333, so G is 0.625, and at 45 degrees B is the same.
  const float g = motor.GetPar(SynchMotorPar::Load) / (3.0f * ef);
  const float vph = motor.GetPar(SynchMotorPar::Vn) / kSqrt3;
  // Without load or rated voltage the motor has no admittance, which also avoids a division by
  // zero.
  const float G = g > 0.0f && vph > 0.0f ? g / (vph * vph) : 0.0f;
  float B = 0.0f;
  if (fi != 0.0f) {
    const float angle = fi * 3.141593f / 180.0f;
    // At +-90 degrees the rounded angle leaves a cosine of about 1e-8 of either sign.
    const float cosine = std::cos(angle);
    const float tangent = std::fabs(cosine) <= 1e-6f ? 1e9f : std::sin(angle) / cosine;
    B = G * tangent;
  }
  return {G, B};
}

float FeederVoltageFactor(const TComp& feeder, int solveMode, const SolveContext& context) {
  if (!IsIecMode(solveMode)) return 1.0f;
  // The sequence impedances of every location are the network's own, like those of one marker.
  if (context.commandCode == CommandCodes::AllBusSequenceImpedances) return 1.0f;
  return VoltageFactorC(context.SequenceImpedances(), static_cast<float>(ComplexAbs(SourceData(feeder).E)));
}

void FeedMat(MatProArgs& args) {
  TComp& c = *args.component;
  const int mode = args.SolveMode;
  auto [e, z] = SourceData(c);
  // Reactance follows frequency and resistance does not: 1 + j10 becomes 1 + j4.
  if (mode == SolveModes::Iec60909EquivalentFrequency) z.im *= 0.4f;
  if (mode == SolveModes::OpenConductor && ComplexAbs(z) < 0.001) z = {0.001f, 0.0f};
  if (mode == SolveModes::TapChangerNetwork) z = {0.0f, 0.001f};

  // Stays zero in the IEC modes, where the equivalent source at the fault drives the network in
  // place of the feeder's own voltage.
  TComplex j;
  if (!IsIecMode(mode)) j = args.UseOperatingPoint ? OperatingPointSource(c) : PhaseValue(e);

  TComplex d = z;
  if (mode == SolveModes::GivenOutputVoltages || mode == SolveModes::LoadFlow ||
      mode == SolveModes::LoadFlowWithTapChangers || mode == SolveModes::GivenOutputVoltagesWithTapChangers) {
    // Without the current term the source row ties V1 - V3 directly to j, whatever current flows.
    d = {};  // the terminal voltage is fixed
  } else if (IsIecMode(mode)) {
    d = ComplexScale(z, FeederVoltageFactor(c, mode, ContextOrDefault(args.context)));
  }
  StampSourceEquation(c, args.Y, args.b, args.n, j, d, mode);
}

void GenMat(MatProArgs& args) {
  TComp& c = *args.component;
  const int mode = args.SolveMode;
  auto [e, z] = SourceData(c);
  TComplex j;
  if (IsIecMode(mode) || mode == SolveModes::RepeatedFault) {
    const GenIecValues iec = GenIecData(c);
    if (mode == SolveModes::Iec60909EquivalentFrequency) {
      // The resistance is a share of the full reactance, not of the reduced one: 0.441 ohms at
      // factor 0.07 gives 0.031 + j0.176.
      z = {FictitiousResistanceFactor(iec.Un, iec.SrG) * iec.Xdst, 0.4f * iec.Xdst};
    } else if (args.SequenceSelector == 3) {
      // z keeps the synchronous reactance
    } else if (args.SequenceSelector == 4) {
      z.im = OrderParallelReactances(c).Xt;
    } else {
      // Selector 3 takes the synchronous reactance, 4 the transient one, and other values end here
      // with the subtransient one.
      z.im = iec.Xdst;
    }
    const float k = GeneratorCorrectionFactor(c, iec, mode, ContextOrDefault(args.context));
    // Kept on the component so that Corrected can apply the same factor to the negative- and
    // zero-sequence impedances.
    c.Results().PutCorrectionFactor(k);
    z = ComplexScale(z, k);
  } else {
    if (mode == SolveModes::TapChangerNetwork) z = {0.0f, 0.001f};
    j = args.UseOperatingPoint ? OperatingPointSource(c) : PhaseValue(e);
  }
  StampVoltageSource(c, args.Y, args.b, args.n, j, z, TComplex{});
}

// Takes one of three forms by mode: a source behind Xd, a short-circuit impedance without internal
// voltage, or a plain load admittance.
void SMotMat(MatProArgs& args) {
  TComp& c = *args.component;
  const int mode = args.SolveMode;
  const int n = args.n;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3);
  const float rs = c.GetPar(SynchMotorPar::Rs), xd = c.GetPar(SynchMotorPar::Xd);
  bool source = true;

  // The test relies on the numeric order of the modes: one inserted between these two would take
  // this branch too.
  if (mode >= SolveModes::TimeStepped && mode <= SolveModes::SuperpositionEarthFault2) {
    // The internal voltage of the last solution (or of the kept operating point) behind Xd.
    const TComplex e = args.UseOperatingPoint ? OperatingPointSource(c) : TComplex{c.Results().GetVar(SourceVar::Vr), c.Results().GetVar(SourceVar::Vi)};
    // SMotRes stores the internal voltage multiplied by kSqrt3; PhaseValue takes that factor out
    // again.
    StampVoltageSource(c, args.Y, args.b, n, PhaseValue(e), TComplex{rs, xd}, TComplex{});
  } else if (IsIecMode(mode) || mode == SolveModes::RepeatedFault) {
    const float xt = c.GetPar(SynchMotorPar::XPrime);
    // The lower limit keeps the reactance above zero when none is entered.
    const float xst = c.GetPar(SynchMotorPar::XDoublePrime) >= 0.001f ? c.GetPar(SynchMotorPar::XDoublePrime) : 0.001f;
    const float urm = AtLeastOne(c.GetPar(SynchMotorPar::Vn)), srm = AtLeastOne(c.GetPar(SynchMotorPar::VAn));
    const float un = AtLeastOne(c.Results().GetSystlev());
    float k = 1.0f;
    const SolveContext& context = ContextOrDefault(args.context);
    // xst * srm / urm^2 is the reactance per unit, and 0.6 stands where the generator's formula
    // has sinPhi. With un equal to urm, c 1.1 and 0.2 per unit, k is 1.1 / 1.12, about 0.98.
    if (CorrectionApplies(context, mode))
      k = (un / urm) * VoltageFactorC(context.SequenceImpedances(), urm) / (1.0f + 0.6f * xst * srm / (urm * urm));
    c.Results().PutCorrectionFactor(k);
    TComplex z{k * rs, k * xst};
    if (mode == SolveModes::Iec60909EquivalentFrequency)
      z = {k * FictitiousResistanceFactor(urm, srm) * xst, 0.4f * k * xst};
    else if (args.SequenceSelector == 3)
      z = {rs, xd};
    else if (args.SequenceSelector == 4)
      z = {rs, xt};
    StampVoltageSource(c, args.Y, args.b, n, TComplex{}, z, TComplex{});
  } else {
    // A constant admittance; the slot reads the current y (V1 - V3) into the motor.
    source = false;
    const TComplex y = SMotLoadAdmittance(c, ContextOrDefault(args.context));
    const TComplex minusY{-y.re, -y.im};
    StampShunt(c, args.Y, n, TComplex{}, y);
    // Couples the terminal to the star point, so the motor's current depends on V1 - V3 and not on
    // V1 alone.
    if (ValidNode(k1, n) && ValidNode(k3, n)) PutAt(args.Y, k1, k3, n, minusY);
    if (ValidNode(k2, n)) {
      // The row reads -I + y V1 - y V3 = 0, which makes the solved value at pin 2 the current
      // itself.
      PutAt(args.Y, k2, k2, n, {-1.0f, 0.0f});
      PutAt(args.Y, k2, k1, n, y);
      PutAt(args.Y, k2, k3, n, minusY);
    }
  }
  // Gives the star-point unknown its diagonal entry in all three forms.
  if (ValidNode(k3, n)) PutAt(args.Y, k3, k3, n, {1.0f, 0.0f});
  // Set on every call, since the form can change with the mode. SMotRes takes the sign of the
  // current from it, and SynchMotorNegative decides by it which entries to rewrite.
  c.Results().SetStampedAsSource(source);
}

// The impedance comes from the component's data again, not from the matrix.
void Feedres(ResProArgs& args) { SourceRes(args, SourceData(*args.component).Z, "Feedres", true); }

void GenRes(ResProArgs& args) { SourceRes(args, SourceData(*args.component).Z, "GenRes", false); }

void SMotRes(ResProArgs& args) {
  TComp& c = *args.component;
  const SourceResults r = ReadSource(args);
  // The slot holds the current delivered when the motor was written as a source in the
  // network just solved, else the current it draws; the results give the current drawn.
  const TComplex drawn = c.Results().StampedAsSource() ? TComplex{-r.current.re, -r.current.im} : r.current;
  if (StoresVariables(args.ResultKind)) {
    const TComplex zd{c.GetPar(SynchMotorPar::Rs), c.GetPar(SynchMotorPar::Xd)};
    // The current flows into the motor, so the drop is subtracted here where SourceRes adds it.
    // The sum is stored as a line value, the form SMotMat expects.
    const TComplex internal = ComplexScale(ComplexSub(r.v1, ComplexMul(zd, drawn)), kSqrt3);
    const auto [p, q] = PowerFromVI(r.v1, r.star, drawn, 3.0f);
    const float values[8] = {internal.re, internal.im, r.v1.re, r.v1.im, drawn.re, drawn.im, p, q};
    for (int k = 0; k < 8; ++k) c.Results().PutVar(k + 1, "SMotRes", values[k]);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    // Pin currents count into the network, so a drawn current of 10 is stored as -10.
    c.PutCurrOut(1, -drawn.re, -drawn.im);
    c.PutCurrOut(2, 0.0f, 0.0f);
    c.PutCurrOut(3, 0.0f, 0.0f);
  }
}

void GrImpedRes(ResProArgs& args) {
  if (!StoresVariables(args.ResultKind)) return;
  TComp& c = *args.component;
  const TComplex v = NodeVoltage(c, args.solution, 1, args.n);
  TComplex earth;
  // Pin 2 of the linked source is its current slot. The neutral carries three times the
  // zero-sequence current, as in the 3 Zg of the star-point row; for other multiples the earth
  // value stays zero.
  if (const CompHandle partner = c.GetipComp(); partner != nullptr && args.multiple == 3)
    earth = ComplexScale(NodeVoltage(*partner, args.solution, 2, args.n), 3.0f);
  const float values[4] = {v.re, v.im, earth.re, earth.im};
  for (int k = 0; k < 4; ++k) c.Results().PutVar(k + 1, "GrImpedRes", values[k]);
}

// ---------------------------------------------------------------------------------------
// Negative and zero sequence. The source row (pin 2) reads D I + V1 - V3 = 0 with the
// sequence impedance D; the star-point row (pin 3) V3 + 3 Zg I = 0: the source current
// returns through the neutral earthing.

namespace {

// Large but finite, so that an unearthed neutral can use the same star-point row as an earthed
// one.
constexpr TComplex kOpenNeutral{1e6f, 1e6f};  // a machine neutral without earthing
constexpr float kLeastZeroResistance = 0.0001f;
constexpr float kLeastOpenLineImpedance = 0.001f;

void EarthedSourceRows(PinEntries& y, const TComplex& z, const TComplex& zg) {
  y.Put(3, 3, 1.0f);
  y.Put(3, 2, ComplexScale(zg, 3.0f));
  y.Put(2, 2, z);
  y.Put(2, 1, 1.0f);
  y.Put(2, 3, -1.0f);
}

// K applies as in the positive-sequence row: to the whole impedance, once.
TComplex Corrected(const TComp& machine, const MatProArgs& args, const TComplex& z) {
  // Reads the factor GenMat or SMotMat stored, so the positive-sequence equations must have been
  // built before.
  return BuiltForIec(args) ? ComplexScale(z, machine.Results().GetCorrectionFactor()) : z;
}

void FeederNegative(MatProArgs& args) {
  const TComp& c = *args.component;
  TComplex z2{c.GetPar(FeederPar::R2), c.GetPar(FeederPar::X2)};
  const int applOp = ContextOrDefault(args.context).applOp;
  // In the open-line calculations a negligible impedance is replaced by a small resistance, before
  // the voltage factor is applied.
  if ((applOp == ApplOpCode::OneOpenLine || applOp == ApplOpCode::TwoOpenLines) &&
      ComplexAbs(z2) < kLeastOpenLineImpedance)
    z2 = {kLeastOpenLineImpedance, 0.0f};
  // Only the impedance in the source row changes; the other entries remain those of the positive
  // sequence.
  PinEntries(args).Put(2, 2, ComplexScale(z2, FeederVoltageFactor(c, args.SolveMode, ContextOrDefault(args.context))));
}

void FeederZero(MatProArgs& args) {
  const TComp& c = *args.component;
  TComplex z0{NonNegative(c.GetPar(FeederPar::R0)), NonNegative(c.GetPar(FeederPar::X0))};
  // Keeps the diagonal of the source row from being zero when neither R0 nor X0 is given.
  if (z0.re == 0.0f && z0.im == 0.0f) z0.re = kLeastZeroResistance;
  PinEntries y(args);
  y.Put(3, 3, 1.0f);
  y.Put(3, 2, ComplexScale(EarthingImpedance(c.GetPar(FeederPar::Rg), c.GetPar(FeederPar::Xg)), 3.0f));
  y.Put(2, 3, -1.0f);
  y.Put(2, 2, ComplexScale(z0, FeederVoltageFactor(c, args.SolveMode, ContextOrDefault(args.context))));
  y.Put(2, 1, 1.0f);
}

void GeneratorNegative(MatProArgs& args) {
  TComp& c = *args.component;
  // Two units with X2 0.6 give 0.3. A negative entry stays negative after the division and so
  // selects the subtransient reactance.
  float x2 = c.GetPar(GeneratorPar::X2) / ParallelCount(c);
  if (x2 < 0.0f) x2 = OrderParallelReactances(c).Xst;
  PinEntries(args).Put(2, 2, Corrected(c, args, TComplex{SourceData(c).Z.re, x2}));
}

void GeneratorZero(MatProArgs& args) {
  TComp& c = *args.component;
  const float units = ParallelCount(c);
  const CompHandle earthing = NeutralGroundingImpedance(args);
  // Called with null as well when no earthing is found.
  LinkNeutralEarthing(c, earthing);
  TComplex zg = kOpenNeutral;
  // The earthing is divided by the number of units like the machine's own impedance: 10 ohms with
  // two units becomes 5 and enters the star-point row as 15.
  if (earthing != nullptr)
    zg = ComplexScale(EarthingImpedance(earthing->GetPar(ImpedancePar::R), earthing->GetPar(ImpedancePar::X)),
                      1.0f / units);
  const TComplex z0 =
      ComplexScale(TComplex{NonNegative(c.GetPar(GeneratorPar::Rs)), c.GetPar(GeneratorPar::X0)}, 1.0f / units);
  PinEntries y(args);
  // The correction factor goes to the machine's impedance only; the earthing enters as it is.
  EarthedSourceRows(y, Corrected(c, args, z0), zg);
}

void SynchMotorNegative(MatProArgs& args) {
  TComp& c = *args.component;
  const DAxisReactances d = OrderReactances(c);
  // Mean of the two axes' subtransient reactances: 0.2 and 0.3 give 0.25.
  const float x2 = 0.5f * (d.Xst + SynchMotorQAxis(c, 1.0f, d.X).Xst);
  const TComplex z2 = Corrected(c, args, TComplex{c.GetPar(SynchMotorPar::Rs), x2});
  PinEntries y(args);
  if (c.Results().StampedAsSource()) {
    y.Put(2, 2, z2);
    return;
  }
  // Written as its load admittance y: the admittance between terminal and star point
  // becomes the motor's negative-sequence admittance.
  const TComplex y2 = ComplexInv(z2);
  // Recovers the load admittance SMotMat wrote, from the current row or, if that pin has no place
  // in the matrix, from the negated coupling to the star point. It must be read before the lines
  // below overwrite both.
  const TComplex load = y.Valid({2, 1}) ? y.Get(2, 1) : ComplexScale(y.Get(1, 3), -1.0f);
  // Swaps only the motor's share, since other components add to the same diagonal: 5 with a load
  // of 0.6 and a y2 of 2 becomes 6.4.
  if (y.Valid({1})) y.Put(1, 1, ComplexAdd(ComplexSub(y.Get(1, 1), load), y2));
  y.Put(1, 3, ComplexScale(y2, -1.0f));
  y.Put(2, 1, y2);
  y.Put(2, 3, ComplexScale(y2, -1.0f));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Registration

namespace {

// The sources and the earthing impedance of a machine.
constexpr ProcedureRegistration kSourceProcedures[] = {
    {ForType(kFeeder), {.MatPro = Entry<FeedMat>, .ResPro = Entry<Feedres>, .PhaPro = VarNphasePlus4}},
    {ForType(kGenerator), {.MatPro = Entry<GenMat>, .ResPro = Entry<GenRes>, .PhaPro = VarNphasePlus2}},
    {ForType(kSynchMotor), {.MatPro = Entry<SMotMat>, .ResPro = Entry<SMotRes>, .PhaPro = VarNphasePlus2}},
    {ForType(kGroundingImpedance), {.ResPro = Entry<GrImpedRes>, .PhaPro = CopyNPhase}},
};

// After the type come the negative- and then the zero-sequence rule. The grounding impedance has
// no row because GeneratorZero works its values into the generator's star-point row.
constexpr SequenceRuleRegistration kSourceSequenceRules[] = {
    {kFeeder, FeederNegative, FeederZero},
    {kGenerator, GeneratorNegative, GeneratorZero},
    {kSynchMotor, SynchMotorNegative, UnearthedStarZero},
};

}  // namespace

std::span<const ProcedureRegistration> SourceProcedures() { return kSourceProcedures; }
std::span<const SequenceRuleRegistration> SourceSequenceRules() { return kSourceSequenceRules; }

}  // namespace netprot
