/*
 * Writes the equations of loads, buses, terminating stars, current transformers and relays into
 * the network matrix, and turns the solved vector back into their results. Matrix procedures fill
 * args.Y and args.b at 1-based node numbers; several components own an extra node, called the slot
 * here, whose unknown is a current instead of a voltage. After the solve, result procedures read
 * voltages and slot currents and store variables, pin currents or both, as args.ResultKind asks.
 * Relays add no equation: they read pin currents stored on a current transformer, so the
 * transformer's results must be there first. Two tables at the end tie component types to these
 * procedures and to the zero-sequence rules.
 */
#include "solver/load_equations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/load_scenarios.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_ct_links.h"
#include "model/relays/relay_names.h"
#include "model/results/calculation_codes.h"
#include "model/types/procedure_table.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/measured_current.h"
#include "solver/phase_expansion.h"
#include "solver/sequence_rules.h"
#include "solver/solve_context.h"

namespace netprot {

namespace {

// A load in an IEC 60909 fault: a small conductance that keeps its rows regular.
constexpr TComplex kIecLoadAdmittance{1e-6f, 0.0f};
// Conductances that keep a current sink's terminal row regular.
constexpr float kSinkConductance = 1e-7f;
constexpr float kUnsymmetricalLoadConductance = 1e-5f;

void PutPinCurrent(TComp& c, int pin, const TComplex& current) { c.PutCurrOut(pin, current.re, current.im); }

// The summing transformer gives its relays the current of pin 3, the others of pin 2.
TComplex CurrentForRelays(const TComp& ct) { return ct.GetCurrOut(ct.GetName() == kSummingCurrentTransformer ? 3 : 2); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Loads

LoadImpedanceValues LoadImpedance(const TComp& load) {
  const TCompSet& diagram = *load.GetipSet();
  const float va = GetLoadParam(diagram, load, LoadPar::VA);
  const float vn = GetLoadParam(diagram, load, LoadPar::Vn);
  // Held within 0 to 1 so that 1 - pf * pf below cannot go negative and make the square root NaN.
  const float pf = std::clamp(GetLoadParam(diagram, load, LoadPar::Pf), 0.0f, 1.0f);
  const float m = GetLoadParam(diagram, load, LoadPar::M);

  LoadImpedanceValues z;
  // With a VA of 0 this 1 stays in place: the load is reported, keeps a finite impedance of u * u,
  // and zeroPower remains false.
  float s = 1.0f;
  if (va != 0.0f) {
    s = va * m * diagram.Settings().loadMultiplier;
  } else {
    z.messages.emplace_back(kZeroPowerLoadMessage);
  }
  float u = vn;
  // Written as a negated comparison so that a NaN voltage is caught along with zero and negative
  // ones.
  if (!(u > 0.0f)) {
    z.messages.emplace_back(kNonPositiveLoadVoltageMessage);
    u = 1.0f;
  }
  z.U = u;
  if (s == 0.0f) {
    // A zero multiplier or load factor: no load at all, rather than an infinite impedance.
    z.zeroPower = true;
    return z;
  }
  // For 400 V, 10000 VA and a power factor of 0.8, u2s is 160000 / 10000 = 16, so R = 12.8 and X =
  // 0.6 * 16 = 9.6. A negative s turns the sign of both.
  const float u2s = u * u / s;
  z.R = pf * u2s;
  z.X = std::sqrt(1.0f - pf * pf) * u2s;
  return z;
}

TComplex LoadAdmittance(TComp& load, bool useOperatingPoint, const SolveContext& context) {
  if (useOperatingPoint) {
    if (const TRearr* kept = load.Results().GetpVarNM()) {
      const TComplex v{kept->Getval(1), kept->Getval(2)};
      const TComplex i{kept->Getval(3), kept->Getval(4)};
      if (i.re != 0.0f || i.im != 0.0f) return ComplexInv(ComplexDiv(v, i));
    }
  }
  const LoadImpedanceValues z = LoadImpedance(load);
  for (const char* message : z.messages) context.Say(message);
  // An admittance of 0 lets the caller write its usual equations with a load current of 0, so it
  // needs no special case.
  if (z.zeroPower) return {};
  return ComplexInv(TComplex{z.R, z.X});
}

// Pin 1 is the terminal, pin 2 the slot carrying the load current and pin 3 the star point. The
// load is written as a fixed current in a load flow, otherwise as an admittance, and Loadres reads
// the slot in the same way for both.
void LoadMat(MatProArgs& args) {
  TComp& c = *args.component;
  const int n = args.n;
  const SolveContext& context = ContextOrDefault(args.context);
  const bool iec = IsIecMode(args.SolveMode) && !context.SequenceImpedances();
  // In the IEC case LoadAdmittance is not called, so neither the stored operating point nor the
  // messages about the load's values come into play.
  const TComplex y = iec ? kIecLoadAdmittance : LoadAdmittance(c, args.UseOperatingPoint, context);
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3);

  const bool loadFlow = args.SolveMode == SolveModes::LoadFlow || args.SolveMode == SolveModes::LoadFlowWithTapChangers;
  // A load marked LoadFlowDead skips this branch and is written as an admittance even in a load
  // flow.
  if (loadFlow && !c.Marks().LoadFlowDead) {
    // A constant current sink, first at its current at nominal voltage; the load flow
    // updates the right-hand side.
    AddAt(args.Y, k1, k1, n, TComplex{kSinkConductance, 0.0f});
    if (ValidNode(k2, n)) {
      const float vn = GetLoadParam(*c.GetipSet(), c, LoadPar::Vn);
      // The same fallback of 1 as in LoadImpedance, so that the voltage here matches the one y was
      // derived from.
      const float u = vn > 0.0f ? vn : 1.0f;
      PutAt(args.Y, k2, k2, n, kOne);
      // The slot row reads I = y * u / sqrt(3), phase current at nominal phase voltage. With R =
      // 12.8 and X = 9.6, y is 0.05 - j0.0375; times 400 / sqrt(3) = 230.9 this gives about 11.55
      // - j8.66, a magnitude of 14.43, which equals 10000 / (sqrt(3) * 400). The index drops by
      // one because nodes count from 1 and b from 0.
      args.b[static_cast<std::size_t>(k2 - 1)] = ComplexScale(y, u / kSqrt3);
      if (ValidNode(k1, n)) PutAt(args.Y, k1, k2, n, kOne);
    }
    if (ValidNode(k3, n)) PutAt(args.Y, k3, k3, n, kOne);
    return;
  }

  // Only a notice: the load is still written below, a negative power with the negative admittance
  // that LoadAdmittance derives from it.
  if (context.applOp != ApplOpCode::LoadFlow && context.applOp != ApplOpCode::LoadFlowWithTapChangers &&
      !(GetLoadParam(*c.GetipSet(), c, LoadPar::VA) > 0.0f))
    context.Say("The generating PQ bus " + c.GetLabel().Caption() + " cannot be used in this calculation");
  // y between the terminal and the star point (held at 0). The slot carries the load
  // current y (V1 - V3) and takes it from the terminal: y stays out of the terminal's row,
  // where it would be rounded into larger admittances, so that the zero sequence can take
  // the unearthed load out exactly by cutting the slot off.
  if (ValidNode(k3, n)) PutAt(args.Y, k3, k3, n, kOne);
  if (!ValidNode(k2, n)) {
    // Without a slot the admittance has to go into the terminal's own row; the -y in the star
    // point's column then makes the current depend on V1 - V3 there too.
    StampShunt(c, args.Y, n, TComplex{}, y);
    if (ValidNode(k3, n) && ValidNode(k1, n)) PutAt(args.Y, k1, k3, n, Negated(y));
    return;
  }
  if (ValidNode(k1, n)) PutAt(args.Y, k1, k2, n, kOne);
  // Together with the two entries below, the slot row reads y V1 - y V3 - I = 0. With y = 0.05, V1
  // = 230 and V3 = 0 the slot solves to 11.5. The -1 on the diagonal keeps the row regular even
  // when y is 0, where it simply gives I = 0.
  PutAt(args.Y, k2, k1, n, y);
  PutAt(args.Y, k2, k3, n, Negated(y));
  PutAt(args.Y, k2, k2, n, kMinusOne);
}

void Loadres(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v1 = NodeVoltage(c, args.solution, 1, args.n);
  const TComplex current = NodeVoltage(c, args.solution, 2, args.n);
  const TComplex star = NodeVoltage(c, args.solution, 3, args.n);
  if (StoresVariables(args.ResultKind)) {
    // The voltage is taken between terminal and star point, and the factor 3 turns the power of
    // one phase into the total of three.
    const PowerPQ s = PowerFromVI(v1, star, current, 3.0f);
    PutComplexVar(c, 1, "Loadres", v1);
    PutComplexVar(c, 3, "Loadres", current);
    c.Results().PutVar(LoadVar::Ptot, "Loadres", s.P);
    c.Results().PutVar(LoadVar::Q, "Loadres", s.Q);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    // The slot counts current drawn from the terminal as positive, while the pin current has the
    // opposite sign.
    PutPinCurrent(c, 1, Negated(current));
    PutPinCurrent(c, 2, {});
    PutPinCurrent(c, 3, {});
  }
}

void DrainMat(MatProArgs& args) {
  const TComp& c = *args.component;
  const int n = args.n;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2);
  if (!ValidNode(k1, n)) return;
  AddAt(args.Y, k1, k1, n, TComplex{kSinkConductance, 0.0f});
  // With no slot there is nowhere to impose the current, so only the small conductance remains at
  // the terminal.
  if (!ValidNode(k2, n)) return;
  // A constant current drawn from the terminal.
  PutAt(args.Y, k2, k2, n, kOne);
  // The slot row becomes I = Ix + j Iy, whatever the terminal voltage; the +1 written next takes
  // that current out of the terminal's row.
  args.b[static_cast<std::size_t>(k2 - 1)] = TComplex{c.GetPar(CurrentDrainPar::Ix), c.GetPar(CurrentDrainPar::Iy)};
  PutAt(args.Y, k1, k2, n, kOne);
}

void DrainRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v1 = NodeVoltage(c, args.solution, 1, args.n);
  const TComplex current = NodeVoltage(c, args.solution, 2, args.n);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, "DrainRes", v1);
    PutComplexVar(c, 3, "DrainRes", current);
    // Real part of V times the conjugate of I, for three phases: 230 V and 10 A in phase give 3 *
    // 2300 = 6900.
    c.Results().PutVar(CurrentDrainVar::P, "DrainRes", 3.0f * (v1.re * current.re + v1.im * current.im));
  }
  if (StoresPinCurrents(args.ResultKind)) PutPinCurrent(c, 1, Negated(current));
}

