#include "solver/complex_elimination.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "numeric/vector_loops.h"
#include "solver/complex_lu_rules.h"
#include "solver/lu_row_exchange.h"

namespace netprot::complex_lu {

namespace {

// ---------------------------------------------------------------------------------------
// One row of U at a time: products that may saturate, and the columns past the tiles.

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

NETPROT_EXACT_PRODUCT_LOOPS
void SubtractMultiple(TComplex* row, const TComplex* source, int count, TComplex l) {
  SubtractMultipleSteps<true>(row, source, count, l);
}

// The same where no product can reach the saturation bound: the caller has checked
// (|l.re| + |l.im|) max(|source parts|) < 1e34, so the bound never applies and the result
// is identical.
NETPROT_EXACT_PRODUCT_LOOPS
void SubtractMultipleInRange(TComplex* row, const TComplex* source, int count, TComplex l) {
  SubtractMultipleSteps<false>(row, source, count, l);
}

// The columns [first, last] of a row that hold its non-zero entries among the columns
// [from, to) (first > last when there are none, 0-based), and the largest part magnitude
// among them (infinite when one is not finite).
struct RowRange {
  int first = 0;
  int last = -1;
  double largestPart = 0.0;
  int Count() const { return last - first + 1; }
};

// The largest part magnitude of count values, infinite when one is NaN.
NETPROT_VECTOR_LOOPS
double LargestPart(const TComplex* z, int count) {
  float largest = 0.0f;
  int nan = 0;
  for (int c = 0; c < count; ++c) {
    const float re = std::fabs(z[c].re), im = std::fabs(z[c].im);
    nan |= (re != re) | (im != im);
    largest = std::max(largest, std::max(re, im));
  }
  return nan != 0 ? HUGE_VAL : largest;
}

RowRange NonZeroRange(const TComplex* row, int from, int to) {
  int first = from;
  while (first < to && IsZero(row[first])) ++first;
  if (first == to) return RowRange{to, -1, 0.0};
  int last = to - 1;
  while (IsZero(row[last])) --last;
  return RowRange{first, last, LargestPart(row + first, last - first + 1)};
}

RowRange Clip(const RowRange& range, int from, int to) {
  return RowRange{std::max(range.first, from), std::min(range.last, to - 1), range.largestPart};
}

// The union of two ranges of one row.
void Merge(RowRange& whole, const RowRange& part) {
  if (part.Count() <= 0) return;
  if (whole.Count() <= 0) {
    whole = part;
    return;
  }
  whole.first = std::min(whole.first, part.first);
  whole.last = std::max(whole.last, part.last);
  whole.largestPart = std::max(whole.largestPart, part.largestPart);
}

// No product of l with a part of at most `largestPart` can reach the saturation bound:
// (|l.re| + |l.im|) largestPart stays below a tenth of it, a margin for the rounding of
// this test.
constexpr double kNeverSaturates = 1e34;

bool NeverSaturates(const RowRange& range, TComplex l) {
  const double lBound = std::fabs(static_cast<double>(l.re)) + std::fabs(static_cast<double>(l.im));
  return lBound * range.largestPart < kNeverSaturates;
}

// Bit k set where z is not zero (k < 64).
inline std::uint64_t NonZeroBit(const TComplex& z, int k) {
  // every bit but the signs: +0 and -0 both count as zero
  const std::uint32_t bits = (std::bit_cast<std::uint32_t>(z.re) | std::bit_cast<std::uint32_t>(z.im)) << 1;
  return std::uint64_t{bits != 0} << k;
}

// Bit k set where z[k] is not zero, for k < count <= 64.
std::uint64_t NonZeroMask(const TComplex* z, int count) {
  std::uint64_t mask = 0;
  for (int k = 0; k < count; ++k) mask |= NonZeroBit(z[k], k);
  return mask;
}

// The multipliers l[k] of a row below a block that have work (bit k: l[k] is not zero and
// row k of U has entries, bit k of withU), and whether none of them can saturate a product
// (NeverSaturates, the largest part of row k of U being largest[k]).
struct RowMultipliers {
  std::uint64_t mask;
  bool neverSaturate;
};

RowMultipliers ClassifyMultipliers(const TComplex* l, int count, std::uint64_t withU, const double* largest) {
  std::uint64_t mask = 0;
  bool never = true;
  for (int k = 0; k < count; ++k) {
    const std::uint64_t bit = NonZeroBit(l[k], k) & withU;
    const double lBound = std::fabs(static_cast<double>(l[k].re)) + std::fabs(static_cast<double>(l[k].im));
    never = never && (bit == 0 || lBound * largest[k] < kNeverSaturates);
    mask |= bit;
  }
  return RowMultipliers{mask, never};
}

// The multipliers l[k] with bit k set in mask, in order, as doubles (real, imaginary).
NETPROT_VECTOR_LOOPS
void SpreadMultipliers(const TComplex* l, std::uint64_t mask, double* out) {
  if (mask == ~std::uint64_t{0}) {
    for (int k = 0; k < 64; ++k) {
      out[2 * k] = l[k].re;
      out[2 * k + 1] = l[k].im;
    }
    return;
  }
  for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1, out += 2) {
    const int k = std::countr_zero(bits);
    out[0] = l[k].re;
    out[1] = l[k].im;
  }
}

// ---------------------------------------------------------------------------------------
// Tiles: a few rows by a few groups of four columns held in registers while k runs over
// listed rows of U, so that each element still receives its subtractions in ascending k,
// while each u serves several rows and each multiplier several columns.

constexpr int kTileRows = 4;
constexpr int kTileVectors = 4;

// Eight doubles, aligned for vector loads (WideParts' own alignment depends on the target).
struct alignas(64) PackedParts {
  double part[8];
};

// One value u of a row of U as the tiles read it (see PackedU), into lanes 2e and 2e + 1
// of the straight parts, the swapped parts and the zero addends; returns whether u is zero.
bool PackValue(TComplex u, int e, PackedParts& straight, PackedParts& swapped, PackedParts& addend) {
  const bool zero = IsZero(u);
  straight.part[2 * e] = u.re;
  straight.part[2 * e + 1] = u.im;
  swapped.part[2 * e] = -static_cast<double>(u.im);
  swapped.part[2 * e + 1] = u.re;
  addend.part[2 * e] = addend.part[2 * e + 1] = zero ? 0.0 : -0.0;
  return zero;
}

// count groups of four values from u on into parts (straight and swapped for each group)
// and addends; hasZero[g] becomes 1 where group g holds a zero.
NETPROT_VECTOR_LOOPS
void PackValues(const TComplex* u, int count, PackedParts* parts, PackedParts* addends, unsigned char* hasZero) {
  for (int g = 0; g < count; ++g, u += 4) {
#ifdef NETPROT_COMPLEX_VECTORS
    using WideBits = long long __attribute__((vector_size(64)));
    constexpr long long kSign = std::numeric_limits<long long>::min();  // the sign bit of a double
    Parts values;
    std::memcpy(&values, u, sizeof values);
    const WideParts straight = __builtin_convertvector(values, WideParts);
    // (-ui, ur): the parts swapped, the sign bit of ui flipped as negating it does
    WideBits bits;
    std::memcpy(&bits, &straight, sizeof bits);
    const WideBits swapped =
        __builtin_shuffle(bits, WideBits{1, 0, 3, 2, 5, 4, 7, 6}) ^ WideBits { kSign, 0, kSign, 0, kSign, 0, kSign, 0 };
    const PartMask zeroPart = values == 0.0f;
    const PartMask zero = zeroPart & __builtin_shuffle(zeroPart, kSwapParts);
    const WideBits addend = ~__builtin_convertvector(zero, WideBits) & kSign;  // +0 where zero, else -0
    std::memcpy(parts[2 * g].part, &straight, sizeof straight);
    std::memcpy(parts[2 * g + 1].part, &swapped, sizeof swapped);
    std::memcpy(addends[g].part, &addend, sizeof addend);
    bool anyZero = false;
    for (int e = 0; e < 8; ++e) anyZero = anyZero || zero[e] != 0;
    if (anyZero) hasZero[g] = 1;
#else
    bool anyZero = false;
    for (int e = 0; e < 4; ++e) anyZero = PackValue(u[e], e, parts[2 * g], parts[2 * g + 1], addends[g]) || anyZero;
    if (anyZero) hasZero[g] = 1;
#endif
  }
}

// Rows of U over a strip of columns in double, for the tiles: for row k and each group v
// of four columns, the parts (ur, ui, ...) and the parts swapped with the real ones
// negated (-ui, ur, ...), so that
//   lr (ur, ui) + li (-ui, ur) = (lr ur - li ui, lr ui + li ur),
// the two parts of l u as ComplexMul forms them: each product is of two singles and exact
// in double, and li (-ui) is -(li ui) to the sign of zero, so each sum is the same double.
// Each element also has its zero addends, added to li (-ui, ur): -0 where u is not zero,
// which leaves any double as it is, and +0 where u is zero, which makes both parts of l u
// +0 whatever the signs of l and u (a zero product plus +0 is +0), so that a zero u
// subtracts +0 and leaves every element as it is, as skipping the product would.
class PackedU {
 public:
  // Room for `rows` rows over the columns [first, first + 4 vectors), none packed yet.
  void Reset(int first, int vectors, int rows) {
    first_ = first;
    vectors_ = vectors;
    const std::size_t size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(vectors);
    if (parts_.size() < 2 * size) parts_.resize(2 * size);
    if (zeroAddends_.size() < size) zeroAddends_.resize(size);
    hasZero_.assign(static_cast<std::size_t>(vectors), 0);
    packed_.assign(static_cast<std::size_t>(rows), Groups{});
    partRows_ = vectors > 0 ? rows : 0;
  }

