#include "calc/load_flow.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation_scope.h"
#include "model/component.h"
#include "model/diagram.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/load_scenarios.h"
#include "model/message_button.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/lu.h"
#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

constexpr double kCorrectionLimit = 1e8;

double Clipped(double x) {
  if (std::fabs(x) < kCorrectionLimit) return x;
  return x > 0.0 ? kCorrectionLimit : -kCorrectionLimit;
}

double DoubleMagnitude(float re, float im) { return std::hypot(static_cast<double>(re), static_cast<double>(im)); }

// The desired three-phase active power of a generator.
float DesiredPower(const TComp& generator) { return generator.GetPar(GeneratorPar::P) * ParallelCount(generator); }

bool AllGeneratorsHavePower(std::span<const CompHandle> generators) {
  return std::all_of(generators.begin(), generators.end(),
                     [](CompHandle g) { return g->GetPar(GeneratorPar::P) > 0.0f; });
}

// The loads ("Load" and "Load (current drain)" as they come) and the last feeder.
void CollectLoadsAndSlack(const TCompSet& diagram, std::vector<CompHandle>& loads, CompHandle& slack) {
  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    if (name == kLoad || name == kCurrentDrain) loads.push_back(&c);
    if (name == kFeeder) slack = &c;
  });
}

CompHandle FindSlackFeeder(const TCompSet& diagram) {
  const std::vector<CompHandle> feeders = CollectFeeders(diagram);
  return feeders.empty() ? nullptr : feeders.front();
}

}  // namespace

void MarkDeadLoadsAndGenerators(TCompSet& diagram) {
  ForEachInUse(diagram, [](TComp& c) {
    const std::string& name = c.GetName();
    if (name == kLoad) {
      c.Marks().LoadFlowDead = DoubleMagnitude(c.GetVar(LoadVar::Ir), c.GetVar(LoadVar::Ii)) < 0.01;
    } else if (name == kGenerator) {
      const float p = DesiredPower(c);
      const float u = c.GetPar(GeneratorPar::Vn);
      float threshold = 1.0f;
      if (p > 0.0f && u > 0.0f) {
        threshold = std::min(0.07f * p / (kSqrt3 * u), 0.0125f * u);
        if (!(threshold > 1.0f)) threshold = 1.0f;
      }
      c.Marks().LoadFlowDead = DoubleMagnitude(c.GetVar(GeneratorVar::Ir), c.GetVar(GeneratorVar::Ii)) < threshold;
    }
  });
}

// ---------------------------------------------------------------------------------------

TLoadFlow::TLoadFlow(TCompSet& diagram, bool& ok) : TSetVoltage(diagram, ok) {
  ok = false;
  nL_ = drainCount_ + loadCount_;
  slackCount_ = feederCount_;
  bool generatorsUsable = nG_ > 0;
  if (generatorsUsable && !AllGeneratorsHavePower(generators_)) {
    ShowButtonMessage(kNonpositivePowers);
    generatorsUsable = false;
  }
  if (!generatorsUsable && !(nL_ > 0 && slackCount_ > 0)) {
    ShowButtonMessage(kNoGeneratorOrLoad);
    return;
  }
  if (n_ > 0) {
    w_.assign(static_cast<std::size_t>(n_), TComplex{});
    v_.assign(static_cast<std::size_t>(n_), TComplex{});
  }
  if (slackCount_ == 0) {
    ShowButtonMessage(kNoSlackBus);
    return;
  }
  if (nL_ > 0) {
    const auto g = static_cast<std::size_t>(nG_), l = static_cast<std::size_t>(nL_);
    if (nG_ > 0) {
      SLV_.assign(l * g, TComplex{});
      TGV_.assign(g * l, TComplex{});
      TGI_.assign(g * l, TComplex{});
    }
    TLV_.assign(l * l, TComplex{});
    CollectLoadsAndSlack(diagram_, loads_, slack_);
    nL_ = static_cast<int>(loads_.size());
  } else {
    slack_ = FindSlackFeeder(diagram_);
  }
  ok = true;
}