void UnsymmMat(MatProArgs& args) {
  const TComp& c = *args.component;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2);
  // Its own procedure solves it; in the positive-sequence network its slot is 0.
  PutAt(args.Y, k2, k2, args.n, kOne);
  AddAt(args.Y, k1, k1, args.n, TComplex{kUnsymmetricalLoadConductance, 0.0f});
}

// The slot is read here with the opposite sign to a load's: it goes to the pin as it is and is
// negated for the variable. Variable 3 is thus still the negative of the pin 1 current, as in
// Loadres.
void UnsymmRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex slot = NodeVoltage(c, args.solution, 2, args.n);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, "UnsymmRes", NodeVoltage(c, args.solution, 1, args.n));
    PutComplexVar(c, 3, "UnsymmRes", Negated(slot));
  }
  if (StoresPinCurrents(args.ResultKind)) PutPinCurrent(c, 1, slot);
}

// ---------------------------------------------------------------------------------------
// Buses, wires, voltmeters, terminating star

void BusMat(MatProArgs& /*args*/) {}
// Buses, wires and voltmeters draw no current, so they add nothing to the matrix and only read the
// solution in BusRes.
void VoltmeterMat(MatProArgs& /*args*/) {}

void BusRes(ResProArgs& args) {
  TComp& c = *args.component;
  const TComplex v1 = NodeVoltage(c, args.solution, 1, args.n);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, "BusRes", v1);
    if (c.GetName() == kBus || c.GetName() == kVoltmeter) {
      const float vn = c.GetName() == kBus ? c.GetPar(BusPar::Vn) : c.GetPar(VoltmeterPar::Vn);
      // V1 is a phase voltage and Vn a phase-to-phase one, hence the sqrt(3): 230.9 V on a 400 V
      // bus gives about 1.0. Without a positive nominal voltage the ratio is set to 1 instead of
      // dividing. Wires also come through this procedure but get no such value.
      c.Results().PutVar(BusVar::PuV, "BusRes", vn > 0.0f ? static_cast<float>(kSqrt3 * ComplexAbs(v1) / vn) : 1.0f);
    }
  }
  if (StoresPinCurrents(args.ResultKind)) {
    PutPinCurrent(c, 1, {});
    PutPinCurrent(c, 2, {});
  }
}

