#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "calc/machine_parameters.h"
#include "model/component/comp_handle.h"
#include "numeric/complex.h"
#include "solver/real_system.h"

namespace netprot {

class TCompSet;
class SequenceNetworks;
class CalculationProgress;

// The stage a fault run reports while it finds the machines' sensitivities to the fault.
inline constexpr char kMachineSensitivitiesStage[] = "Machines at fault inception";

// The equivalent circuit of an asynchronous machine at its operating point, for the
// fault followed over time: 15 values, 1-based.
class AsynchMachineRecord : public OneBasedValues<15> {
 public:
  static constexpr int kL = 1;  // (X1 + Xm) / omega, stored twice
  static constexpr int kLAgain = 2;
  static constexpr int kM = 3;  // 2 Xm / (3 omega)
  static constexpr int kR2 = 4;
  static constexpr int kR1 = 5;
  static constexpr int kCurrentRe = 6;  // pre-fault current into the machine
  static constexpr int kCurrentIm = 7;
  static constexpr int kVoltageRe = 8;  // pre-fault terminal voltage
  static constexpr int kVoltageIm = 9;
  static constexpr int kInternalRe = 10;  // E = V - Z I
  static constexpr int kInternalIm = 11;
  static constexpr int kImpedanceRe = 12;  // Z = R1 + j omega_r L
  static constexpr int kImpedanceIm = 13;
  static constexpr int kOmegaRotor = 14;
  static constexpr int kSlip = 15;

  TComplex Current() const { return {Get(kCurrentRe), Get(kCurrentIm)}; }
  TComplex Voltage() const { return {Get(kVoltageRe), Get(kVoltageIm)}; }
  TComplex Impedance() const { return {Get(kImpedanceRe), Get(kImpedanceIm)}; }
};

// The fault kinds the sensitivities are taken for: a bolted three-phase fault in its own
// network, or the positive-sequence response with the fault condition of the line-to-line,
// line-to-earth and line-to-line-to-earth fault superposed. `BoltedAtNode` is the bolted
// three-phase fault made by an injection at the marker's pin-1 node, for a marker without
// a current slot.
enum class FaultKind { Three, Two, Earth, LineLineEarth, BoltedAtNode };

// One sub-step of the rotor integration as it was solved: the assembled system before its
// factorisation and the solution, for following a run step by step.
struct RotorStepDump {
  int point = 0;    // time point being reached
  int subStep = 0;  // 1..count
  int count = 0;
  float t = 0.0f;  // integration time reached by the sub-step
  float h = 0.0f;
  int N = 0;
  std::vector<float> matrix;  // N x N, row-major
  std::vector<float> rhs;
  std::vector<float> solution;
};
using RotorStepObserver = std::function<void(const RotorStepDump&)>;

// A complex table of machines by machines, 1-based (response row, source column); reads
// outside give 0, writes there are ignored.
class MachineTable {
 public:
  void Allocate(int n);
  TComplex Get(int i, int j) const;
  void Put(int i, int j, const TComplex& value);

 private:
  int n_ = 0;
  std::vector<TComplex> values_;
};

// The rotating machines and network feeders of one fault followed over time: their
// records, pre-fault and faulted-network values, the sensitivities of every machine's
// current to every source, the machines that feel the fault and the state at fault
// inception. Machines are numbered synchronous first (1..nsync in diagram order), then
// asynchronous (the first met gets nmach), then feeders (nmach + 1 ... in diagram order).
class TGenMot {
 public:
  // The machines and feeders in use, their records and pre-fault values. The counts are
  // those of `CountComponentsByCategory`.
  TGenMot(TCompSet& diagram, bool useStoredOperatingPoint, float f, int nfeed, int nasync, int nsync,
          const MachineFitMessage& fitMessage = {});
  TGenMot(const TGenMot&) = delete;
  TGenMot& operator=(const TGenMot&) = delete;

