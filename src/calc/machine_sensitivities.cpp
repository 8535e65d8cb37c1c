// The sensitivities of the machine model: how every machine's current answers a unit
// change of every source in the faulted network, which machines feel the fault, and the
// inverse relation of sources to currents over those machines.

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/fault_kind_responses.h"
#include "calc/machine_model.h"
#include "calc/sequence_networks.h"
#include "model/component/component.h"
#include "model/results/calculation_progress.h"
#include "solver/equation_blocks.h"
#include "solver/lu.h"

namespace netprot {

namespace {

// The unit phasor of v; none (0) for 0.
TComplex Direction(const TComplex& v) {
  const double m = ComplexAbs(v);
  return m > 0.0 ? ComplexScale(v, static_cast<float>(1.0 / m)) : TComplex{};
}

// x turned into the frame of the phasor e (x conj(e) / |e|); 0 when e is 0.
TComplex IntoFrame(const TComplex& x, const TComplex& e) { return ComplexMul(x, ComplexConj(Direction(e))); }

// a / b as a conj(b) / |b|^2; 0 when b is 0.
TComplex Ratio(const TComplex& a, const TComplex& b) {
  const double m = ComplexAbs(b);
  if (!(m > 0.0)) return {};
  return ComplexScale(ComplexMul(a, ComplexConj(b)), static_cast<float>(1.0 / (m * m)));
}

// Node numbers are one-based, so node k is element k - 1; a k that ValidNode rejects or that lies
// past the end of x reads as 0.
TComplex Entry(std::span<const TComplex> x, int k, int n) {
  return ValidNode(k, n) && static_cast<std::size_t>(k) <= x.size() ? x[static_cast<std::size_t>(k - 1)] : TComplex{};
}

// The angle is in radians, and a positive one advances z; its magnitude is kept apart from
// rounding.
TComplex Turn(const TComplex& z, double radians) {
  return ComplexMul(z, TComplex{static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))});
}

}  // namespace

// Fills dIdV and dIdI; the tables of the time loop, dIdIV and dIdIVp, are left as they are.
void TGenMot::FilldIdV(SequenceNetworks& networks, const TComp* marker, std::span<const TComplex> sources,
                       FaultKind kind, CalculationProgress& progress) {
  FillTables(networks, marker, sources, kind, false, progress);
}

void TGenMot::FilldIdIV(SequenceNetworks& networks, const TComp* marker, std::span<const TComplex> sources,
                        FaultKind kind, CalculationProgress& progress) {
  FillTables(networks, marker, sources, kind, true, progress);
}

// Column i of the tables comes from one solve: machine i alone is excited, and the response is
// read at the node of every machine j. The cost is therefore one fault response per machine, not
// one per pair.
void TGenMot::FillTables(SequenceNetworks& networks, const TComp* marker, std::span<const TComplex> sources,
                         FaultKind kind, bool timeLoop, CalculationProgress& progress) {
  // AssembleAsynchronousRows builds the coupling table only while its terms are empty, so without
  // this reset it would go on using couplings made from the old sensitivities.
  couplings_ = CouplingTable{};  // made again from the new sensitivities
  const int n = networks.n();
  if (n <= 0) return;
  const auto un = static_cast<std::size_t>(n);
  std::vector<TComplex> u(un), x(un), work(un);
  for (int i = 1; i <= NTotal(); ++i) {
    progress.Report(kMachineSensitivitiesStage, i - 1, NTotal());
    const int ki = Node(i);
    const TComplex ei = Entry(sources, ki, n);
    // A machine without a node cannot be excited; its column is written as zeros so that no values
    // of an earlier fill remain.
    if (timeLoop && ki < 1) {
      for (int j = 1; j <= NTotal(); ++j) {
        PutdIdIV(j, i, {});
        PutdIdIVp(j, i, {});
      }
      continue;
    }
    // A unit source along the machine's own source voltage; a unit current of an
    // asynchronous machine (and, in the network of the time loop, of a feeder's source).
    const bool oriented = timeLoop ? IsSynchronous(i) : !IsAsynchronous(i);
    // This value stays when the source is 0, where Direction would give 0 and leave nothing to
    // excite the network.
    TComplex unit{1.0f, 0.0f};
    if (oriented && ComplexAbs(ei) > 0.0) unit = Direction(ei);
    // Cleared for each machine, or the excitation of the one before would be added to this one's.
    std::fill(u.begin(), u.end(), TComplex{});
    if (ValidNode(ki, n)) u[static_cast<std::size_t>(ki - 1)] = unit;
    PositiveFaultResponse(kind, networks, marker, u, x, work);

    // The excited machine's own response is the divisor for dIdI, which turns "per unit source"
    // into "per unit current of machine i".
    const TComplex xi = Entry(x, ki, n);
    for (int j = 1; j <= NTotal(); ++j) {
      const int kj = Node(j);
      const TComplex xj = Entry(x, kj, n);
      const TComplex ej = Entry(sources, kj, n);
      if (timeLoop) {
        PutdIdIV(j, i, xj);
        // With a source ej along +j, a response of 2j becomes 2j times -j = 2, in phase with that
        // machine's own source.
        PutdIdIVp(j, i, IsAsynchronous(j) ? xj : IntoFrame(xj, ej));
      } else if (IsAsynchronous(j)) {
        PutdIdV(j, i, xj);
        // The divisor xi is in the network's frame; the extra turn by the direction of ei makes
        // the entry apply to a current of i given in i's own frame.
        const TComplex oriented = ComplexAbs(ei) > 0.0 ? ComplexMul(xj, Direction(ei)) : xj;
        PutdIdI(j, i, Ratio(oriented, xi));
      } else {
        const TComplex y = IntoFrame(xj, ej);
        PutdIdV(j, i, y);
        PutdIdI(j, i, Ratio(y, xi));
      }
    }
  }
}

