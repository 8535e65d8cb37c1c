/*
 * Turns the rotating machines and feeders of a diagram into numbered records for following a fault
 * over time. The constructor sizes all storage, then walks the components in use, giving each a
 * number, its node and its source voltage or machine record. PutLDCurrVolt must follow before the
 * inception equations are set up, because they read the pre-fault currents it fills in. SaveCurr
 * later picks each machine's current out of a network solution by the node kept here. Between
 * these steps the values are reached through range-checked accessors with 1-based machine numbers.
 */
#include "calc/machine_model.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation_sets.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"
#include "solver/asynchronous_machine.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"

namespace netprot {

namespace {

constexpr double kPi = 3.14159265;

// Result pair (k, k + 1): the solved one, or the operating point the last load flow kept.
TComplex ResultPair(TComp& c, int k, bool stored) {
  // With `stored` set, a component that has no kept load flow yields 0; it does not fall back to
  // the solved results.
  if (!stored) return {c.Results().GetVar(k), c.Results().GetVar(k + 1)};
  const TRearr* kept = c.Results().GetpVarNM();
  return kept != nullptr ? TComplex{kept->Getval(k), kept->Getval(k + 1)} : TComplex{};
}

}  // namespace

// A negative n gives an empty table. Allocating again clears what was there, so a table must be
// sized before it is filled.
void MachineTable::Allocate(int n) {
  n_ = n > 0 ? n : 0;
  values_.assign(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), TComplex{});
}

// Row-major storage: with n = 3, entry (2, 3) lies at 1 * 3 + 2 = 5.
TComplex MachineTable::Get(int i, int j) const {
  if (i < 1 || i > n_ || j < 1 || j > n_) return {};
  return values_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(j - 1)];
}

void MachineTable::Put(int i, int j, const TComplex& value) {
  if (i < 1 || i > n_ || j < 1 || j > n_) return;
  values_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(j - 1)] = value;
}

// ---------------------------------------------------------------------------------------

TGenMot::TGenMot(TCompSet& diagram, bool useStoredOperatingPoint, float f, int nfeed, int nasync, int nsync,
                 const MachineFitMessage& fitMessage)
    : diagram_(diagram),
      useStored_(useStoredOperatingPoint),
      nsync_(std::max(nsync, 0)),
      nasync_(std::max(nasync, 0)),
      nfeed_(std::max(nfeed, 0)) {
  // Four rotor unknowns per synchronous machine and two per asynchronous one: 2 and 3 machines
  // give 8 + 6 = 14.
  N_ = 4 * nsync_ + 2 * nasync_;
  omega_ = kTwoPi * f;
  const auto total = static_cast<std::size_t>(NTotal());
  // The storage must have its full size before the scan below, as the Put methods write into
  // existing elements and ignore numbers outside their range.
  machines_.assign(total, Machine{});
  sets_.assign(static_cast<std::size_t>(nsync_), MachineParameterSet{});
  phys_.assign(static_cast<std::size_t>(nsync_), PhysicalParameterSet{});
  iwinit_.assign(static_cast<std::size_t>(nsync_), Vec4{});
  itt_.assign(static_cast<std::size_t>(nsync_), Vec4{});
  asm_.assign(static_cast<std::size_t>(nasync_), AsynchMachineRecord{});
  for (MachineTable* table : {&dIdV_, &dIdI_, &dIdIV_, &dIdIVp_, &dVdI_}) table->Allocate(NTotal());
  rotor_ = AllocMatrixSet(N_);

  // Each counter moves before it is used, the asynchronous one downwards. With 2 synchronous
  // machines, 3 asynchronous ones and 1 feeder, the numbers handed out are 1, 2, then 5, 4, 3,
  // then 6.
  int sync = 0, async = NMach() + 1, feeder = NMach();
  ForEachInUse(diagram_, [&](TComp& c) {
    const std::string& name = c.GetName();
    if (IsSynchMachineType(name)) {
      // Components beyond the given count are passed over, so a count that is too small cannot
      // spill into the next group's numbers.
      if (++sync > nsync_) return;
      PutGMpoint(sync, &c);
      PutGMnode(sync, PinNode(c, 2));
      CalcAndSavePar(sync, c, f, fitMessage);
    } else if (IsAsynchMachineType(name)) {
      if (--async <= nsync_) return;
      PutGMpoint(async, &c);
      PutGMnode(async, PinNode(c, 2));
      // The step bound follows the fastest slip rotation, of a motor or of a generator.
      sMax_ = std::max(sMax_, std::fabs(CalcSaveAsmPar(async, c, f)));
    } else if (name == kFeeder) {
      if (++feeder > NTotal()) return;
      PutGMpoint(feeder, &c);
      // A feeder has no parameter record; its source voltage comes straight from its results.
      PutVin(feeder, ResultPair(c, Slot(FeederVar::V1r), useStored_));
      PutGMnode(feeder, PinNode(c, 2));
    }
  });
}

