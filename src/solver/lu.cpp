#include "solver/lu.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numeric/vector_loops.h"
#include "solver/complex_elimination.h"
#include "solver/complex_lanes.h"
#include "solver/complex_lu_rules.h"
#include "solver/lu_row_exchange.h"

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
int PivotRow(std::span<const std::int32_t> pivotRows, int i, int n) { return std::clamp<int>(pivotRows[i - 1], 1, n); }

// Every call with unusable buffers reports all rows singular and touches nothing.
LUResult BuffersTooSmall(int n) {
  return LUResult{.d = 1.0f, .singularCount = n, .singularRows = n, .firstSingular = 1};
}

using complex_lu::CountSingularRow;
using complex_lu::IsZero;
using complex_lu::SubtractProduct;

// ---------------------------------------------------------------------------------------
// Complex

// The first j in [from, to) with a non-zero row[j], or `to`. Groups of zeros are passed
// eight at a time: the factors of a network are mostly zeros.
int NextNonZero(const TComplex* row, int from, int to) {
  constexpr int kGroup = 8;
  int j = from;
  for (; j + kGroup <= to; j += kGroup) {
    std::uint32_t bits = 0;  // every bit but the signs: +0 and -0 both count as zero
    for (int t = 0; t < kGroup; ++t)
      bits |= (std::bit_cast<std::uint32_t>(row[j + t].re) | std::bit_cast<std::uint32_t>(row[j + t].im)) << 1;
    if (bits != 0) break;
  }
  while (j < to && IsZero(row[j])) ++j;
  return j;
}

// sum = sum - row[j] x[j] for j = from, from+1, ... to-1 in that order (0-based), products
// with a zero factor skipped.
void SubtractRowProducts(TComplex& sum, const TComplex* row, const TComplex* x, int from, int to) {
  for (int j = from; j < to;) {
    if (IsZero(row[j])) {
      j = NextNonZero(row, j + 1, to);
      continue;
    }
    SubtractProduct(sum, row[j], x[j]);
    ++j;
  }
}