// Pin 2 is the slot with the current that leaves pin 1, and pin 3 the star point. Outside the IEC
// modes the rows say V1 = V3 and V3 = 0, which together hold the terminal at 0 while the slot
// takes whatever current that needs.
void WyeMat(MatProArgs& args) {
  const TComp& c = *args.component;
  const int n = args.n;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3);
  if (ValidNode(k2, n) && ValidNode(k1, n)) {
    PutAt(args.Y, k1, k2, n, kOne);
    if (ValidNode(k3, n)) {
      if (IsIecMode(args.SolveMode)) {
        // No current through the star.
        PutAt(args.Y, k2, k2, n, kOne);
        PutAt(args.Y, k3, k3, n, kOne);
      } else {
        // Pin 1 at the potential of pin 3.
        PutAt(args.Y, k2, k1, n, kOne);
        PutAt(args.Y, k2, k3, n, kMinusOne);
      }
    }
  }
  // Fixes the star point at 0. WyeZero later builds on this row for the zero sequence, either
  // adding the earthing drop to it or replacing it.
  if (ValidNode(k3, n)) PutAt(args.Y, k3, k3, n, kOne);
}

// ---------------------------------------------------------------------------------------
// Current transformers

void CurrTrMat(MatProArgs& args) {
  const TComp& c = *args.component;
  const int n = args.n;
  const int k1 = PinNode(c, 1), k2 = PinNode(c, 2), k3 = PinNode(c, 3);
  // Pin 3 is the slot here; without it, or with either side missing, the transformer contributes
  // nothing.
  if (!ValidNode(k3, n) || c.GetNode(1).missing || c.GetNode(2).missing) return;
  if (k1 == k2) {
    // Both sides on one node (the transformer numbered as a connector): there is no branch
    // whose current the slot could carry, and V1 - V2 = 0 would pin the node to 0.
    PutAt(args.Y, k3, k3, n, kOne);
    return;
  }
  // A zero-impedance branch whose current is the slot value: V1 - V2 = 0.
  if (ValidNode(k1, n)) {
    // The branch current leaves the node of pin 1 and enters that of pin 2. If only one side is a
    // valid node, the slot row holds just that side's term and so puts its voltage at 0.
    AddAt(args.Y, k1, k3, n, kOne);
    PutAt(args.Y, k3, k1, n, kOne);
  }
  if (ValidNode(k2, n)) {
    AddAt(args.Y, k2, k3, n, kMinusOne);
    PutAt(args.Y, k3, k2, n, kMinusOne);
  }
}