  // --- counts --------------------------------------------------------------------------
  int Number() const { return nsync_; }
  int NSync() const { return nsync_; }
  int NAsync() const { return nasync_; }
  int NMach() const { return nsync_ + nasync_; }
  int NFeed() const { return nfeed_; }
  int NTotal() const { return NMach() + nfeed_; }
  int RotorSize() const { return N_; }
  float Omega() const { return omega_; }
  float SMax() const { return sMax_; }
  bool IsSynchronous(int i) const { return i >= 1 && i <= nsync_; }
  bool IsAsynchronous(int i) const { return i > nsync_ && i <= NMach(); }
  bool IsFeeder(int i) const { return i > NMach() && i <= NTotal(); }
  bool IsGener(int i) const;
  bool IsSynchMot(int i) const;
  bool IsAsynchMot(int i) const;

  // --- per machine, 1..ntotal ----------------------------------------------------------
  void PutGMpoint(int i, CompHandle component);
  CompHandle GetGMpoint(int i) const;
  void PutGMnode(int i, int node);
  // The unknown of the machine's source current; `node` is left as it is outside 1..ntotal.
  void GetGMnode(int i, int& node) const;
  int Node(int i) const;
  void PutVolt(int i, const TComplex& v) { Put(i, &Machine::volt, v); }
  TComplex GetVolt(int i) const { return Get(i, &Machine::volt); }
  void PutIdyn(int i, const TComplex& v) { Put(i, &Machine::idyn, v); }
  TComplex GetIdyn(int i) const { return Get(i, &Machine::idyn); }
  void PutVorCinit(int i, const TComplex& v) { Put(i, &Machine::vorCinit, v); }
  TComplex GetVorCinit(int i) const { return Get(i, &Machine::vorCinit); }
  void PutSSCurr(int i, const TComplex& v) { Put(i, &Machine::ssCurr, v); }
  TComplex GetSSCurr(int i) const { return Get(i, &Machine::ssCurr); }
  TComplex GetLDCurr(int i) const { return Get(i, &Machine::ldCurr); }
  TComplex GetLDVolt(int i) const { return Get(i, &Machine::ldVolt); }
  void PutVin(int i, const TComplex& v) { Put(i, &Machine::vin, v); }
  TComplex GetVin(int i) const { return Get(i, &Machine::vin); }
  TComplex GetVtt(int i) const { return Get(i, &Machine::vtt); }
  bool FaultFelt(int i) const;

  // --- per synchronous machine, 1..nsync -------------------------------------------------
  void PutIwinit(int i, const Vec4& currents) { PutVec4(i, nsync_, iwinit_, currents); }
  Vec4 GetIwinit(int i) const { return GetVec4(i, nsync_, iwinit_); }
  Vec4 GetItt(int i) const { return GetVec4(i, nsync_, itt_); }
  void PutGMset(int i, const MachineParameterSet& set);
  MachineParameterSet GetGMset(int i) const;
  void PutPhysPar(int i, const PhysicalParameterSet& set);
  PhysicalParameterSet GetPhysPar(int i) const;
  // The internal voltage of the machine from its rotor currents, in its own frame (real
  // part along its pre-fault internal voltage).
  TComplex RotorVoltage(int i, const Vec4& rotorCurrents) const;

  // --- per asynchronous machine, nsync < i <= nmach ---------------------------------------
  void PutAsmPar(int i, const AsynchMachineRecord& record);
  AsynchMachineRecord GetAsmPar(int i) const;

  // --- sensitivity tables (response row, source column) -----------------------------------
  void PutdIdV(int i, int j, const TComplex& v) { dIdV_.Put(i, j, v); }
  TComplex GetdIdV(int i, int j) const { return dIdV_.Get(i, j); }
  void PutdIdI(int i, int j, const TComplex& v) { dIdI_.Put(i, j, v); }
  TComplex GetdIdI(int i, int j) const { return dIdI_.Get(i, j); }
  void PutdIdIV(int i, int j, const TComplex& v) { dIdIV_.Put(i, j, v); }
  TComplex GetdIdIV(int i, int j) const { return dIdIV_.Get(i, j); }
  void PutdIdIVp(int i, int j, const TComplex& v) { dIdIVp_.Put(i, j, v); }
  TComplex GetdIdIVp(int i, int j) const { return dIdIVp_.Get(i, j); }
  TComplex GetdVdI(int i, int j) const { return dVdI_.Get(i, j); }

