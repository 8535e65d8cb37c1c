#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "numeric/complex.h"

namespace netprot {

// Matrices and vectors are plain buffers; their dimensions travel with every call.
// A rows x cols matrix is row-major: element (i, j), both 1-based, sits at (i-1)*cols + (j-1).
// Element i of a vector sits at i-1.
//
// Helpers follow one rule: an index outside the stated dimensions, a missing (empty) buffer
// or a buffer shorter than the dimensions need makes a store do nothing and leaves a read's
// output unchanged.

using ComplexBuffer = std::vector<TComplex>;
using RealBuffer = std::vector<float>;
using IntBuffer = std::vector<std::int32_t>;
using DoubleBuffer = std::vector<double>;
// Entry j is the 1-based row swapped into row j during a factorisation.
using PivotRows = std::vector<std::int32_t>;

// Where element i of a vector sits.
constexpr std::size_t ElementIndex(int i) { return static_cast<std::size_t>(i - 1); }
// rows x cols, formed in 64 bits so that large dimensions cannot overflow before a size check.
constexpr std::size_t MatrixElementCount(int rows, int cols) {
  return static_cast<std::size_t>(static_cast<std::int64_t>(rows) * static_cast<std::int64_t>(cols));
}

// ---- complex ----

void ComplexMatrixPut(std::span<TComplex> m, int i, int j, int rows, int cols, const TComplex& value);
void ComplexMatrixGet(std::span<const TComplex> m, int i, int j, int rows, int cols, TComplex& value);
void ComplexVectorPut(std::span<TComplex> v, int i, int n, const TComplex& value);
void ComplexVectorGet(std::span<const TComplex> v, int i, int n, TComplex& value);

// Zeroes row i of an n x n matrix.
void ComplexMatrixClearRow(std::span<TComplex> m, int i, int n);
void ComplexVectorCopy(std::span<const TComplex> from, std::span<TComplex> to, int n);
// Copies a vector of n into column j of an n x n matrix.
void ComplexVectorToColumn(std::span<const TComplex> v, std::span<TComplex> m, int j, int n);
void ComplexMatrixCopy(std::span<const TComplex> from, std::span<TComplex> to, int n);
// Copies row i of one n x n matrix into row i of another.
void ComplexMatrixCopyRow(std::span<const TComplex> from, std::span<TComplex> to, int i, int n);
// The imaginary parts of an n x n matrix.
void ComplexMatrixImag(std::span<const TComplex> m, std::span<float> imag, int n);
void ComplexMatrixClear(std::span<TComplex> m, int n);
void ComplexVectorClear(std::span<TComplex> v, int n);

// The element of largest modulus, the first of equals; 0 + j0 for an empty or all-zero vector.
TComplex ComplexVectorMaxAbs(std::span<const TComplex> v, int n);

// "re  im": the shortest decimal text of each part that reads back to the same single.
std::string ComplexToText(const TComplex& value);

// ---- single ----

void RealMatrixPut(std::span<float> m, int i, int j, int rows, int cols, float value);
void RealMatrixGet(std::span<const float> m, int i, int j, int rows, int cols, float& value);
void ArrayGetElement(std::span<const float> m, int i, int j, int rows, int cols, float& value);
void RealVectorPut(std::span<float> v, int i, int n, float value);
void RealVectorGet(std::span<const float> v, int i, int n, float& value);
void ArrayPutValue(std::span<float> v, int i, int n, float value);
void ArrayGetValue(std::span<const float> v, int i, int n, float& value);
void RealVectorClear(std::span<float> v, int n);
// Zeroes an n x n matrix.
void RealMatrixClear(std::span<float> m, int n);
void RealVectorCopy(std::span<const float> from, std::span<float> to, int n);
void RealMatrixCopy(std::span<const float> from, std::span<float> to, int rows, int cols);
// Copies `count` values into column j of a matrix whose rows are `step` long.
void RealVectorToColumn(std::span<const float> v, std::span<float> m, int j, int count, int step);
// c = a - b over rows x cols values.
void RealMatrixSub(std::span<const float> a, std::span<const float> b, std::span<float> c, int rows, int cols);

// ---- 32-bit integer ----

void IntMatrixPut(std::span<std::int32_t> m, int i, int j, int rows, int cols, std::int32_t value);
void IntMatrixGet(std::span<const std::int32_t> m, int i, int j, int rows, int cols, std::int32_t& value);
void ArrayPutValue(std::span<std::int32_t> v, int i, int n, std::int32_t value);
void ArrayGetValue(std::span<const std::int32_t> v, int i, int n, std::int32_t& value);
// Adds 1 to element i.
void ArrayIncrement(std::span<std::int32_t> v, int i, int n);
void IntVectorClear(std::span<std::int32_t> v, int n);

// ---- double ----

void DoubleMatrixPut(std::span<double> m, int i, int j, int rows, int cols, double value);
void DoubleMatrixGet(std::span<const double> m, int i, int j, int rows, int cols, double& value);
void DoubleVectorPut(std::span<double> v, int i, int n, double value);
void DoubleVectorGet(std::span<const double> v, int i, int n, double& value);
void DoubleVectorClear(std::span<double> v, int n);
// Zeroes an n x n matrix.
void DoubleMatrixClear(std::span<double> m, int n);

}  // namespace netprot
