#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "numeric/complex.h"
#include "solver/lu.h"
#include "solver/net_matrix.h"

namespace netprot {

// The LU factorisation of the network matrix, for any number of substitutions.
//
// The unknowns are first put in a fill-reducing order (AMD on the pattern of Y + Y^T), and
// the reordered matrix P Y P^T is factorised left-looking, one column at a time, by exactly
// the rules of ComplexLU: rows scaled by one over their element of largest modulus (taken
// in the drawing's column order), the pivot of each column the row with the largest
// scaled modulus (the first in the current row order among equals), a row whose largest
// modulus is at most 1e-10 reported as singular with nothing factorised, a pivot below
// 1e-10 + j0 replaced by it and counted, products with a zero factor skipped, each product
// computed in double and every element held in single precision. Each element receives its
// subtractions in the order the dense elimination of P Y P^T gives them, so the factors
// are those of ComplexLU on P Y P^T, bit for bit. Against the drawing's order the
// elimination order differs, so results differ only by rounding.
//
// Everything outside keeps the drawing's numbering: right-hand sides and solutions are
// indexed by unknown, and the first singular row or replaced pivot is reported by unknown.
class SparseLU {
 public:
  // Orders Y's pattern afresh and factorises.
  LUResult Factor(const NetMatrix& Y);
  // The same when only values changed: with the pattern last ordered, the order is kept
  // and so is each column's elimination pattern while the pivots fall as last time;
  // otherwise as Factor. The result equals Factor's.
  LUResult Refactor(const NetMatrix& Y);

  // Y x = b, b replaced by x; nothing unless the last factorisation went through.
  void Solve(std::span<TComplex> b) const;
  // `count` right-hand sides of n values each, one after another, each replaced by its
  // solution: the very values Solve gives each, to the bit, several at a time.
  void SolveMany(std::span<TComplex> b, int count) const;

  // Scratch of InverseDiagonal, kept between calls (all zero between them).
  struct DiagonalWork {
    std::vector<TComplex> y, w;
    std::vector<char> inY, inW;
    std::vector<std::int32_t> touchedY, touchedW, queue, next;
  };
  // (Y^-1)[i][i] for the unknown i (0-based): e_i^T U^-1 L^-1 P e_i, from the factor
  // columns and rows that the unit column reaches (a forward sweep through L, one through
  // U^T), without the full substitution; equal to Solve's entry within rounding. 0 unless
  // the last factorisation went through.
  TComplex InverseDiagonal(int unknown, DiagonalWork& work) const;
  // (Y^-1)[i][i] for every unknown i (0-based) at once, by the sparse inverse subset on the
  // filled pattern of the factors, in double precision and rounded once to single; about
  // the cost of one factorisation. Equal to InverseDiagonal within rounding; empty unless
  // the last factorisation went through.
  std::vector<TComplex> InverseDiagonals() const;

  // Entries of Y^-1: out[r * columns.size() + c] = (Y^-1)[rows[r]][columns[c]] for unknowns
  // (0-based), each the very value Solve gives at that row for the unit right-hand side at
  // that column, to the bit, without a full substitution per column: several columns go
  // through the factors together, the forward sweep visits only the steps their units
  // reach, and the back substitution only the positions the asked rows depend on. A column
  // out of range stands for a right-hand side of zeros; a row out of range reads 0. Nothing
  // unless the last factorisation went through and out holds rows x columns values.
  void InverseEntries(std::span<const std::int32_t> columns, std::span<const std::int32_t> rows,
                      std::span<TComplex> out) const;

  bool Factorised() const { return factorised_; }
  int Size() const { return n_; }
  // Entries of L and U together, the diagonal included.
  std::size_t FactorEntries() const { return lRow_.size() + uRow_.size() + static_cast<std::size_t>(n_); }
  // The unknown (0-based) at each position of the elimination.
  std::span<const std::int32_t> Order() const { return order_; }

 private:
  bool SamePattern(const NetMatrix& Y) const;
  void Analyse(const NetMatrix& Y);
  LUResult Numeric(const NetMatrix& Y, bool reuse);
  bool ScaleRows(const NetMatrix& Y, LUResult& result);
  void GatherValues(const NetMatrix& Y);
  void Reach(int j);
  void ReuseReach(int j);
  void Eliminate(int j, LUResult& result, bool& reuse);
  void Finish();
  void SolveOne(std::span<TComplex> b, std::vector<TComplex>& work) const;

  int n_ = 0;
  bool analysed_ = false;
  bool factorised_ = false;

  // Y's pattern when it was ordered: row starts and columns (0-based), by rows.
  std::vector<std::int32_t> patternStart_;
  std::vector<std::int32_t> patternColumn_;
  // order_[k] is the unknown at position k; position_[unknown] the inverse.
  std::vector<std::int32_t> order_;
  std::vector<std::int32_t> position_;

  // P Y P^T by columns: row positions, and where each of Y's entries (in row order) goes.
  std::vector<std::int32_t> aStart_;
  std::vector<std::int32_t> aRow_;
  std::vector<std::int32_t> aSlot_;
  std::vector<TComplex> aValue_;
  std::vector<double> scaleAbs_;  // |scale| of each row, by position

  // L by columns (rows by position while factorising, then by step), U by columns with
  // rows by step, and the pivots.
  std::vector<std::int32_t> lStart_;
  std::vector<std::int32_t> lRow_;
  std::vector<std::int32_t> lStep_;
  std::vector<TComplex> lValue_;
  std::vector<std::int32_t> uStart_;
  std::vector<std::int32_t> uRow_;
  std::vector<TComplex> uValue_;
  std::vector<TComplex> diagonal_;
  // U by rows, for the back substitution in the order of ComplexLUSubstitute.
  std::vector<std::int32_t> urStart_;
  std::vector<std::int32_t> urColumn_;
  std::vector<TComplex> urValue_;
  // The row (by position) pivoted at each step, and each row's step (-1 while none).
  std::vector<std::int32_t> rowOfStep_;
  std::vector<std::int32_t> stepOfRow_;
  // The dense elimination's current row order: the row at each place and each row's place.
  std::vector<std::int32_t> rowAt_;
  std::vector<std::int32_t> placeOf_;

  // The last factorisation's elimination pattern, for Refactor.
  std::vector<std::int32_t> lastLStart_;
  std::vector<std::int32_t> lastLRow_;
  std::vector<std::int32_t> lastUStart_;
  std::vector<std::int32_t> lastURow_;
  std::vector<std::int32_t> lastRowOfStep_;
  bool lastComplete_ = false;

  // Per column: the steps whose U element is formed, the rows not yet pivoted, the values.
  std::vector<std::int32_t> steps_;
  std::vector<std::int32_t> candidates_;
  std::vector<std::int32_t> stack_;
  std::vector<std::int32_t> mark_;
  std::vector<TComplex> x_;
};

}  // namespace netprot