TGenMot::Machine* TGenMot::At(int i) {
  return i >= 1 && i <= NTotal() ? &machines_[static_cast<std::size_t>(i - 1)] : nullptr;
}

const TGenMot::Machine* TGenMot::At(int i) const {
  return i >= 1 && i <= NTotal() ? &machines_[static_cast<std::size_t>(i - 1)] : nullptr;
}

// Generators and synchronous motors share the numbers 1..nsync, so only the component's type name
// tells them apart. A number without a component gives false.
bool TGenMot::IsGener(int i) const {
  const CompHandle c = GetGMpoint(i);
  return c != nullptr && c->GetName() == kGenerator;
}

bool TGenMot::IsSynchMot(int i) const {
  const CompHandle c = GetGMpoint(i);
  return c != nullptr && c->GetName() == kSynchMotor;
}

bool TGenMot::IsAsynchMot(int i) const {
  const CompHandle c = GetGMpoint(i);
  return c != nullptr && c->GetName() == kAsynchronousMachine;
}

void TGenMot::PutGMpoint(int i, CompHandle component) {
  if (Machine* m = At(i)) m->component = component;
}

CompHandle TGenMot::GetGMpoint(int i) const {
  const Machine* m = At(i);
  return m != nullptr ? m->component : nullptr;
}

void TGenMot::PutGMnode(int i, int node) {
  if (Machine* m = At(i)) m->node = node;
}

void TGenMot::GetGMnode(int i, int& node) const {
  if (const Machine* m = At(i)) node = m->node;
}

int TGenMot::Node(int i) const {
  // GetGMnode leaves its argument alone outside 1..ntotal, so this preset is what such a number
  // returns.
  int node = -1;
  GetGMnode(i, node);
  return node;
}

bool TGenMot::FaultFelt(int i) const {
  const Machine* m = At(i);
  return m != nullptr && m->felt;
}

void TGenMot::PutGMset(int i, const MachineParameterSet& set) {
  if (IsSynchronous(i)) sets_[static_cast<std::size_t>(i - 1)] = set;
}

MachineParameterSet TGenMot::GetGMset(int i) const {
  return IsSynchronous(i) ? sets_[static_cast<std::size_t>(i - 1)] : MachineParameterSet{};
}

void TGenMot::PutPhysPar(int i, const PhysicalParameterSet& set) {
  if (IsSynchronous(i)) phys_[static_cast<std::size_t>(i - 1)] = set;
}

PhysicalParameterSet TGenMot::GetPhysPar(int i) const {
  return IsSynchronous(i) ? phys_[static_cast<std::size_t>(i - 1)] : PhysicalParameterSet{};
}

// Records are stored from 0 after the synchronous numbers: with nsync = 2, machine 3 uses element
// 0.
void TGenMot::PutAsmPar(int i, const AsynchMachineRecord& record) {
  if (IsAsynchronous(i)) asm_[static_cast<std::size_t>(i - nsync_ - 1)] = record;
}

AsynchMachineRecord TGenMot::GetAsmPar(int i) const {
  return IsAsynchronous(i) ? asm_[static_cast<std::size_t>(i - nsync_ - 1)] : AsynchMachineRecord{};
}

// The d-axis pair r[0], r[1] gives the real part and the q-axis pair r[2], r[3] the imaginary
// part. The factor 0.707107 turns peak into effective values. The steady field current -sqrt(2)
// |Vin| / (Mf omega) set by InitialRotorCurrents therefore gives back +|Vin|; both signs must
// change together.
TComplex TGenMot::RotorVoltage(int i, const Vec4& r) const {
  using P = PhysicalParameterSet;
  const PhysicalParameterSet p = GetPhysPar(i);
  const float k = -omega_ * 0.707107f;
  return {k * (p.Get(P::kMf) * r[0] + p.Get(P::kMD) * r[1]), k * (p.Get(P::kMQ1) * r[2] + p.Get(P::kMQ2) * r[3])};
}

// ---------------------------------------------------------------------------------------

void TGenMot::CalcAndSavePar(int i, TComp& component, float f, const MachineFitMessage& fitMessage) {
  using S = MachineParameterSet;
  MachineParameterSet set;
  if (component.GetName() == kGenerator)
    GeneratorSet(component, useStored_, set);
  else
    SynchMachineSet(component, useStored_, set);
  // The angle is kept in degrees. A voltage of 10 at 30 degrees gives vc = (8.66, 5), and the
  // division by sqrt(3) below makes the source voltage (5, 2.89).
  const double angle = static_cast<double>(set.Get(S::kAngle)) * kPi / 180.0;
  const float v = set.Get(S::kVoltage);
  const TComplex vc{static_cast<float>(v * std::cos(angle)), static_cast<float>(v * std::sin(angle))};
  PutVin(i, ComplexScale(vc, 1.0f / kSqrt3));
  PutGMset(i, set);
  PhysicalParameterSet phys;
  CalcPhysPar(set, phys, f, fitMessage);
  // Stored after CalcPhysPar, which fills the same set.
  phys.Put(PhysicalParameterSet::kPhaseVoltage, static_cast<float>(ComplexAbs(vc)) / kSqrt3);
  PutPhysPar(i, phys);
}

