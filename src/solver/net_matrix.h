#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "numeric/complex.h"

namespace netprot {

// The network matrix Y: n x n complex, 1-based, holding only the entries the equations
// wrote (a network row touches a handful of unknowns), so its memory grows with those
// entries, not with n^2. Each row keeps its entries sorted by column. An entry written
// with 0 stays in the pattern with the value 0; everything reads it as 0.
class NetMatrix {
 public:
  struct Entry {
    std::int32_t column = 0;  // 1-based
    TComplex value;
  };

  NetMatrix() = default;
  explicit NetMatrix(int n);

  int Size() const { return static_cast<int>(rows_.size()); }
  // Y[i][j] += value, Y[i][j] = value; nothing unless both lie in 1..n.
  void Add(int i, int j, const TComplex& value);
  void Put(int i, int j, const TComplex& value);
  // 0 when the entry was never written or lies outside.
  TComplex Get(int i, int j) const;

  // Row i's entries in column order; empty outside 1..n.
  std::span<const Entry> Row(int i) const;
  // Entries kept (the pattern), zero-valued ones included.
  std::size_t NonZeros() const;
  // Every entry of row i 0, its pattern kept; nothing outside 1..n.
  void ClearRow(int i);
  // Every entry 0, the pattern kept: the same equations built again with new values
  // write into the places they had.
  void ClearValues();

 private:
  Entry& Place(int i, int j);

  std::vector<std::vector<Entry>> rows_;
};

// Where an equation procedure stamps: the network matrix, or an n x n row-major buffer for
// small dense systems (n travels with every call, as for the other matrix helpers).
class NetMatrixRef {
 public:
  NetMatrixRef() = default;
  NetMatrixRef(NetMatrix& matrix) : sparse_(&matrix) {}          // NOLINT(google-explicit-constructor)
  NetMatrixRef(std::span<TComplex> dense) : dense_(dense) {}     // NOLINT(google-explicit-constructor)
  NetMatrixRef(std::vector<TComplex>& dense) : dense_(dense) {}  // NOLINT(google-explicit-constructor)

  // Y[i][j] += value, = value, and its value; nothing (0) unless both lie in 1..n.
  void Add(int i, int j, int n, const TComplex& value) const;
  void Put(int i, int j, int n, const TComplex& value) const;
  TComplex Get(int i, int j, int n) const;
  // Every entry of row i := 0; nothing unless i lies in 1..n.
  void ClearRow(int i, int n) const;
  // Row i holds no value other than exactly 0.
  bool RowIsZero(int i, int n) const;

  NetMatrix* Sparse() const { return sparse_; }
  std::span<TComplex> Dense() const { return dense_; }

 private:
  NetMatrix* sparse_ = nullptr;
  std::span<TComplex> dense_;
};

}  // namespace netprot