  // Row k (its columns start at `row`) over the groups holding the columns of `range`,
  // packed as zeros outside the range: that is where the row holds zeros, or, in a panel,
  // columns that are not its part of U.
  void PackRow(int k, const TComplex* row, const RowRange& range) {
    if (range.Count() <= 0 || range.first >= End()) {
      SetGroups(k, Groups{});
      return;
    }
    SetGroups(k, Groups{(range.first - first_) / 4, std::min(vectors_, (range.last - first_) / 4 + 1)});
    // Groups wholly inside the range at once; the one or two at its ends value by value.
    int from = packed_[static_cast<std::size_t>(k)].from, to = packed_[static_cast<std::size_t>(k)].to;
    if (first_ + 4 * from < range.first) PackGroup(k, from++, row, range);
    if (from < to && first_ + 4 * to - 1 > range.last) PackGroup(k, --to, row, range);
    if (from < to)
      PackValues(row + first_ + 4 * from, to - from, &parts_[2 * Index(k, from)], &zeroAddends_[Index(k, from)],
                 &hasZero_[static_cast<std::size_t>(from)]);
  }

  // Makes row k readable over the groups [from, to): those not packed yet are zeros.
  void Cover(int k, int from, int to) {
    Groups groups = packed_[static_cast<std::size_t>(k)];
    if (groups.from >= groups.to) groups = Groups{from, from};
    for (int v = from; v < groups.from; ++v) PackZeros(k, v);
    for (int v = groups.to; v < to; ++v) PackZeros(k, v);
    SetGroups(k, Groups{std::min(groups.from, from), std::max(groups.to, to)});
  }

