#include "solver/lu.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace netprot {

namespace {

// Row-major n x n view with 1-based indices; callers have checked the buffer size.
template <typename T>
class Square {
 public:
  Square(std::span<T> data, int n) : data_(data), n_(n) {}
  T& operator()(int i, int j) const { return data_[static_cast<std::size_t>(i - 1) * n_ + (j - 1)]; }
  void SwapRows(int r, int s) const {
    const auto rowR = data_.begin() + static_cast<std::ptrdiff_t>(r - 1) * n_;
    const auto rowS = data_.begin() + static_cast<std::ptrdiff_t>(s - 1) * n_;
    std::swap_ranges(rowR, rowR + n_, rowS);
  }

 private:
  std::span<T> data_;
  int n_;
};

template <typename A, typename B, typename P>
bool FactorBuffersFit(std::span<A> a, std::span<B> scale, std::span<P> pivotRows, int n) {
  const auto un = static_cast<std::size_t>(n);
  return a.size() >= un * un && scale.size() >= un && pivotRows.size() >= un;
}

template <typename A, typename P, typename B>
bool SubstituteBuffersFit(std::span<A> a, std::span<P> pivotRows, std::span<B> b, int n) {
  const auto un = static_cast<std::size_t>(n);
  return a.size() >= un * un && pivotRows.size() >= un && b.size() >= un;
}

// Pivot entries come from an earlier factorisation or from fresh buffers: an entry below 1
// is read as row 1, one beyond n as row n, so a stale vector can never index outside b.
int PivotRow(std::span<const std::int32_t> pivotRows, int i, int n) {
  return std::clamp<int>(pivotRows[i - 1], 1, n);
}

// Every call with unusable buffers reports all rows singular and touches nothing.
LUResult BuffersTooSmall(int n) { return LUResult{1.0f, n, 1}; }

// ---------------------------------------------------------------------------------------
// Complex

constexpr double kComplexRowTiny = 1e-10;
constexpr float kComplexTinyPivot = 1e-10f;

// A complex value is zero only when both parts are exactly zero.
bool IsZero(const TComplex& z) { return z.re == 0.0f && z.im == 0.0f; }

// sum = sum - x*y, skipped when a factor is zero (sparse network rows are mostly zeros).
void SubtractProduct(TComplex& sum, const TComplex& x, const TComplex& y) {
  if (IsZero(x) || IsZero(y)) return;
  TComplex p;
  ComplexMul(x, y, p);
  ComplexSub(sum, p, sum);
}

// A pivot of modulus below that of 1e-10 + j0 is replaced by it so that the elimination and
// the later substitution always complete; the replacement is counted.
void GuardComplexPivot(TComplex& pivot, int column, LUResult& result) {
  static const double tinyAbs = ComplexAbs(TComplex{kComplexTinyPivot, 0.0f});
  if (ComplexAbs(pivot) < tinyAbs) {
    pivot = TComplex{kComplexTinyPivot, 0.0f};
    if (result.singularCount++ == 0) result.firstSingular = column;
  }
}

// ---------------------------------------------------------------------------------------
// Real (single and double share the steps)

constexpr double kRealRowTiny = 1e-20;

// sum - x*y in double, then stored in T: the product of two singles is exact in double, so
// a single-precision sum is rounded once per step.
template <typename T>
T MinusProduct(T sum, T x, T y) {
  return static_cast<T>(static_cast<double>(sum) - static_cast<double>(x) * static_cast<double>(y));
}

template <typename T>
LUResult RealLUSteps(std::span<T> a, std::span<T> scale, int n, std::span<std::int32_t> pivotRows) {
  LUResult result;
  if (n <= 0) return result;
  if (!FactorBuffersFit(a, scale, pivotRows, n)) return BuffersTooSmall(n);
  const Square<T> m(a, n);

  // Implicit scaling: scale_i = 1 / max_j |a_ij|. A row without an element above the
  // threshold makes the system singular; it is reported and nothing is factorised.
  std::fill_n(scale.begin(), n, T{0});
  for (int i = 1; i <= n; ++i) {
    T big = 0;
    for (int j = 1; j <= n; ++j) big = std::max(big, static_cast<T>(std::abs(m(i, j))));
    if (static_cast<double>(big) <= kRealRowTiny) {
      if (result.singularCount++ == 0) result.firstSingular = i;
    } else {
      scale[i - 1] = static_cast<T>(1.0 / static_cast<double>(big));
    }
  }
  if (result.singularCount != 0) return result;

  for (int j = 1; j <= n; ++j) {
    // Upper part of column j: u_ij = a_ij - sum_{k<i} l_ik u_kj, for i < j.
    for (int i = 1; i < j; ++i) {
      T sum = m(i, j);
      for (int k = 1; k < i; ++k) sum = MinusProduct(sum, m(i, k), m(k, j));
      m(i, j) = sum;
    }
    // Rest of column j, not yet divided by the pivot: s_ij = a_ij - sum_{k<j} l_ik u_kj,
    // for i >= j. The pivot is the row with the largest scaled |s_ij| (first of equals).
    T big = 0;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      T sum = m(i, j);
      for (int k = 1; k < j; ++k) sum = MinusProduct(sum, m(i, k), m(k, j));
      m(i, j) = sum;
      const T dum = static_cast<T>(std::abs(static_cast<double>(sum)) * static_cast<double>(scale[i - 1]));
      if (dum > big) {
        big = dum;
        imax = i;
      }
    }
    // Bring the pivot row up; row j's scale moves with it to row imax.
    if (imax != j) {
      m.SwapRows(imax, j);
      result.d = -result.d;
      scale[imax - 1] = scale[j - 1];
    }
    pivotRows[j - 1] = imax;
    // Lower part: l_ij = s_ij / u_jj for i > j, with a tiny pivot replaced (not counted).
    if (j < n) {
      if (std::abs(static_cast<double>(m(j, j))) < kRealRowTiny) m(j, j) = static_cast<T>(kRealRowTiny);
      const T dum = static_cast<T>(1.0 / static_cast<double>(m(j, j)));
      for (int i = j + 1; i <= n; ++i) m(i, j) = static_cast<T>(static_cast<double>(m(i, j)) * dum);
    }
  }
  if (std::abs(static_cast<double>(m(n, n))) < kRealRowTiny) m(n, n) = static_cast<T>(kRealRowTiny);
  return result;
}

