#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "solver/lu.h"

namespace netprot {

// The row exchange of the dense eliminations: brings the pivot row imax up to row j
// (0-based, rows of n elements); row j's scale moves with it to row imax, and the pivot
// row is recorded 1-based.
template <typename T>
void ExchangeRows(T* pivotRow, T* rowJ, int n, int imax, int j, std::span<T> scale, std::span<std::int32_t> pivotRows,
                  LUResult& result) {
  if (imax != j) {
    std::swap_ranges(pivotRow, pivotRow + n, rowJ);
    result.d = -result.d;
    scale[static_cast<std::size_t>(imax)] = scale[static_cast<std::size_t>(j)];
  }
  pivotRows[static_cast<std::size_t>(j)] = imax + 1;
}

}  // namespace netprot