void TLoadFlow::GeneratorSensitivities() {
  for (int i = 1; i <= nG_; ++i) {
    InjectUnit(*generators_[ElementIndex(i)]);
    for (int k = 1; k <= nG_; ++k) Put(SI_, k, i, nG_, Response(*generators_[ElementIndex(k)], 2));
    for (int l = 1; l <= nL_; ++l) Put(SLV_, l, i, nG_, Response(*loads_[ElementIndex(l)], 1));
  }
}

void TLoadFlow::LoadSensitivities() {
  for (int m = 1; m <= nL_; ++m) {
    InjectUnit(*loads_[ElementIndex(m)]);
    for (int k = 1; k <= nG_; ++k) {
      Put(TGV_, k, m, nL_, Response(*generators_[ElementIndex(k)], 1));
      Put(TGI_, k, m, nL_, Response(*generators_[ElementIndex(k)], 2));
    }
    for (int l = 1; l <= nL_; ++l) Put(TLV_, l, m, nL_, Response(*loads_[ElementIndex(l)], 1));
  }
}

TLoadFlow::LoadSet TLoadFlow::SetPower(const TComp& load) const {
  if (load.GetName() == kCurrentDrain) return {load.GetPar(CurrentDrainPar::VA), load.GetPar(CurrentDrainPar::Cosfii)};
  if (load.GetName() == kLoad) {
    const float s = GetLoadParam(diagram_, load, LoadPar::VA) * GetLoadParam(diagram_, load, LoadPar::M) *
                    diagram_.Settings().loadMultiplier;
    return {s, GetLoadParam(diagram_, load, LoadPar::Pf)};
  }
  return {};
}

void TLoadFlow::GeneratorRows(int g) {
  const TComp& generator = *generators_[ElementIndex(g)];
  const TComplex V = NodeVoltage(generator, w_, 1, n_);
  const TComplex I = NodeVoltage(generator, w_, 2, n_);
  const double Vr = V.re, Vi = V.im, Ir = I.re, Ii = I.im;
  const int p = 2 * g - 1, q = 2 * g;
  const bool dead = generator.Marks().LoadFlowDead;
  const bool caseA = dead || ComplexAbs(S(g, g)) <= 0.01;
  const int t = caseA ? 0 : Tie(g);

  // The entries of a column block whose unknown moves V_g by cV and I_g by cI per unit.
  const auto general = [&](const TComplex& cV, const TComplex& cI, int col, bool voltageRow) {
    const double a2 = cV.re, b2 = cV.im, a1 = cI.re, b1 = cI.im;
    A(p, col) = Vr * a1 + Vi * b1 + Ir * a2 + Ii * b2;
    A(p, col + 1) = -Vr * b1 + Vi * a1 - Ir * b2 + Ii * a2;
    if (!voltageRow) return;
    A(q, col) = Vr * a2 + Vi * b2;
    A(q, col + 1) = -Vr * b2 + Vi * a2;
  };

  const TComplex own = At(SI_, g, g, nG_);
  if (caseA) {
    // The output does not follow the own source value: active and reactive power change
    // with the generator's own current sensitivity.
    if (ComplexAbs(own) <= 0.01) {
      A(p, p) = 1.0;
      A(q, q) = 1.0;
    } else {
      const double a = own.re, b = own.im;
      A(p, p) = Vr * a + Vi * b;
      A(p, q) = -Vr * b + Vi * a;
      A(q, p) = -Vr * b + Vi * a;
      A(q, q) = -Vr * a - Vi * b;
    }
  } else {
    for (int j = 1; j <= nG_; ++j) general(S(g, j), At(SI_, g, j, nG_), 2 * j - 1, t == 0);
    if (t >= 1 && t <= nG_) {
      // The difference of the two tied corrections lies along the active-power gradient.
      const double x0 = A(p, p), y0 = A(p, q);
      A(q, p) = y0;
      A(q, 2 * t - 1) = -y0;
      A(q, q) = -x0;
      A(q, 2 * t) = x0;
    } else if (t > nG_) {
      A(q, q) = 1.0;
    }
  }
  for (int m = 1; m <= nL_; ++m) general(At(TGV_, g, m, nL_), At(TGI_, g, m, nL_), 2 * nG_ + 2 * m - 1, t == 0);

  if (dead && ComplexAbs(own) <= 0.01) return;
  const float power = DesiredPower(generator);
  if (power > 0.0f) {
    R(p) = power / 3.0 - (Vr * Ir + Vi * Ii);
  } else {
    ShowButtonMessage(kNonpositivePower);
  }
  // A generator whose output the network holds (case A) cannot reach another voltage: its
  // reactive power stays, else the voltage error would move it without end.
  if (t <= 0 && !caseA) {
    const double u = generator.GetPar(GeneratorPar::Vn);
    R(q) = (u * u / 3.0 - (Vr * Vr + Vi * Vi)) / 2.0;
  }
}

