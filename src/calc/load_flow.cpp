/*
 * Solves the operating point by correcting generator source values and load currents until the set
 * powers and voltages are met. RunLoadFlow drives the order: a plain solution and the dead marks,
 * the constructor that reads those marks, factoring, base solution, sensitivities, generator ties,
 * then the iteration. In the iteration v_ holds the network's right-hand side and w_ the solution
 * that belongs to it, so the two must change together. residual_ carries the mismatches into the
 * linear solution and the corrections out of it. Component quantities are per phase in the
 * equations and three-phase in the parameters, hence the factors of 3.
 */
#include "calc/load_flow.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation_scope.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/load_scenarios.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "solver/equation_args.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

constexpr char kLoadFlowStage[] = "Load flow";

// Bound on the real and on the imaginary part of one correction, so that a nearly singular system
// cannot throw the float right-hand side out of range in one step.
constexpr double kCorrectionLimit = 1e8;

double Clipped(double x) {
  // The sign survives the cut: -3e9 becomes -1e8. A NaN fails both comparisons and also comes out
  // as -1e8.
  if (std::fabs(x) < kCorrectionLimit) return x;
  return x > 0.0 ? kCorrectionLimit : -kCorrectionLimit;
}

// The parts are widened before hypot so that large float currents do not overflow when squared.
double DoubleMagnitude(float re, float im) { return std::hypot(static_cast<double>(re), static_cast<double>(im)); }

// The desired three-phase active power of a generator.
float DesiredPower(const TComp& generator) { return generator.GetPar(GeneratorPar::P) * ParallelCount(generator); }

// An empty list gives true, so the constructor tests nG_ > 0 before it relies on this answer.
bool AllGeneratorsHavePower(std::span<const CompHandle> generators) {
  return std::all_of(generators.begin(), generators.end(),
                     [](CompHandle g) { return g->GetPar(GeneratorPar::P) > 0.0f; });
}

// The loads ("Load" and "Load (current drain)" as they come) and the last feeder.
void CollectLoadsAndSlack(const TCompSet& diagram, std::vector<CompHandle>& loads, CompHandle& slack) {
  // The order in which loads are pushed here fixes the load index l used by deadRow_, the Newton
  // columns and the rows of LoadRows.
  ForEachInUse(diagram, [&](TComp& c) {
    const std::string& name = c.GetName();
    if (name == kLoad || name == kCurrentDrain) loads.push_back(&c);
    if (name == kFeeder) slack = &c;
  });
}

// Takes the first feeder, while CollectLoadsAndSlack keeps the last one it meets; null when there
// is none.
CompHandle FindSlackFeeder(const TCompSet& diagram) {
  const std::vector<CompHandle> feeders = CollectFeeders(diagram);
  return feeders.empty() ? nullptr : feeders.front();
}

}  // namespace

// Reads the currents of the last stored solution, so a solution must have been distributed to the
// components first. The marks must also be set before a TLoadFlow is built, because its
// constructor numbers the dead loads from them.
void MarkDeadLoadsAndGenerators(TCompSet& diagram) {
  ForEachInUse(diagram, [](TComp& c) {
    const std::string& name = c.GetName();
    if (name == kLoad) {
      c.Marks().LoadFlowDead = DoubleMagnitude(c.Results().GetVar(LoadVar::Ir), c.Results().GetVar(LoadVar::Ii)) < 0.01;
    } else if (name == kGenerator) {
      const float p = DesiredPower(c);
      const float u = c.GetPar(GeneratorPar::Vn);
      float threshold = 1.0f;
      if (p > 0.0f && u > 0.0f) {
        // The limit is the smaller of 7 % of the rated current and 1.25 % of the voltage value,
        // but at least 1. For p = 100000 and u = 400 the two are 10.1 and 5, so a generator
        // carrying less than 5 is dead.
        threshold = std::min(0.07f * p / (kSqrt3 * u), 0.0125f * u);
        // The negated comparison also turns a NaN into 1.
        if (!(threshold > 1.0f)) threshold = 1.0f;
      }
      c.Marks().LoadFlowDead = DoubleMagnitude(c.Results().GetVar(GeneratorVar::Ir), c.Results().GetVar(GeneratorVar::Ii)) < threshold;
    }
  });
}

// ---------------------------------------------------------------------------------------

