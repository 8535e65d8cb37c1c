#pragma once

#include <cstdint>
#include <span>

#include "numeric/complex.h"
#include "solver/lu.h"

namespace netprot::complex_lu {

// The elimination of ComplexLU on an n x n row-major matrix whose rows are already scaled
// (`scale` holds one over each row's largest element): the factors in place, the pivot
// rows, the parity and the replaced pivots in `result`. Crout's column-by-column steps
// give every element a_ij the value a_ij - l_i1 u_1j - l_i2 u_2j - ... in that order, each
// product as ComplexMul rounds it and each difference as ComplexSub, products with a zero
// factor skipped; the pivot of column j is the row with the largest |scale_i| |s_ij|,
// rounded to single (first of equals), and a pivot below 1e-10 + j0 is replaced by it.
// This elimination gives the same factors and pivots to the bit, working in blocks.
void Eliminate(TComplex* base, int n, std::span<TComplex> scale, std::span<std::int32_t> pivotRows, LUResult& result);

}  // namespace netprot::complex_lu