void TLoadFlow::LoadRows(int l) {
  const TComp& load = *loads_[ElementIndex(l)];
  const TComplex V = NodeVoltage(load, w_, 1, n_);
  const TComplex J = NodeVoltage(load, v_, 2, n_);
  const double Vr = V.re, Vi = V.im, Jr = J.re, Ji = J.im;
  const int p = 2 * nG_ + 2 * l - 1, q = p + 1;

  // The power the load draws, P = Re V J*, Q = Im V J*, moved by a voltage change c.
  const auto voltageColumns = [&](const TComplex& c, int col) {
    const double a = c.re, b = c.im;
    A(p, col) += Jr * a + Ji * b;
    A(p, col + 1) += -Jr * b + Ji * a;
    A(q, col) += Jr * b - Ji * a;
    A(q, col + 1) += Jr * a + Ji * b;
  };
  for (int j = 1; j <= nG_; ++j) voltageColumns(At(SLV_, l, j, nG_), 2 * j - 1);

  const bool dead = load.Marks().LoadFlowDead;
  if (dead) {
    A(p, p) = 1.0;
    A(q, q) = 1.0;
  } else {
    for (int m = 1; m <= nL_; ++m) voltageColumns(At(TLV_, l, m, nL_), 2 * nG_ + 2 * m - 1);
    A(p, p) += Vr;
    A(p, q) += Vi;
    A(q, p) += Vi;
    A(q, q) -= Vr;
  }

  const LoadSet set = SetPower(load);
  if (std::fabs(set.pf) > 1.0f) {
    ShowButtonMessage(kNotReasonableLoad);
    return;
  }
  if (dead) return;
  const double pSet = static_cast<double>(set.pf) * set.s / 3.0;
  const double qSet = set.s * std::sqrt(1.0 - static_cast<double>(set.pf) * set.pf) / 3.0;
  R(p) = pSet - (Vr * Jr + Vi * Ji);
  R(q) = qSet - (Vi * Jr - Vr * Ji);
}

void TLoadFlow::Mismatches(OperatingPointRun& run) const {
  double active = 0.0, reactive = 0.0;
  for (const CompHandle g : generators_) {
    if (g->Marks().LoadFlowDead || !(DesiredPower(*g) > 0.0f)) continue;
    const TComplex V = NodeVoltage(*g, w_, 1, n_), I = NodeVoltage(*g, w_, 2, n_);
    const double p = 3.0 * (static_cast<double>(V.re) * I.re + static_cast<double>(V.im) * I.im);
    active = std::max(active, std::fabs(DesiredPower(*g) - p));
  }
  for (const CompHandle l : loads_) {
    const LoadSet set = SetPower(*l);
    if (l->Marks().LoadFlowDead || std::fabs(set.pf) > 1.0f) continue;
    const TComplex V = NodeVoltage(*l, w_, 1, n_), J = NodeVoltage(*l, v_, 2, n_);
    const double p = 3.0 * (static_cast<double>(V.re) * J.re + static_cast<double>(V.im) * J.im);
    const double q = 3.0 * (static_cast<double>(V.im) * J.re - static_cast<double>(V.re) * J.im);
    active = std::max(active, std::fabs(static_cast<double>(set.pf) * set.s - p));
    reactive = std::max(reactive, std::fabs(set.s * std::sqrt(1.0 - static_cast<double>(set.pf) * set.pf) - q));
  }
  run.largestActiveMismatch = active;
  run.largestReactiveMismatch = reactive;
}

