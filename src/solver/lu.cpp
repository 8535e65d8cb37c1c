#include "solver/lu.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "numeric/vector_loops.h"
#include "solver/complex_lu_rules.h"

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

// Brings the pivot row imax up to row j (0-based); row j's scale moves with it to row imax.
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

using complex_lu::CountSingularRow;
using complex_lu::IsZero;
using complex_lu::SubtractProduct;

// ---------------------------------------------------------------------------------------
// Complex

#if defined(__GNUC__) && !defined(__clang__)
#define NETPROT_COMPLEX_VECTORS 1
// Four complex values as their eight interleaved parts, in single and in double precision.
using Parts = float __attribute__((vector_size(32)));
using WideParts = double __attribute__((vector_size(64)));
using PartMask = int __attribute__((vector_size(32)));
constexpr PartMask kSwapParts = {1, 0, 3, 2, 5, 4, 7, 6};

// A multiplier l spread over the parts: the real part multiplies each part as it is,
// the imaginary part (negated for real parts) each part swapped with its partner.
struct WideMultiplier {
  WideParts re, im;
};
NETPROT_VECTOR_INLINE WideMultiplier Spread(TComplex l) {
  const double lr = l.re, li = l.im;
  return {WideParts{lr, lr, lr, lr, lr, lr, lr, lr}, WideParts{-li, li, -li, li, -li, li, -li, li}};
}

// x -= l u for four complex x and u, each part of l u rounded to single as ComplexMul
// rounds it (saturated when `kSaturate`), and +0 where u is zero (x - (+0) is x for every
// x, -0 and NaN included, so a skipped product subtracts +0). The real part lr ur + (-li) ui and the
// imaginary part lr ui + li ur are the same doubles as lr ur - li ui and li ur + lr ui,
// the products of two singles being exact in double.
template <bool kSaturate>
NETPROT_VECTOR_INLINE void SubtractProducts(Parts& x, const Parts& u, const WideMultiplier& l) {
  const WideParts p = l.re * __builtin_convertvector(u, WideParts) +
                      l.im * __builtin_convertvector(__builtin_shuffle(u, kSwapParts), WideParts);
  Parts rounded;
  if constexpr (kSaturate) {
    const WideParts lowBound = -kComplexLimit + WideParts{}, highBound = kComplexLimit + WideParts{};
    const WideParts low = lowBound < p ? p : lowBound;
    rounded = __builtin_convertvector(low < highBound ? low : highBound, Parts);
  } else {
    rounded = __builtin_convertvector(p, Parts);
  }
  const PartMask zeroPart = u == 0.0f;
  x -= (zeroPart & __builtin_shuffle(zeroPart, kSwapParts)) ? Parts{} : rounded;
}
#endif

// row[c] = row[c] - l * source[c] for c < count, each product and difference rounded as
// ComplexMul and ComplexSub round them (each part saturated when `kSaturate`); zero source
// entries are skipped. l is not zero. Four elements at a time, the scalar loop for the rest.
template <bool kSaturate>
NETPROT_VECTOR_INLINE void SubtractMultipleSteps(TComplex* row, const TComplex* source, int count, TComplex l) {
  int c = 0;
#ifdef NETPROT_COMPLEX_VECTORS
  const WideMultiplier wide = Spread(l);
  for (; c + 4 <= count; c += 4) {
    Parts u, x;
    std::memcpy(&u, source + c, sizeof u);
    std::memcpy(&x, row + c, sizeof x);
    SubtractProducts<kSaturate>(x, u, wide);
    std::memcpy(static_cast<void*>(row + c), &x, sizeof x);
  }
#endif
  const double lr = l.re, li = l.im;
  const auto part = [](double v) { return kSaturate ? SaturatedPart(v) : static_cast<float>(v); };
  for (; c < count; ++c) {
    const float sr = source[c].re, si = source[c].im;
    const double ur = sr, ui = si;
    const float pr = part(lr * ur - li * ui);
    const float pi = part(li * ur + lr * ui);
    const bool zero = (sr == 0.0f) & (si == 0.0f);
    row[c].re -= zero ? 0.0f : pr;
    row[c].im -= zero ? 0.0f : pi;
  }
}

NETPROT_VECTOR_LOOPS
void SubtractMultiple(TComplex* row, const TComplex* source, int count, TComplex l) {
  SubtractMultipleSteps<true>(row, source, count, l);
}

// The same where no product can reach the saturation bound: the caller has checked
// (|l.re| + |l.im|) max(|source parts|) < 1e34, so the bound never applies and the result
// is identical.
NETPROT_VECTOR_LOOPS
void SubtractMultipleInRange(TComplex* row, const TComplex* source, int count, TComplex l) {
  SubtractMultipleSteps<false>(row, source, count, l);
}

// Up to four rows of U at once: row[c] -= l_m * sources[m][c] for m = 0, 1, ... in that
// order, for c < count, each as SubtractMultipleInRange does it (no product can saturate,
// zero source entries skipped), the row held in registers between them.
constexpr int kFusedRows = 4;