TLoadFlow::TLoadFlow(TCompSet& diagram, bool& ok, CalculationProgress& progress) : TSetVoltage(diagram, ok, progress) {
  // Stays false through each early return below and becomes true at the very end, so the caller
  // can drop an object that is only partly set up.
  ok = false;
  // A provisional count for the checks below; the number of loads actually collected replaces it.
  nL_ = drainCount_ + loadCount_;
  slackCount_ = feederCount_;
  bool generatorsUsable = nG_ > 0;
  // A generator without positive power stops the generators from justifying a run, but it does not
  // remove them: with a load and a feeder present the calculation goes on and nG_ still counts
  // them.
  if (generatorsUsable && !AllGeneratorsHavePower(generators_)) {
    diagram_.Calculation().messages.emplace_back(kNonpositivePowers);
    generatorsUsable = false;
  }
  if (!generatorsUsable && !(nL_ > 0 && slackCount_ > 0)) {
    diagram_.Calculation().messages.emplace_back(kNoGeneratorOrLoad);
    return;
  }
  if (n_ > 0) {
    w_.assign(static_cast<std::size_t>(n_), TComplex{});
    v_.assign(static_cast<std::size_t>(n_), TComplex{});
  }
  if (slackCount_ == 0) {
    diagram_.Calculation().messages.emplace_back(kNoSlackBus);
    return;
  }
  if (nL_ > 0) {
    CollectLoadsAndSlack(diagram_, loads_, slack_);
    nL_ = static_cast<int>(loads_.size());
  } else {
    slack_ = FindSlackFeeder(diagram_);
  }
  int dead = 0;
  // Dead loads get consecutive 0-based rows and live ones -1: live, dead, dead gives -1, 0, 1.
  // Afterwards `dead` is the number of rows deadSLV_ needs.
  for (const CompHandle load : loads_) deadRow_.push_back(load->Marks().LoadFlowDead ? dead++ : -1);
  if (nG_ > 0) deadSLV_.assign(static_cast<std::size_t>(dead) * static_cast<std::size_t>(nG_), TComplex{});
  ok = true;
}

// Needs the factored network. It first asks for all responses in one call and, if that is refused,
// injects at one generator after another; both ways fill S_, SI_ and deadSLV_ with the same
// layout, one row per observed quantity and one column per generator.
void TLoadFlow::GeneratorSensitivities() {
  if (nG_ <= 0) return;
  // Rows: every generator's output and source unknowns, then each dead load's voltage.
  std::vector<std::int32_t> sources, rows;
  for (const CompHandle g : generators_) {
    // Each generator contributes two consecutive rows, pin 1 (output voltage) then pin 2
    // (current). The copying below depends on this interleaving.
    sources.push_back(UnknownAt(*g, 2));
    rows.push_back(UnknownAt(*g, 1));
    rows.push_back(UnknownAt(*g, 2));
  }
  for (int l = 1; l <= nL_; ++l)
    if (deadRow_[ElementIndex(l)] >= 0) rows.push_back(UnknownAt(*loads_[ElementIndex(l)], 1));
  std::vector<TComplex> responses;
  if (UnitResponses(sources, rows, responses)) {
    const auto g = static_cast<std::size_t>(nG_);
    // The even response rows go to S_ and the odd ones to SI_. With two generators, rows 0 and 2
    // are voltages, rows 1 and 3 currents, and the dead loads start at element 2 * 2 * 2 = 8.
    for (std::size_t k = 0; k < g; ++k) {
      std::copy_n(responses.begin() + static_cast<std::ptrdiff_t>(2 * k * g), g,
                  S_.begin() + static_cast<std::ptrdiff_t>(k * g));
      std::copy_n(responses.begin() + static_cast<std::ptrdiff_t>((2 * k + 1) * g), g,
                  SI_.begin() + static_cast<std::ptrdiff_t>(k * g));
    }
    std::copy(responses.begin() + static_cast<std::ptrdiff_t>(2 * g * g), responses.end(), deadSLV_.begin());
    return;
  }
  for (int i = 1; i <= nG_; ++i) {
    // The responses read below belong to this injection, so they must all be stored before the
    // next generator's turn.
    InjectUnit(*generators_[ElementIndex(i)]);
    for (int k = 1; k <= nG_; ++k) {
      Put(S_, k, i, nG_, Response(*generators_[ElementIndex(k)], 1));
      Put(SI_, k, i, nG_, Response(*generators_[ElementIndex(k)], 2));
    }
    for (int l = 1; l <= nL_; ++l) {
      const int row = deadRow_[ElementIndex(l)];
      // Put counts rows from 1 while deadRow_ counts from 0, hence row + 1.
      if (row >= 0) Put(deadSLV_, row + 1, i, nG_, Response(*loads_[ElementIndex(l)], 1));
    }
  }
}