  // Whether every row is packed over all the groups, so that there is nothing to cover.
  bool Whole() const { return partRows_ == 0; }

  int First() const { return first_; }
  int Vectors() const { return vectors_; }
  int End() const { return first_ + 4 * vectors_; }
  const PackedParts* PartsAt(int k, int v) const { return parts_.data() + 2 * Index(k, v); }
  const PackedParts* ZeroAddendsAt(int k, int v) const { return zeroAddends_.data() + Index(k, v); }
  // Whether some packed row has a zero among the groups [v, v + count).
  bool HasZero(int v, int count) const {
    return std::any_of(hasZero_.begin() + v, hasZero_.begin() + v + count, [](unsigned char z) { return z != 0; });
  }

 private:
  struct Groups {
    int from = 0, to = 0;
  };

  void SetGroups(int k, Groups next) {
    Groups& groups = packed_[static_cast<std::size_t>(k)];
    const auto whole = [this](const Groups& g) { return g.from == 0 && g.to == vectors_; };
    partRows_ += (whole(groups) ? 1 : 0) - (whole(next) ? 1 : 0);
    groups = next;
  }

  void PackGroup(int k, int v, const TComplex* row, const RowRange& range) {
    bool anyZero = false;
    for (int e = 0; e < 4; ++e) {
      const int c = first_ + 4 * v + e;
      const TComplex u = c >= range.first && c <= range.last ? row[c] : TComplex{};
      anyZero =
          PackValue(u, e, parts_[2 * Index(k, v)], parts_[2 * Index(k, v) + 1], zeroAddends_[Index(k, v)]) || anyZero;
    }
    if (anyZero) hasZero_[static_cast<std::size_t>(v)] = 1;
  }

  void PackZeros(int k, int v) {
    PackedParts& addend = zeroAddends_[Index(k, v)];
    parts_[2 * Index(k, v)] = parts_[2 * Index(k, v) + 1] = addend = PackedParts{};
    hasZero_[static_cast<std::size_t>(v)] = 1;
  }

  std::size_t Index(int k, int v) const {
    return static_cast<std::size_t>(k) * static_cast<std::size_t>(vectors_) + static_cast<std::size_t>(v);
  }

