/*
 * Bounds-checked access to row-major matrices and vectors held in flat spans, with 1-based
 * indices, for complex, float, 32-bit integer and double elements. The public functions are mostly
 * thin wrappers that fix the element type and pass on to shared templates, which turn an index
 * into a position or -1. An index or buffer that does not fit makes a call do nothing and reports
 * no error, so callers must get dimensions right themselves. The number of columns is also the
 * distance between rows, so a buffer has to be used with the same column count throughout.
 */
#include "solver/matrix_buffers.h"

#include <algorithm>
#include <charconv>

namespace netprot {

namespace {

// The position of (i, j) in a rows x cols buffer of `size` elements, or -1 when the index is
// outside the dimensions or the buffer cannot hold them.
std::int64_t MatrixPos(std::size_t size, int i, int j, int rows, int cols) {
  // The index tests come first: passing them implies rows and cols are at least 1, so the element
  // count is only formed from positive dimensions. The whole matrix must fit, even when the one
  // element asked for would.
  if (i < 1 || i > rows || j < 1 || j > cols || size < MatrixElementCount(rows, cols)) return -1;
  // Element (2, 3) of a 3 x 4 matrix is at 1 * 4 + 2 = 6. Widening before the multiplication keeps
  // large matrices from overflowing int.
  return static_cast<std::int64_t>(i - 1) * cols + (j - 1);
}

// Looser than MatrixPos: only element i has to exist, not all n. With n = 10 and a buffer of 4, i
// = 4 gives 3 and i = 5 gives -1.
std::int64_t VectorPos(std::size_t size, int i, int n) {
  if (i < 1 || i > n || static_cast<std::size_t>(i) > size) return -1;
  return i - 1;
}

template <typename T>
void MatrixPut(std::span<T> m, int i, int j, int rows, int cols, const T& value) {
  if (const auto pos = MatrixPos(m.size(), i, j, rows, cols); pos >= 0) m[pos] = value;
}

// On a bad index the caller's variable keeps what it held, so a value set beforehand acts as the
// default.
template <typename T>
void MatrixGet(std::span<const T> m, int i, int j, int rows, int cols, T& value) {
  if (const auto pos = MatrixPos(m.size(), i, j, rows, cols); pos >= 0) value = m[pos];
}

template <typename T>
void VectorPut(std::span<T> v, int i, int n, const T& value) {
  if (const auto pos = VectorPos(v.size(), i, n); pos >= 0) v[pos] = value;
}

template <typename T>
void VectorGet(std::span<const T> v, int i, int n, T& value) {
  if (const auto pos = VectorPos(v.size(), i, n); pos >= 0) value = v[pos];
}

// Zeroes the first `count` elements; nothing when count <= 0 or the buffer is shorter.
template <typename T>
void ClearFirst(std::span<T> v, int rows, int cols) {
  // The sign tests must precede the element count, which would otherwise be formed from negative
  // dimensions.
  if (rows <= 0 || cols <= 0 || v.size() < MatrixElementCount(rows, cols)) return;
  std::fill_n(v.begin(), MatrixElementCount(rows, cols), T{});
}

// All or nothing: if either buffer is too short, not even the part that fits is copied. Vectors
// pass through as n x 1.
template <typename T>
void CopyFirst(std::span<const T> from, std::span<T> to, int rows, int cols) {
  const std::size_t count = rows > 0 && cols > 0 ? MatrixElementCount(rows, cols) : 0;
  if (count == 0 || from.size() < count || to.size() < count) return;
  std::copy_n(from.begin(), count, to.begin());
}

}  // namespace

// ---- complex ----

void ComplexMatrixPut(std::span<TComplex> m, int i, int j, int rows, int cols, const TComplex& value) {
  MatrixPut(m, i, j, rows, cols, value);
}
void ComplexMatrixGet(std::span<const TComplex> m, int i, int j, int rows, int cols, TComplex& value) {
  MatrixGet(m, i, j, rows, cols, value);
}
// The wrappers name concrete span types, so a caller's vector or array converts implicitly;
// template deduction on std::span would not allow that.
void ComplexVectorPut(std::span<TComplex> v, int i, int n, const TComplex& value) { VectorPut(v, i, n, value); }
void ComplexVectorGet(std::span<const TComplex> v, int i, int n, TComplex& value) { VectorGet(v, i, n, value); }

void ComplexMatrixClearRow(std::span<TComplex> m, int i, int n) {
  if (i < 1 || i > n || m.size() < MatrixElementCount(n, n)) return;
  // Row 2 of a 3 x 3 matrix covers positions 3 to 5.
  std::fill_n(m.begin() + static_cast<std::ptrdiff_t>(i - 1) * n, n, TComplex{});
}

void ComplexVectorCopy(std::span<const TComplex> from, std::span<TComplex> to, int n) { CopyFirst(from, to, n, 1); }

void ComplexVectorToColumn(std::span<const TComplex> v, std::span<TComplex> m, int j, int n) {
  if (n <= 0 || j < 1 || j > n || v.size() < static_cast<std::size_t>(n) || m.size() < MatrixElementCount(n, n)) return;
  // Consecutive values land n apart: for n = 3 and j = 2 they go to positions 1, 4 and 7.
  for (int i = 1; i <= n; ++i) m[MatrixElementCount(i - 1, n) + (j - 1)] = v[i - 1];
}

void ComplexMatrixCopy(std::span<const TComplex> from, std::span<TComplex> to, int n) { CopyFirst(from, to, n, n); }

void ComplexMatrixCopyRow(std::span<const TComplex> from, std::span<TComplex> to, int i, int n) {
  if (i < 1 || i > n || from.size() < MatrixElementCount(n, n) || to.size() < MatrixElementCount(n, n)) return;
  const auto start = static_cast<std::ptrdiff_t>(i - 1) * n;
  // The row goes to the same place in the target, whose other rows stay as they are.
  std::copy_n(from.begin() + start, n, to.begin() + start);
}

void ComplexMatrixImag(std::span<const TComplex> m, std::span<float> imag, int n) {
  const std::size_t count = n > 0 ? MatrixElementCount(n, n) : 0;
  if (count == 0 || m.size() < count || imag.size() < count) return;
  // Real parts are dropped and the imaginary parts keep their sign and position.
  for (std::size_t k = 0; k < count; ++k) imag[k] = m[k].im;
}

void ComplexMatrixClear(std::span<TComplex> m, int n) { ClearFirst(m, n, n); }
void ComplexVectorClear(std::span<TComplex> v, int n) { ClearFirst(v, n, 1); }

// Returns the element itself, not its modulus. A buffer shorter than n is searched as far as it
// goes instead of being refused. An empty range gives zero, and an element whose modulus is not a
// number is passed over because the comparison fails.
TComplex ComplexVectorMaxAbs(std::span<const TComplex> v, int n) {
  TComplex best{};
  double bestAbs = 0.0;
  const std::size_t count = n > 0 ? std::min(v.size(), static_cast<std::size_t>(n)) : 0;
  for (const TComplex& x : v.first(count)) {
    // Strictly larger only, so the first of equal moduli stays.
    if (const double a = ComplexAbs(x); a > bestAbs) {
      best = x;
      bestAbs = a;
    }
  }
  return best;
}

std::string ComplexToText(const TComplex& value) {
  auto text = [](float x) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // independent of locale. That fits well within 32 characters, so the error code is not looked
    // at.
    const auto result = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, result.ptr);
  };
  // The value 1.5 - 2j gives "1.5  -2": two spaces, no imaginary unit.
  return text(value.re) + "  " + text(value.im);
}