NETPROT_VECTOR_LOOPS
void SubtractMultiplesInRange(TComplex* row, const TComplex* const* sources, const TComplex* l, int rows,
                              int count) {
  int c = 0;
#ifdef NETPROT_COMPLEX_VECTORS
  WideMultiplier wide[kFusedRows];
  for (int m = 0; m < rows; ++m) wide[m] = Spread(l[m]);
  for (; c + 4 <= count; c += 4) {
    Parts x;
    std::memcpy(&x, row + c, sizeof x);
    for (int m = 0; m < rows; ++m) {
      Parts u;
      std::memcpy(&u, sources[m] + c, sizeof u);
      SubtractProducts<false>(x, u, wide[m]);
    }
    std::memcpy(static_cast<void*>(row + c), &x, sizeof x);
  }
#endif
  for (int m = 0; m < rows; ++m) SubtractMultipleSteps<false>(row + c, sources[m] + c, count - c, l[m]);
}

// The columns [first, last] of a row that hold its non-zero entries from column `from` on
// (first > last when there are none, 0-based), and the largest part magnitude among them
// (infinite when one is not finite).
struct RowRange {
  int first = 0;
  int last = -1;
  double largestPart = 0.0;
  int Count() const { return last - first + 1; }
};

RowRange NonZeroRange(const TComplex* row, int from, int n) {
  RowRange range{n, -1, 0.0};
  for (int c = from; c < n; ++c) {
    if (IsZero(row[c])) continue;
    range.first = std::min(range.first, c);
    range.last = c;
    for (const float part : {row[c].re, row[c].im}) {
      const double magnitude = std::fabs(static_cast<double>(part));
      if (!(magnitude <= range.largestPart)) range.largestPart = std::isnan(magnitude) ? HUGE_VAL : magnitude;
    }
  }
  return range;
}

// No product of l with an entry of the range can reach the saturation bound.
bool NeverSaturates(const RowRange& range, TComplex l) {
  constexpr double kNeverSaturates = 1e34;  // a tenth of the bound, for the rounding of this test
  const double lBound = std::fabs(static_cast<double>(l.re)) + std::fabs(static_cast<double>(l.im));
  return lBound * range.largestPart < kNeverSaturates;
}

// row -= l * (the range of the source row), through the cheaper loop when no product can
// saturate.
void SubtractRange(TComplex* row, const TComplex* source, const RowRange& range, TComplex l) {
  if (NeverSaturates(range, l))
    SubtractMultipleInRange(row + range.first, source + range.first, range.Count(), l);
  else
    SubtractMultiple(row + range.first, source + range.first, range.Count(), l);
}

// The subtractions of one row below a block from several rows of U, gathered so that up to
// kFusedRows of them run together over the union of their ranges (outside its own range a
// row of U holds zeros, which are skipped). A row of U whose products may saturate runs
// alone, after those gathered before it, so that every element still receives the
// subtractions in ascending k.
class GatheredSubtractions {
 public:
  explicit GatheredSubtractions(TComplex* target) : target_(target) {}
  GatheredSubtractions(const GatheredSubtractions&) = delete;
  GatheredSubtractions& operator=(const GatheredSubtractions&) = delete;
  ~GatheredSubtractions() { Flush(); }

  void Add(const TComplex* source, const RowRange& range, TComplex l) {
    if (!NeverSaturates(range, l)) {
      Flush();
      SubtractMultiple(target_ + range.first, source + range.first, range.Count(), l);
      return;
    }
    first_ = count_ == 0 ? range.first : std::min(first_, range.first);
    last_ = count_ == 0 ? range.last : std::max(last_, range.last);
    sources_[count_] = source;
    l_[count_] = l;
    if (++count_ == kFusedRows) Flush();
  }

  void Flush() {
    if (count_ == 1) {
      SubtractMultipleInRange(target_ + first_, sources_[0] + first_, last_ - first_ + 1, l_[0]);
    } else if (count_ > 1) {
      const TComplex* shifted[kFusedRows];
      for (int m = 0; m < count_; ++m) shifted[m] = sources_[m] + first_;
      SubtractMultiplesInRange(target_ + first_, shifted, l_, count_, last_ - first_ + 1);
    }
    count_ = 0;
  }

 private:
  TComplex* target_;
  const TComplex* sources_[kFusedRows] = {};
  TComplex l_[kFusedRows] = {};
  int count_ = 0;
  int first_ = 0, last_ = -1;
};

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