// sum = sum - row[j] x_j for j = from .. to-1 in every lane of the side-by-side values x, as
// SubtractRowProducts per lane: products with a zero factor skipped.
NETPROT_EXACT_PRODUCT_LOOPS
void SubtractRowProductsLanes(float* sumRe, float* sumIm, const TComplex* row, const float* re, const float* im,
                              int from, int to) {
  constexpr int lanes = complex_lanes::kLanes;
  for (int j = from; j < to; ++j) {
    if (row[j].re == 0.0f && row[j].im == 0.0f) continue;
    const auto at = static_cast<std::ptrdiff_t>(j) * lanes;
    complex_lanes::SubtractProducts(sumRe, sumIm, row[j], re + at, im + at);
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

// row[c] = row[c] - l * source[c] for c < count, each through MinusProduct; no product is
// skipped (a zero multiplier still turns -0 into +0, as the column-by-column form does).
template <typename T>
NETPROT_VECTOR_INLINE void SubtractScaledRowSteps(T* row, const T* source, int count, T l) {
  const double dl = l;
  for (int c = 0; c < count; ++c)
    row[c] = static_cast<T>(static_cast<double>(row[c]) - dl * static_cast<double>(source[c]));
}

// In single precision each product is of two singles, exact in double.
NETPROT_EXACT_PRODUCT_LOOPS void SubtractScaledRow(float* row, const float* source, int count, float l) {
  SubtractScaledRowSteps(row, source, count, l);
}

// In double precision a fused step would round the difference once where MinusProduct
// rounds the product and the difference each.
NETPROT_VECTOR_LOOPS void SubtractScaledRow(double* row, const double* source, int count, double l) {
  SubtractScaledRowSteps(row, source, count, l);
}

// Crout's column-by-column elimination (u_ij = a_ij - sum_{k<i} l_ik u_kj above the
// diagonal, s_ij = a_ij - sum_{k<j} l_ik u_kj from it down, the pivot search on s, then
// l_ij = s_ij / u_jj) rearranged into blocks of columns with the same arithmetic: every
// element still receives its subtractions in ascending k, each rounded as MinusProduct
// rounds it, so the factors, pivots and reports are identical, while the inner loops run
// along contiguous rows:
//   panel:   for j in the block: pivot search on column j (rows j..n), row exchange,
//            l_ij = s_ij / u_jj, and the subtraction of l_ij u_jc from the block's
//            columns c > j;
//   U block: rows j of the block, columns c >= k1: u_jc -= l_jk u_kc for k0 <= k < j;
//   rest:    rows i >= k1, columns c >= k1: a_ic -= l_ik u_kc for k0 <= k < k1, a strip of
//            columns at a time so that the block's rows of U stay in cache.
template <typename T>
void RealEliminate(T* base, std::span<T> scale, int n, std::span<std::int32_t> pivotRows, LUResult& result) {
  constexpr int kBlockColumns = 32;
  constexpr int kStripColumns = 512;
  const auto row = [base, n](int i) { return base + static_cast<std::ptrdiff_t>(i) * n; };
  for (int k0 = 0; k0 < n; k0 += kBlockColumns) {
    const int k1 = std::min(k0 + kBlockColumns, n);
    for (int j = k0; j < k1; ++j) {
      // The pivot is the row with the largest scaled |s_ij| (first of equals).
      T big = 0;
      int imax = j;
      for (int i = j; i < n; ++i) {
        const T dum = static_cast<T>(std::abs(static_cast<double>(row(i)[j])) * static_cast<double>(scale[i]));
        if (dum > big) {
          big = dum;
          imax = i;
        }
      }
      ExchangeRows(row(imax), row(j), n, imax, j, scale, pivotRows, result);
      // l_ij = s_ij / u_jj for i > j, with a tiny pivot replaced (not counted).
      T& pivot = row(j)[j];
      if (std::abs(static_cast<double>(pivot)) < kRealRowTiny) pivot = static_cast<T>(kRealRowTiny);
      if (j == n - 1) break;
      const T dum = static_cast<T>(1.0 / static_cast<double>(pivot));
      const int width = k1 - (j + 1);
      for (int i = j + 1; i < n; ++i) {
        T& l = row(i)[j];
        l = static_cast<T>(static_cast<double>(l) * dum);
        if (width > 0) SubtractScaledRow(row(i) + j + 1, row(j) + j + 1, width, l);
      }
    }
    if (k1 >= n) break;

    for (int j = k0; j < k1; ++j)
      for (int k = k0; k < j; ++k) SubtractScaledRow(row(j) + k1, row(k) + k1, n - k1, row(j)[k]);

    for (int c0 = k1; c0 < n; c0 += kStripColumns) {
      const int width = std::min(kStripColumns, n - c0);
      for (int i = k1; i < n; ++i)
        for (int k = k0; k < k1; ++k) SubtractScaledRow(row(i) + c0, row(k) + c0, width, row(i)[k]);
    }
  }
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
      CountSingularRow(result, i);
    } else {
      scale[i - 1] = static_cast<T>(1.0 / static_cast<double>(big));
    }
  }
  if (result.singularCount != 0) return result;

  RealEliminate(&m(1, 1), scale, n, pivotRows, result);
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

// Right-hand sides solved side by side: the values of one row of all of them lie together,
// so that one element of the factors serves them all and each keeps its own sequence of
// roundings, clamps and skips.
constexpr int kLanes = 64;
constexpr float kSubstituteLimit = 1e9f;

// Forward step of the lanes whose first non-zero value came at or before row j: x - m y_j,
// for rows j in [from, to) of the block, as MinusProduct.
NETPROT_EXACT_PRODUCT_LOOPS
void ForwardLanes(float* x, const float* row, const float* block, const std::int32_t* first, int from, int to) {
  for (int j = from; j < to; ++j) {
    const double m = row[j];
    const float* y = block + static_cast<std::ptrdiff_t>(j) * kLanes;
    for (int r = 0; r < kLanes; ++r) {
      const float t = static_cast<float>(static_cast<double>(x[r]) - m * static_cast<double>(y[r]));
      x[r] = first[r] != 0 && first[r] <= j + 1 ? t : x[r];
    }
  }
}

// Back step for rows j in [from, to): x - m y_j as MinusProduct, held within the limit.
NETPROT_EXACT_PRODUCT_LOOPS
void BackLanes(float* x, const float* row, const float* block, int from, int to) {
  for (int j = from; j < to; ++j) {
    const double m = row[j];
    const float* y = block + static_cast<std::ptrdiff_t>(j) * kLanes;
    for (int r = 0; r < kLanes; ++r) {
      const float t = static_cast<float>(static_cast<double>(x[r]) - m * static_cast<double>(y[r]));
      x[r] = std::abs(t) > kSubstituteLimit ? (t > 0.0f ? kSubstituteLimit : -kSubstituteLimit) : t;
    }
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
    double bigAbs = 0.0, bigSquares = 0.0;
    for (int j = 1; j <= n; ++j) {
      if (IsZero(m(i, j))) continue;  // modulus 0 never wins
      // A smaller sum of squares cannot give a larger modulus (a saturated modulus comes
      // with a larger sum, or a NaN one, which is not smaller), so only larger sums need it.
      const double re = m(i, j).re, im = m(i, j).im;
      if (const double squares = re * re + im * im; squares < bigSquares) continue;
      if (const double abs = ComplexAbs(m(i, j)); abs > bigAbs) {
        big = m(i, j);
        bigAbs = abs;
        bigSquares = re * re + im * im;
      }
    }
    if (bigAbs <= complex_lu::kRowTiny) {
      CountSingularRow(result, i);
    } else {
      ComplexInv(big, scale[i - 1]);
    }
  }
  if (result.singularCount != 0) return result;

  complex_lu::Eliminate(&m(1, 1), n, scale, pivotRows, result);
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
      SubtractRowProducts(sum, &m(i, 1), b.data(), first - 1, i - 1);
    } else if (!IsZero(sum)) {
      first = i;
    }
    b[i - 1] = sum;
  }

  // Back: x_i = (y_i - sum_{j>i} u_ij x_j) / u_ii, a tiny diagonal multiplying instead.
  for (int i = n; i >= 1; --i) {
    TComplex sum = b[i - 1];
    SubtractRowProducts(sum, &m(i, 1), b.data(), i, n);
    b[i - 1] = complex_lu::DivideByDiagonal(sum, m(i, i));
  }
}