// A current drain is taken as entered, without the diagram's load multiplier. A load of 1000 VA
// with M = 0.5 and a multiplier of 1.2 gives s = 600. Other component names give zeros.
TLoadFlow::LoadSet TLoadFlow::SetPower(const TComp& load) const {
  if (load.GetName() == kCurrentDrain) return {load.GetPar(CurrentDrainPar::VA), load.GetPar(CurrentDrainPar::Cosfii)};
  if (load.GetName() == kLoad) {
    const float s = GetLoadParam(diagram_, load, LoadPar::VA) * GetLoadParam(diagram_, load, LoadPar::M) *
                    diagram_.Settings().loadMultiplier;
    return {s, GetLoadParam(diagram_, load, LoadPar::Pf)};
  }
  return {};
}

// Node 3 has its real part at place 4 and its imaginary part at 5. Callers must test for -1 before
// adding entries, since a missing pin or a node outside 1..n has no row or column.
int TLoadFlow::NetworkPlace(const TComp& component, int pin) const {
  const NodeRead read = component.GetNode(pin);
  if (read.missing || read.node <= 0 || read.node > n_) return -1;
  return 2 * (read.node - 1);
}

// Y in real form, each complex entry a + jb a block [a -b; b a], and -P: each correction
// enters the right-hand side at the unknown of its component's pin 2.
void TLoadFlow::NetworkRows(SparseRealSystem& system) const {
  // An entry 3 + 4j in row 1, column 2 becomes 3, -4 in real row 0 and 4, 3 in real row 1, at real
  // columns 2 and 3.
  const NetMatrix& Y = system_.Y;
  for (int i = 1; i <= n_; ++i) {
    const int r = 2 * (i - 1);
    for (const NetMatrix::Entry& e : Y.Row(i)) {
      const int c = 2 * (e.column - 1);
      system.Add(r, c, e.value.re);
      system.Add(r, c + 1, -static_cast<double>(e.value.im));
      system.Add(r + 1, c, e.value.im);
      system.Add(r + 1, c + 1, e.value.re);
    }
  }
  // The -1 entries move the correction to the left-hand side, so that these rows read Y dw - P x =
  // 0. A component without a node at pin 2 gets no entry here.
  const auto inject = [&](const TComp& c, int column) {
    const int r = NetworkPlace(c, 2);
    if (r < 0) return;
    system.Add(r, X(column), -1.0);
    system.Add(r + 1, X(column + 1), -1.0);
  };
  for (int g = 1; g <= nG_; ++g) inject(*generators_[ElementIndex(g)], 2 * g - 1);
  for (int l = 1; l <= nL_; ++l) inject(*loads_[ElementIndex(l)], 2 * nG_ + 2 * l - 1);
}