  int first_ = 0;
  int vectors_ = 0;
  std::vector<PackedParts> parts_;        // [k][v]: straight, swapped
  std::vector<PackedParts> zeroAddends_;  // [k][v]
  std::vector<unsigned char> hasZero_;    // [v]
  std::vector<Groups> packed_;            // [k]: the groups packed
  int partRows_ = 0;                      // rows not packed over all the groups
};

// Packed rows of U in the order they are subtracted (ks[t], t < count) with the
// multipliers of the tile rows in double: l[r rowStride + 2 t] and the next hold the real
// and imaginary parts of row r's multiplier for ks[t]. No multiplier is zero and no
// product can saturate.
struct MultiplierList {
  const int* ks;
  const double* l;
  int count;
  std::ptrdiff_t rowStride;
};

// x -= l u for a tile of kRows rows by kVectors groups of four columns from group `vector`
// on, for the listed rows of U in order; each part of l u is the double sum rounded once
// to single (kZeros: with the zero addends), as ComplexMul rounds it.
template <int kRows, int kVectors, bool kZeros>
NETPROT_VECTOR_INLINE void UpdateTile(TComplex* const* rows, const MultiplierList& list, const PackedU& u, int vector) {
  const int column = u.First() + 4 * vector;
#ifdef NETPROT_COMPLEX_VECTORS
  Parts x[kRows][kVectors];
  for (int r = 0; r < kRows; ++r)
    for (int v = 0; v < kVectors; ++v) std::memcpy(&x[r][v], rows[r] + column + 4 * v, sizeof(Parts));
  for (int t = 0; t < list.count; ++t) {
    const PackedParts* parts = u.PartsAt(list.ks[t], vector);
    const PackedParts* addends = u.ZeroAddendsAt(list.ks[t], vector);
    const double* l = list.l + static_cast<std::ptrdiff_t>(t) * 2;
    for (int r = 0; r < kRows; ++r) {
      const double a = l[r * list.rowStride], b = l[r * list.rowStride + 1];
      const WideParts lr = {a, a, a, a, a, a, a, a}, li = {b, b, b, b, b, b, b, b};
      for (int v = 0; v < kVectors; ++v) {
        WideParts straight, swapped;
        std::memcpy(&straight, parts[2 * v].part, sizeof straight);
        std::memcpy(&swapped, parts[2 * v + 1].part, sizeof swapped);
        // The compiler may fuse each multiplication with the addition after it: both
        // products are exact, so a fused step rounds the same sum once, as the two do.
        WideParts sum = li * swapped;
        if constexpr (kZeros) {
          WideParts addend;
          std::memcpy(&addend, addends[v].part, sizeof addend);
          sum += addend;
        }
        sum += lr * straight;
        x[r][v] -= __builtin_convertvector(sum, Parts);
      }
    }
  }
  for (int r = 0; r < kRows; ++r)
    for (int v = 0; v < kVectors; ++v)
      std::memcpy(static_cast<void*>(rows[r] + column + 4 * v), &x[r][v], sizeof(Parts));
#else
  for (int t = 0; t < list.count; ++t) {
    const PackedParts* parts = u.PartsAt(list.ks[t], vector);
    const PackedParts* addends = u.ZeroAddendsAt(list.ks[t], vector);
    for (int r = 0; r < kRows; ++r) {
      const double lr = list.l[r * list.rowStride + 2 * t], li = list.l[r * list.rowStride + 2 * t + 1];
      for (int v = 0; v < kVectors; ++v)
        for (int e = 0; e < 8; ++e) {
          TComplex& z = rows[r][column + 4 * v + e / 2];
          double sum = li * parts[2 * v + 1].part[e];
          if (kZeros) sum += addends[v].part[e];
          sum += lr * parts[2 * v].part[e];
          (e % 2 == 0 ? z.re : z.im) -= static_cast<float>(sum);
        }
    }
  }
#endif
}

template <int kRows>
NETPROT_VECTOR_INLINE void UpdateTiles(TComplex* const* rows, const MultiplierList& list, const PackedU& u,
                                       int fromVector, int toVector) {
  int v = fromVector;
  for (; v + kTileVectors <= toVector; v += kTileVectors) {
    if (u.HasZero(v, kTileVectors))
      UpdateTile<kRows, kTileVectors, true>(rows, list, u, v);
    else
      UpdateTile<kRows, kTileVectors, false>(rows, list, u, v);
  }
  for (; v < toVector; ++v) UpdateTile<kRows, 1, true>(rows, list, u, v);
}

// The tiles of kTileRows rows, or of one, over the groups [fromVector, toVector).
NETPROT_EXACT_PRODUCT_LOOPS
void UpdateTileRows(TComplex* const* rows, int rowCount, const MultiplierList& list, const PackedU& u, int fromVector,
                    int toVector) {
  if (rowCount == kTileRows)
    UpdateTiles<kTileRows>(rows, list, u, fromVector, toVector);
  else
    UpdateTiles<1>(rows, list, u, fromVector, toVector);
}

// Each of rowCount rows loses its own multiple of packed row 0 (row r's multiplier in
// l[2 r] and l[2 r + 1]) over the groups [fromVector, toVector), kTileRows rows at a time.
NETPROT_EXACT_PRODUCT_LOOPS
void UpdateRowsFromOneRow(TComplex* const* rows, const double* l, int rowCount, const PackedU& u, int fromVector,
                          int toVector) {
  constexpr int kFirst = 0;
  int r = 0;
  for (; r + kTileRows <= rowCount; r += kTileRows)
    UpdateTiles<kTileRows>(rows + r, MultiplierList{&kFirst, l + 2 * r, 1, 2}, u, fromVector, toVector);
  for (; r < rowCount; ++r) UpdateTiles<1>(rows + r, MultiplierList{&kFirst, l + 2 * r, 1, 0}, u, fromVector, toVector);
}

// Rows of n elements from `base`, 0-based.
struct MatrixRows {
  TComplex* base;
  int n;
  TComplex* operator()(int i) const { return base + static_cast<std::ptrdiff_t>(i) * n; }
};

// The packed groups [from, to) that hold the columns of `extent`, made readable for the
// listed rows of U.
struct VectorSpan {
  int from = 0, to = 0;
};

VectorSpan CoverGroups(PackedU& u, const MultiplierList& list, const RowRange& extent) {
  const VectorSpan span{(extent.first - u.First()) / 4,
                        extent.last < u.End() ? (extent.last - u.First()) / 4 + 1 : u.Vectors()};
  if (u.Whole()) return span;
  for (int t = 0; t < list.count && span.from < span.to; ++t) u.Cover(list.ks[t], span.from, span.to);
  return span;
}

// The columns of `extent` past the packed groups, one row of U after another, each as
// SubtractMultipleInRange does it (each element still takes them in order).
void SubtractPastGroups(const PackedU& u, MatrixRows m, int k0, TComplex* const* rows, int rowCount,
                        const MultiplierList& list, const RowRange& extent) {
  if (extent.last < u.End()) return;
  const int from = std::max(u.End(), extent.first);
  for (int r = 0; r < rowCount; ++r)
    for (int t = 0; t < list.count; ++t) {
      const int k = k0 + list.ks[t];
      SubtractMultipleInRange(rows[r] + from, m(k) + from, extent.last - from + 1, rows[r][k]);
    }
}

// rows[r] -= l_rk u_k for the listed rows of U (row k0 + ks[t] of the matrix, packed as
// row ks[t]) over the columns of `extent`.
void SubtractTiles(PackedU& u, MatrixRows m, int k0, TComplex* const* rows, int rowCount, const MultiplierList& list,
                   const RowRange& extent) {
  const VectorSpan span = CoverGroups(u, list, extent);
  if (span.from < span.to) UpdateTileRows(rows, rowCount, list, u, span.from, span.to);
  SubtractPastGroups(u, m, k0, rows, rowCount, list, extent);
}

// ---------------------------------------------------------------------------------------
// The updates after a block's panel

// For a block of columns [k0, k1) whose panel is factorised, the subtractions of the
// columns [k1, last): the block's rows of U first, each from the rows above it in the
// block, then every row below the block from all of them. A strip of columns at a time,
// with the block's rows of U packed for the tiles.
//
// Rows below the block are grouped by the multipliers they have (a 64-bit mask), four
// rows with the same ones making a tile. A row that has a multiplier whose products may
// saturate takes its subtractions alone, the runs of rows of U between such multipliers
// through the tiles and each such one on its own, in order.
class BlockUpdate {
 public:
  static constexpr int kMaxColumns = 64;
  static constexpr int kStripColumns = 256;