void CurrRes(ResProArgs& args) {
  TComp& c = *args.component;
  c.Results().PutZpar(kZparComplex, {0.0f, 0.0f, 0.0f});
  // The current comes from MeasuredCurrent rather than directly from the slot in the solution.
  const TComplex current = MeasuredCurrent(c, ContextOrDefault(args.context).lineWalk);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(c, 1, "CurrRes", current);
    if (c.GetName() == kCurrentTransformer) PutComplexVar(c, 3, "CurrRes", NodeVoltage(c, args.solution, 1, args.n));
  }
  if (StoresPinCurrents(args.ResultKind)) {
    PutPinCurrent(c, 1, Negated(current));
    PutPinCurrent(c, 2, current);
    PutPinCurrent(c, 3, {});
  }
  // Kept only from the call with multiple 0; calls with other multiples leave the stored value
  // alone.
  if (args.multiple == 0) c.Results().PutPref(current.re, current.im);
}

// Differs from CurrRes in storing the current from variable 7 on, and in leaving pin 3 untouched.
// CurrentForRelays reads pin 3 for the summing transformer, so clearing it here would give its
// relays 0.
void SpecRes(ResProArgs& args) {
  TComp& c = *args.component;
  c.Results().PutZpar(kZparComplex, {0.0f, 0.0f, 0.0f});
  const TComplex current = MeasuredCurrent(c, ContextOrDefault(args.context).lineWalk);
  if (StoresVariables(args.ResultKind)) PutComplexVar(c, 7, "SpecRes", current);
  if (StoresPinCurrents(args.ResultKind)) {
    PutPinCurrent(c, 1, Negated(current));
    PutPinCurrent(c, 2, current);
  }
  if (args.multiple == 0) c.Results().PutPref(current.re, current.im);
}