void TLoadFlow::GeneratorRows(int g, SparseRealSystem& system) {
  const TComp& generator = *generators_[ElementIndex(g)];
  const TComplex V = NodeVoltage(generator, w_, 1, n_);
  const TComplex I = NodeVoltage(generator, w_, 2, n_);
  const double Vr = V.re, Vi = V.im, Ir = I.re, Ii = I.im;
  const int p = 2 * g - 1, q = 2 * g;
  const bool dead = generator.Marks().LoadFlowDead;
  // A source value that barely moves the generator's own voltage cannot control it; the tie is
  // then ignored as well.
  const bool caseA = dead || ComplexAbs(S(g, g)) <= 0.01;
  // 0 means the generator holds its own voltage, 1..nG names the generator it is tied to, and a
  // larger value selects the last branch below.
  const int t = caseA ? 0 : Tie(g);
  const int vAt = NetworkPlace(generator, 1), iAt = NetworkPlace(generator, 2);

  // Through the network: the active power's change Ir dVr + Ii dVi + Vr dIr + Vi dIi, and
  // half the change of |V|^2, Vr dVr + Vi dVi, from the responses to every correction.
  const auto powerThroughNetwork = [&] {
    if (vAt >= 0) {
      system.Add(X(p), vAt, Ir);
      system.Add(X(p), vAt + 1, Ii);
    }
    if (iAt >= 0) {
      system.Add(X(p), iAt, Vr);
      system.Add(X(p), iAt + 1, Vi);
    }
  };
  const auto voltageThroughNetwork = [&] {
    if (vAt < 0) return;
    system.Add(X(q), vAt, Vr);
    system.Add(X(q), vAt + 1, Vi);
  };
  // The same entries for the column block of generator j, as the sensitivities give them.
  struct Block {
    double pr, pi, qr, qi;
  };
  // With dV = S dE and dI = SI dE, pr and qr multiply the real part of the correction and pi and
  // qi the imaginary part. For V = 230, I = 10, S = 0.5 and SI = -0.2j the block is pr = 5, pi =
  // 46, qr = 115, qi = 0.
  const auto general = [&](int j) {
    const TComplex cV = S(g, j), cI = At(SI_, g, j, nG_);
    const double a2 = cV.re, b2 = cV.im, a1 = cI.re, b1 = cI.im;
    return Block{Vr * a1 + Vi * b1 + Ir * a2 + Ii * b2, -Vr * b1 + Vi * a1 - Ir * b2 + Ii * a2, Vr * a2 + Vi * b2,
                 -Vr * b2 + Vi * a2};
  };

  const TComplex own = At(SI_, g, g, nG_);
  if (caseA) {
    // The output does not follow the own source value: active and reactive power change
    // with the generator's own current sensitivity; the other generators' corrections do
    // not enter, so their part of the network's response is taken out again.
    powerThroughNetwork();
    voltageThroughNetwork();
    // The sum includes the generator itself, whose own effect is put back below from its current
    // sensitivity alone. The influence of the load corrections stays in both rows.
    for (int j = 1; j <= nG_; ++j) {
      const Block b = general(j);
      system.Add(X(p), X(2 * j - 1), -b.pr);
      system.Add(X(p), X(2 * j), -b.pi);
      system.Add(X(q), X(2 * j - 1), -b.qr);
      system.Add(X(q), X(2 * j), -b.qi);
    }
    // Without a usable own sensitivity the diagonal would be almost empty; ones keep these rows
    // solvable.
    if (ComplexAbs(own) <= 0.01) {
      system.Add(X(p), X(p), 1.0);
      system.Add(X(q), X(q), 1.0);
    } else {
      const double a = own.re, b = own.im;
      system.Add(X(p), X(p), Vr * a + Vi * b);
      system.Add(X(p), X(q), -Vr * b + Vi * a);
      system.Add(X(q), X(p), -Vr * b + Vi * a);
      system.Add(X(q), X(q), -Vr * a - Vi * b);
    }
  } else {
    powerThroughNetwork();
    if (t == 0) {
      voltageThroughNetwork();
    } else if (t <= nG_) {
      // The difference of the two tied corrections lies along the active-power gradient.
      const Block b = general(g);
      // The row states y0 dx - x0 dy = 0 for the real and imaginary differences dx, dy. With x0 =
      // 5 and y0 = 46, a difference of 5 + 46j satisfies it.
      const double x0 = b.pr, y0 = b.pi;
      system.Add(X(q), X(p), y0);
      system.Add(X(q), X(2 * t - 1), -y0);
      system.Add(X(q), X(q), -x0);
      system.Add(X(q), X(2 * t), x0);
    } else {
      // With the zero residual this holds the imaginary part of the source correction at zero,
      // leaving the real part to meet the active power.
      system.Add(X(q), X(q), 1.0);
    }
  }

  // The residuals were cleared before the rows were built, so leaving here asks for no power
  // change.
  if (dead && ComplexAbs(own) <= 0.01) return;
  const float power = DesiredPower(generator);
  if (power > 0.0f) {
    // Power per phase: a desired 30000 with V = 230 and I = 40 leaves 10000 - 9200 = 800.
    R(p) = power / 3.0 - (Vr * Ir + Vi * Ii);
  } else {
    diagram_.Calculation().messages.emplace_back(kNonpositivePower);
  }
  // A generator whose output the network holds (case A) cannot reach another voltage: its
  // reactive power stays, else the voltage error would move it without end.
  if (t <= 0 && !caseA) {
    const double u = generator.GetPar(GeneratorPar::Vn);
    // Vn is line to line, so u * u / 3 is the squared phase voltage. The half matches row q, which
    // holds half the change of |V|^2: for u = 400 and V = 230 the residual is (53333 - 52900) / 2,
    // about 217.
    R(q) = (u * u / 3.0 - (Vr * Vr + Vi * Vi)) / 2.0;
  }
}