// Marks machines first by their own change of current, then through dIdI, and last rebuilds the
// three lists by kind. The currents ssCurr and ldCurr and the table from FilldIdV must be there
// beforehand.
void TGenMot::IsFaultFeltHere() {
  const int total = NTotal();
  for (Machine& m : machines_) {
    const double change = ComplexAbs(ComplexSub(m.ssCurr, m.ldCurr));
    const double prefault = ComplexAbs(m.ldCurr);
    // The limit is 0.25 % of the prefault current above 1 and a fixed 0.0025 otherwise, so the two
    // meet at 1. A prefault current of 400 needs a change of more than 1; one of 0.2 needs more
    // than 0.0025.
    m.felt = prefault > 1.0 ? change > 0.0025 * prefault : change > 0.0025;
  }
  // A machine whose current follows that of a machine that feels the fault feels it too.
  for (int pass = 0; pass < total; ++pass) {
    // Marks spread along chains of machines, so passes repeat until one adds nothing. Every pass
    // but the last marks at least one machine, which is why the number of machines bounds them.
    bool marked = false;
    for (int j = 1; j <= total; ++j) {
      if (FaultFelt(j)) continue;
      for (int i = 1; i <= total; ++i) {
        // The entry read is the current of the felt machine i per unit current of j.
        if (FaultFelt(i) && ComplexAbs(GetdIdI(i, j)) > 0.005) {
          At(j)->felt = true;
          marked = true;
          break;
        }
      }
    }
    if (!marked) break;
  }
  feltSync_.clear();
  feltAsync_.clear();
  feltFeeders_.clear();
  for (int i = 1; i <= total; ++i) {
    if (!FaultFelt(i)) continue;
    if (IsSynchronous(i)) feltSync_.push_back(i);
    if (IsAsynchronous(i)) feltAsync_.push_back(i);
    if (IsFeeder(i)) feltFeeders_.push_back(i);
  }
}

namespace {
// k counts from 1. Machine numbers also start at 1, so 0 can stand for "no such entry" and end a
// caller's loop.
int KthOf(const std::vector<int>& list, int k) {
  return k >= 1 && k <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k - 1)] : 0;
}
}  // namespace

int TGenMot::SynchMachIndex(int k) const { return KthOf(feltSync_, k); }
int TGenMot::AsynchMachIndex(int k) const { return KthOf(feltAsync_, k); }
int TGenMot::FeederIndex(int k) const { return KthOf(feltFeeders_, k); }

// Calculates no sensitivities: it lists the felt machines by ascending number, so the felt marks
// must be set first.
void TGenMot::dIdVwhereFaultFelt() {
  feltAll_.clear();
  for (int i = 1; i <= NTotal(); ++i)
    if (FaultFelt(i)) feltAll_.push_back(i);
}

// Feeders come before asynchronous machines here, unlike in the machine numbering, so positions in
// this order and in feltAll_ can differ.
std::vector<int> TGenMot::FeltInRealOrder() const {
  std::vector<int> order = feltSync_;
  order.insert(order.end(), feltFeeders_.begin(), feltFeeders_.end());
  order.insert(order.end(), feltAsync_.begin(), feltAsync_.end());
  return order;
}

// Offsets and sizes count real rows and columns, two per machine, and must be even to cover whole
// machines. The result is stored row by row, cols wide.
void TGenMot::RealdIdVBlock(std::span<const int> order, int row0, int col0, int rows, int cols,
                            std::vector<float>& real) const {
  real.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0f);
  const auto put = [&](int row, int col, float v) {
    real[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)] = v;
  };
  for (int r = 0; r < rows / 2; ++r) {
    for (int c = 0; c < cols / 2; ++c) {
      const TComplex z = GetdIdV(order[static_cast<std::size_t>(row0 / 2 + r)], order[static_cast<std::size_t>(col0 / 2 + c)]);
      // Each complex entry becomes a 2 x 2 block: z = 3 + 4j gives rows (3, -4) and (4, 3), which
      // turn the pair (1, 0) into (3, 4).
      put(2 * r, 2 * c, z.re);
      put(2 * r, 2 * c + 1, -z.im);
      put(2 * r + 1, 2 * c, z.im);
      put(2 * r + 1, 2 * c + 1, z.re);
    }
  }
}