void GrCurrTRes(ResProArgs& args) {
  TComp& c = *args.component;
  // The current of the source behind the linked component (a machine behind its
  // grounding impedance): the value of that source's pin 2.
  TComplex current;
  if (const CompHandle linked = c.GetipComp()) {
    // Two links are followed, first to the linked component and then to its source. If either is
    // absent the current stays 0 and is still written to the pins.
    if (const CompHandle source = linked->GetipComp()) current = NodeVoltage(*source, args.solution, 2, args.n);
  }
  if (StoresPinCurrents(args.ResultKind)) {
    PutPinCurrent(c, 1, current);
    PutPinCurrent(c, 2, Negated(current));
    PutPinCurrent(c, 3, {});
  }
}

// ---------------------------------------------------------------------------------------
// Relays

void RelayMat(MatProArgs& args) { args.component->Marks().stackedRelay = false; }
// Clears the mark left by an earlier solve; RelayCTCurrent sets it again while results are stored
// if the relay still hangs on another one.
void MeasZMat(MatProArgs& args) { args.component->Marks().stackedRelay = false; }

// Tries the current transformers first, then the relays, whose own link leads on to a transformer.
// It reads pin currents already stored on that transformer, so the transformer's result procedure
// has to run before it.
TComplex RelayCTCurrent(TComp& relay) {
  TCompSet& diagram = *relay.GetipSet();
  relay.Marks().noCurrentTransformer = false;
  if (const CompHandle ct = HookedTransformer(relay, diagram.ppCurrTrafoList(), ScanOrder::FirstToLast)) {
    relay.PutipComp(ct);
    return CurrentForRelays(*ct);
  }
  for (const CompHandle upper : diagram.ppRelayList()) {
    if (upper == nullptr || upper == &relay || !RelayHangsAt(relay, upper->GetNxy(2))) continue;
    // The upper relay's link is used as it stands, not searched for again. If it is null, this
    // relay is unlinked as well, marked as having no transformer, and measures 0.
    const CompHandle ct = upper->GetipComp();
    relay.PutipComp(ct);
    relay.Marks().stackedRelay = true;
    upper->Marks().stackedRelay = true;
    relay.Marks().noCurrentTransformer = ct == nullptr;
    return ct != nullptr ? CurrentForRelays(*ct) : TComplex{};
  }
  // Hung on no transformer of the diagram: none of an earlier drawing measures for it.
  const auto hungOn = [&relay](CompHandle c) {
    return c->IsInUse() && IsCurrentTransformerName(c->GetName()) && HowRelayHangs(relay, *c) != HookFit::None;
  };
  // The search covers the diagram's whole component list, not only the transformers tried above.
  // If an in-use transformer there still fits, the old link is kept, though the current returned
  // is 0.
  if (std::none_of(diagram.Lists().components.begin(), diagram.Lists().components.end(), hungOn)) {
    relay.PutipComp(nullptr);
    relay.Marks().noCurrentTransformer = true;
  }
  return {};
}