void TLoadFlow::LoadRows(int l, SparseRealSystem& system) {
  const TComp& load = *loads_[ElementIndex(l)];
  const TComplex V = NodeVoltage(load, w_, 1, n_);
  // A load current is an input to the network, so it is read from the right-hand side v_ and not
  // from the solution w_.
  const TComplex J = NodeVoltage(load, v_, 2, n_);
  const double Vr = V.re, Vi = V.im, Jr = J.re, Ji = J.im;
  const int p = 2 * nG_ + 2 * l - 1, q = p + 1;

  // The power the load draws, P = Re V J*, Q = Im V J*, moved by a voltage change.
  const int row = deadRow_[ElementIndex(l)];
  // Dividing the power equations by a vanishing current or voltage response would be
  // ill-conditioned, so a dead load gets unit diagonals instead. With J = 0 the other entries
  // vanish too and its current stays zero.
  if (row >= 0) {
    // A dead load's current follows the generator corrections alone.
    for (int j = 1; j <= nG_; ++j) {
      const TComplex c = At(deadSLV_, row + 1, j, nG_);
      const double a = c.re, b = c.im;
      system.Add(X(p), X(2 * j - 1), Jr * a + Ji * b);
      system.Add(X(p), X(2 * j), -Jr * b + Ji * a);
      system.Add(X(q), X(2 * j - 1), Jr * b - Ji * a);
      system.Add(X(q), X(2 * j), Jr * a + Ji * b);
    }
    system.Add(X(p), X(p), 1.0);
    system.Add(X(q), X(q), 1.0);
  } else {
    const int vAt = NetworkPlace(load, 1);
    if (vAt >= 0) {
      system.Add(X(p), vAt, Jr);
      system.Add(X(p), vAt + 1, Ji);
      system.Add(X(q), vAt, -Ji);
      system.Add(X(q), vAt + 1, Jr);
    }
    system.Add(X(p), X(p), Vr);
    system.Add(X(p), X(q), Vi);
    system.Add(X(q), X(p), Vi);
    system.Add(X(q), X(q), -Vr);
  }

  const LoadSet set = SetPower(load);
  // Beyond 1 the square root below would have a negative argument. The matrix rows are already in
  // place, so the zero residual just keeps the load's power where it is.
  if (std::fabs(set.pf) > 1.0f) {
    diagram_.Calculation().messages.emplace_back(kNotReasonableLoad);
    return;
  }
  if (row >= 0) return;
  const double pSet = static_cast<double>(set.pf) * set.s / 3.0;
  // s = 3000 with pf = 0.8 gives 800 active and 600 reactive per phase. The root is never
  // negative, so a negative pf turns the sign of the active power alone.
  const double qSet = set.s * std::sqrt(1.0 - static_cast<double>(set.pf) * set.pf) / 3.0;
  R(p) = pSet - (Vr * Jr + Vi * Ji);
  R(q) = qSet - (Vi * Jr - Vr * Ji);
}

// Compares three-phase totals, unlike the per-phase residuals. Generators and loads share the
// active maximum, while the reactive one comes from loads alone. Components whose set power was
// not enforced in the rows, dead ones included, are left out.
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