float TGenMot::CalcSaveAsmPar(int i, TComp& component, float f) {
  using R = AsynchMachineRecord;
  const AsMotorData d = AsMotorParams(component);
  const AsMachineCircuit& e = d.circuit;
  const AsSlipResult slip = AsMotorSlip(TComplex{e.Rs, e.X1}, TComplex{e.Rr, e.X2}, TComplex{0.0f, e.Xm},
                                        component.GetPar(AsMachinePar::Sn), d.P, d.Vph);
  const float s = slip.slip;
  // At 0.1 Hz or below, omega is held at 2 pi * 0.1, since the inductances below divide by it.
  const float omega = f > 0.1f ? kTwoPi * f : 0.6283186f;
  const float L = (e.X1 + e.Xm) / omega;
  // At a slip of 1 or more the rotor speed is a tiny positive value instead of zero or a negative
  // one. At 50 Hz and slip 0.02 it is 314.16 * 0.98 = 307.9.
  const float omegaRotor = s >= 1.0f ? omega * 1e-5f : omega * (1.0f - s);
  const TComplex current = ResultPair(component, Slot(AsMachineVar::Ir), useStored_);
  const TComplex voltage = ResultPair(component, Slot(AsMachineVar::Vr), useStored_);
  const TComplex z{e.Rs, omegaRotor * L};
  const TComplex internal = ComplexSub(voltage, ComplexMul(z, current));
  AsynchMachineRecord r;
  r.Put(R::kL, L);
  r.Put(R::kLAgain, L);
  // Chosen so that 1.5 omega M gives Xm back, which RotorTerm relies on: Xm = 3 at omega = 314.16
  // gives M = 0.006366.
  r.Put(R::kM, 2.0f * e.Xm / (3.0f * omega));
  r.Put(R::kR2, e.Rr);
  r.Put(R::kR1, e.Rs);
  r.Put(R::kCurrentRe, current.re);
  r.Put(R::kCurrentIm, current.im);
  r.Put(R::kVoltageRe, voltage.re);
  r.Put(R::kVoltageIm, voltage.im);
  r.Put(R::kInternalRe, internal.re);
  r.Put(R::kInternalIm, internal.im);
  r.Put(R::kImpedanceRe, z.re);
  r.Put(R::kImpedanceIm, z.im);
  r.Put(R::kOmegaRotor, omegaRotor);
  r.Put(R::kSlip, s);
  PutAsmPar(i, r);
  // The slip keeps its sign; the constructor takes its magnitude for the step bound.
  return s;
}

void TGenMot::PutLDCurrVolt() {
  for (int i = 1; i <= NTotal(); ++i) {
    Machine& m = machines_[static_cast<std::size_t>(i - 1)];
    // A number for which the scan found no component keeps its zero values.
    if (m.component == nullptr) continue;
    TComp& c = *m.component;
    const std::string& name = c.GetName();
    // Tested before the general synchronous type, which also covers generators; in the other order
    // a generator's current would be read from the motor's slots and reversed.
    if (name == kGenerator) {
      m.ldCurr = ResultPair(c, Slot(GeneratorVar::Ir), useStored_);
      m.ldVolt = ResultPair(c, Slot(GeneratorVar::V2r), useStored_);
    } else if (IsSynchMachineType(name)) {
      // The motor's current drawn, turned to the direction of a generator's.
      m.ldCurr = ComplexScale(ResultPair(c, Slot(SynchMotorVar::Ir), useStored_), -1.0f);
      m.ldVolt = ResultPair(c, Slot(SynchMotorVar::Vr), useStored_);
    } else if (IsAsynchMachineType(name)) {
      m.ldCurr = ResultPair(c, Slot(AsMachineVar::Ir), useStored_);
      m.ldVolt = ResultPair(c, Slot(AsMachineVar::Vr), useStored_);
    } else if (name == kFeeder) {
      // Only the current is taken; ldVolt stays 0 for a feeder.
      m.ldCurr = ResultPair(c, Slot(FeederVar::Ir), useStored_);
    }
  }
}

void TGenMot::SaveCurr(std::span<const TComplex> solution, int n) {
  for (int i = 1; i <= NTotal(); ++i) {
    // Nodes count from 1 and the solution from 0. A machine whose node is not valid or lies beyond
    // the solution gets a current of 0, replacing an earlier one.
    const int k = Node(i);
    PutIdyn(i, ValidNode(k, n) && static_cast<std::size_t>(k) <= solution.size()
                   ? solution[static_cast<std::size_t>(k - 1)]
                   : TComplex{});
  }
}

}  // namespace netprot