  // --- building the model (in this order) -------------------------------------------------
  // The pre-fault currents and voltages of all machines, from the stored operating point
  // when so asked.
  void PutLDCurrVolt();
  // The sensitivities in the network whose factors `networks` hold, for the fault kind;
  // `sources` is that network's right-hand side (the machines' source voltages). A solution
  // per machine: `progress` hears each (kMachineSensitivitiesStage) and may stop the run.
  void FilldIdV(SequenceNetworks& networks, const TComp* marker, std::span<const TComplex> sources, FaultKind kind,
                CalculationProgress& progress);
  void FilldIdIV(SequenceNetworks& networks, const TComp* marker, std::span<const TComplex> sources, FaultKind kind,
                 CalculationProgress& progress);
  // Which machines feel the fault: a current changed by more than 0.0025 of the pre-fault
  // current (of 0.0025 below 1), and, spread, every machine whose current follows that of
  // a machine that feels it by more than 0.005.
  void IsFaultFeltHere();
  // The k-th machine that feels the fault among the synchronous machines, asynchronous
  // machines, feeders; 0 outside 1..count.
  int SynchMachIndex(int k) const;
  int AsynchMachIndex(int k) const;
  int FeederIndex(int k) const;
  int FeltSync() const { return static_cast<int>(feltSync_.size()); }
  int FeltAsync() const { return static_cast<int>(feltAsync_.size()); }
  int FeltFeeders() const { return static_cast<int>(feltFeeders_.size()); }
  void dIdVwhereFaultFelt();
  // dIdV over the machines that feel the fault as a real table of 2 x 2 blocks, ordered
  // synchronous machines, feeders, asynchronous machines; its size (2 per machine).
  int CopydIdVreal(std::vector<float>& real) const;
  // The rows x cols block of that table from (row0, col0), all four even: the felt machines
  // in that order (FeltInRealOrder).
  void RealdIdVBlock(std::span<const int> order, int row0, int col0, int rows, int cols,
                     std::vector<float>& real) const;
  std::vector<int> FeltInRealOrder() const;
  void Calc_dVdI();
  // The state at fault inception: the source values and rotor currents that keep the
  // rotor flux linkages of every machine.
  void InitialVoltagesAndCurrents();
  // Each machine's current at the first time point.
  void SaveCurr(std::span<const TComplex> solution, int n);

  // --- the time loop ---------------------------------------------------------------------
  // The machines' source values at time point `step` written into b at their unknowns;
  // `dt` is the time since the previous point.
  void VoltAtTt(int step, std::span<TComplex> b, int n, float f, float dt);
  // Advances every machine by dt.
  void TraFDQPVolt(int step, float dt);
  // The rotor system of one sub-step of length h, the matrix only when not `keepMatrix`.
  void RotorDQEquations(bool keepMatrix, int subStep, int step, float h);
  float Time() const { return t_; }
  // Every sub-step solved from here on is shown to the observer (for following a run).
  void SetRotorObserver(RotorStepObserver observer) { rotorObserver_ = std::move(observer); }
  // Told as each rotor sub-step begins, its number (1..count) and the time point's count of
  // them: a long interval between two points takes many, and the fault run reports its
  // progress there (which may stop it). None: nobody is told.
  using SubStepStart = std::function<void(int subStep, int count)>;
  void SetSubStepStart(SubStepStart start) { subStepStart_ = std::move(start); }
  // The messages of the last assembly about sensitivities of the wrong sign; empty when none.
  const std::string& SignMessage() const { return signMessage_; }

 private:
  struct Machine {
    CompHandle component = nullptr;
    int node = -1;
    TComplex ldCurr, ldVolt, ssCurr, volt, vin, vorCinit, vtt, idyn;
    bool felt = false;
  };

  Machine* At(int i);
  const Machine* At(int i) const;
  void Put(int i, TComplex Machine::*field, const TComplex& v) {
    if (Machine* m = At(i)) m->*field = v;
  }
  TComplex Get(int i, TComplex Machine::*field) const {
    const Machine* m = At(i);
    return m != nullptr ? m->*field : TComplex{};
  }
  void CalcAndSavePar(int i, TComp& component, float f, const MachineFitMessage& fitMessage);
  float CalcSaveAsmPar(int i, TComp& component, float f);
  void FillTables(SequenceNetworks& networks, const TComp* marker, std::span<const TComplex> sources, FaultKind kind,
                  bool timeLoop, CalculationProgress& progress);