// Returns the side of the square matrix: three felt machines give 6 and 36 values, none gives 0
// and an empty vector.
int TGenMot::CopydIdVreal(std::vector<float>& real) const {
  const std::vector<int> order = FeltInRealOrder();
  const int size = 2 * static_cast<int>(order.size());
  RealdIdVBlock(order, 0, 0, size, size, real);
  return size;
}

// Inverts dIdV over the felt machines, so FilldIdV and IsFaultFeltHere must have run.
void TGenMot::Calc_dVdI() {
  couplings_ = CouplingTable{};  // made again from the new sensitivities
  const int m = NTotal();
  if (m <= 0) return;
  const auto um = static_cast<std::size_t>(m);
  std::vector<TComplex> a(um * um), scale(um);
  std::vector<std::int32_t> pivots(um);
  const auto phaseOf = [this](int i) {
    const CompHandle c = GetGMpoint(i);
    return c != nullptr ? static_cast<double>(c->Results().GetRelativePhase()) : 0.0;
  };
  for (int i = 1; i <= m; ++i) {
    const std::size_t row = static_cast<std::size_t>(i - 1) * um;
    if (!FaultFelt(i)) {
      // A unit diagonal keeps the matrix solvable without coupling this machine to the felt ones;
      // its row in their solved columns comes out as 0.
      a[row + static_cast<std::size_t>(i - 1)] = {1.0f, 0.0f};
      continue;
    }
    for (int j = 1; j <= m; ++j) {
      if (!FaultFelt(j)) continue;
      // The response and the source, both in the network's frame.
      TComplex z = GetdIdV(i, j);
      // FillTables stored the entry with a non-asynchronous source along its own voltage and a
      // non-asynchronous response in its own frame. The factors below undo both; on the diagonal
      // they would cancel, hence i != j.
      const bool sourceOriented = !IsAsynchronous(j), responseOriented = !IsAsynchronous(i);
      const TComplex vi = GetVolt(i), vj = GetVolt(j);
      if (sourceOriented && !responseOriented) {
        if (ComplexAbs(vj) > 0.0) z = ComplexMul(z, ComplexConj(Direction(vj)));
      } else if (sourceOriented && responseOriented && i != j) {
        if (ComplexAbs(vi) > 0.0 && ComplexAbs(vj) > 0.0)
          z = ComplexMul(z, ComplexMul(Direction(vi), ComplexConj(Direction(vj))));
      } else if (!sourceOriented && responseOriented) {
        if (ComplexAbs(vi) > 0.0) z = ComplexMul(z, Direction(vi));
      }
      // With relative phases of 30 degrees at i and 0 at j the entry turns by -30 degrees; the
      // diagonal does not turn.
      a[row + static_cast<std::size_t>(j - 1)] = Turn(z, -(phaseOf(i) - phaseOf(j)) * kDegreesToRadians);
    }
  }
  ComplexLU(a, scale, m, pivots);
  // The unit column of every felt machine solved, a few side by side; the others are 0.
  constexpr int kSideBySide = 64;
  std::vector<int> felt;
  for (int i = 1; i <= m; ++i) {
    if (FaultFelt(i)) {
      felt.push_back(i);
      continue;
    }
    // CouplingTermsOf takes a 0 as an unused pair, so these columns are cleared explicitly.
    for (int r = 1; r <= m; ++r) dVdI_.Put(r, i, TComplex{});
  }
  std::vector<TComplex> columns(um * kSideBySide);
  for (std::size_t f0 = 0; f0 < felt.size(); f0 += kSideBySide) {
    // 150 felt machines are solved in batches of 64, 64 and 22.
    const std::size_t count = std::min<std::size_t>(kSideBySide, felt.size() - f0);
    // The solve leaves its solutions in this buffer, so it is cleared before the next unit columns
    // are set. Rows are count wide, not always 64: machine r of column c sits at (r - 1) * count +
    // c.
    std::fill(columns.begin(), columns.end(), TComplex{});
    for (std::size_t c = 0; c < count; ++c)
      columns[static_cast<std::size_t>(felt[f0 + c] - 1) * count + c] = {1.0f, 0.0f};
    ComplexLUSubstituteColumns(a, m, pivots, columns, static_cast<int>(count));
    for (std::size_t c = 0; c < count; ++c)
      for (int r = 1; r <= m; ++r) dVdI_.Put(r, felt[f0 + c], columns[static_cast<std::size_t>(r - 1) * count + c]);
  }
}

}  // namespace netprot