void RelayRes(ResProArgs& args) {
  if (!StoresVariables(args.ResultKind)) return;
  TComp& relay = *args.component;
  const int node = PinNode(relay, 1);
  TComplex current;
  // An unconnected relay measures nothing, even beside an unconnected transformer.
  if (node != -1) {
    for (const CompHandle ct : relay.GetipSet()->ppCurrTrafoList()) {
      // Matches on node numbers: the relay's pin 1 must share a node with the transformer's pin 3.
      // The first match in list order wins.
      if (ct == nullptr || PinNode(*ct, 3) != node) continue;
      current = CurrentForRelays(*ct);
      relay.PutipComp(ct);
      break;
    }
  }
  // Stored without a match too, so that a current from an earlier solve is overwritten with 0.
  PutComplexVar(relay, 1, "RelayRes", current);
  if (args.ResultKind == ResultKinds::Both) {
    PutPinCurrent(relay, 1, current);
    PutPinCurrent(relay, 2, current);
    PutPinCurrent(relay, 3, {});
  }
}

void PGQRelayRes(ResProArgs& args) {
  TComp& relay = *args.component;
  const TComplex v1 = NodeVoltage(relay, args.solution, 1, args.n);
  if (args.multiple == 0) relay.Results().PutPref(v1.re, v1.im);
  // Called whatever the result kind, because it also renews the relay's link and marks.
  const TComplex current = RelayCTCurrent(relay);
  if (StoresVariables(args.ResultKind)) {
    PutComplexVar(relay, 1, "PGQRelayRes", v1);
    PutComplexVar(relay, 3, "PGQRelayRes", current);
  }
}

void MeasZRes(ResProArgs& args) {
  TComp& relay = *args.component;
  const TComplex v1 = NodeVoltage(relay, args.solution, 1, args.n);
  if (args.multiple == 0) relay.Results().PutPref(v1.re, v1.im);
  const TComplex current = RelayCTCurrent(relay);
  if (StoresVariables(args.ResultKind)) {
    // Placeholders until the distance evaluation writes the measured impedance.
    relay.Results().PutVar(DistanceRelayVar::Zr, "MeasZRes", 12.0f);
    relay.Results().PutVar(DistanceRelayVar::Zi, "MeasZRes", 13.0f);
    PutComplexVar(relay, 3, "MeasZRes", v1);
    PutComplexVar(relay, 5, "MeasZRes", current);
  }
  // Runs on each call, even when no variables are stored, so that state from the previous solution
  // does not carry over.
  relay.ResetAltState();
}

// ---------------------------------------------------------------------------------------
// Zero sequence

namespace {

// The terminating star is earthed through the grounding impedance on its pin 3, if any:
// V3 - 3 Zg I = 0; without one it carries no zero-sequence current. In the IEC 60909 modes
// its row already holds I = 0 and its star point stays at 0, so that the network keeps an
// equation for every unknown.
void WyeZero(MatProArgs& args) {
  TComp& c = *args.component;
  const CompHandle earthing = NeutralGroundingImpedance(args);
  // Called with a null earthing too, so that the link follows the present state of the diagram.
  LinkNeutralEarthing(c, earthing);
  PinEntries y(args);
  if (earthing == nullptr) {
    if (IsIecMode(args.SolveMode)) return;
    // Row 3 changes from V3 = 0 to I = 0. The old diagonal entry has to go, or the row would tie
    // V3 to the current instead.
    y.Put(3, 3, 0.0f);
    y.Put(3, 2, 1.0f);
    return;
  }
  const float r = earthing->GetPar(ImpedancePar::R), x = earthing->GetPar(ImpedancePar::X);
  // The zero-sequence currents of three phases share the earthing, so its drop counts three times:
  // R = 1 and X = 2 give -3 - j6. With both at 0 the row stays V3 = 0, a star point earthed
  // directly.
  if (r > 0.0f || x > 0.0f) y.Put(3, 2, TComplex{-3.0f * r, -3.0f * x});
}

constexpr SequenceRuleRegistration kLoadSequenceRules[] = {
    {kLoad, nullptr, UnearthedStarZero},
    {kTerminatingStar, nullptr, WyeZero},
};

}  // namespace