// Forward substitution L y = P b, applying the row exchanges as it goes. Work starts at the
// first non-zero entry, since everything before it stays zero.
template <typename T>
void RealForward(const Square<const T>& m, int n, std::span<const std::int32_t> pivotRows, std::span<T> b) {
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    const int p = PivotRow(pivotRows, i, n);
    T sum = b[p - 1];
    b[p - 1] = b[i - 1];
    if (first != 0) {
      for (int j = first; j < i; ++j) sum = MinusProduct(sum, m(i, j), b[j - 1]);
    } else if (sum != T{0}) {
      first = i;
    }
    b[i - 1] = sum;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------

LUResult ComplexLU(std::span<TComplex> a, std::span<TComplex> scale, int n, std::span<std::int32_t> pivotRows) {
  LUResult result;
  if (n <= 0) return result;
  if (!FactorBuffersFit(a, scale, pivotRows, n)) return BuffersTooSmall(n);
  const Square<TComplex> m(a, n);

  // Implicit scaling: scale_i = 1 / (the element of row i with the largest modulus, the
  // first of equals). A row with no modulus above 1e-10 is singular: reported, and the
  // matrix is left as it was.
  std::fill_n(scale.begin(), n, TComplex{});
  for (int i = 1; i <= n; ++i) {
    TComplex big{};
    double bigAbs = 0.0;
    for (int j = 1; j <= n; ++j) {
      if (const double abs = ComplexAbs(m(i, j)); abs > bigAbs) {
        big = m(i, j);
        bigAbs = abs;
      }
    }
    if (bigAbs <= kComplexRowTiny) {
      if (result.singularCount++ == 0) result.firstSingular = i;
    } else {
      ComplexInv(big, scale[i - 1]);
    }
  }
  if (result.singularCount != 0) return result;

  for (int j = 1; j <= n; ++j) {
    // Upper part of column j: u_ij = a_ij - sum_{k<i} l_ik u_kj, for i < j.
    for (int i = 1; i < j; ++i) {
      TComplex sum = m(i, j);
      for (int k = 1; k < i; ++k) SubtractProduct(sum, m(i, k), m(k, j));
      m(i, j) = sum;
    }
    // Rest of column j, not yet divided by the pivot: s_ij = a_ij - sum_{k<j} l_ik u_kj,
    // for i >= j. The pivot is the row with the largest |scale_i| |s_ij|, rounded to single
    // (first of equals).
    float big = 0.0f;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      TComplex sum = m(i, j);
      for (int k = 1; k < j; ++k) SubtractProduct(sum, m(i, k), m(k, j));
      m(i, j) = sum;
      const auto dum = static_cast<float>(ComplexAbs(scale[i - 1]) * ComplexAbs(sum));
      if (dum > big) {
        big = dum;
        imax = i;
      }
    }
    // Bring the pivot row up; row j's scale moves with it to row imax.
    if (imax != j) {
      m.SwapRows(imax, j);
      result.d = -result.d;
      scale[imax - 1] = scale[j - 1];
    }
    pivotRows[j - 1] = imax;
    // Lower part: l_ij = s_ij * (1 / u_jj) for i > j, zero entries left alone.
    if (j < n) {
      GuardComplexPivot(m(j, j), j, result);
      TComplex dum;
      ComplexInv(m(j, j), dum);
      for (int i = j + 1; i <= n; ++i) {
        if (!IsZero(m(i, j))) ComplexMul(m(i, j), dum, m(i, j));
      }
    }
  }
  GuardComplexPivot(m(n, n), n, result);
  return result;
}

