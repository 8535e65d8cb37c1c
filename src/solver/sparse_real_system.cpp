/*
 * Collects a real sparse matrix as single entries, merges them into compressed columns and has KLU
 * factorise and solve it. BeginValues empties the entries, Add appends them, Factor sums them into
 * the columns through slot_, and Solve uses the factors held in Klu. The symbolic analysis is
 * redone only when the sequence of places differs from the last one compressed. Entries added
 * after a Factor do not reach Solve until Factor runs again.
 */
#include "solver/sparse_real_system.h"

#include <klu.h>

#include <algorithm>
#include <numeric>

namespace netprot {

namespace {
// Old pivots are kept down to this share of the fresh estimate: with freshRcond_ at 1e-2, an rcond
// of 2e-5 passes and one of 5e-6 leads to a new choice of pivots.
constexpr double kRefactorConditionShare = 1e-3;
}  // namespace

struct SparseRealSystem::Klu {
  klu_common common{};
  klu_symbolic* symbolic = nullptr;
  klu_numeric* numeric = nullptr;

  Klu() { klu_defaults(&common); }
  Klu(const Klu&) = delete;
  Klu& operator=(const Klu&) = delete;
  ~Klu() {
    FreeNumeric();
    FreeSymbolic();
  }
  // KLU sets the pointer to null as it frees, so a second call does nothing.
  void FreeNumeric() {
    if (numeric != nullptr) klu_free_numeric(&numeric, &common);
  }
  void FreeSymbolic() {
    if (symbolic != nullptr) klu_free_symbolic(&symbolic, &common);
  }
};

SparseRealSystem::SparseRealSystem(int n) : n_(std::max(n, 0)), klu_(std::make_unique<Klu>()) {}

SparseRealSystem::~SparseRealSystem() = default;

void SparseRealSystem::BeginValues() {
  row_.clear();
  column_.clear();
  added_.clear();
}

void SparseRealSystem::Add(int row, int column, double value) {
  if (row < 0 || row >= n_ || column < 0 || column >= n_) return;
  row_.push_back(row);
  column_.push_back(column);
  added_.push_back(value);
}

bool SparseRealSystem::SamePattern() const {
  // The same places added in another order count as a new pattern, because slot_ is indexed by the
  // order of adding.
  return klu_->symbolic != nullptr && row_ == patternRow_ && column_ == patternColumn_;
}

void SparseRealSystem::Compress() {
  klu_->FreeNumeric();
  klu_->FreeSymbolic();
  patternRow_ = row_;
  patternColumn_ = column_;
  const std::size_t count = row_.size();
  std::vector<std::size_t> byPlace(count);
  std::iota(byPlace.begin(), byPlace.end(), std::size_t{0});
  // Column first, then row, brings repeats side by side. Adding (1,0), (0,0), (1,0) with n = 2
  // gives rowIndex_ 0, 1, slot_ 1, 0, 1 and columnStart_ 0, 2, 2.
  std::stable_sort(byPlace.begin(), byPlace.end(), [&](std::size_t a, std::size_t b) {
    return column_[a] != column_[b] ? column_[a] < column_[b] : row_[a] < row_[b];
  });
  slot_.assign(count, 0);
  columnStart_.assign(static_cast<std::size_t>(n_) + 1, 0);
  rowIndex_.clear();
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t e = byPlace[k];
    const bool repeat = k > 0 && row_[e] == row_[byPlace[k - 1]] && column_[e] == column_[byPlace[k - 1]];
    if (!repeat) {
      rowIndex_.push_back(row_[e]);
      ++columnStart_[static_cast<std::size_t>(column_[e]) + 1];
    }
    slot_[e] = static_cast<std::int32_t>(rowIndex_.size() - 1);
  }
  // Each count was stored one place past its column, so the running sum turns counts into starts.
  std::partial_sum(columnStart_.begin(), columnStart_.end(), columnStart_.begin());
  value_.assign(rowIndex_.size(), 0.0);
  klu_->symbolic = klu_analyze(n_, columnStart_.data(), rowIndex_.data(), &klu_->common);
}

bool SparseRealSystem::Factor() {
  if (n_ == 0) return false;
  if (!SamePattern()) Compress();
  if (klu_->symbolic == nullptr) return false;
  std::fill(value_.begin(), value_.end(), 0.0);
  for (std::size_t e = 0; e < added_.size(); ++e) value_[static_cast<std::size_t>(slot_[e])] += added_[e];
  Klu& k = *klu_;
  // New values keep the last pivots while the factors stay about as well conditioned as
  // those of a fresh factorisation, which chose them.
  if (k.numeric != nullptr &&
      klu_refactor(columnStart_.data(), rowIndex_.data(), value_.data(), k.symbolic, k.numeric, &k.common) != 0 &&
      klu_rcond(k.symbolic, k.numeric, &k.common) != 0 && k.common.rcond >= kRefactorConditionShare * freshRcond_)
    return true;
  // Only this path sets freshRcond_, so a run of refactorisations is measured against the values
  // that chose the pivots and cannot drift step by step.
  k.FreeNumeric();
  k.numeric = klu_factor(columnStart_.data(), rowIndex_.data(), value_.data(), k.symbolic, &k.common);
  if (k.numeric == nullptr) return false;
  freshRcond_ = klu_rcond(k.symbolic, k.numeric, &k.common) != 0 ? k.common.rcond : 0.0;
  return true;
}

void SparseRealSystem::Solve(std::span<double> b) {
  if (klu_->numeric == nullptr || b.size() < static_cast<std::size_t>(n_)) return;
  klu_solve(klu_->symbolic, klu_->numeric, n_, 1, b.data(), &klu_->common);
}

std::size_t SparseRealSystem::FactorEntries() const {
  if (klu_->numeric == nullptr) return 0;
  return static_cast<std::size_t>(klu_->numeric->lnz) + static_cast<std::size_t>(klu_->numeric->unz);
}

}  // namespace netprot