// The span refers to a constant table with static lifetime, so callers may keep it.
std::span<const SequenceRuleRegistration> LoadSequenceRules() { return kLoadSequenceRules; }

// ---------------------------------------------------------------------------------------
// Registration

namespace {

// Loads, connectors, current transformers and relays.
constexpr ProcedureRegistration kLoadAndMeasurementProcedures[] = {
    {ForType(kLoad), {.MatPro = Entry<LoadMat>, .ResPro = Entry<Loadres>, .PhaPro = VarNPhaseMinus}},
    {ForType(kUnsymmetricalLoad), {.MatPro = Entry<UnsymmMat>, .ResPro = Entry<UnsymmRes>}},
    {ForType(kCurrentDrain), {.MatPro = Entry<DrainMat>, .ResPro = Entry<DrainRes>}},
    {ForType(kBus), {.MatPro = Entry<BusMat>, .ResPro = Entry<BusRes>, .PhaPro = Var1PhasePlusOne}},
    {ForType(kWire), {.MatPro = Entry<BusMat>, .ResPro = Entry<BusRes>, .PhaPro = VarNphase}},
    {ForType(kVoltmeter), {.MatPro = Entry<VoltmeterMat>, .ResPro = Entry<BusRes>, .PhaPro = Var1PhasePlusOne}},
    {ForType(kTerminatingStar), {.MatPro = Entry<WyeMat>}},
    {ForType(kCurrentTransformer), {.MatPro = Entry<CurrTrMat>, .ResPro = Entry<CurrRes>, .PhaPro = VarNphase}},
    {ForType(kSumCurrentTransformer), {.MatPro = Entry<CurrTrMat>, .ResPro = Entry<CurrRes>, .PhaPro = Clear3Phase}},
    {ForType(kSummingCurrentTransformer), {.MatPro = Entry<CurrTrMat>, .ResPro = Entry<SpecRes>, .PhaPro = VarNphase}},
    {ForType(kGroundCurrentTrafo), {.ResPro = Entry<GrCurrTRes>, .PhaPro = CopyNPhase}},
    {ForType(kRelay), {.MatPro = Entry<RelayMat>, .ResPro = Entry<RelayRes>, .PhaPro = VarNphase}},
    {ForType(kRelayNormalInverse), {.MatPro = Entry<RelayMat>, .ResPro = Entry<RelayRes>, .PhaPro = VarNphase}},
    {ForType(kRelayVeryInverse), {.MatPro = Entry<RelayMat>, .ResPro = Entry<RelayRes>, .PhaPro = VarNphase}},
    {ForType(kRelayExtremelyInverse), {.MatPro = Entry<RelayMat>, .ResPro = Entry<RelayRes>, .PhaPro = VarNphase}},
    {ForType(kRelayLongTimeInverse), {.MatPro = Entry<RelayMat>, .ResPro = Entry<RelayRes>, .PhaPro = VarNphase}},
    {ForType(kMhoDistanceRelay), {.MatPro = Entry<MeasZMat>, .ResPro = Entry<MeasZRes>, .PhaPro = VarNphase}},
    {ForType(kPolygonalDistanceRelay), {.MatPro = Entry<MeasZMat>, .ResPro = Entry<MeasZRes>, .PhaPro = VarNphase}},
    {ForType(kPgqOvercurrentRelay), {.ResPro = Entry<PGQRelayRes>, .PhaPro = VarNphase}},
    {ForType(kElectromechanicalRelay), {.ResPro = Entry<PGQRelayRes>, .PhaPro = VarNphase}},
    {ForType(kRecloserRelay), {.ResPro = Entry<PGQRelayRes>, .PhaPro = VarNphase}},
    {ForType(kUserDefinedRelay), {.ResPro = Entry<PGQRelayRes>, .PhaPro = VarNphase}},
};

}  // namespace

// Types without a matrix entry in the table, such as the ground current transformer and the relays
// that use PGQRelayRes, only read results. The terminating star is the reverse: it has equations
// but no result procedure.
std::span<const ProcedureRegistration> LoadAndMeasurementProcedures() { return kLoadAndMeasurementProcedures; }

}  // namespace netprot
