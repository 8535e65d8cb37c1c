/*
 * Stores the network matrix as one sorted vector of entries per row and puts a common stamping
 * interface over it and over a dense buffer. Writes find or create their entry by binary search,
 * while reads search the same way and create nothing. The reference class checks indexes against
 * the n passed by the caller and then forwards to the storage it holds, the sparse matrix taking
 * precedence.
 */
#include "solver/net_matrix.h"

#include <algorithm>

#include "solver/matrix_buffers.h"

namespace netprot {

namespace {

bool Inside(int i, int j, int n) { return i >= 1 && i <= n && j >= 1 && j <= n; }

}  // namespace

// A negative n gives an empty matrix; converted to an unsigned size directly it would ask for an
// enormous number of rows.
NetMatrix::NetMatrix(int n) : rows_(static_cast<std::size_t>(std::max(n, 0))) {}

// Callers check both indexes first, since i - 1 is used here unchecked. The reference returned
// holds only until the next insertion into the same row, which may move the entries. With columns
// 2 and 5 present, a request for 4 stops at 5 and inserts a zero entry before it, keeping the
// order the searches rely on.
NetMatrix::Entry& NetMatrix::Place(int i, int j) {
  std::vector<Entry>& row = rows_[static_cast<std::size_t>(i - 1)];
  if (row.capacity() == 0) row.reserve(4);  // a network row holds a handful of entries
  const auto at = std::lower_bound(row.begin(), row.end(), j, [](const Entry& e, int c) { return e.column < c; });
  if (at != row.end() && at->column == j) return *at;
  return *row.insert(at, Entry{j, TComplex{}});
}

void NetMatrix::Add(int i, int j, const TComplex& value) {
  if (!Inside(i, j, Size())) return;
  TComplex& v = Place(i, j).value;
  v = ComplexAdd(v, value);
}

void NetMatrix::Put(int i, int j, const TComplex& value) {
  if (!Inside(i, j, Size())) return;
  Place(i, j).value = value;
}

TComplex NetMatrix::Get(int i, int j) const {
  if (!Inside(i, j, Size())) return {};
  const std::vector<Entry>& row = rows_[static_cast<std::size_t>(i - 1)];
  const auto at = std::lower_bound(row.begin(), row.end(), j, [](const Entry& e, int c) { return e.column < c; });
  return at != row.end() && at->column == j ? at->value : TComplex{};
}

std::span<const NetMatrix::Entry> NetMatrix::Row(int i) const {
  if (i < 1 || i > Size()) return {};
  return rows_[static_cast<std::size_t>(i - 1)];
}

std::size_t NetMatrix::NonZeros() const {
  std::size_t count = 0;
  for (const auto& row : rows_) count += row.size();
  return count;
}

void NetMatrix::ClearRow(int i) {
  if (i < 1 || i > Size()) return;
  for (Entry& e : rows_[static_cast<std::size_t>(i - 1)]) e.value = TComplex{};
}

void NetMatrix::ClearValues() {
  for (auto& row : rows_)
    for (Entry& e : row) e.value = TComplex{};
}

// ---------------------------------------------------------------------------------------

void NetMatrixRef::Add(int i, int j, int n, const TComplex& value) const {
  if (!Inside(i, j, n)) return;
  if (sparse_ != nullptr) {
    sparse_->Add(i, j, value);
    return;
  }
  TComplex old;
  ComplexMatrixGet(dense_, i, j, n, n, old);
  ComplexMatrixPut(dense_, i, j, n, n, ComplexAdd(old, value));
}

void NetMatrixRef::Put(int i, int j, int n, const TComplex& value) const {
  if (!Inside(i, j, n)) return;
  if (sparse_ != nullptr)
    sparse_->Put(i, j, value);
  else
    ComplexMatrixPut(dense_, i, j, n, n, value);
}

TComplex NetMatrixRef::Get(int i, int j, int n) const {
  TComplex value{};
  if (!Inside(i, j, n)) return value;
  if (sparse_ != nullptr) return sparse_->Get(i, j);
  ComplexMatrixGet(dense_, i, j, n, n, value);
  return value;
}

void NetMatrixRef::ClearRow(int i, int n) const {
  if (i < 1 || i > n) return;
  if (sparse_ != nullptr)
    sparse_->ClearRow(i);
  else
    ComplexMatrixClearRow(dense_, i, n);
}

// Tests values and not the pattern, so a row that was cleared counts as zero although its entries
// remain. A dense buffer too short for n x n counts as zero as well.
bool NetMatrixRef::RowIsZero(int i, int n) const {
  const auto zero = [](const TComplex& z) { return z.re == 0.0f && z.im == 0.0f; };
  if (i < 1 || i > n) return true;
  if (sparse_ != nullptr) {
    const auto row = sparse_->Row(i);
    return std::all_of(row.begin(), row.end(), [&](const NetMatrix::Entry& e) { return zero(e.value); });
  }
  const auto un = static_cast<std::size_t>(n);
  if (dense_.size() < un * un) return true;
  const auto row = dense_.subspan(static_cast<std::size_t>(i - 1) * un, un);
  return std::all_of(row.begin(), row.end(), zero);
}

}  // namespace netprot