// Crout's elimination rearranged into blocks of columns, with the same arithmetic: every
// element a_ij still becomes a_ij - l_i1 u_1j - l_i2 u_2j - ... in that order, each product
// and difference rounded as in the column-by-column form, products with a zero factor
// skipped, the same pivot search and the same pivot replacement. Only the moment at which
// each subtraction happens changes, so the factors and pivots are identical, while the
// inner loops run along contiguous rows and skip rows without a multiplier.
//
// For a block of columns [k0, k1):
//   panel:   for j in the block: pivot search on column j (rows j..n), row exchange,
//            l_ij = s_ij / u_jj, and the subtraction of l_ij u_jc from the block's
//            columns c > j;
//   U block: rows j of the block, columns c >= k1: u_jc -= l_jk u_kc for k0 <= k < j;
//   rest:    rows i >= k1, columns c >= k1: a_ic -= l_ik u_kc for k0 <= k < k1, a strip of
//            columns at a time.
void ComplexEliminate(const Square<TComplex>& m, std::span<TComplex> scale, int n, std::span<std::int32_t> pivotRows,
                      LUResult& result) {
  constexpr int kBlockColumns = 64;
  constexpr int kStripColumns = 256;
  // 0-based row pointers; the rows never overlap.
  TComplex* const base = &m(1, 1);
  const auto row = [base, n](int i) { return base + static_cast<std::ptrdiff_t>(i) * n; };
  std::vector<RowRange> uRange(static_cast<std::size_t>(kBlockColumns));

  for (int k0 = 0; k0 < n; k0 += kBlockColumns) {
    const int k1 = std::min(k0 + kBlockColumns, n);

    for (int j = k0; j < k1; ++j) {
      // Column j, rows j..n-1, holds s_ij. The pivot is the row with the largest
      // |scale_i| |s_ij|, rounded to single (first of equals).
      float big = 0.0f;
      int imax = j;
      for (int i = j; i < n; ++i) {
        if (IsZero(row(i)[j])) continue;  // gives 0, never above big
        const auto dum = static_cast<float>(ComplexAbs(scale[i]) * ComplexAbs(row(i)[j]));
        if (dum > big) {
          big = dum;
          imax = i;
        }
      }
      ExchangeRows(row(imax), row(j), n, imax, j, scale, pivotRows, result);
      if (j == n - 1) break;

      // l_ij = s_ij * (1 / u_jj) for i > j, zero entries left alone; then the block's
      // columns right of j lose l_ij u_jc.
      complex_lu::GuardPivot(row(j)[j], j + 1, result);
      TComplex inverse;
      ComplexInv(row(j)[j], inverse);
      const int width = k1 - (j + 1);
      for (int i = j + 1; i < n; ++i) {
        TComplex& l = row(i)[j];
        if (IsZero(l)) continue;
        ComplexMul(l, inverse, l);
        if (width > 0 && !IsZero(l)) SubtractMultiple(row(i) + j + 1, row(j) + j + 1, width, l);
      }
    }
    if (k1 >= n) break;

    // U block: row j takes the subtractions of the rows above it in the block, in order;
    // then its non-zero range right of the block is known.
    for (int j = k0; j < k1; ++j) {
      for (int k = k0; k < j; ++k) {
        const TComplex l = row(j)[k];
        const RowRange& r = uRange[static_cast<std::size_t>(k - k0)];
        if (IsZero(l) || r.Count() <= 0) continue;
        SubtractRange(row(j), row(k), r, l);
      }
      uRange[static_cast<std::size_t>(j - k0)] = NonZeroRange(row(j), k1, n);
    }

    // The rest: each row below the block takes the block's subtractions in order k0..k1-1,
    // a strip of columns at a time so that the block's rows of U stay in cache.
    for (int c0 = k1; c0 < n; c0 += kStripColumns) {
      const int c1 = std::min(c0 + kStripColumns, n);
      for (int i = k1; i < n; ++i) {
        GatheredSubtractions target(row(i));
        for (int k = k0; k < k1; ++k) {
          const TComplex l = row(i)[k];
          const RowRange& whole = uRange[static_cast<std::size_t>(k - k0)];
          const RowRange r{std::max(whole.first, c0), std::min(whole.last, c1 - 1), whole.largestPart};
          if (IsZero(l) || r.Count() <= 0) continue;
          target.Add(row(k), r, l);
        }
      }
    }
  }
  complex_lu::GuardPivot(row(n - 1)[n - 1], n, result);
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
NETPROT_VECTOR_LOOPS void SubtractScaledRow(T* row, const T* source, int count, T l) {
  const double dl = l;
  for (int c = 0; c < count; ++c)
    row[c] = static_cast<T>(static_cast<double>(row[c]) - dl * static_cast<double>(source[c]));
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
      if (IsZero(m(i, j))) continue;  // modulus 0 never wins
      if (const double abs = ComplexAbs(m(i, j)); abs > bigAbs) {
        big = m(i, j);
        bigAbs = abs;
      }
    }
    if (bigAbs <= complex_lu::kRowTiny) {
      CountSingularRow(result, i);
    } else {
      ComplexInv(big, scale[i - 1]);
    }
  }
  if (result.singularCount != 0) return result;

  ComplexEliminate(m, scale, n, pivotRows, result);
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
  constexpr float limit = 1e9f;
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