  // Rows from `rowsEnd` on have no multiplier in the block.
  void Run(MatrixRows m, int k0, int k1, int last, int rowsEnd) {
    m_ = m;
    k0_ = k0;
    k1_ = k1;
    rowsEnd_ = rowsEnd;
    const auto rows = static_cast<std::size_t>(k1 - k0);
    range_.assign(rows, RowRange{});
    wholeRange_.assign(rows, RowRange{});
    int c0 = k1;
    for (; c0 < last; c0 += kStripColumns) UpdateRowsOfU(c0, std::min(c0 + kStripColumns, last));
    PlanRest();
    // The last strip is still packed: the rest starts there.
    for (c0 -= kStripColumns; c0 >= k1; c0 -= kStripColumns)
      UpdateRest(c0, std::min(c0 + kStripColumns, last), c0 + kStripColumns < last);
  }

 private:
  // The block's rows of U over the columns [c0, c1), in order: each takes the subtractions
  // of the rows above it, then its range there is known and it is packed.
  void UpdateRowsOfU(int c0, int c1) {
    packed_.Reset(c0, (c1 - c0) / 4, k1_ - k0_);
    for (int j = k0_; j < k1_; ++j) {
      TComplex* target = m_(j);
      SubtractInOrder(target, NonZeroMask(target + k0_, j - k0_));
      const RowRange range = NonZeroRange(target, c0, c1);
      range_[static_cast<std::size_t>(j - k0_)] = range;
      Merge(wholeRange_[static_cast<std::size_t>(j - k0_)], range);
      packed_.PackRow(j - k0_, target, range);
    }
  }