void ComplexLUSubstituteColumns(std::span<const TComplex> a, int n, std::span<const std::int32_t> pivotRows,
                                std::span<TComplex> b, int count) {
  if (n <= 0 || count <= 0) return;
  const auto un = static_cast<std::size_t>(n), uc = static_cast<std::size_t>(count);
  if (a.size() < un * un || pivotRows.size() < un || b.size() < un * uc) return;
  constexpr auto lanes = static_cast<std::size_t>(complex_lanes::kLanes);
  const Square<const TComplex> m(a, n);
  std::vector<float> re(un * lanes), im(un * lanes), xRe(lanes), xIm(lanes);
  const auto load = [&](int i) {
    std::copy_n(re.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * lanes), lanes, xRe.begin());
    std::copy_n(im.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * lanes), lanes, xIm.begin());
  };
  const auto store = [&](int i) {
    std::copy(xRe.begin(), xRe.end(), re.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * lanes));
    std::copy(xIm.begin(), xIm.end(), im.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * lanes));
  };
  for (std::size_t c0 = 0; c0 < uc; c0 += lanes) {
    const std::size_t width = std::min(lanes, uc - c0);
    std::fill(re.begin(), re.end(), 0.0f);
    std::fill(im.begin(), im.end(), 0.0f);
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t c = 0; c < width; ++c) {
        re[i * lanes + c] = b[i * uc + c0 + c].re;
        im[i * lanes + c] = b[i * uc + c0 + c].im;
      }
    // Forward, from the first row where any right-hand side is not zero: before its own
    // first non-zero value every value of a right-hand side is zero, and zeros are skipped.
    int earliest = 0;
    for (int i = 1; i <= n; ++i) {
      const int p = PivotRow(pivotRows, i, n);
      load(p);
      std::copy_n(re.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * lanes), lanes,
                  re.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(p - 1) * lanes));
      std::copy_n(im.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i - 1) * lanes), lanes,
                  im.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(p - 1) * lanes));
      if (earliest != 0) {
        SubtractRowProductsLanes(xRe.data(), xIm.data(), &m(i, 1), re.data(), im.data(), earliest - 1, i - 1);
      } else {
        for (std::size_t c = 0; c < lanes; ++c)
          if (xRe[c] != 0.0f || xIm[c] != 0.0f) earliest = i;
      }
      store(i);
    }
    for (int i = n; i >= 1; --i) {
      load(i);
      SubtractRowProductsLanes(xRe.data(), xIm.data(), &m(i, 1), re.data(), im.data(), i, n);
      complex_lanes::DivideByDiagonal(xRe.data(), xIm.data(), m(i, i));
      store(i);
    }
    for (std::size_t i = 0; i < un; ++i)
      for (std::size_t c = 0; c < width; ++c) b[i * uc + c0 + c] = {re[i * lanes + c], im[i * lanes + c]};
  }
}