// ---- single ----

void RealMatrixPut(std::span<float> m, int i, int j, int rows, int cols, float value) {
  MatrixPut(m, i, j, rows, cols, value);
}
void RealMatrixGet(std::span<const float> m, int i, int j, int rows, int cols, float& value) {
  MatrixGet(m, i, j, rows, cols, value);
}
void ArrayGetElement(std::span<const float> m, int i, int j, int rows, int cols, float& value) {
  MatrixGet(m, i, j, rows, cols, value);
}
void RealVectorPut(std::span<float> v, int i, int n, float value) { VectorPut(v, i, n, value); }
void RealVectorGet(std::span<const float> v, int i, int n, float& value) { VectorGet(v, i, n, value); }
// Overloaded with the integer version further down; the element type of the span decides which one
// runs.
void ArrayPutValue(std::span<float> v, int i, int n, float value) { VectorPut(v, i, n, value); }
void ArrayGetValue(std::span<const float> v, int i, int n, float& value) { VectorGet(v, i, n, value); }
void RealVectorClear(std::span<float> v, int n) { ClearFirst(v, n, 1); }
void RealMatrixClear(std::span<float> m, int n) { ClearFirst(m, n, n); }
void RealVectorCopy(std::span<const float> from, std::span<float> to, int n) { CopyFirst(from, to, n, 1); }
// Copies one contiguous run of rows * cols elements, so it cannot cut a smaller block out of a
// matrix with longer rows.
void RealMatrixCopy(std::span<const float> from, std::span<float> to, int rows, int cols) {
  CopyFirst(from, to, rows, cols);
}

