#pragma once

#include <cstdint>
#include <span>

#include "numeric/complex.h"

namespace netprot {

// Products, blocks, inverse and reduction on row-major buffers (see matrix_buffers.h).
// Buffers shorter than the dimensions need make an operation do nothing and, where it has
// a status, return its bad-size status.

// C (n x m) = A (n x n) * B (n x m) with ComplexMul and ComplexAdd; sums start at 0 + j0.
void ComplexMatMul(std::span<const TComplex> a, std::span<const TComplex> b, std::span<TComplex> c, int n, int m);

// C (rows x cols) = A (rows x inner) * B (inner x cols), each sum rounded to single per step.
void RealMatMul(std::span<const float> a, std::span<const float> b, std::span<float> c, int cols, int inner, int rows);

// C (k x k) = the upper-left block of A (n x n). Status 0, or 1 with nothing copied when
// n <= 0, k <= 0 or k > n.
int RealMatrixTopLeft(std::span<const float> a, std::span<float> c, int n, int k);
// C (k x k) = the lower-right block of A (n x n). Status 0, or -1 on the same bad sizes.
int RealMatrixBottomRight(std::span<const float> a, std::span<float> c, int n, int k);
// C (r x c) = the last r rows of the first c columns of A (n x n). Status 0, or 1 when n, r
// or c is not positive or r or c exceeds n.
int RealMatrixBottomLeft(std::span<const float> a, std::span<float> c, int n, int cols, int rows);

// Ainv = A^-1 through RealLU (A is destroyed). Status 0; 1 when RealLU found a singular row
// (Ainv is filled all the same); -1 when A and Ainv overlap; -2 when n <= 0.
int RealMatrixInverse(std::span<float> a, std::span<float> aInv, int n);

// Eliminates the first n-k unknowns of the n x n system A (destroyed) and gives in C the
// k x k matrix of the kept unknowns (the Schur complement). Status 0; 1 when a pivot of
// magnitude at most 1e-6 was met (that column is not eliminated); -1 for n <= 0, k < 0 or
// k > n. k = n copies A into C.
int RealKronReduce(std::span<float> a, std::span<float> c, std::span<std::int32_t> pivotRows, int k, int n);

}  // namespace netprot
