#pragma once

#include <cstdint>
#include <vector>

#include "solver/lu.h"

namespace netprot {

// The four buffers of one single-precision real system: the n x n matrix (replaced by its
// LU factors), the scale vector, the right-hand side (replaced by the solution) and the
// pivot rows. It owns its factorisation, so it moves but is never copied.
class TRealSystem {
 public:
  TRealSystem() = default;
  TRealSystem(const TRealSystem&) = delete;
  TRealSystem& operator=(const TRealSystem&) = delete;
  TRealSystem(TRealSystem&&) noexcept = default;
  TRealSystem& operator=(TRealSystem&&) noexcept = default;
  ~TRealSystem() = default;

  // RealLU of the matrix; the factors then serve any number of Substitute calls.
  LUResult Factor() { return RealLU(matrix, scale, n, pivotRows); }
  // Replaces the right-hand side by the solution.
  void Substitute() { RealLUSubstitute(matrix, n, pivotRows, rhs); }

  int n = 0;
  std::vector<float> matrix;
  std::vector<float> scale;
  std::vector<float> rhs;
  std::vector<std::int32_t> pivotRows;
};

// Allocates the four buffers for n unknowns (none for n <= 0) and clears them.
TRealSystem AllocRealSystem(int n);
// Zeroes all four buffers when all four exist and n > 0.
void ClearRealSystem(TRealSystem& system);
void FreeRealSystem(TRealSystem& system);

}  // namespace netprot
