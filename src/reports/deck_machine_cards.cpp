// The machine cards of both decks: synchronous machines with their field source, and
// asynchronous machines (universal machines with their initialisation in the ATP deck).

#include <cmath>
#include <string>

#include "calc/machine_parameters.h"
#include "model/diagram/diagram.h"
#include "model/kinds/impedances.h"
#include "model/kinds/sources.h"
#include "model/text/deck_number_text.h"
#include "reports/deck_cards.h"
#include "reports/deck_procedures.h"
#include "solver/asynchronous_machine.h"
#include "solver/equation_blocks.h"
#include "solver/sequence_rules.h"

namespace netprot {

namespace {

constexpr float kMachinePi = 3.14159265f;

// The cards are fixed-column text, so literal fields such as " 0.001    " are padded to ten
// characters and can stand beside these.
std::string F10(float x) { return FloatToDeck10Signed(x); }

// The parameter set of a generator or synchronous motor. Its voltage comes, as in the fault
// calculations, from the operating point kept by the last load flow or solution while the
// initial-state button is down, else from the results on show: a plain solve keeps none.
MachineParameterSet SynchronousSet(TComp& c) {
  const TCompSet* diagram = c.GetipSet();
  // Without a diagram there is no option to read, and the results on show are used.
  const bool kept = diagram != nullptr && diagram->Calculation().options.oldInitialState;
  MachineParameterSet set;
  // Anything that is not a generator is read as a synchronous motor.
  if (c.GetName() == kGenerator) {
    GeneratorSet(c, kept, set);
  } else {
    SynchMachineSet(c, kept, set);
  }
  return set;
}

// The generator's X0 over its parallel units. A synchronous motor has no zero-sequence
// reactance of its own: the deck takes the slot the generator keeps it in, the motor's Ef.
float ZeroSequenceReactance(const TComp& c) {
  // Stops the build if the two enumerations drift apart, since the read below would then fetch
  // some other motor parameter.
  static_assert(Slot(GeneratorPar::X0) == Slot(SynchMotorPar::Ef));
  const float x0 = c.GetPar(GeneratorPar::X0) / ParallelCount(c);
  // An X0 of 0.6 over three units gives 0.2; a zero or negative one becomes 0.001, so the deck
  // never carries a zero reactance here.
  return x0 > 0.0f ? x0 : 0.001f;
}

// The equivalent circuit and operating point of an asynchronous machine.
struct AsynchValues {
  AsMachineCircuit circuit;
  TComplex V;
  TComplex I;
  TComplex Z;
  float slip = 0.0f;
  // Its sign picks the time of the start-up changeover in the ATP deck.
  float P = 0.0f;
};

// Combines two sources: the circuit and the power come from the machine's parameters, voltage and
// current from its stored results. The slip is then solved from the circuit, so it does not depend
// on the stored current.
AsynchValues AsynchMachineValues(TComp& c) {
  const AsMotorData d = AsMotorParams(c);
  AsynchValues v;
  v.circuit = d.circuit;
  v.P = d.P;
  v.V = ResultPair(c, Slot(AsMachineVar::Vr));
  v.I = ResultPair(c, Slot(AsMachineVar::Ir));
  // Both magnitudes must exceed 0.1 before the quotient is formed; a machine without results, or
  // one carrying no current, gets 1 + j1 instead of a division by almost zero. The ATP deck builds
  // its initialisation branches and separating line from this value.
  v.Z = Abs(v.I) > 0.1f && Abs(v.V) > 0.1f ? ComplexDiv(v.V, v.I) : TComplex{1.0f, 1.0f};
  const AsMachineCircuit& m = d.circuit;
  v.slip = AsMotorSlip({m.Rs, m.X1}, {m.Rr, m.X2}, {0.0f, m.Xm}, c.GetPar(AsMachinePar::Sn), d.P, d.Vph).slip;
  return v;
}

struct AsynchInit {
  std::array<float, 3> i0{};
  float ird = 0.0f;
  float irq = 0.0f;
};

// The initial stator and rotor currents of a universal machine at the operating point.
AsynchInit AtpAsynchMachineInit(const TComplex& V, const TComplex& I, float Rr, float Xr, float Xm, float s) {
  // Rotations by -120 and +120 degrees, so phase b lags phase a and phase c leads it. The phase
  // shifts of the initialisation source follow the same order.
  const TComplex b{-0.5f, -0.8660255f};
  const TComplex cc{-0.5f, 0.8660255f};
  AsynchInit init;
  const TComplex Ib = ComplexMul(I, b);
  const TComplex Ic = ComplexMul(I, cc);
  // Instantaneous values at time zero: the real part of each phase's phasor with its sign
  // reversed. I = 10 + j0 gives -10, 5 and 5, which add up to zero.
  init.i0 = {-I.re, -Ib.re, -Ic.re};
  const float phi = ComplexArg(I) - ComplexArg(V);
  const float radicand = Rr * Rr + s * s * (Xr + Xm) * (Xr + Xm);
  // Current divider between Xm and the rotor branch Rr/s + jXr, multiplied through by s so that
  // zero slip needs no division. With Rr = 0.03, s = 0.01, Xm = 3.9 and Xr = 0.1 the root is 0.05
  // and the rotor takes 0.039 / 0.05 = 0.78 of the stator current. If the radicand is zero the
  // whole stator current is taken.
  const float ir = radicand > 0.0f ? Abs(I) * s * Xm / std::sqrt(radicand) : Abs(I);
  const TComplex q{SafeTan(phi) * Rr - s * (Xr + Xm), -Rr - std::sin(phi) * s * (Xr + Xm)};
  const float theta = ComplexArg(q) + ComplexArg(V);
  const TComplex xa{ir * std::cos(theta), ir * std::sin(theta)};
  const TComplex xb = ComplexMul(xa, b);
  const TComplex xc = ComplexMul(xa, cc);
  // The square root of 2/3, the factor of the power-invariant transformation from three phases to
  // two axes; 0.7071 below is its companion for the second axis. A rotor current of 10 at angle
  // zero gives phases 10, -5, -5, hence ird = 12.247 and irq = 0.
  constexpr float k = 0.81649673f;
  init.ird = k * xa.re - 0.5f * k * xb.re - 0.5f * k * xc.re;
  init.irq = -0.7071070f * xb.re + 0.7071070f * xc.re;
  return init;
}

}  // namespace

GroundingRX MachineGrounding(const TComp& machine) {
  // The machine must belong to a diagram, because the pointer is dereferenced untested. The
  // impedance is looked up by the node at pin 3.
  const CompHandle g = FindGroundingImpedance(*machine.GetipSet(), machine.GetNxy(3));
  // No impedance found returns the default result, whose third member is not set to true as it is
  // below.
  if (g == nullptr) return {};
  return {g->GetPar(ImpedancePar::R), g->GetPar(ImpedancePar::X), true};
}

void AtpWriteSynchMachine(DeckContext& deck) {
  TComp& c = *deck.component;
  const float f = deck.Frequency();
  const TComplex V = ResultPair(c, Slot(SynchronousMachineVar::Vr));
  const MachineParameterSet set = SynchronousSet(c);
  PhysicalParameterSet phys;
  // Turns the reactances and time constants of the set into winding inductances, from which XL and
  // AG are derived.
  CalcPhysPar(set, phys, f);
  const float Lf = phys.Get(PhysicalParameterSet::kLf);
  const float Mf = phys.Get(PhysicalParameterSet::kMf);
  const float Ld = phys.Get(PhysicalParameterSet::kLd);
  // What remains of Ld after the part coupled with the field winding is taken off: Ld = 2, Mf = 1,
  // Lf = 1 leave 0.5. Without a field inductance nothing is subtracted.
  float XL = Lf != 0.0f ? Ld - 1.5f * Mf * Mf / Lf : Ld;
  // Written as a negated comparison so that a NaN is raised to the minimum too, along with zero
  // and negative results.
  if (!(XL > 1e-4f)) XL = 1e-4f;
  // Inverse of the mutual reactance, scaled by 1000: f = 50 and Mf = 1 give 3.183. A zero Mf
  // yields 0 instead of a division by zero.
  const float AG = Mf != 0.0f ? 1000.0f / (2.0f * kMachinePi * f * Mf) : 0.0f;
  const GroundingRX g = MachineGrounding(c);
  const PhaseNames N = PinPhaseNodeNames(deck, c, 1);
  // An unconnected pin's negative node number is clamped to 0, which keeps a minus sign out of the
  // name. The machine's 71 card and the TACS source at the end must both use this same name.
  const std::string FN = PadTo("XX" + std::to_string(std::max(NodeOfPin(c, 3), 0)), 6);
  const auto S = [&set](int i) { return F10(set.Get(i)); };
  using P = MachineParameterSet;
  std::vector<std::string>& m = deck.machines;
  m.push_back("C  synchronous machine " + DeckLabel(c) + " - - - - - - - - - - - ");
  m.push_back(c.GetName() == kGenerator ? "C  .   .   .   . Generator, constant speed assumed"
                                         : "C  .   . Synchronous motor, constant speed assumed");
  // The machine's voltage, as every source's, is the peak phase-to-ground value.
  m.push_back("59" + N[0] + "  " + F10(PeakOf(V)) + F10(f) + F10(ArgDegrees(V)));
  m.push_back("  " + N[1]);
  m.push_back("  " + N[2]);
  m.push_back("PARAMETER FITTING             3.");
  m.push_back(" 1 1  1  2        1.        1.        1.        1." + F10(AG));
  m.push_back("BLANK");
  // The acute accent is a single byte, so the ruler keeps one byte per column; a two-byte encoding
  // would shift everything after it. The blank following each escape also ends it, as a
  // hexadecimal digit there would be read as part of the escape.
  m.push_back("C   Ra   ><   XL   ><   Xd   ><   Xq   ><   Xd\xB4  ><   Xq\xB4  ><   Xd\"  ><   Xq\"  >");
  m.push_back(S(P::kRs) + F10(XL) + S(P::kXd) + S(P::kXd) + S(P::kXdTransient) + S(P::kXqTransient) +
              S(P::kXdSubtransient) + S(P::kXqSubtransient));
  m.push_back("C   Td\xB4  ><   Tq\xB4  ><   Td\"  ><   Tq\"  ><   X0   ><   Rg   ><   Xg   ><   Xcan >");
  // Rg and Xg carry the neutral's earthing inside the machine card, so no separate earthing branch
  // is written for this deck.
  m.push_back(S(P::kTdTransient) + S(P::kTqTransient) + S(P::kTdSubtransient) + S(P::kTqSubtransient) +
              F10(ZeroSequenceReactance(c)) + F10(g.R) + F10(g.X) + F10(XL));
  m.push_back(" 1               1.0      1.E3                                     50.");
  m.push_back("BLANK");
  for (const char* line : {"  11", "  21", "  31", "  41", "  51"}) m.push_back(line);
  m.push_back("BLANK");
  m.push_back("71" + FN);
  m.push_back("  FINISH");
  // Constant signal of 1 under the name on the 71 card, present from before time zero.
  deck.tacs.push_back("11" + FN + "          1.                                               -1.      100.");
}

// Writes one machine across four lists: the universal machine itself, its auxiliary branches, its
// speed source, and the switches that start it up. The lists are tied together only by node names,
// so a name changed in one list must change in the others.
void AtpWriteAsynchMachine(DeckContext& deck) {
  TComp& c = *deck.component;
  const float f = deck.Frequency();
  const float w = 2.0f * kMachinePi * f;
  const AsynchValues v = AsynchMachineValues(c);
  const AsMachineCircuit& m = v.circuit;
  const float s = v.slip;
  // Angular speed in electrical radians per second: a slip of 0.02 at 50 Hz gives 0.98 * 314.16 =
  // 307.9.
  const float speed = (1.0f - s) * w;
  // This impedance and Xt below end up only on comment cards and do not influence the simulation.
  const TComplex Zneg = AsmNegSeqImpedance(s, m.Xm, m.X2, m.X1, m.Rr, m.Rs);
  const float Xt = m.X2 + m.Xm != 0.0f ? m.X2 * m.Xm / (m.X2 + m.Xm) + m.X1 : m.X1;
  const AsynchInit init = AtpAsynchMachineInit(v.V, v.I, m.Rr, m.X2, m.Xm, s);

  const PhaseNames N1 = NodeNamesOfPin(c, 1);
  const std::string A3 = NodeNamesOfPin(c, 3)[0];
  // Up to five characters after the first one of pin 3's node name; a leading letter then makes a
  // name of at most six columns. Two machines keep separate nodes only while these characters
  // differ.
  const std::string k = A3.size() > 1 ? A3.substr(1, 5) : std::string();
  const bool several = deck.asynchronousMachines >= 2;
  // With two or more asynchronous machines, this one gets terminal nodes of its own, joined to pin
  // 1's nodes by the line written further down. A single machine uses pin 1's nodes directly.
  const PhaseNames T = several ? PhaseNames{"R" + k, "S" + k, "T" + k} : N1;
  const auto name = [&k](char letter) { return letter + k; };
  const std::string W = name('W');
  const std::string label = DeckLabel(c);

  std::vector<std::string>& um = deck.universalMachines;
  um.push_back("C  asynchronous machine  " + label + "  - - - - - - - - - - - ");
  um.push_back(" 3 1 1001" + W + "       1                                        .1" + "    " + F10(f));
  um.push_back("C Magnetization inductances");
  um.push_back("    " + F10(speed) + "   " + F10(m.Xm / w) + " 0");
  // The 17 blanks replace the speed field and its gaps, keeping the second inductance under the
  // first.
  um.push_back(std::string(17, ' ') + F10(m.Xm / w) + " 0");
  um.push_back("C Stator windings");
  // The 28 blanks cover the resistance and inductance columns, which are filled on the next two
  // cards.
  um.push_back(std::string(28, ' ') + name('G') + A3 + "      1" + "    " + F10(init.i0[0]));
  um.push_back("    " + F10(m.Rs) + "    " + F10(m.X1 / w) + name('H') + A3 + "      1" + "    " + F10(init.i0[1]));
  um.push_back("    " + F10(m.Rs) + "    " + F10(m.X1 / w) + name('I') + A3 + "      1" + "    " + F10(init.i0[2]));
  um.push_back("C Rotor windings");
  // The node name columns stay blank, which means ground at both ends: the rotor windings are
  // short-circuited.
  um.push_back("    " + F10(m.Rr) + "    " + F10(m.X2 / w) + "                  1" + "    " + F10(init.ird));
  um.push_back("    " + F10(m.Rr) + "    " + F10(m.X2 / w) + "                  1" + "    " + F10(init.irq));
  um.push_back("C apparent  impedance " + F10(v.Z.re) + "  i" + F10(v.Z.im));
  um.push_back("C neg.seq.  impedance " + F10(Zneg.re) + "  i" + F10(Zneg.im));
  um.push_back("C transient impedance " + F10(m.Rs) + "  i" + F10(Xt));

  deck.branches.push_back("C resistance to ground from as.mot " + label);
  // Ties the star point to ground through a high resistance, so that its potential is defined.
  deck.branches.push_back("  " + A3 + std::string(6, ' ') +
                          "              1.E5                                               0");
  deck.sources.push_back("C speed of as.motor " + label);
  // The speed is imposed: the source holds node W, named on the machine's first card, at a fixed
  // value from before time zero.
  deck.sources.push_back("11" + W + " 0" + F10(speed) + "                                               -1.     1000.");
  deck.branches.push_back("C speed of as.motor " + label);
  deck.branches.push_back("  " + W + std::string(30, ' ') + " 3.0e5");
  if (several) {
    const float X = v.Z.im;
    const float Zabs = Abs(v.Z);
    // The inner root is never below X squared, so the outer radicand does not go negative. For Z =
    // 4 + j3 it is sqrt(706) - 9 = 17.57, and Xl = 4.19.
    const float Xl = std::sqrt(std::sqrt(X * X * X * X + Zabs * Zabs * Zabs * Zabs) - X * X);
    const float Y = Xl != 0.0f ? 1.0f / Xl : 0.0f;
    const float root = std::sqrt(Xl * Y);
    // Since Y is the reciprocal of Xl, the root is 1 and the length comes to 1.01 * w * timeStep,
    // or 0.0317 at 50 Hz with a step of 1e-4. The travel time is thus 1 % above one time step, as
    // a travelling-wave line must not be shorter than a step.
    const float length = root > 0.0f ? 1.01f * w * deck.timeStep / root : 0.0f;
    const std::string values = std::string(18, ' ') + FloatToDeck6(Xl) + FloatToDeck6(Y * 1e6f) + FloatToDeck6(length) +
                               " 0 1                         0";
    deck.branches.push_back("C transmission line separates motor from other motors");
    deck.branches.push_back("C if time step (dT) is changed, change      <leng> (length of line), 2 times !");
    deck.branches.push_back("C                               < X  ><Y/e6><leng>");
    deck.branches.push_back("-1" + T[0] + N1[0] + values);
    deck.branches.push_back("-2" + T[1] + N1[1] + values);
    deck.branches.push_back("-3" + T[2] + N1[2] + std::string(65, ' ') + "0");
  }
  // Changeover time of the start-up. Until then the network feeds the apparent impedance through T
  // and D while the source at J feeds the stator at G; afterwards T feeds G. With negative power
  // the time lies before zero.
  const std::string t = v.P >= 0.0f ? " 0.5      " : "-0.5      ";
  const PhaseNames D{name('D'), name('E'), name('F')};
  const PhaseNames G{name('G'), name('H'), name('I')};
  const PhaseNames J{name('J'), name('K'), name('L')};
  deck.switches.push_back("C  switches for the initialization of as.motor " + label);
  for (const std::string& n : D)
    deck.switches.push_back("  " + n + std::string(6, ' ') + " -1.0     " + t + " 1.e6     ");
  for (std::size_t p = 0; p < 3; ++p) deck.switches.push_back("  " + T[p] + G[p] + t + " 1000.0   " + " 1.e6     ");
  for (std::size_t p = 0; p < 3; ++p) deck.switches.push_back("  " + J[p] + G[p] + " -1.0     " + t + " 1.e6     ");
  deck.branches.push_back("C  apparent impedance for the initialization of as.motor " + label);
  Append(deck.branches, RLCBranchCards3(T, D, false, v.Z.re, v.Z.im, 0.0f));
  deck.branches.push_back("C  avoid loose ends, apparent impedance to ground");
  const std::string ground(6, ' ');
  // Once the D switches open, these resistances are the remaining path from D to ground.
  Append(deck.branches, RLCBranchCards3(D, {ground, ground, ground}, false, 1e5f, 0.0f, 0.0f));
  deck.sources.push_back("C  voltage source for the initialization of as.motor  " + label);
  const float shifts[3] = {0.0f, -120.0f, 120.0f};
  for (std::size_t p = 0; p < 3; ++p)
    deck.sources.push_back(SourceCard14(J[p], v.V, f, shifts[p], " -1.0     ", " 32.0     "));
}

void EmtpWriteSynchMachine(DeckContext& deck) {
  TComp& c = *deck.component;
  const float f = deck.Frequency();
  const MachineParameterSet set = SynchronousSet(c);
  const GroundingRX g = MachineGrounding(c);
  const bool earthed = g.R > 0.0f || g.X > 0.0f;
  // Without a positive R or X the neutral name is six blanks, which is ground, so the star point
  // is solidly earthed.
  const std::string N = earthed ? NodeNamesOfPin(c, 3)[0] : std::string(6, ' ');
  const PhaseNames A = PinPhaseNodeNames(deck, c, 1);
  using P = MachineParameterSet;
  const auto S = [&set](int i) { return F10(set.Get(i)); };
  const std::string zero = " 0        ";
  std::vector<std::string>& m = deck.machines;
  m.push_back("*  synchronous machine " + DeckLabel(c) + " - - - - - - - - - - - ");
  m.push_back(c.GetName() == kGenerator ? "*  .   .   .   . Generator, constant speed assumed"
                                         : "*  .   . Synchronous motor, constant speed assumed");
  m.push_back("50" + A[0] + N + F10(f) + F10(set.Get(P::kVoltage) / std::sqrt(3.0f)) + S(P::kAngle) + " 0.001    ");
  m.push_back("  " + A[1] + N + " 1.0      " + " 1.0      ");
  m.push_back("  " + A[2] + N + S(P::kRs) + S(P::kXd));
  m.push_back("* Ra      Xl        Xd        Xq        X'd       X'q       X\"d       X\"q");
  m.push_back(S(P::kRs) + " 0.001    " + S(P::kXd) + S(P::kXd) + S(P::kXdTransient) + S(P::kXqTransient) +
              S(P::kXdSubtransient) + S(P::kXqSubtransient));
  m.push_back("* -T'd    -T'q      -T\"d      -T\"q      Xo        Ifo       Re        Xc");
  // The ruler card above asks for negated time constants: 5 is written as -5.
  m.push_back(F10(-set.Get(P::kTdTransient)) + F10(-set.Get(P::kTqTransient)) + F10(-set.Get(P::kTdSubtransient)) +
              F10(-set.Get(P::kTqSubtransient)) + F10(ZeroSequenceReactance(c)) + zero + zero + zero);
  m.push_back("11000000000000");
  m.push_back("00002000000000000000");
  m.push_back("$  blank line to terminate data for this generator");
  // Only here does N name a real node that needs a path to ground.
  if (earthed) {
    deck.branches.push_back("*   earthing impedance of generator " + DeckLabel(c) + " - - - - - - - ");
    deck.branches.push_back("  " + N + std::string(18, ' ') + FloatToDeck6(g.R) + FloatToDeck6(g.X));
  }
}

void EmtpWriteAsynchMachine(DeckContext& deck) {
  TComp& c = *deck.component;
  const float f = deck.Frequency();
  const AsynchValues v = AsynchMachineValues(c);
  const AsMachineCircuit& m = v.circuit;
  const PhaseNames N1 = NodeNamesOfPin(c, 1);
  const std::string A3 = NodeNamesOfPin(c, 3)[0];
  const std::string zero = " 0        ";
  std::vector<std::string>& ml = deck.machines;
  ml.push_back("*  asynchronous machine  " + DeckLabel(c) + "  - - - - - - - - - - - ");
  ml.push_back("*  .   .   .   . Asynchronous motor");
  ml.push_back("50" + N1[0] + A3 + F10(f));
  ml.push_back("  " + N1[1] + A3 + " 1.0      " + " 1.0      " + "                                       +1");
  ml.push_back("  " + N1[2] + A3);
  const std::string card =
      F10(m.X1 + m.Xm) + F10(m.Xm) + zero + zero + F10(m.X1 + m.Xm) + " 3.0      " + F10(m.Rr) + zero;
  // The same card goes out twice, so both axes get identical rotor data.
  ml.push_back(card);
  ml.push_back(card);
  ml.push_back(F10(m.Rs) + " 0.001    " + " 0.001    ");
  ml.push_back(" 1");
  // The slip is written in percent: 0.02 becomes 2.
  ml.push_back("    2    0 1    1   " + F10(100.0f * v.slip) + " 1");
  ml.push_back("            1.0               1.0e+6                                       1  1 ");
  // Used on the comment card only; X2 = 1 and Xm = 3 give X1 + 0.75.
  const float Xs2 = m.X2 + m.Xm > 0.0f ? m.X1 + m.X2 * m.Xm / (m.X2 + m.Xm) : m.X1 + 10.0f;
  ml.push_back("*   subtransient impedance  " + F10(m.Rs) + " +j" + F10(Xs2));
  ml.push_back("$  end of induction motor data");
}

}  // namespace netprot
