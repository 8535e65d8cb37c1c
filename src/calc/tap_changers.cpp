/*
 * Regulates the secondary voltages of two-winding transformers by Newton-like passes over a linear
 * tap model. TTrafoCalc first solves a stiff network once untapped and once per transformer with a
 * small tap, which gives the sensitivity matrix D_. From D_ come the weak transformers, the
 * parallel groups and two real systems: M_ with tap limits held and G_ without them. Each pass
 * turns the voltage deviations of the latest operating point into tap steps, clips them to the
 * limits and solves a new operating point. Indices of transformers run from 1, and Initialize must
 * precede Run because it fills the list and numbers the nodes.
 */
#include "calc/tap_changers.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation_scope.h"
#include "calc/load_flow.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/results/tap_display.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/matrix_buffers.h"
#include "solver/network_solution.h"

namespace netprot {

namespace {

// The tap step of the sensitivity measurement; the voltage changes are scaled to a unit
// tap offset.
constexpr float kMeasuringTap = 0.01f;
// The reciprocal of kMeasuringTap, so the two must change together: a secondary going from 230 V
// to 232.2 V under the 0.01 tap gives 2.2 * 100 = 220 V per unit tap.
constexpr float kPerUnitTap = 100.0f;
// The stage the progress port hears while the sensitivities are measured, one step per
// transformer.
constexpr char kTapMeasurementStage[] = "Tap measurement";

float Modulus(const TComplex& z) { return static_cast<float>(ComplexAbs(z)); }

// The two-winding kinds' slots of the tap range and the secondary set value.
struct RegulationSlots {
  int tapMin = 0;
  int tapMax = 0;
  int setValue = 0;
};
RegulationSlots RegulationSlotsOf(const TComp& c) {
  const std::string& name = c.GetName();
  if (name == kTransformatorYY)
    return {Slot(TransformatorYYPar::TapMin), Slot(TransformatorYYPar::TapMax), Slot(TransformatorYYPar::Vs2)};
  // Both mixed connections share one parameter layout.
  if (name == kTransformatorYD || name == kTransformatorDY)
    return {Slot(TransformatorYDPar::TapMin), Slot(TransformatorYDPar::TapMax), Slot(TransformatorYDPar::Vs2)};
  if (name == kTransformatorDD)
    return {Slot(TransformatorDDPar::TapMin), Slot(TransformatorDDPar::TapMax), Slot(TransformatorDDPar::Vs2)};
  return {};
}

struct VoltagePair {
  float primary = 0.0f;
  float secondary = 0.0f;
};

// The linear tap model of the transformers and the passes that use it.
class TTrafoCalc {
 public:
  TTrafoCalc(TCompSet& diagram, int kind, CalculationProgress& progress)
      : diagram_(diagram), progress_(progress), kind_(kind) {}

  void Initialize();
  int Count() const { return count_; }
  TapChangerRun Run();

 private:
  // The stiff network (sources of almost no impedance) solved in the tap-changer mode; the
  // magnitudes at each transformer's pins.
  bool SolveStiff(std::vector<TComplex>& solution);
  std::vector<VoltagePair> PinVoltages(std::span<const TComplex> solution) const;
  bool dVdTap();
  void GetCalcMemory();
  void CheckSmallDiagonalElements();
  void FindParallelTrafos();
  void ReadTapLimits();
  void ReadSecondaryVoltages();
  void ConstantTap(TRealSystem& x, bool withLimits);
  void ModifyMatrForParallelTrafos(TRealSystem& x);
  void LoadMatrix(TRealSystem& x, bool withLimits);
  float ConstructRhs();
  void ModifyRhsForParallelTrafos(int pass);
  bool RemoveConstraintsIf();
  // The mean tap change; `limitChanged` when a limit state changed.
  float NewTapPositions(bool& limitChanged);
  float SecondaryVoltage(int i) const;
  OperatingPointRun OperatingPoint();
  void ListUnregulated(TapChangerRun& run) const;

  // D_ is stored by rows, and its complex elements merely pack two real numbers: re the primary
  // change, im the secondary one. With count_ = 4, ImD(2, 3) reads element 1 * 4 + 2 = 6.
  float ImD(int i, int k) const { return D_[ElementIndex(i) * static_cast<std::size_t>(count_) + ElementIndex(k)].im; }
  float ReD(int i, int k) const { return D_[ElementIndex(i) * static_cast<std::size_t>(count_) + ElementIndex(k)].re; }
  int& Par(int i) { return parallel_[ElementIndex(i)]; }