  // Sorts the rows below the block: rows without a multiplier have nothing to do; rows
  // with a multiplier whose products may saturate go alone; the others are grouped by
  // their multipliers, with those in double.
  void PlanRest() {
    const int count = k1_ - k0_;
    std::uint64_t withU = 0;
    largest_.clear();
    for (int k = 0; k < count; ++k) {
      const RowRange& r = wholeRange_[static_cast<std::size_t>(k)];
      if (r.Count() > 0) withU |= std::uint64_t{1} << k;
      largest_.push_back(r.largestPart);
    }
    entries_.clear();
    alone_.clear();
    for (int i = k1_; i < rowsEnd_; ++i) {
      const TComplex* l = m_(i) + k0_;
      const auto [mask, neverSaturate] = ClassifyMultipliers(l, count, withU, largest_.data());
      if (mask == 0) continue;
      if (neverSaturate)
        entries_.emplace_back(mask, i);
      else
        alone_.emplace_back(mask, i);
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    groups_.clear();
    groupKs_.clear();
    groupLs_.clear();
    for (std::size_t e = 0; e < entries_.size();) {
      std::size_t same = e + 1;
      while (same < entries_.size() && same - e < kTileRows && entries_[same].first == entries_[e].first) ++same;
      Group g;
      g.rowCount = same - e == kTileRows ? kTileRows : 1;
      const std::uint64_t mask = entries_[e].first;
      g.kFirst = groupKs_.size();
      g.kCount = std::popcount(mask);
      for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1) groupKs_.push_back(std::countr_zero(bits));
      g.lFirst = groupLs_.size();
      groupLs_.resize(g.lFirst + static_cast<std::size_t>(2 * g.rowCount * g.kCount));
      for (int r = 0; r < g.rowCount; ++r) {
        g.rows[r] = entries_[e + static_cast<std::size_t>(r)].second;
        SpreadMultipliers(m_(g.rows[r]) + k0_, mask, groupLs_.data() + g.lFirst + 2 * r * g.kCount);
      }
      groups_.push_back(g);
      e += static_cast<std::size_t>(g.rowCount);
    }
  }

  // The rows below the block over the columns [c0, c1), packing the block's rows of U
  // there first when `pack`.
  void UpdateRest(int c0, int c1, bool pack) {
    for (int k = 0; k < k1_ - k0_; ++k)
      range_[static_cast<std::size_t>(k)] = Clip(wholeRange_[static_cast<std::size_t>(k)], c0, c1);
    if (pack) {
      packed_.Reset(c0, (c1 - c0) / 4, k1_ - k0_);
      for (int k = 0; k < k1_ - k0_; ++k) packed_.PackRow(k, m_(k0_ + k), range_[static_cast<std::size_t>(k)]);
    }
    for (const Group& g : groups_) {
      const MultiplierList list{groupKs_.data() + g.kFirst, groupLs_.data() + g.lFirst, g.kCount, 2 * g.kCount};
      RowRange extent{c1, -1, 0.0};
      for (int t = 0; t < list.count; ++t) Merge(extent, range_[static_cast<std::size_t>(list.ks[t])]);
      if (extent.Count() <= 0) continue;
      TComplex* rows[kTileRows];
      for (int r = 0; r < g.rowCount; ++r) rows[r] = m_(g.rows[r]);
      SubtractTiles(packed_, m_, k0_, rows, g.rowCount, list, extent);
    }
    for (const auto& [mask, i] : alone_) SubtractInOrder(m_(i), mask);
  }