  // The state at inception, its parts.
  void ConstrVoltEq(std::vector<float>& a, std::vector<float>& b, int size) const;
  void ConstrCurrEq(std::vector<float>& a, std::vector<float>& b, int size) const;
  void CalcAndSaveInitialFeederCurrents(std::span<const float> solved);
  void InitialRotorCurrents(std::span<const float> solved);
  // The source value of a machine as the rotor system sees it: a synchronous machine's
  // internal voltage in its own frame from its present rotor currents.
  TComplex SourceOf(int i) const;
  // The stator currents (network frame) of synchronous machines and feeders at the start
  // of a sub-step, from every machine's present state.
  std::vector<TComplex> StatorCurrentsNow() const;
  TComplex SlipRotation(int a, float t) const;
  void AssembleSynchronousRows(bool keepMatrix, float h);
  void AssembleAsynchronousRows(float h, std::span<const TComplex> statorBefore);

  // What stays fixed of the coupling Z_ai of asynchronous machine a with machine i through
  // the time loop: Z_ai(tau) = z e^{j (turnRate tau + phase)}.
  struct CouplingTerms {
    TComplex z;
    double turnRate = 0.0;
    double phase = 0.0;
    bool used = false;  // dVdI(a, i) is not zero
    bool negativeResistance = false, capacitiveImpedance = false;
  };
  // The couplings of every asynchronous machine (rows) with every machine, and the
  // sensitivities of each machine's current to the felt asynchronous machines' sources,
  // made at the first assembly once the sensitivities are final; the couplings turned to
  // the last time asked for, so that a sub-step reuses those of the one before.
  struct CouplingTable {
    std::vector<CouplingTerms> terms;  // (a - nsync - 1) * ntotal + (i - 1)
    std::vector<int> feltAsync;        // machine numbers, ascending
    std::vector<int> feltIndex;        // by machine number - 1: its place in feltAsync, or -1
    std::vector<float> toFeltRe, toFeltIm;  // dIdIV(i, feltAsync[k]) at (i - 1) * felt + k
    std::vector<double> toFeltBound;        // per i the largest |re| + |im| of those (inf: not finite)
    std::vector<float> toSyncRe, toSyncIm;  // dIdIV(i, s) at (i - 1) * nsync + s - 1
    std::vector<TComplex> turned;           // Z_ai at turnedAt, indexed as terms
    float turnedAt = 0.0f;
    bool haveTurned = false;
  };
  CouplingTerms CouplingTermsOf(int a, int i) const;
  void MakeCouplingTable();
  // Every used Z_ai at time tau, indexed as the terms.
  std::vector<TComplex> TurnedCouplings(float tau) const;
  void NotifyStep(int step, int subStep, int count, float h, std::span<const float> matrix,
                  std::span<const float> rhs) const;

  TCompSet& diagram_;
  bool useStored_ = false;
  int nsync_ = 0, nasync_ = 0, nfeed_ = 0;
  int N_ = 0;
  float omega_ = 0.0f;
  float sMax_ = 0.0f;
  std::vector<Machine> machines_;
  std::vector<MachineParameterSet> sets_;
  std::vector<PhysicalParameterSet> phys_;
  std::vector<Vec4> iwinit_, itt_;
  std::vector<AsynchMachineRecord> asm_;
  std::vector<int> feltSync_, feltAsync_, feltFeeders_;
  MachineTable dIdV_, dIdI_, dIdIV_, dIdIVp_, dVdI_;
  // The machines that feel the fault, in machine-number order.
  std::vector<int> feltAll_;
  TRealSystem rotor_;
  CouplingTable couplings_;
  float t_ = 0.0f;
  float tBefore_ = 0.0f;
  bool negativeResistance_ = false, capacitiveImpedance_ = false;
  std::string signMessage_;
  RotorStepObserver rotorObserver_;
  SubStepStart subStepStart_;
  int observedStep_ = 0;
};

}  // namespace netprot