// Must follow BaseSolution, GeneratorSensitivities and the search for ties, whose results the rows
// read. With 10 nodes, 2 generators and 3 loads, N_ is 10 and the sparse system has 20 + 10
// unknowns.
bool TLoadFlow::LoadFlowIterate(OperatingPointRun& run) {
  if (nG_ == 0 && nL_ == 0) return false;
  N_ = 2 * (nG_ + nL_);
  const auto size = static_cast<std::size_t>(N_);
  const auto networkSize = static_cast<std::size_t>(2 * n_);
  SparseRealSystem system(2 * n_ + N_);
  std::vector<double> solution(networkSize + size, 0.0);
  residual_.assign(size, 0.0);
  // The start is a matching pair: base_ is the network's solution for rhs_.
  v_ = rhs_;
  w_ = base_;

  double largest = 0.0;
  for (const TComplex& value : rhs_) largest = std::max(largest, ComplexAbs(value));
  // Relative to the largest source value or current: 230000 gives 2.3. At 1 or below the limit is
  // fixed at 1e-5.
  const double tolerance = largest > 1.0 ? 1e-5 * largest : 1e-5;

  bool converged = false;
  for (int iteration = 1; iteration <= kLoadFlowIterations && !converged; ++iteration) {
    run.iterations = iteration;
    progress_.Report(kLoadFlowStage, iteration - 1, kLoadFlowIterations);
    // The vector still holds the last corrections, and several rows rely on a zero they never
    // write.
    std::fill(residual_.begin(), residual_.end(), 0.0);
    system.BeginValues();
    NetworkRows(system);
    for (int g = 1; g <= nG_; ++g) GeneratorRows(g, system);
    for (int l = 1; l <= nL_; ++l) LoadRows(l, system);

    // A singular Newton system gives no step: the iteration cannot converge.
    if (!system.Factor()) break;
    // The network rows have no mismatch, since w_ already satisfies the network equations for v_.
    std::fill(solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(networkSize), 0.0);
    std::copy(residual_.begin(), residual_.end(), solution.begin() + static_cast<std::ptrdiff_t>(networkSize));
    system.Solve(solution);
    // From here on R(i) reads corrections, not mismatches. The network part dw is dropped because
    // w_ is computed afresh below.
    std::copy(solution.begin() + static_cast<std::ptrdiff_t>(networkSize), solution.end(), residual_.begin());

    const auto correct = [&](const TComp& c, int row) {
      const TComplex now = NodeVoltage(c, v_, 2, n_);
      const TComplex step{static_cast<float>(Clipped(R(row))), static_cast<float>(Clipped(R(row + 1)))};
      PutNodeValue(c, v_, 2, ComplexAdd(now, step), n_);
    };
    for (int g = 1; g <= nG_; ++g) correct(*generators_[ElementIndex(g)], 2 * g - 1);
    for (int l = 1; l <= nL_; ++l) correct(*loads_[ElementIndex(l)], 2 * nG_ + 2 * l - 1);
    // Solving again with the factored network keeps w_ consistent with v_ even when a correction
    // was clipped.
    w_ = v_;
    Substitute(w_);

    double sum = 0.0;
    for (const double x : residual_) sum += std::fabs(x);
    // The mean absolute correction is tested, before clipping: a sum of 20 over 10 unknowns is 2
    // and passes a tolerance of 2.3. Power deviations are not tested here but reported by
    // Mismatches.
    converged = sum / N_ <= tolerance;
  }

  // The last chance to stop before the components take the results.
  progress_.Report(kLoadFlowStage, kLoadFlowIterations, kLoadFlowIterations);
  if (converged) {
    Distribute(w_);
    Mismatches(run);
  } else {
    // The components show the plain solution with the initial source values and currents.
    diagram_.Calculation().messages.emplace_back(kLoadFlowNotConverged);
    Distribute(base_);
  }
  return converged;
}

// ---------------------------------------------------------------------------------------

OperatingPointRun RunLoadFlow(TCompSet& diagram, std::uint8_t solveMode, OperatingPointStore store,
                              CalculationProgress& progress) {
  OperatingPointRun run;

  // In the tap-changer mode the marks already on the components are used as they stand.
  if (solveMode != SolveModes::LoadFlowWithTapChangers) {
    SolveNet(diagram, false, SolveModes::Plain, NodeNumbering::Number, progress);
    MarkDeadLoadsAndGenerators(diagram);
  }
  bool ok = false;
  TLoadFlow loadFlow(diagram, ok, progress);
  // `started` remains false here, which tells a refused set-up from a run that failed later.
  if (!ok) return run;
  run.started = true;

  const ProtectionArraysScope arrays(diagram);
  // Each step of the set-up before the first iteration reports as its start: a stop need
  // not wait for them.
  const auto settingUp = [&] { progress.Report(kLoadFlowStage, 0, kLoadFlowIterations); };
  settingUp();
  run.factorised = loadFlow.FactorLoadFlowMatrix(solveMode);
  if (!run.factorised) {
    diagram.Calculation().messages.emplace_back(kCoeffMatrixError);
    return run;
  }
  settingUp();
  loadFlow.BaseSolution();
  settingUp();
  loadFlow.GeneratorSensitivities();
  settingUp();
  // GeneratorRows reads the ties, so they must be settled before the first iteration.
  if (loadFlow.GeneratorCount() > 0) loadFlow.FindTiedGenerators();
  run.converged = loadFlow.LoadFlowIterate(run);
  const std::span<const TComplex> solution = loadFlow.Solution();
  // The copy lets the solution outlive loadFlow, which ends with this function.
  run.solution.assign(solution.begin(), solution.end());
  // An unconverged run is no operating point: later faults must not start from it.
  if (run.Succeeded() && store == OperatingPointStore::Keep) StoreOperatingPoint(diagram, solveMode, run.solution);
  return run;
}

}  // namespace netprot