  TCompSet& diagram_;
  CalculationProgress& progress_;
  int kind_ = 1;
  int n_ = 0;
  int count_ = 0;
  std::vector<CompHandle> transformers_;
  std::vector<TComplex> D_;  // count x count: (d|V1|, d|V2|) of i per unit tap offset of k
  std::vector<VoltagePair> base_;
  // The right-hand side goes in as voltage deviations and holds the tap steps after Substitute.
  TRealSystem M_;  // the tap corrections, limits held
  TRealSystem G_;  // the same without the limit constraints
  // 1 where the tap hardly moves the transformer's own secondary; such a row gets no correction of
  // its own.
  std::vector<std::uint8_t> weak_;
  std::vector<float> upper_;
  std::vector<float> lower_;
  std::vector<int> limitState_;  // 0 free, 1 held at the upper, -1 at the lower limit
  std::vector<int> parallel_;    // 0 or the master of the transformer's parallel group
  std::vector<float> setValues_;
  // The relative no-load voltage difference of a parallel member from its master, used in the
  // first pass.
  std::vector<float> mismatch_;
};

// Appends without clearing the list, so a second call on the same object would enter the
// transformers twice. Taps start at offset 0.
void TTrafoCalc::Initialize() {
  for (const CompHandle c : diagram_.Lists().components) {
    if (!IsTransformer(*c) || IsThreeWindingTransformer(*c)) continue;
    transformers_.push_back(c);
    SetTapOffset(*c, 0.0f);
  }
  count_ = static_cast<int>(transformers_.size());
  NumberNodes(diagram_, progress_);
  n_ = diagram_.Calculation().unknowns;
}

// Builds and factorises a fresh system for the taps currently set on the diagram. On a singular
// matrix `solution` keeps its former content, so callers must test the result before reading it.
bool TTrafoCalc::SolveStiff(std::vector<TComplex>& solution) {
  TNetSystem system = AllocNetMatrices(n_);
  BuildNetEquations(diagram_, system.Y, system.b, n_, diagram_.Calculation().frequency, kPositiveSequence,
                    SolveModes::TapChangerNetwork, false);
  if (!system.Factor().Factorised()) return false;
  system.Substitute();
  solution = system.b;
  return true;
}

std::vector<VoltagePair> TTrafoCalc::PinVoltages(std::span<const TComplex> solution) const {
  std::vector<VoltagePair> pairs;
  for (const CompHandle t : transformers_)
    pairs.push_back({Modulus(NodeVoltage(*t, solution, 1, n_)), Modulus(NodeVoltage(*t, solution, 2, n_))});
  return pairs;
}

// Fills D_ by finite differences against base_. The results distributed here are the primary
// voltages that LoadMatrix(G_, false) later reads, so this has to run before it.
bool TTrafoCalc::dVdTap() {
  std::vector<TComplex> solution;
  if (!SolveStiff(solution)) return false;
  DistributeResults(diagram_, n_, solution, diagram_.Calculation().frequency);
  base_ = PinVoltages(solution);
  MarkDeadLoadsAndGenerators(diagram_);

  // Each column: the stiff network built anew with a small tap on transformer k alone.
  D_.assign(static_cast<std::size_t>(count_) * static_cast<std::size_t>(count_), TComplex{});
  for (int k = 1; k <= count_; ++k) {
    progress_.Report(kTapMeasurementStage, k - 1, count_);
    SetTapOffset(*transformers_[ElementIndex(k)], kMeasuringTap);
    // Only one transformer may be tapped during a column's solution. The last one keeps its
    // measuring tap after the loop; Run clears it before the first operating point.
    if (k > 1) SetTapOffset(*transformers_[ElementIndex(k - 1)], 0.0f);
    // A failed solution leaves column k at zero. The diagonal is then zero too, and
    // CheckSmallDiagonalElements marks the transformer weak.
    if (!SolveStiff(solution)) continue;
    const std::vector<VoltagePair> now = PinVoltages(solution);
    for (int i = 1; i <= count_; ++i) {
      D_[ElementIndex(i) * static_cast<std::size_t>(count_) + ElementIndex(k)] = {
          (now[ElementIndex(i)].primary - base_[ElementIndex(i)].primary) * kPerUnitTap,
          (now[ElementIndex(i)].secondary - base_[ElementIndex(i)].secondary) * kPerUnitTap};
    }
  }
  progress_.Report(kTapMeasurementStage, count_, count_);
  return true;
}

// Sizes the arrays that the next steps write by index, so it must come before them.
// FindParallelTrafos also relies on parallel_ starting at 0.
void TTrafoCalc::GetCalcMemory() {
  const auto c = static_cast<std::size_t>(count_);
  M_ = AllocRealSystem(count_);
  G_ = AllocRealSystem(count_);
  weak_.assign(c, 0);
  upper_.assign(c, 0.0f);
  lower_.assign(c, 0.0f);
  limitState_.assign(c, 0);
  parallel_.assign(c, 0);
  setValues_.assign(c, 0.0f);
  mismatch_.assign(c, 1.0f);
}

void TTrafoCalc::CheckSmallDiagonalElements() {
  for (int i = 1; i <= count_; ++i) {
    const float v2 = base_[ElementIndex(i)].secondary;
    // A unit tap must raise the secondary by at least 5 % of its base voltage: at 230 V a
    // sensitivity of 11.5 V passes and 10 V is weak. Testing v2 first also keeps a dead secondary
    // out of the division.
    weak_[ElementIndex(i)] = v2 > 1.0f && ImD(i, i) / v2 >= 0.05f ? 0 : 1;
  }
}

// Transformers count as parallel when their secondaries react almost alike to each tap, that is
// when their rows of ImD differ by less than 1 % of the row's absolute sum. Rows (100, 98) and
// (99.5, 98.5) differ by 1 against 198, about 0.5 %, and are linked.
void TTrafoCalc::FindParallelTrafos() {
  for (int s = 1; s <= count_; ++s) {
    float own = 0.0f;
    for (int i = 1; i <= count_; ++i) own += std::fabs(ImD(s, i));
    if (!(own > 0.0f)) continue;
    for (int j = s + 1; j <= count_; ++j) {
      float difference = 0.0f;
      for (int i = 1; i <= count_; ++i) difference += std::fabs(ImD(s, i) - ImD(j, i));
      if (difference / own < 0.01f) {
        Par(j) = s;
        // Linking just the next similar row builds a chain: with 1, 2 and 3 alike, Par(2) = 1 and
        // Par(3) = 2, which the second loop walks down from 3.
        break;
      }
    }
  }
  // Each chain of links (from higher to lower indices) gets one master: the member that
  // moves its own secondary voltage most.
  std::vector<bool> visited(static_cast<std::size_t>(count_), false);
  for (int start = count_; start >= 1; --start) {
    if (visited[ElementIndex(start)]) continue;
    std::vector<int> members;
    for (int m = start; m >= 1 && m <= count_ && !visited[ElementIndex(m)]; m = Par(m)) {
      visited[ElementIndex(m)] = true;
      members.push_back(m);
    }
    int master = members.front();
    for (const int m : members)
      if (ImD(m, m) > ImD(master, master)) master = m;
    if (members.size() < 2) continue;
    for (const int m : members) Par(m) = master;
    // Zero marks the master, so that it keeps its own voltage equation while the others follow it.
    Par(master) = 0;
  }
}

void TTrafoCalc::ReadTapLimits() {
  for (int i = 1; i <= count_; ++i) {
    const TComp& t = *transformers_[ElementIndex(i)];
    const RegulationSlots slots = RegulationSlotsOf(t);
    const float rMin = slots.tapMin > 0 ? t.GetPar(slots.tapMin) : 0.85f;
    const float rMax = slots.tapMax > 0 ? t.GetPar(slots.tapMax) : 0.85f;
    // The offset 1/r - 1 falls as r grows, so the smallest ratio gives the upper limit: 0.85
    // becomes about 0.176, while 1.15 becomes about -0.130.
    upper_[ElementIndex(i)] = RatioToTapOffset(rMin);
    lower_[ElementIndex(i)] = RatioToTapOffset(rMax);
  }
}

// Set values are phase voltages: 400 V becomes about 230.9 V. A set value of 1 or less counts as
// not given and the rated secondary voltage takes its place. The result stays positive, which the
// divisions by it in ConstructRhs and ListUnregulated need.
void TTrafoCalc::ReadSecondaryVoltages() {
  for (int i = 1; i <= count_; ++i) {
    const TComp& t = *transformers_[ElementIndex(i)];
    const float v2 = t.GetPar(TwoWindingPar::V2);
    const float u2 = v2 >= 1.0f ? v2 / kSqrt3 : 1.0f;
    const RegulationSlots slots = RegulationSlotsOf(t);
    const float set = slots.setValue > 0 ? t.GetPar(slots.setValue) : 1.0f;
    setValues_[ElementIndex(i)] = set > 1.0f ? set / kSqrt3 : u2;
  }
}

// Turns the row of a fixed transformer into "step = right-hand side", which ConstructRhs sets to
// 0, and clears its column so that it does not enter the other rows. A weak parallel member is
// left alone, since ModifyMatrForParallelTrafos replaces its row anyway.
void TTrafoCalc::ConstantTap(TRealSystem& x, bool withLimits) {
  for (int i = 1; i <= count_; ++i) {
    const bool fixed =
        (weak_[ElementIndex(i)] == 1 && Par(i) == 0) || (withLimits && limitState_[ElementIndex(i)] != 0);
    if (!fixed) continue;
    for (int j = 1; j <= count_; ++j) {
      RealMatrixPut(x.matrix, i, j, count_, count_, 0.0f);
      RealMatrixPut(x.matrix, j, i, count_, count_, 0.0f);
    }
    RealMatrixPut(x.matrix, i, i, count_, count_, 1.0f);
  }
}

// Replaces each member's voltage equation by a coupling to its master, because the nearly equal
// rows of parallel transformers would make the matrix close to singular. It must follow
// ConstantTap, whose unit rows it overwrites for members.
void TTrafoCalc::ModifyMatrForParallelTrafos(TRealSystem& x) {
  if (count_ < 2) return;
  for (int b = 1; b <= count_; ++b) {
    const int o = Par(b);
    if (o < 1 || o > count_) continue;
    for (int j = 1; j <= count_; ++j) RealMatrixPut(x.matrix, b, j, count_, count_, 0.0f);
    RealMatrixPut(x.matrix, b, b, count_, count_, 1.0f);
    const TComp& member = *transformers_[ElementIndex(b)];
    const TComp& master = *transformers_[ElementIndex(o)];
    const float u1 = member.GetPar(TwoWindingPar::V1), u2 = member.GetPar(TwoWindingPar::V2);
    const float w1 = master.GetPar(TwoWindingPar::V1), w2 = master.GetPar(TwoWindingPar::V2);
    float factor = -1.0f;
    if (u1 > 0.0f && u2 > 0.0f && w1 > 0.0f && w2 > 0.0f) {
      // Both keep the same secondary no-load voltage.
      const float vb =
          Modulus({member.Results().GetVar(TwoWindingVar::V1r), member.Results().GetVar(TwoWindingVar::V1i)});
      const float vm =
          Modulus({master.Results().GetVar(TwoWindingVar::V1r), master.Results().GetVar(TwoWindingVar::V1i)});
      // h and l are the changes of the no-load secondary voltage per unit tap of member and
      // master. The row states vb * u2/u1 + h * xb = vm * w2/w1 + l * xo, divided by h. With vb =
      // vm = 100, ratios 0.1 and 0.105 and no primary change, the factor is -1.05 and the mismatch
      // 0.05.
      const float h = (vb + ReD(b, b)) * u2 / u1;
      const float l = (vm + ReD(o, o)) * w2 / w1;
      if (h > 0.0f && l > 0.0f) {
        factor = -l / h;
        mismatch_[ElementIndex(b)] = (vm * w2 / w1 - vb * u2 / u1) / ((u2 / u1) * (vb + ReD(b, b)));
      }
    }
    RealMatrixPut(x.matrix, b, o, count_, count_, factor);
  }
}

// Refills the whole matrix from D_, since the previous factorisation has overwritten it.
void TTrafoCalc::LoadMatrix(TRealSystem& x, bool withLimits) {
  for (int i = 1; i <= count_; ++i)
    for (int k = 1; k <= count_; ++k) RealMatrixPut(x.matrix, i, k, count_, count_, ImD(i, k));
  ConstantTap(x, withLimits);
  ModifyMatrForParallelTrafos(x);
  x.Factor();
}

float TTrafoCalc::SecondaryVoltage(int i) const {
  const TComp& t = *transformers_[ElementIndex(i)];
  return Modulus({t.Results().GetVar(TwoWindingVar::V2r), t.Results().GetVar(TwoWindingVar::V2i)});
}

// Writes the deviations to M_.rhs and returns their mean relative size. Held transformers get a
// zero row but still count in the mean: with two transformers set to 230 V and one off by 4.6 V it
// is 4.6 / (230 * 2) = 0.01.
float TTrafoCalc::ConstructRhs() {
  float mean = 0.0f;
  for (int i = 1; i <= count_; ++i) {
    const float set = setValues_[ElementIndex(i)];
    const float deviation = set - SecondaryVoltage(i);
    const bool held = weak_[ElementIndex(i)] == 1 || limitState_[ElementIndex(i)] != 0;
    M_.rhs[ElementIndex(i)] = held ? 0.0f : deviation;
    mean += std::fabs(deviation) / (set * static_cast<float>(count_));
  }
  return mean;
}

// Must run after ConstructRhs, whose entries it replaces for parallel members. The first pass
// removes the members' initial mismatch; later passes use 0, so that they only follow the master's
// step.
void TTrafoCalc::ModifyRhsForParallelTrafos(int pass) {
  for (int a = 1; a <= count_; ++a)
    if (Par(a) > 0) M_.rhs[ElementIndex(a)] = pass == 1 ? mismatch_[ElementIndex(a)] : 0.0f;
}

bool TTrafoCalc::RemoveConstraintsIf() {
  bool released = false;
  for (int i = 1; i <= count_; ++i) {
    const int state = limitState_[ElementIndex(i)];
    if (Par(i) != 0 || state == 0) continue;
    const float free = G_.rhs[ElementIndex(i)];
    if (!((state == 1 && free < -0.001f) || (state == -1 && free > 0.001f))) continue;
    limitState_[ElementIndex(i)] = 0;
    released = true;
    for (int m = 1; m <= count_; ++m)
      if (Par(m) == i) limitState_[ElementIndex(m)] = 0;
  }
  return released;
}

// Adds the steps in M_.rhs to the present taps and clips them. `limitChanged` is only ever raised
// here, so the caller clears it first. A tap inside the range leaves the limit state untouched;
// clearing it is the task of RemoveConstraintsIf.
float TTrafoCalc::NewTapPositions(bool& limitChanged) {
  float mean = 0.0f;
  for (int i = 1; i <= count_; ++i) {
    TComp& t = *transformers_[ElementIndex(i)];
    const float step = M_.rhs[ElementIndex(i)];
    const float x = TapOffset(t) + step;
    int& state = limitState_[ElementIndex(i)];
    if (x > upper_[ElementIndex(i)]) {
      SetTapOffset(t, upper_[ElementIndex(i)]);
      limitChanged = limitChanged || state != 1;
      state = 1;
    } else if (x > lower_[ElementIndex(i)]) {
      SetTapOffset(t, x);
    } else {
      SetTapOffset(t, lower_[ElementIndex(i)]);
      limitChanged = limitChanged || state != -1;
      state = -1;
    }
    // The mean takes the step as solved, before clipping: a step of 0.05 cut to 0.01 by a limit
    // still counts as 0.05.
    mean += std::fabs(step) / static_cast<float>(count_);
  }
  return mean;
}

// Store is skipped so that intermediate passes do not become the initial state of later
// calculations; RunTapChangerLoadFlow stores the final one.
OperatingPointRun TTrafoCalc::OperatingPoint() {
  if (kind_ == 1)
    return RunLoadFlow(diagram_, SolveModes::LoadFlowWithTapChangers, OperatingPointStore::Skip, progress_);
  return SolveWithGivenVoltages(diagram_, SolveModes::GivenOutputVoltagesWithTapChangers, OperatingPointStore::Skip,
                                progress_);
}

// Reads the results of the last operating point, so it must follow the passes. It also runs after
// a converged run, because the mean deviation can be small while a single transformer is off or at
// its limit.
void TTrafoCalc::ListUnregulated(TapChangerRun& run) const {
  for (int i = 1; i <= count_; ++i) {
    // A transformer without tap range, or one whose secondary the taps cannot move, is not
    // regulated at all.
    if (weak_[ElementIndex(i)] == 1 || !(upper_[ElementIndex(i)] > lower_[ElementIndex(i)])) continue;
    const float set = setValues_[ElementIndex(i)];
    const bool atLimit = limitState_[ElementIndex(i)] != 0;
    const bool off = std::fabs(set - SecondaryVoltage(i)) / set > kTapVoltageTolerance;
    if (!atLimit && !off) continue;
    TComp& t = *transformers_[ElementIndex(i)];
    run.unregulated.push_back(&t);
    diagram_.Warnings().Add(WarningKind::TapNotRegulated, t.GetLabel().Caption());
  }
}

TapChangerRun TTrafoCalc::Run() {
  TapChangerRun run;
  run.transformers = true;
  {
    const ProtectionArraysScope arrays(diagram_);
    if (n_ <= 0 || !dVdTap()) {
      diagram_.Calculation().messages.emplace_back(kCoeffMatrixError);
      // `transformers` is already true and `converged` still false, so Succeeded() reports
      // failure.
      return run;
    }
  }
  GetCalcMemory();
  CheckSmallDiagonalElements();
  FindParallelTrafos();
  ReadTapLimits();
  ReadSecondaryVoltages();
  // G_ is factorised once, as its matrix does not depend on the limit states.
  LoadMatrix(G_, false);

  for (const CompHandle t : transformers_) SetTapOffset(*t, 0.0f);
  // The first deviations need an operating point with untapped transformers.
  run.last = OperatingPoint();
  bool limitChanged = false;
  for (int pass = 1; pass <= kTapChangerPasses && !run.converged; ++pass) {
    run.passes = pass;
    const float meanDeviation = ConstructRhs();
    ModifyRhsForParallelTrafos(pass);
    // Copied before either Substitute, which overwrites the right-hand side with the solution.
    G_.rhs = M_.rhs;
    G_.Substitute();
    const bool released = RemoveConstraintsIf();
    // The matrix of M_ depends on the limit states, so its factors are reused until the previous
    // pass hit a limit or this one released one.
    if (pass == 1 || limitChanged || released) LoadMatrix(M_, true);
    M_.Substitute();
    limitChanged = false;
    const float meanTapChange = NewTapPositions(limitChanged);
    run.last = OperatingPoint();
    // The deviation was measured before this pass moved the taps, so a pass that meets the voltage
    // tolerance has still applied one more correction. The tap criterion ends runs whose voltages
    // stay off while the taps hardly move.
    run.converged = meanDeviation < kTapVoltageTolerance || meanTapChange < kTapChangeTolerance;
  }
  for (const CompHandle t : transformers_) ShowTapPosition(*t);
  if (!run.converged) diagram_.Calculation().messages.emplace_back(kTapsNotConverged);
  ListUnregulated(run);
  return run;
}

}  // namespace

// Clamps r to 0.5..1.5: the fixed results are 1/1.5 - 1 = -1/3 and 1/0.5 - 1 = 1. This also keeps
// zero and negative ratios out of the division.
float RatioToTapOffset(float r) {
  if (r > 1.5f) return -0.33333334f;
  if (r > 0.5f) return 1.0f / r - 1.0f;
  return 1.0f;
}

TapChangerRun RunTapChangerLoadFlow(TCompSet& diagram, int kind, CalculationProgress& progress) {
  TTrafoCalc calc(diagram, kind, progress);
  calc.Initialize();
  TapChangerRun run;
  // `transformers` stays false on this path, so Succeeded() depends on the operating point alone.
  if (calc.Count() < 1) {
    run.last = kind == 1 ? RunLoadFlow(diagram, SolveModes::LoadFlow, OperatingPointStore::Keep, progress)
                         : SolveWithGivenVoltages(diagram, SolveModes::GivenOutputVoltages, OperatingPointStore::Keep,
                                                  progress);
    return run;
  }
  run = calc.Run();
  // Only a run that converged on a solved operating point becomes the initial state of
  // later calculations.
  if (run.Succeeded()) {
    const auto mode = kind == 1 ? SolveModes::LoadFlowWithTapChangers : SolveModes::GivenOutputVoltagesWithTapChangers;
    StoreOperatingPoint(diagram, mode, run.last.solution);
  }
  return run;
}

}  // namespace netprot