  // target -= l_k u_k over the current strip for the rows k of U in `mask` (bit k: row
  // k0 + k of the matrix, its range there in range_), in ascending k: runs of rows of U
  // whose products cannot saturate through the tiles, each other one alone.
  void SubtractInOrder(TComplex* target, std::uint64_t mask) {
    for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1) {
      const int k = std::countr_zero(bits);
      const RowRange& r = range_[static_cast<std::size_t>(k)];
      if (r.Count() <= 0) continue;
      const TComplex l = target[k0_ + k];
      if (NeverSaturates(r, l)) {
        runKs_.push_back(k);
        runLs_.insert(runLs_.end(), {l.re, l.im});
        Merge(runExtent_, r);
        continue;
      }
      SubtractRun(target);
      SubtractMultiple(target + r.first, m_(k0_ + k) + r.first, r.Count(), l);
    }
    SubtractRun(target);
  }

  void SubtractRun(TComplex* target) {
    if (!runKs_.empty()) {
      const MultiplierList list{runKs_.data(), runLs_.data(), static_cast<int>(runKs_.size()), 0};
      SubtractTiles(packed_, m_, k0_, &target, 1, list, runExtent_);
    }
    runKs_.clear();
    runLs_.clear();
    runExtent_ = RowRange{};
  }

  struct Group {
    int rows[kTileRows] = {};
    int rowCount = 0;
    std::size_t kFirst = 0;  // into groupKs_
    int kCount = 0;
    std::size_t lFirst = 0;  // into groupLs_
  };

  MatrixRows m_{nullptr, 0};
  int k0_ = 0, k1_ = 0, rowsEnd_ = 0;
  std::vector<RowRange> range_;       // per row of U of the block: its range in the strip
  std::vector<RowRange> wholeRange_;  // and over all the columns updated
  std::vector<double> largest_;
  PackedU packed_;
  std::vector<std::pair<std::uint64_t, int>> entries_, alone_;  // (multipliers, row)
  std::vector<Group> groups_;
  std::vector<int> groupKs_;
  std::vector<double> groupLs_;
  std::vector<int> runKs_;
  std::vector<double> runLs_;
  RowRange runExtent_;
};

// ---------------------------------------------------------------------------------------