// Here step is the row length and count the number of rows filled. The last row need only reach
// column j: count 3, step 4 and j 2 write positions 1, 5 and 9, so 10 elements suffice. A j above
// step would spill into the next row and is refused.
void RealVectorToColumn(std::span<const float> v, std::span<float> m, int j, int count, int step) {
  if (count <= 0 || step <= 0 || j < 1 || j > step) return;
  // The last value lands at (count-1)*step + j-1.
  if (v.size() < static_cast<std::size_t>(count) || m.size() < MatrixElementCount(count - 1, step) + j) return;
  for (int r = 0; r < count; ++r) m[MatrixElementCount(r, step) + (j - 1)] = v[r];
}

void RealMatrixSub(std::span<const float> a, std::span<const float> b, std::span<float> c, int rows, int cols) {
  const std::size_t count = rows > 0 && cols > 0 ? MatrixElementCount(rows, cols) : 0;
  if (count == 0 || a.size() < count || b.size() < count || c.size() < count) return;
  // Each element is read before its own position is written, so c may be the same buffer as a or
  // b.
  for (std::size_t k = 0; k < count; ++k) c[k] = a[k] - b[k];
}

// ---- 32-bit integer ----

void IntMatrixPut(std::span<std::int32_t> m, int i, int j, int rows, int cols, std::int32_t value) {
  MatrixPut(m, i, j, rows, cols, value);
}
void IntMatrixGet(std::span<const std::int32_t> m, int i, int j, int rows, int cols, std::int32_t& value) {
  MatrixGet(m, i, j, rows, cols, value);
}
void ArrayPutValue(std::span<std::int32_t> v, int i, int n, std::int32_t value) { VectorPut(v, i, n, value); }
void ArrayGetValue(std::span<const std::int32_t> v, int i, int n, std::int32_t& value) { VectorGet(v, i, n, value); }

// The index is 1-based and one out of range changes nothing. A count of 2147483647 goes to
// -2147483648.
void ArrayIncrement(std::span<std::int32_t> v, int i, int n) {
  // Wraps like the 32-bit counter it is rather than overflowing into undefined behaviour.
  if (const auto pos = VectorPos(v.size(), i, n); pos >= 0)
    v[pos] = static_cast<std::int32_t>(static_cast<std::uint32_t>(v[pos]) + 1u);
}

// Clearing needs a buffer of at least n elements, whereas single puts and gets also work on a
// shorter one.
void IntVectorClear(std::span<std::int32_t> v, int n) { ClearFirst(v, n, 1); }

// ---- double ----

void DoubleMatrixPut(std::span<double> m, int i, int j, int rows, int cols, double value) {
  MatrixPut(m, i, j, rows, cols, value);
}
void DoubleMatrixGet(std::span<const double> m, int i, int j, int rows, int cols, double& value) {
  MatrixGet(m, i, j, rows, cols, value);
}
void DoubleVectorPut(std::span<double> v, int i, int n, double value) { VectorPut(v, i, n, value); }
void DoubleVectorGet(std::span<const double> v, int i, int n, double& value) { VectorGet(v, i, n, value); }
void DoubleVectorClear(std::span<double> v, int n) { ClearFirst(v, n, 1); }
void DoubleMatrixClear(std::span<double> m, int n) { ClearFirst(m, n, n); }

}  // namespace netprot