bool TLoadFlow::LoadFlowIterate(OperatingPointRun& run) {
  if (nG_ == 0 && nL_ == 0) return false;
  N_ = 2 * (nG_ + nL_);
  const auto size = static_cast<std::size_t>(N_);
  jacobian_.assign(size * size, 0.0);
  residual_.assign(size, 0.0);
  std::vector<double> scale(size, 0.0);
  std::vector<std::int32_t> pivots(size, 0);
  v_ = rhs_;
  w_ = base_;

  double largest = 0.0;
  for (const TComplex& value : rhs_) largest = std::max(largest, ComplexAbs(value));
  const double tolerance = largest > 1.0 ? 1e-5 * largest : 1e-5;

  bool converged = false;
  for (int iteration = 1; iteration <= kLoadFlowIterations && !converged; ++iteration) {
    run.iterations = iteration;
    std::fill(jacobian_.begin(), jacobian_.end(), 0.0);
    std::fill(residual_.begin(), residual_.end(), 0.0);
    std::fill(scale.begin(), scale.end(), 0.0);
    std::fill(pivots.begin(), pivots.end(), 0);
    for (int g = 1; g <= nG_; ++g) GeneratorRows(g);
    for (int l = 1; l <= nL_; ++l) LoadRows(l);

    DoubleLU(jacobian_, scale, N_, pivots);
    DoubleLUSubstitute(jacobian_, N_, pivots, residual_);

    const auto correct = [&](const TComp& c, int row) {
      const TComplex now = NodeVoltage(c, v_, 2, n_);
      const TComplex step{static_cast<float>(Clipped(R(row))), static_cast<float>(Clipped(R(row + 1)))};
      PutNodeValue(c, v_, 2, ComplexAdd(now, step), n_);
    };
    for (int g = 1; g <= nG_; ++g) correct(*generators_[ElementIndex(g)], 2 * g - 1);
    for (int l = 1; l <= nL_; ++l) correct(*loads_[ElementIndex(l)], 2 * nG_ + 2 * l - 1);
    w_ = v_;
    Substitute(w_);

    double sum = 0.0;
    for (const double x : residual_) sum += std::fabs(x);
    converged = sum / N_ <= tolerance;
  }

  if (converged) {
    Distribute(w_);
    Mismatches(run);
  } else {
    // The components show the plain solution with the initial source values and currents.
    ShowButtonMessage(kLoadFlowNotConverged);
    Distribute(base_);
  }
  return converged;
}

// ---------------------------------------------------------------------------------------

OperatingPointRun RunLoadFlow(TCompSet& diagram, std::uint8_t solveMode, OperatingPointStore store) {
  OperatingPointRun run;
  if (solveMode != SolveModes::LoadFlowWithTapChangers) {
    diagram.Deactivate();
    SolveNet(diagram, false, SolveModes::Plain);
    MarkDeadLoadsAndGenerators(diagram);
  }
  bool ok = false;
  TLoadFlow loadFlow(diagram, ok);
  if (!ok) return run;
  run.started = true;

  const ProtectionArraysScope arrays(diagram);
  run.factorised = loadFlow.FactorLoadFlowMatrix(solveMode);
  if (!run.factorised) {
    ShowButtonMessage(kCoeffMatrixError);
    return run;
  }
  loadFlow.BaseSolution();
  if (loadFlow.GeneratorCount() > 0) {
    loadFlow.GeneratorVoltageSensitivities();
    loadFlow.GeneratorSensitivities();
  }
  loadFlow.LoadSensitivities();
  if (loadFlow.GeneratorCount() > 0) loadFlow.FindTiedGenerators();
  run.converged = loadFlow.LoadFlowIterate(run);
  const std::span<const TComplex> solution = loadFlow.Solution();
  run.solution.assign(solution.begin(), solution.end());
  // An unconverged run is no operating point: later faults must not start from it.
  if (run.Succeeded() && store == OperatingPointStore::Keep) StoreOperatingPoint(diagram, solveMode, run.solution);
  return run;
}

}  // namespace netprot