// Crout's elimination rearranged into blocks of columns, with the same arithmetic: only
// the moment at which each subtraction happens changes, never their order for an element,
// so the factors and pivots are identical. For a block of columns [k0, k1) within the
// columns [first, last) being factorised:
//   panel:   the block's columns, rows k0..n-1: by smaller blocks in the same way, or
//            column by column: pivot search on column j, row exchange, l_ij = s_ij / u_jj,
//            and the subtraction of l_ij u_jc from the block's columns c > j;
//   U block: rows j of the block, columns [k1, last): u_jc -= l_jk u_kc for k0 <= k < j;
//   rest:    rows i >= k1, columns [k1, last): a_ic -= l_ik u_kc for k0 <= k < k1.
class Elimination {
 public:
  Elimination(TComplex* base, int n, std::span<TComplex> scale, std::span<std::int32_t> pivotRows, LUResult& result)
      : m_{base, n}, scale_(scale), pivotRows_(pivotRows), result_(result) {
    scaleModulus_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) scaleModulus_.push_back(ComplexAbs(scale[static_cast<std::size_t>(i)]));
    panelRows_.reserve(static_cast<std::size_t>(n));
    panelLs_.reserve(2 * static_cast<std::size_t>(n));
  }

  void Run() {
    Columns(0, m_.n, 0);
    GuardPivot(m_(m_.n - 1)[m_.n - 1], m_.n, result_);
  }

 private:
  static constexpr int kLevels = 2;
  static constexpr int kBlockColumns[kLevels] = {64, 16};
  static_assert(kBlockColumns[0] <= BlockUpdate::kMaxColumns);

  // Factorises the columns [first, last); returns the end of the rows that may hold a
  // non-zero multiplier there.
  int Columns(int first, int last, int level) {
    const int width = kBlockColumns[level];
    int rowsEnd = first;
    for (int k0 = first; k0 < last; k0 += width) {
      const int k1 = std::min(k0 + width, last);
      const int blockRowsEnd = level + 1 < kLevels ? Columns(k0, k1, level + 1) : Panel(k0, k1);
      if (k1 < last) updates_[level].Run(m_, k0, k1, last, blockRowsEnd);
      rowsEnd = std::max(rowsEnd, blockRowsEnd);
    }
    return rowsEnd;
  }

  // Column by column; returns the end of the rows that may hold a non-zero multiplier.
  int Panel(int k0, int k1) {
    const int n = m_.n;
    int rowsEnd = k0;
    for (int j = k0; j < k1; ++j) {
      // Column j, rows j..n-1, holds s_ij. The pivot is the row with the largest
      // |scale_i| |s_ij|, rounded to single (first of equals).
      float big = 0.0f;
      int imax = j;
      for (int i = j; i < n; ++i) {
        if (IsZero(m_(i)[j])) continue;  // gives 0, never above big
        const auto dum = static_cast<float>(scaleModulus_[static_cast<std::size_t>(i)] * ComplexAbs(m_(i)[j]));
        if (dum > big) {
          big = dum;
          imax = i;
        }
      }
      ExchangeRows(m_(imax), m_(j), n, imax, j, scale_, pivotRows_, result_);
      scaleModulus_[static_cast<std::size_t>(imax)] = scaleModulus_[static_cast<std::size_t>(j)];
      if (imax != j) rowsEnd = std::max(rowsEnd, imax + 1);  // row j may bring multipliers down
      if (j == n - 1) break;

      // l_ij = s_ij * (1 / u_jj) for i > j, zero entries left alone; then the block's
      // columns right of j lose l_ij u_jc, through the tiles four rows at a time.
      GuardPivot(m_(j)[j], j + 1, result_);
      TComplex inverse;
      ComplexInv(m_(j)[j], inverse);
      panelRows_.clear();
      for (int i = j + 1; i < n; ++i) {
        TComplex& l = m_(i)[j];
        if (IsZero(l)) continue;
        rowsEnd = std::max(rowsEnd, i + 1);
        ComplexMul(l, inverse, l);
        if (!IsZero(l)) panelRows_.push_back(m_(i));
      }
      if (j + 1 < k1) SubtractPivotRow(j, k0, k1);
    }
    return rowsEnd;
  }

  // The gathered rows lose l u_j over the block's columns right of j, [j + 1, k1).
  void SubtractPivotRow(int j, int k0, int k1) {
    if (panelRows_.size() < kTileRows) {  // too few to pack the pivot row for
      for (TComplex* row : panelRows_) SubtractMultiple(row + j + 1, m_(j) + j + 1, k1 - (j + 1), row[j]);
      return;
    }
    const RowRange range = NonZeroRange(m_(j), j + 1, k1);
    if (range.Count() <= 0) return;
    // Rows whose products may saturate one by one, the others through the tiles.
    std::size_t tiled = 0;
    panelLs_.clear();
    for (TComplex* row : panelRows_) {
      const TComplex l = row[j];
      if (NeverSaturates(range, l)) {
        panelRows_[tiled++] = row;
        panelLs_.insert(panelLs_.end(), {l.re, l.im});
      } else {
        SubtractMultiple(row + range.first, m_(j) + range.first, range.Count(), l);
      }
    }
    panelRows_.resize(tiled);
    const int rowCount = static_cast<int>(tiled);
    constexpr int kFirst = 0;
    panelU_.Reset(k0, (k1 - k0) / 4, 1);
    panelU_.PackRow(0, m_(j), range);
    const VectorSpan span = CoverGroups(panelU_, MultiplierList{&kFirst, panelLs_.data(), 1, 0}, range);
    if (span.from < span.to)
      UpdateRowsFromOneRow(panelRows_.data(), panelLs_.data(), rowCount, panelU_, span.from, span.to);
    if (range.last < panelU_.End()) return;
    for (int r = 0; r < rowCount; ++r)
      SubtractPastGroups(panelU_, m_, j, &panelRows_[static_cast<std::size_t>(r)], 1,
                         MultiplierList{&kFirst, panelLs_.data() + 2 * r, 1, 0}, range);
  }

  MatrixRows m_;
  std::span<TComplex> scale_;
  std::span<std::int32_t> pivotRows_;
  LUResult& result_;
  std::vector<double> scaleModulus_;  // |scale_i|, moved with the scales
  BlockUpdate updates_[kLevels];
  PackedU panelU_;                    // the pivot row in the panel
  std::vector<TComplex*> panelRows_;  // the rows below it with a multiplier
  std::vector<double> panelLs_;       // and their multipliers
};

}  // namespace

void Eliminate(TComplex* base, int n, std::span<TComplex> scale, std::span<std::int32_t> pivotRows, LUResult& result) {
  Elimination(base, n, scale, pivotRows, result).Run();
}

}  // namespace netprot::complex_lu