LUResult RealLU(std::span<float> a, std::span<float> scale, int n, std::span<std::int32_t> pivotRows) {
  return RealLUSteps(a, scale, n, pivotRows);
}

LUResult DoubleLU(std::span<double> a, std::span<double> scale, int n, std::span<std::int32_t> pivotRows) {
  return RealLUSteps(a, scale, n, pivotRows);
}

void RealLUSubstitute(std::span<const float> a, int n, std::span<const std::int32_t> pivotRows, std::span<float> b) {
  if (n <= 0 || !SubstituteBuffersFit(a, pivotRows, b, n)) return;
  const Square<const float> m(a, n);
  RealForward(m, n, pivotRows, b);

  // Back: x_i = (y_i - sum_{j>i} u_ij x_j) / u_ii, every partial value held within +-1e9
  // (an undefined start value becomes -1e9), and a diagonal element of magnitude at most
  // 9e-10 multiplying by 1e9 instead of dividing.
  constexpr float limit = kSubstituteLimit;
  for (int i = n; i >= 1; --i) {
    float x = b[i - 1];
    if (!(x >= -limit))
      x = -limit;
    else if (x > limit)
      x = limit;
    for (int j = i + 1; j <= n; ++j) {
      x = MinusProduct(x, m(i, j), b[j - 1]);
      if (std::abs(x) > limit) x = x > 0.0f ? limit : -limit;
    }
    const double pivot = m(i, i);
    b[i - 1] = std::abs(pivot) <= 9e-10 ? static_cast<float>(static_cast<double>(x) * 1e9)
                                        : static_cast<float>(static_cast<double>(x) / pivot);
  }
}

void RealLUSubstituteColumns(std::span<const float> a, int n, std::span<const std::int32_t> pivotRows,
                             std::span<float> b, int count) {
  if (n <= 0 || count <= 0) return;
  const auto un = static_cast<std::size_t>(n), uc = static_cast<std::size_t>(count);
  if (a.size() < un * un || pivotRows.size() < un || b.size() < un * uc) return;
  const Square<const float> m(a, n);
  std::vector<float> block(un * kLanes), x(kLanes);
  std::vector<std::int32_t> first(kLanes);
  const auto rowOf = [&](int i) { return block.data() + static_cast<std::size_t>(i - 1) * kLanes; };
  for (std::size_t c0 = 0; c0 < uc; c0 += kLanes) {
    const std::size_t width = std::min<std::size_t>(kLanes, uc - c0);
    for (std::size_t i = 0; i < un; ++i) {
      std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(i * uc + c0), width, block.begin() + i * kLanes);
      std::fill(block.begin() + i * kLanes + width, block.begin() + (i + 1) * kLanes, 0.0f);
    }
    // Forward, as RealForward per column: each from its first non-zero row on.
    std::fill(first.begin(), first.end(), 0);
    int earliest = 0;
    for (int i = 1; i <= n; ++i) {
      const int p = PivotRow(pivotRows, i, n);
      std::copy_n(rowOf(p), kLanes, x.begin());
      std::copy_n(rowOf(i), kLanes, rowOf(p));
      if (earliest != 0) ForwardLanes(x.data(), &m(i, 1), block.data(), first.data(), earliest - 1, i - 1);
      for (int r = 0; r < kLanes; ++r) {
        if (first[static_cast<std::size_t>(r)] != 0 || x[static_cast<std::size_t>(r)] == 0.0f) continue;
        first[static_cast<std::size_t>(r)] = i;
        if (earliest == 0) earliest = i;
      }
      std::copy_n(x.begin(), kLanes, rowOf(i));
    }
    // Back, as RealLUSubstitute per column.
    for (int i = n; i >= 1; --i) {
      std::copy_n(rowOf(i), kLanes, x.begin());
      for (float& v : x) {
        if (!(v >= -kSubstituteLimit))
          v = -kSubstituteLimit;
        else if (v > kSubstituteLimit)
          v = kSubstituteLimit;
      }
      BackLanes(x.data(), &m(i, 1), block.data(), i, n);
      const double pivot = m(i, i);
      for (float& v : x)
        v = std::abs(pivot) <= 9e-10 ? static_cast<float>(static_cast<double>(v) * 1e9)
                                     : static_cast<float>(static_cast<double>(v) / pivot);
      std::copy_n(x.begin(), kLanes, rowOf(i));
    }
    for (std::size_t i = 0; i < un; ++i)
      std::copy_n(block.begin() + i * kLanes, width, b.begin() + static_cast<std::ptrdiff_t>(i * uc + c0));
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
