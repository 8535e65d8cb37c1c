#include "solver/sparse_lu.h"

#include <amd.h>

#include <algorithm>
#include <numeric>

#include "solver/complex_lu_rules.h"

namespace netprot {

namespace {

using complex_lu::IsZero;
using complex_lu::SubtractProduct;

std::size_t At(std::int32_t i) { return static_cast<std::size_t>(i); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Order and pattern

bool SparseLU::SamePattern(const NetMatrix& Y) const {
  if (!analysed_ || Y.Size() != n_) return false;
  std::size_t t = 0;
  for (int i = 1; i <= n_; ++i) {
    const auto row = Y.Row(i);
    if (static_cast<std::size_t>(patternStart_[At(i)] - patternStart_[At(i - 1)]) != row.size()) return false;
    for (const NetMatrix::Entry& e : row)
      if (patternColumn_[t++] != e.column - 1) return false;
  }
  return true;
}

// AMD on the pattern of Y + Y^T (Y's rows are the columns of Y^T, and AMD symmetrises
// whatever it is given), then P Y P^T by columns.
void SparseLU::Analyse(const NetMatrix& Y) {
  n_ = Y.Size();
  const std::size_t un = At(n_);
  patternStart_.assign(un + 1, 0);
  patternColumn_.clear();
  patternColumn_.reserve(Y.NonZeros());
  for (int i = 1; i <= n_; ++i) {
    for (const NetMatrix::Entry& e : Y.Row(i)) patternColumn_.push_back(e.column - 1);
    patternStart_[At(i)] = static_cast<std::int32_t>(patternColumn_.size());
  }

  order_.assign(un, 0);
  const int status =
      n_ > 0 ? amd_order(n_, patternStart_.data(), patternColumn_.data(), order_.data(), nullptr, nullptr) : AMD_OK;
  // Without an order (AMD out of memory) the drawing's order still gives the same results.
  if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED) std::iota(order_.begin(), order_.end(), 0);
  position_.assign(un, 0);
  for (int k = 0; k < n_; ++k) position_[At(order_[At(k)])] = k;

  // Column c of P Y P^T is column order_[c] of Y, its rows at their positions.
  aStart_.assign(un + 1, 0);
  for (const std::int32_t c : patternColumn_) ++aStart_[At(position_[At(c)]) + 1];
  std::partial_sum(aStart_.begin(), aStart_.end(), aStart_.begin());
  aRow_.assign(patternColumn_.size(), 0);
  aSlot_.assign(patternColumn_.size(), 0);
  std::vector<std::int32_t> next(aStart_.begin(), aStart_.end() - 1);
  for (int i = 0; i < n_; ++i) {
    for (std::int32_t t = patternStart_[At(i)]; t < patternStart_[At(i) + 1]; ++t) {
      const std::int32_t p = next[At(position_[At(patternColumn_[At(t)])])]++;
      aRow_[At(p)] = position_[At(i)];
      aSlot_[At(t)] = p;
    }
  }
  aValue_.assign(patternColumn_.size(), TComplex{});
  analysed_ = true;
  lastComplete_ = false;
}

void SparseLU::GatherValues(const NetMatrix& Y) {
  std::size_t t = 0;
  for (int i = 1; i <= n_; ++i)
    for (const NetMatrix::Entry& e : Y.Row(i)) aValue_[At(aSlot_[t++])] = e.value;
}

// scale_i = 1 / (the element of largest modulus in row i, the first of equals in the
// drawing's column order), kept as its modulus by position. A row with no modulus above
// 1e-10 is singular.
bool SparseLU::ScaleRows(const NetMatrix& Y, LUResult& result) {
  scaleAbs_.assign(At(n_), 0.0);
  for (int i = 1; i <= n_; ++i) {
    TComplex big{};
    double bigAbs = 0.0;
    for (const NetMatrix::Entry& e : Y.Row(i)) {
      if (IsZero(e.value)) continue;
      if (const double abs = ComplexAbs(e.value); abs > bigAbs) {
        big = e.value;
        bigAbs = abs;
      }
    }
    if (bigAbs <= complex_lu::kRowTiny) {
      complex_lu::CountSingularRow(result, i);
    } else {
      TComplex scale;
      ComplexInv(big, scale);
      scaleAbs_[At(position_[At(i - 1)])] = ComplexAbs(scale);
    }
  }
  return result.singularCount == 0;
}

LUResult SparseLU::Factor(const NetMatrix& Y) {
  Analyse(Y);
  return Numeric(Y, false);
}

LUResult SparseLU::Refactor(const NetMatrix& Y) {
  if (!SamePattern(Y)) return Factor(Y);
  return Numeric(Y, lastComplete_);
}

// ---------------------------------------------------------------------------------------
// Numeric factorisation

LUResult SparseLU::Numeric(const NetMatrix& Y, bool reuse) {
  LUResult result;
  factorised_ = false;
  if (n_ <= 0) return result;
  if (!ScaleRows(Y, result)) return result;
  GatherValues(Y);

  const std::size_t un = At(n_);
  if (reuse) {
    lastLStart_.swap(lStart_);
    lastLRow_.swap(lRow_);
    lastUStart_.swap(uStart_);
    lastURow_.swap(uRow_);
    lastRowOfStep_.swap(rowOfStep_);
  }
  const std::size_t lGuess = std::max(lastLRow_.size(), aRow_.size());
  const std::size_t uGuess = std::max(lastURow_.size(), aRow_.size());
  lStart_.assign(un + 1, 0);
  lRow_.clear();
  lRow_.reserve(lGuess);
  lValue_.clear();
  lValue_.reserve(lGuess);
  uStart_.assign(un + 1, 0);
  uRow_.clear();
  uRow_.reserve(uGuess);
  uValue_.clear();
  uValue_.reserve(uGuess);
  diagonal_.assign(un, TComplex{});
  rowOfStep_.assign(un, 0);
  stepOfRow_.assign(un, -1);
  rowAt_.resize(un);
  placeOf_.resize(un);
  std::iota(rowAt_.begin(), rowAt_.end(), 0);
  std::iota(placeOf_.begin(), placeOf_.end(), 0);
  mark_.assign(un, -1);
  x_.assign(un, TComplex{});

  for (int j = 0; j < n_; ++j) {
    if (reuse)
      ReuseReach(j);
    else
      Reach(j);
    Eliminate(j, result, reuse);
  }
  Finish();
  factorised_ = true;
  lastComplete_ = true;
  return result;
}

// The rows column j reaches through L: every row holding an element of the column, and
// every row that a pivoted row among them reaches through its column of L. The pivoted
// ones (by step, ascending) form U's column; the others are the pivot candidates.
void SparseLU::Reach(int j) {
  steps_.clear();
  candidates_.clear();
  stack_.clear();
  // A row not yet pivoted ends a path at once; a pivoted one goes on through its column.
  const auto visit = [this, j](std::int32_t row) {
    if (mark_[At(row)] == j) return;
    mark_[At(row)] = j;
    if (stepOfRow_[At(row)] < 0)
      candidates_.push_back(row);
    else
      stack_.push_back(row);
  };
  for (std::int32_t p = aStart_[At(j)]; p < aStart_[At(j) + 1]; ++p) {
    visit(aRow_[At(p)]);
    while (!stack_.empty()) {
      const std::int32_t step = stepOfRow_[At(stack_.back())];
      stack_.pop_back();
      steps_.push_back(step);
      for (std::int32_t q = lStart_[At(step)]; q < lStart_[At(step) + 1]; ++q) visit(lRow_[At(q)]);
    }
  }
  std::sort(steps_.begin(), steps_.end());
}

// With the pivots of the last factorisation so far, column j reaches what it reached then.
void SparseLU::ReuseReach(int j) {
  steps_.assign(lastURow_.begin() + lastUStart_[At(j)], lastURow_.begin() + lastUStart_[At(j) + 1]);
  candidates_.assign(lastLRow_.begin() + lastLStart_[At(j)], lastLRow_.begin() + lastLStart_[At(j) + 1]);
  candidates_.push_back(lastRowOfStep_[At(j)]);
}

// Column j: its elements less the products of L and U before it, in the order of the
// dense elimination; the pivot search; the row exchange; the multipliers.
void SparseLU::Eliminate(int j, LUResult& result, bool& reuse) {
  for (const std::int32_t k : steps_) x_[At(rowOfStep_[At(k)])] = TComplex{};
  for (const std::int32_t row : candidates_) x_[At(row)] = TComplex{};
  for (std::int32_t p = aStart_[At(j)]; p < aStart_[At(j) + 1]; ++p) x_[At(aRow_[At(p)])] = aValue_[At(p)];

  // u_kj for the pivoted rows, each subtracting its products from the rows below it.
  for (const std::int32_t k : steps_) {
    const TComplex u = x_[At(rowOfStep_[At(k)])];
    uRow_.push_back(k);
    uValue_.push_back(u);
    if (IsZero(u)) continue;
    for (std::int32_t q = lStart_[At(k)]; q < lStart_[At(k) + 1]; ++q)
      SubtractProduct(x_[At(lRow_[At(q)])], lValue_[At(q)], u);
  }
  uStart_[At(j) + 1] = static_cast<std::int32_t>(uRow_.size());

  // The pivot: the largest |scale_i| |s_ij|, rounded to single; among equals the row
  // first in the current order; with none above 0, the row at place j.
  float big = 0.0f;
  std::int32_t pivotRow = -1;
  bool reached = false;  // the row at place j holds an element of this column
  for (const std::int32_t row : candidates_) {
    if (row == rowAt_[At(j)]) reached = true;
    const TComplex& s = x_[At(row)];
    if (IsZero(s)) continue;  // gives 0, never above big
    const auto dum = static_cast<float>(scaleAbs_[At(row)] * ComplexAbs(s));
    if (dum > big) {
      big = dum;
      pivotRow = row;
    } else if (pivotRow >= 0 && dum == big && placeOf_[At(row)] < placeOf_[At(pivotRow)]) {
      pivotRow = row;
    }
  }
  if (pivotRow >= 0)
    reached = true;
  else
    pivotRow = rowAt_[At(j)];
  if (reuse && pivotRow != lastRowOfStep_[At(j)]) reuse = false;

  // The pivot row takes place j; the row there takes the pivot row's place.
  const std::int32_t place = placeOf_[At(pivotRow)];
  if (place != j) {
    const std::int32_t displaced = rowAt_[At(j)];
    rowAt_[At(j)] = pivotRow;
    rowAt_[At(place)] = displaced;
    placeOf_[At(pivotRow)] = j;
    placeOf_[At(displaced)] = place;
    result.d = -result.d;
  }
  rowOfStep_[At(j)] = pivotRow;
  stepOfRow_[At(pivotRow)] = j;

  TComplex pivot = reached ? x_[At(pivotRow)] : TComplex{};
  complex_lu::GuardPivot(pivot, order_[At(j)] + 1, result);
  diagonal_[At(j)] = pivot;
  TComplex inverse;
  ComplexInv(pivot, inverse);
  for (const std::int32_t row : candidates_) {
    if (row == pivotRow) continue;
    TComplex l = x_[At(row)];
    if (!IsZero(l)) ComplexMul(l, inverse, l);
    lRow_.push_back(row);
    lValue_.push_back(l);
  }
  lStart_[At(j) + 1] = static_cast<std::int32_t>(lRow_.size());
}

// L's rows by step, and U by rows for the back substitution.
void SparseLU::Finish() {
  lStep_.resize(lRow_.size());
  for (std::size_t q = 0; q < lRow_.size(); ++q) lStep_[q] = stepOfRow_[At(lRow_[q])];

  const std::size_t un = At(n_);
  urStart_.assign(un + 1, 0);
  for (const std::int32_t k : uRow_) ++urStart_[At(k) + 1];
  std::partial_sum(urStart_.begin(), urStart_.end(), urStart_.begin());
  urColumn_.assign(uRow_.size(), 0);
  urValue_.assign(uRow_.size(), TComplex{});
  std::vector<std::int32_t> next(urStart_.begin(), urStart_.end() - 1);
  for (int j = 0; j < n_; ++j) {
    for (std::int32_t q = uStart_[At(j)]; q < uStart_[At(j) + 1]; ++q) {
      const std::int32_t p = next[At(uRow_[At(q)])]++;
      urColumn_[At(p)] = j;
      urValue_[At(p)] = uValue_[At(q)];
    }
  }
}

// ---------------------------------------------------------------------------------------
// Substitution

// The steps of ComplexLUSubstitute on the factors of P Y P^T: the right-hand side in
// pivot order, L y = P b column by column (each element receives its products in
// ascending order, as row by row), then U x = y row by row, and x back in the unknowns'
// numbering.
void SparseLU::SolveOne(std::span<TComplex> b, std::vector<TComplex>& work) const {
  const std::size_t un = At(n_);
  work.resize(un);
  for (std::size_t k = 0; k < un; ++k) work[k] = b[At(order_[At(rowOfStep_[k])])];

  for (std::size_t k = 0; k < un; ++k) {
    const TComplex y = work[k];
    if (IsZero(y)) continue;
    for (std::int32_t q = lStart_[k]; q < lStart_[k + 1]; ++q)
      SubtractProduct(work[At(lStep_[At(q)])], lValue_[At(q)], y);
  }

  for (std::size_t k = un; k-- > 0;) {
    TComplex sum = work[k];
    for (std::int32_t q = urStart_[k]; q < urStart_[k + 1]; ++q)
      SubtractProduct(sum, urValue_[At(q)], work[At(urColumn_[At(q)])]);
    work[k] = complex_lu::DivideByDiagonal(sum, diagonal_[k]);
  }

  for (std::size_t k = 0; k < un; ++k) b[At(order_[k])] = work[k];
}

void SparseLU::Solve(std::span<TComplex> b) const { SolveMany(b, 1); }

namespace {

// The steps reached from `start` along the edges k -> targets[starts[k] .. starts[k + 1]),
// every edge leading to a later step, in depth-first postorder: read backwards, each step
// comes after every reached step it depends on. `in` marks them.
void ReachInPostorder(std::int32_t start, const std::vector<std::int32_t>& starts,
                      const std::vector<std::int32_t>& targets, std::vector<char>& in,
                      std::vector<std::int32_t>& postorder, std::vector<std::int32_t>& stack,
                      std::vector<std::int32_t>& next) {
  stack.assign(1, start);
  next.assign(1, starts[At(start)]);
  in[At(start)] = 1;
  while (!stack.empty()) {
    const std::int32_t k = stack.back();
    std::int32_t& p = next.back();
    if (p < starts[At(k) + 1]) {
      const std::int32_t j = targets[At(p++)];
      if (in[At(j)] == 0) {
        in[At(j)] = 1;
        stack.push_back(j);
        next.push_back(starts[At(j)]);
      }
    } else {
      postorder.push_back(k);
      stack.pop_back();
      next.pop_back();
    }
  }
}

}  // namespace

TComplex SparseLU::InverseDiagonal(int unknown, DiagonalWork& work) const {
  if (!factorised_ || unknown < 0 || unknown >= n_) return {};
  const std::size_t un = At(n_);
  if (work.y.size() != un) {
    work.y.assign(un, TComplex{});
    work.w.assign(un, TComplex{});
    work.inY.assign(un, 0);
    work.inW.assign(un, 0);
  }
  // L y = P e_i: the unit sits at the step that pivoted the unknown's row.
  const std::int32_t column = position_[At(unknown)];
  const std::int32_t first = stepOfRow_[At(column)];
  work.y[At(first)] = {1.0f, 0.0f};
  ReachInPostorder(first, lStart_, lStep_, work.inY, work.touchedY, work.queue, work.next);
  for (auto k = work.touchedY.rbegin(); k != work.touchedY.rend(); ++k) {
    const TComplex yk = work.y[At(*k)];
    if (IsZero(yk)) continue;
    for (std::int32_t q = lStart_[At(*k)]; q < lStart_[At(*k) + 1]; ++q)
      SubtractProduct(work.y[At(lStep_[At(q)])], lValue_[At(q)], yk);
  }
  // U^T w = e_c for the unknown's column c, then the entry is w . y.
  work.w[At(column)] = {1.0f, 0.0f};
  ReachInPostorder(column, urStart_, urColumn_, work.inW, work.touchedW, work.queue, work.next);
  for (auto k = work.touchedW.rbegin(); k != work.touchedW.rend(); ++k) {
    const TComplex wk = complex_lu::DivideByDiagonal(work.w[At(*k)], diagonal_[At(*k)]);
    work.w[At(*k)] = wk;
    if (IsZero(wk)) continue;
    for (std::int32_t q = urStart_[At(*k)]; q < urStart_[At(*k) + 1]; ++q)
      SubtractProduct(work.w[At(urColumn_[At(q)])], urValue_[At(q)], wk);
  }
  double re = 0.0, im = 0.0;
  for (const std::int32_t k : work.touchedW) {
    const TComplex a = work.w[At(k)], b = work.y[At(k)];
    re += static_cast<double>(a.re) * b.re - static_cast<double>(a.im) * b.im;
    im += static_cast<double>(a.re) * b.im + static_cast<double>(a.im) * b.re;
    work.w[At(k)] = {};
    work.inW[At(k)] = 0;
  }
  for (const std::int32_t k : work.touchedY) {
    work.y[At(k)] = {};
    work.inY[At(k)] = 0;
  }
  work.touchedY.clear();
  work.touchedW.clear();
  return {static_cast<float>(re), static_cast<float>(im)};
}

}  // namespace netprot
