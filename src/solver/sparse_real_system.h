#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace netprot {

// A real double-precision sparse system A x = b of n unknowns, factorised by KLU (its own
// fill-reducing order and partial pivoting): for systems that follow no pivot rule of ours.
//
// Each assembly adds its entries (0-based row, column, value; repeats add up) between
// BeginValues and Factor. An assembly that adds the same places in the same order as the
// last one reuses its pattern and symbolic analysis, and its pivots while they stay sound,
// so the equations of an iteration, built again with new values, cost one numeric
// factorisation each.
class SparseRealSystem {
 public:
  explicit SparseRealSystem(int n);
  SparseRealSystem(const SparseRealSystem&) = delete;
  SparseRealSystem& operator=(const SparseRealSystem&) = delete;
  ~SparseRealSystem();

  int Size() const { return n_; }
  void BeginValues();
  // Nothing outside 0..n-1.
  void Add(int row, int column, double value);
  // False when A is singular (a zero pivot), or empty; the last factors are then gone.
  bool Factor();
  // b := x; nothing unless the last Factor went through or b is shorter than n.
  void Solve(std::span<double> b);
  // Entries of the compressed matrix (repeats merged) and of the last factors.
  std::size_t Entries() const { return value_.size(); }
  std::size_t FactorEntries() const;

 private:
  struct Klu;
  bool SamePattern() const;
  void Compress();

  int n_ = 0;
  // This assembly's entries in the order added.
  std::vector<std::int32_t> row_, column_;
  std::vector<double> added_;
  // The last compressed pattern: the places added, in order, and where each one went.
  std::vector<std::int32_t> patternRow_, patternColumn_, slot_;
  // A by columns.
  std::vector<std::int32_t> columnStart_, rowIndex_;
  std::vector<double> value_;
  std::unique_ptr<Klu> klu_;
  // The diagonal condition estimate of the last fresh factorisation.
  double freshRcond_ = 0.0;
};

}  // namespace netprot