void ComplexLUSubstitute(std::span<const TComplex> a, int n, std::span<const std::int32_t> pivotRows,
                         std::span<TComplex> b) {
  if (n <= 0 || !SubstituteBuffersFit(a, pivotRows, b, n)) return;
  const Square<const TComplex> m(a, n);

  // Forward: L y = P b, applying the row exchanges as it goes. Work starts at the first
  // non-zero entry, since everything before it stays zero.
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    const int p = PivotRow(pivotRows, i, n);
    TComplex sum = b[p - 1];
    b[p - 1] = b[i - 1];
    if (first != 0) {
      for (int j = first; j < i; ++j) SubtractProduct(sum, m(i, j), b[j - 1]);
    } else if (!IsZero(sum)) {
      first = i;
    }
    b[i - 1] = sum;
  }

  // Back: x_i = (y_i - sum_{j>i} u_ij x_j) / u_ii. A diagonal element of modulus at most
  // 1e-10 (rounded to single) multiplies by 1e-10 instead, keeping the result finite.
  for (int i = n; i >= 1; --i) {
    TComplex sum = b[i - 1];
    for (int j = i + 1; j <= n; ++j) SubtractProduct(sum, m(i, j), b[j - 1]);
    if (static_cast<float>(ComplexAbs(m(i, i))) <= kComplexRowTiny) {
      b[i - 1] = TComplex{static_cast<float>(static_cast<double>(sum.re) * kComplexRowTiny),
                          static_cast<float>(static_cast<double>(sum.im) * kComplexRowTiny)};
    } else {
      ComplexDiv(sum, m(i, i), b[i - 1]);
    }
  }
}

LUResult RealLU(std::span<float> a, std::span<float> scale, int n, std::span<std::int32_t> pivotRows) {
  return RealLUSteps(a, scale, n, pivotRows);
}

LUResult DoubleLU(std::span<double> a, std::span<double> scale, int n, std::span<std::int32_t> pivotRows) {
  return RealLUSteps(a, scale, n, pivotRows);
}

void RealLUSubstitute(std::span<const float> a, int n, std::span<const std::int32_t> pivotRows,
                      std::span<float> b) {
  if (n <= 0 || !SubstituteBuffersFit(a, pivotRows, b, n)) return;
  const Square<const float> m(a, n);
  RealForward(m, n, pivotRows, b);

  // Back: x_i = (y_i - sum_{j>i} u_ij x_j) / u_ii, every partial value held within +-1e9
  // (an undefined start value becomes -1e9), and a diagonal element of magnitude at most
  // 9e-10 multiplying by 1e9 instead of dividing.
  constexpr float limit = 1e9f;
  for (int i = n; i >= 1; --i) {
    float x = b[i - 1];
    if (!(x >= -limit)) x = -limit;
    else if (x > limit) x = limit;
    for (int j = i + 1; j <= n; ++j) {
      x = MinusProduct(x, m(i, j), b[j - 1]);
      if (std::abs(x) > limit) x = x > 0.0f ? limit : -limit;
    }
    const double pivot = m(i, i);
    b[i - 1] = std::abs(pivot) <= 9e-10 ? static_cast<float>(static_cast<double>(x) * 1e9)
                                        : static_cast<float>(static_cast<double>(x) / pivot);
  }
}

void DoubleLUSubstitute(std::span<const double> a, int n, std::span<const std::int32_t> pivotRows,
                        std::span<double> b) {
  if (n <= 0 || !SubstituteBuffersFit(a, pivotRows, b, n)) return;
  const Square<const double> m(a, n);
  RealForward(m, n, pivotRows, b);

  // Back: x_i = (y_i - sum_{j>i} u_ij x_j) / u_ii; a diagonal element of magnitude at most
  // 9e-21 multiplies by 1e20 instead of dividing.
  for (int i = n; i >= 1; --i) {
    double x = b[i - 1];
    for (int j = i + 1; j <= n; ++j) x -= m(i, j) * b[j - 1];
    b[i - 1] = std::abs(m(i, i)) <= 9e-21 ? x * 1e20 : x / m(i, i);
  }
}

}  // namespace netprot
