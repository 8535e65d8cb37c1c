#include "solver/lu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "solver/real_system.h"

namespace netprot {
namespace {

using Pivots = std::vector<std::int32_t>;
using DComplex = std::complex<double>;

std::vector<TComplex> ToComplex(const std::vector<double>& v) {
  std::vector<TComplex> out;
  for (double x : v) out.push_back(TComplex{static_cast<float>(x), 0.0f});
  return out;
}

std::vector<TComplex> ToComplex(const std::vector<DComplex>& v) {
  std::vector<TComplex> out;
  for (const DComplex& x : v) out.push_back(TComplex{static_cast<float>(x.real()), static_cast<float>(x.imag())});
  return out;
}

// b = A x in double precision, for systems stated by their solution.
template <typename T>
std::vector<T> Times(const std::vector<T>& a, const std::vector<T>& x) {
  const std::size_t n = x.size();
  std::vector<T> b(n, T{});
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) b[i] += a[i * n + j] * x[j];
  return b;
}

template <typename Case, std::size_t N>
const Case& Named(const Case (&cases)[N], std::string_view name) {
  return *std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) { return c.name == name; });
}

// ---------------------------------------------------------------------------------------
// Real systems with known solutions, solved by each of the three factorisations.

enum class Kind { Single, Double, Complex };

struct Solved {
  std::vector<double> x;
  LUResult result;
  Pivots pivotRows;
};

Solved Solve(Kind kind, const std::vector<double>& a, const std::vector<double>& b) {
  const int n = static_cast<int>(b.size());
  Solved s;
  s.pivotRows.assign(b.size(), 0);
  switch (kind) {
    case Kind::Single: {
      std::vector<float> m(a.begin(), a.end()), scale(b.size()), rhs(b.begin(), b.end());
      s.result = RealLU(m, scale, n, s.pivotRows);
      RealLUSubstitute(m, n, s.pivotRows, rhs);
      s.x.assign(rhs.begin(), rhs.end());
      break;
    }
    case Kind::Double: {
      std::vector<double> m = a, scale(b.size()), rhs = b;
      s.result = DoubleLU(m, scale, n, s.pivotRows);
      DoubleLUSubstitute(m, n, s.pivotRows, rhs);
      s.x = rhs;
      break;
    }
    case Kind::Complex: {
      std::vector<TComplex> m = ToComplex(a), scale(b.size()), rhs = ToComplex(b);
      s.result = ComplexLU(m, scale, n, s.pivotRows);
      ComplexLUSubstitute(m, n, s.pivotRows, rhs);
      for (const TComplex& z : rhs) {
        EXPECT_EQ(z.im, 0.0f);
        s.x.push_back(z.re);
      }
      break;
    }
  }
  return s;
}

struct RealCase {
  const char* name;
  std::vector<double> a;  // row-major n x n
  std::vector<double> x;  // the solution
  float d;
  Pivots pivotRows;
};

// clang-format off
const RealCase kRealCases[] = {
    {"Diagonal", {2, 0, 0, 4}, {1, -0.5}, 1, {1, 2}},
    {"Exchange", {0, 1, 1, 0}, {5, 3}, -1, {2, 2}},
    {"TieKeepsFirstRow", {1, 0, 1, 1}, {1, 2}, 1, {1, 2}},
    {"ZeroLeadingPivot", {0, 2, 1, 1, -1, 0, 3, 0, 4}, {1, 2, -1}, -1, {2, 2, 3}},
    // Unscaled pivoting would keep row 1 (|1| = |1|); scaled, row 1 is small next to 1e5.
    {"ScaledPivotChoice", {1, 1e5, 1, 1}, {1, 1}, -1, {2, 2}},
    {"BadlyScaledRows", {2e-8, 1e-8, 1e8, 3e8}, {1, -1}, 1, {1, 2}},
    // Column 1 brings row 3 up; row 1, now third, must keep its own scale (1/100) to lose
    // column 2 to row 2 (scaled 0.1).
    {"ScaleFollowsExchangedRow", {1, 1, 100, 0, 1, 10, 4, 0, 1}, {1, 2, 3}, -1, {3, 2, 3}},
    {"NetworkLike", {4, -1, 0, -1, -1, 4, -1, 0, 0, -1, 4, -1, -1, 0, -1, 4}, {1, 2, 3, 4}, 1, {1, 2, 3, 4}},
};
// clang-format on

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(Kind kind, std::ostream* os) {
  *os << (kind == Kind::Single ? "Single" : kind == Kind::Double ? "Double" : "Complex");
}

class RealSystems : public ::testing::TestWithParam<std::tuple<RealCase, Kind>> {};

TEST_P(RealSystems, SolveToKnownAnswer) {
  const auto& [c, kind] = GetParam();
  const Solved s = Solve(kind, c.a, Times(c.a, c.x));
  // Single-precision kinds: a few units in the last place of the largest unknown.
  const double tol = kind == Kind::Double ? 1e-12 : 1e-5;
  double scale = 0;
  for (double v : c.x) scale = std::max(scale, std::abs(v));
  for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(s.x[i], c.x[i], tol * scale) << "unknown " << i + 1;
  EXPECT_EQ(s.result.singularCount, 0);
  EXPECT_EQ(s.result.firstSingular, 0);
  EXPECT_EQ(s.result.d, c.d);
  EXPECT_EQ(s.pivotRows, c.pivotRows);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, RealSystems,
                         ::testing::Combine(::testing::ValuesIn(kRealCases),
                                            ::testing::Values(Kind::Single, Kind::Double, Kind::Complex)),
                         [](const ::testing::TestParamInfo<RealSystems::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  ::testing::PrintToString(std::get<1>(info.param));
                         });

// ---------------------------------------------------------------------------------------
// Complex systems

struct ComplexCase {
  const char* name;
  std::vector<DComplex> a;
  std::vector<DComplex> x;
};

const DComplex j{0, 1};

// clang-format off
const ComplexCase kComplexCases[] = {
    {"OneByOne", {2.0}, {2.0}},
    {"General", {1.0 + j, 2.0, -j, 3.0 + 2.0 * j}, {1.0, j}},
    {"ZeroLeadingPivot", {0.0, j, 2.0, 1.0 + j}, {1.0 + j, 2.0}},
    // Bus admittances: series branches 1-2, 2-3, 1-3 plus shunts, diagonally dominant.
    {"Admittances",
     {DComplex(2, -25), DComplex(-1, 10), DComplex(-1, 10),
      DComplex(-1, 10), DComplex(2, -24), DComplex(-1, 10),
      DComplex(-1, 10), DComplex(-1, 10), DComplex(2, -23)},
     {DComplex(1, 0), DComplex(0.98, -0.05), DComplex(0.95, -0.1)}},
    {"BadlyScaledRows", {1e-6 * j, 2e-6, 4e6, 1e6 + 1e6 * j}, {1.0 - j, 0.5 * j}},
};
// clang-format on

void PrintTo(const ComplexCase& c, std::ostream* os) { *os << c.name; }

class ComplexSystems : public ::testing::TestWithParam<ComplexCase> {};

TEST_P(ComplexSystems, SolveToKnownAnswer) {
  const ComplexCase& c = GetParam();
  const int n = static_cast<int>(c.x.size());
  std::vector<TComplex> m = ToComplex(c.a), scale(c.x.size()), b = ToComplex(Times(c.a, c.x));
  Pivots pivots(c.x.size());
  const LUResult r = ComplexLU(m, scale, n, pivots);
  EXPECT_EQ(r.singularCount, 0);
  ComplexLUSubstitute(m, n, pivots, b);
  double scaleX = 0;
  for (const DComplex& v : c.x) scaleX = std::max(scaleX, std::abs(v));
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(b[i].re, c.x[i].real(), 1e-5 * scaleX) << "unknown " << i + 1;
    EXPECT_NEAR(b[i].im, c.x[i].imag(), 1e-5 * scaleX) << "unknown " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComplexSystems, ::testing::ValuesIn(kComplexCases),
                         [](const ::testing::TestParamInfo<ComplexCase>& info) { return info.param.name; });

TEST(ComplexLU, OneByOneReportsPivotAndParity) {
  std::vector<TComplex> m{{2, 0}}, scale(1), b{{4, 0}};
  Pivots pivots{0};
  const LUResult r = ComplexLU(m, scale, 1, pivots);
  ComplexLUSubstitute(m, 1, pivots, b);
  EXPECT_EQ(b[0], (TComplex{2, 0}));
  EXPECT_EQ(pivots, Pivots{1});
  EXPECT_EQ(r.d, 1.0f);
  EXPECT_EQ(r.singularCount, 0);
}

// The network solver factors once and substitutes per injection or time point.
TEST(ComplexLU, OneFactorisationServesManyRightHandSides) {
  const ComplexCase& c = Named(kComplexCases, "Admittances");
  const std::vector<std::vector<DComplex>> solutions = {
      c.x, {1.0, 0.0, 0.0}, {0.0, 0.0, DComplex(-2, 3)}, {j, 1.0 - j, 0.5}};
  std::vector<TComplex> m = ToComplex(c.a), scale(3);
  Pivots pivots(3);
  ASSERT_EQ(ComplexLU(m, scale, 3, pivots).singularCount, 0);
  const std::vector<TComplex> factors = m;
  const Pivots factorPivots = pivots;
  for (const auto& x : solutions) {
    std::vector<TComplex> b = ToComplex(Times(c.a, x));
    ComplexLUSubstitute(m, 3, pivots, b);
    for (std::size_t i = 0; i < x.size(); ++i) {
      EXPECT_NEAR(b[i].re, x[i].real(), 1e-5);
      EXPECT_NEAR(b[i].im, x[i].imag(), 1e-5);
    }
  }
  EXPECT_EQ(m, factors);
  EXPECT_EQ(pivots, factorPivots);
}

// The reference factorisations' row exchange: the pivot row imax up to row j, row j's
// scale moving with it, and the pivot recorded.
template <typename Element, typename Matrix>
void ExchangeRows(Matrix& m, int n, int j, int imax, std::vector<Element>& scale, Pivots& pivots, LUResult& r) {
  if (imax != j) {
    for (int c = 1; c <= n; ++c) std::swap(m(imax, c), m(j, c));
    r.d = -r.d;
    scale[static_cast<std::size_t>(imax - 1)] = scale[static_cast<std::size_t>(j - 1)];
  }
  pivots[static_cast<std::size_t>(j - 1)] = imax;
}

// The factorisation as the column-by-column Crout steps state it, kept plain as the
// reference for the blocked elimination.
LUResult ReferenceComplexLU(std::vector<TComplex>& a, int n, Pivots& pivots) {
  LUResult r;
  std::vector<TComplex> scale(static_cast<std::size_t>(n));
  auto m = [&](int i, int j) -> TComplex& { return a[static_cast<std::size_t>((i - 1) * n + (j - 1))]; };
  auto zero = [](const TComplex& z) { return z.re == 0.0f && z.im == 0.0f; };
  auto subtract = [&](TComplex& sum, const TComplex& x, const TComplex& y) {
    if (!zero(x) && !zero(y)) sum = ComplexSub(sum, ComplexMul(x, y));
  };
  const double tiny = ComplexAbs(TComplex{1e-10f, 0});
  auto guard = [&](TComplex& pivot, int column) {
    if (ComplexAbs(pivot) >= tiny) return;
    pivot = TComplex{1e-10f, 0};
    if (r.singularCount++ == 0) r.firstSingular = column;
    ++r.replacedPivots;
  };
  for (int i = 1; i <= n; ++i) {
    TComplex big{};
    for (int j = 1; j <= n; ++j)
      if (ComplexAbs(m(i, j)) > ComplexAbs(big)) big = m(i, j);
    if (ComplexAbs(big) <= 1e-10) return LUResult{1.0f, -1, -1, 0, 0};  // not used with such rows
    scale[static_cast<std::size_t>(i - 1)] = ComplexInv(big);
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i)
      for (int k = 1; k < i; ++k) subtract(m(i, j), m(i, k), m(k, j));
    float big = 0.0f;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      for (int k = 1; k < j; ++k) subtract(m(i, j), m(i, k), m(k, j));
      const auto dum = static_cast<float>(ComplexAbs(scale[static_cast<std::size_t>(i - 1)]) * ComplexAbs(m(i, j)));
      if (dum > big) {
        big = dum;
        imax = i;
      }
    }
    ExchangeRows(m, n, j, imax, scale, pivots, r);
    if (j < n) {
      guard(m(j, j), j);
      const TComplex inverse = ComplexInv(m(j, j));
      for (int i = j + 1; i <= n; ++i)
        if (!zero(m(i, j))) m(i, j) = ComplexMul(m(i, j), inverse);
    }
  }
  guard(m(n, n), n);
  r.singularCount = r.replacedPivots;
  return r;
}

// Substitution as its steps state it, the reference for the one that skips runs of zeros.
void ReferenceComplexSubstitute(const std::vector<TComplex>& a, int n, const Pivots& pivots, std::vector<TComplex>& b) {
  auto m = [&](int i, int j) { return a[static_cast<std::size_t>((i - 1) * n + (j - 1))]; };
  auto zero = [](const TComplex& z) { return z.re == 0.0f && z.im == 0.0f; };
  auto subtract = [&](TComplex& sum, const TComplex& x, const TComplex& y) {
    if (!zero(x) && !zero(y)) sum = ComplexSub(sum, ComplexMul(x, y));
  };
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    const auto p = static_cast<std::size_t>(std::max(pivots[static_cast<std::size_t>(i - 1)], 1) - 1);
    TComplex sum = b[p];
    b[p] = b[static_cast<std::size_t>(i - 1)];
    if (first != 0) {
      for (int j = first; j < i; ++j) subtract(sum, m(i, j), b[static_cast<std::size_t>(j - 1)]);
    } else if (!zero(sum)) {
      first = i;
    }
    b[static_cast<std::size_t>(i - 1)] = sum;
  }
  for (int i = n; i >= 1; --i) {
    TComplex sum = b[static_cast<std::size_t>(i - 1)];
    for (int j = i + 1; j <= n; ++j) subtract(sum, m(i, j), b[static_cast<std::size_t>(j - 1)]);
    b[static_cast<std::size_t>(i - 1)] =
        static_cast<float>(ComplexAbs(m(i, i))) <= 1e-10f
            ? TComplex{static_cast<float>(sum.re * 1e-10), static_cast<float>(sum.im * 1e-10)}
            : ComplexDiv(sum, m(i, i));
  }
}

// Factorises a with ComplexLU and with the plain steps and expects the same factors (to the
// bit: signed zeros too), pivots, counts and solution for b; returns ComplexLU's report.
LUResult ExpectColumnByColumnFactors(std::vector<TComplex> a, int n, std::vector<TComplex> b) {
  std::vector<TComplex> expected = a, scale(static_cast<std::size_t>(n));
  Pivots expectedPivots(static_cast<std::size_t>(n)), pivots(static_cast<std::size_t>(n));
  const LUResult want = ReferenceComplexLU(expected, n, expectedPivots);
  const LUResult got = ComplexLU(a, scale, n, pivots);
  EXPECT_EQ(got.d, want.d);
  EXPECT_EQ(got.replacedPivots, want.replacedPivots);
  EXPECT_EQ(got.singularCount, want.singularCount);
  EXPECT_EQ(got.firstSingular, want.firstSingular);
  EXPECT_EQ(pivots, expectedPivots);
  EXPECT_TRUE(std::memcmp(a.data(), expected.data(), a.size() * sizeof(TComplex)) == 0) << "factors differ";

  std::vector<TComplex> y = b;
  ReferenceComplexSubstitute(expected, n, expectedPivots, y);
  ComplexLUSubstitute(a, n, pivots, b);
  EXPECT_TRUE(std::memcmp(b.data(), y.data(), b.size() * sizeof(TComplex)) == 0) << "solutions differ";
  return got;
}

// The elimination works on blocks of columns, strips and register tiles, and substitution
// skips runs of zeros, for speed; every factor, pivot, count and solution must still be
// exactly what the plain steps give, also across block, strip and tile borders, with row
// exchanges, zeros of both signs to skip, dependent rows, pivots to replace, products that
// saturate beside products that do not, and entries that are infinite or NaN.
TEST(ComplexLU, BlockedEliminationGivesExactlyTheColumnByColumnFactors) {
  struct Shape {
    const char* name;
    int n;
    double density;               // share of non-zero off-diagonal entries
    double diagonal;              // added to the diagonal's real part
    int dependentRows;            // copies of row 1 placed at the end (replaced pivots)
    double hugeShare;             // share of entries scaled up by 1e30
    double notFiniteShare = 0.0;  // share of entries given an infinite or NaN part
  };
  const Shape shapes[] = {
      {"DenseWithExchanges", 75, 1.0, 0.0, 0, 0.0},
      {"SparseNetwork", 130, 0.03, 4.0, 0, 0.0},
      {"SparseWithExchanges", 97, 0.08, 0.0, 0, 0.0},
      {"DependentRows", 40, 0.5, 0.0, 2, 0.0},
      {"Small", 3, 1.0, 0.0, 0, 0.0},
      {"PastOneStrip", 350, 0.6, 0.0, 0, 0.0},
      {"Saturating", 150, 0.7, 0.0, 0, 0.02},
      {"NotFinite", 120, 0.8, 0.0, 0, 0.0, 0.0004},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::mt19937 random(static_cast<unsigned>(shape.n));
    std::uniform_real_distribution<float> value(-2.0f, 2.0f), pick(0.0f, 1.0f);
    const int n = shape.n;
    std::vector<TComplex> a(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        TComplex& v = a[static_cast<std::size_t>(i * n + j)];
        if (i == j || pick(random) < shape.density)
          v = TComplex{value(random), value(random)};
        else if (pick(random) < 0.1f)
          v = TComplex{-0.0f, pick(random) < 0.5f ? -0.0f : 0.0f};
        if (pick(random) < shape.hugeShare) v = TComplex{v.re * 1e30f, v.im * 1e30f};
        if (pick(random) < shape.notFiniteShare) {
          // beside a huge part the modulus saturates even where the other part is NaN
          if (pick(random) < 0.5f) v.re *= 1e30f;
          v.im = pick(random) < 0.5f ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
        }
      }
    for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i * n + i)].re += static_cast<float>(shape.diagonal);
    for (int d = 0; d < shape.dependentRows; ++d)
      std::copy_n(a.begin(), n, a.begin() + static_cast<std::ptrdiff_t>((n - 1 - d) * n));

    std::vector<TComplex> b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i += 3) b[static_cast<std::size_t>(i)] = TComplex{value(random), value(random)};
    const LUResult got = ExpectColumnByColumnFactors(a, n, b);
    if (shape.dependentRows > 0) {
      EXPECT_GE(got.replacedPivots, 1);
    }
  }
}

// A zero u subtracts nothing, not even a zero: a -0 element stays -0 when the multiplier's
// parts are both negative, which would turn l 0 into -0 and -0 - (-0) into +0. Here two rows
// of U have entries in separate columns right of the first block (row 10 in 64-67, row 20
// in 76-79), and row 70 has multipliers for both and -0 in the columns between them, which
// neither row of U reaches.
TEST(ComplexLU, BlockedEliminationKeepsNegativeZerosBetweenTheRangesOfRowsOfU) {
  constexpr int n = 80;
  std::vector<TComplex> a(static_cast<std::size_t>(n * n));
  const auto at = [&a](int i, int j) -> TComplex& { return a[static_cast<std::size_t>(i * n + j)]; };
  for (int i = 0; i < n; ++i) at(i, i) = TComplex{100.0f, 0.0f};
  for (int c = 64; c < 68; ++c) at(10, c) = TComplex{1.0f, 0.5f};
  for (int c = 76; c < 80; ++c) at(20, c) = TComplex{0.5f, -1.0f};
  at(70, 10) = at(70, 20) = TComplex{-1.0f, -1.0f};
  for (int c = 68; c < 76; ++c) at(70, c) = TComplex{-0.0f, -0.0f};
  std::vector<TComplex> b(static_cast<std::size_t>(n), TComplex{1.0f, 0.0f});
  ExpectColumnByColumnFactors(a, n, b);
}

// Rows below the last multiplier of a block have nothing to take from it, unless a row
// exchange puts a row with multipliers there: here row 1 has a multiplier in column 0 and
// a zero in column 1, whose pivot comes from row 70, so that row 1 moves to row 70 and
// must still lose l u_0 in column 20.
TEST(ComplexLU, BlockedEliminationFollowsRowsWithMultipliersMovedDownByAnExchange) {
  constexpr int n = 80;
  std::vector<TComplex> a(static_cast<std::size_t>(n * n));
  const auto at = [&a](int i, int j) -> TComplex& { return a[static_cast<std::size_t>(i * n + j)]; };
  for (int i = 0; i < n; ++i)
    if (i != 1) at(i, i) = TComplex{1.0f, 0.0f};
  at(0, 20) = TComplex{1.0f, 0.0f};
  at(1, 0) = TComplex{0.5f, 0.0f};
  at(1, 20) = TComplex{1.0f, 0.0f};
  at(70, 1) = TComplex{1.0f, 0.0f};
  std::vector<TComplex> b(static_cast<std::size_t>(n), TComplex{1.0f, 0.0f});
  ExpectColumnByColumnFactors(a, n, b);
}

// The real factorisation as the column-by-column Crout steps state it, kept plain as the
// reference for the blocked elimination.
template <typename T>
LUResult ReferenceRealLU(std::vector<T>& a, int n, Pivots& pivots) {
  LUResult r;
  std::vector<T> scale(static_cast<std::size_t>(n));
  auto m = [&](int i, int j) -> T& { return a[static_cast<std::size_t>((i - 1) * n + (j - 1))]; };
  auto minus = [](T sum, T x, T y) {
    return static_cast<T>(static_cast<double>(sum) - static_cast<double>(x) * static_cast<double>(y));
  };
  for (int i = 1; i <= n; ++i) {
    T big = 0;
    for (int j = 1; j <= n; ++j) big = std::max(big, static_cast<T>(std::abs(m(i, j))));
    scale[static_cast<std::size_t>(i - 1)] = static_cast<T>(1.0 / static_cast<double>(big));
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i)
      for (int k = 1; k < i; ++k) m(i, j) = minus(m(i, j), m(i, k), m(k, j));
    T big = 0;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      for (int k = 1; k < j; ++k) m(i, j) = minus(m(i, j), m(i, k), m(k, j));
      const T dum = static_cast<T>(std::abs(static_cast<double>(m(i, j))) *
                                   static_cast<double>(scale[static_cast<std::size_t>(i - 1)]));
      if (dum > big) {
        big = dum;
        imax = i;
      }
    }
    ExchangeRows(m, n, j, imax, scale, pivots, r);
    if (std::abs(static_cast<double>(m(j, j))) < 1e-20) m(j, j) = static_cast<T>(1e-20);
    const T dum = static_cast<T>(1.0 / static_cast<double>(m(j, j)));
    for (int i = j + 1; i <= n; ++i) m(i, j) = static_cast<T>(static_cast<double>(m(i, j)) * dum);
  }
  return r;
}

// The real elimination works on blocks of columns and strips of rows, for speed; every
// factor (to the bit: signed zeros too), pivot and parity must still be exactly what the
// plain steps give, across block and strip borders, with row exchanges, zeros of both
// signs, dependent rows (pivots replaced) and ties in the pivot search, in single and
// double precision.
template <typename T>
void ExpectBlockedRealEliminationExact() {
  struct Shape {
    const char* name;
    int n;
    double density;
    double diagonal;
    int dependentRows;
  };
  const Shape shapes[] = {
      {"DenseWithExchanges", 75, 1.0, 0.0, 0},
      {"SparseNetwork", 130, 0.03, 4.0, 0},
      {"SparseWithExchanges", 97, 0.08, 0.0, 0},
      {"DependentRows", 40, 0.5, 0.0, 2},
      {"PastOneStrip", 600, 0.3, 0.0, 0},
      {"Small", 3, 1.0, 0.0, 0},
      {"Ties", 50, 1.0, 0.0, 0},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::mt19937 random(static_cast<unsigned>(shape.n) + 5u);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f), pick(0.0f, 1.0f);
    const int n = shape.n;
    std::vector<T> a(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        T& v = a[static_cast<std::size_t>(i * n + j)];
        if (std::string_view(shape.name) == "Ties")
          v = static_cast<T>(static_cast<int>(pick(random) * 3.0f) - 1);  // -1, 0, 1
        else if (i == j || pick(random) < shape.density)
          v = static_cast<T>(value(random));
        else if (pick(random) < 0.1f)
          v = static_cast<T>(-0.0);
      }
    for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i * n + i)] += static_cast<T>(shape.diagonal);
    for (int d = 0; d < shape.dependentRows; ++d)
      std::copy_n(a.begin(), n, a.begin() + static_cast<std::ptrdiff_t>((n - 1 - d) * n));

    std::vector<T> expected = a, scale(static_cast<std::size_t>(n));
    Pivots expectedPivots(static_cast<std::size_t>(n)), pivots(static_cast<std::size_t>(n));
    const LUResult want = ReferenceRealLU(expected, n, expectedPivots);
    LUResult got;
    if constexpr (std::is_same_v<T, float>)
      got = RealLU(a, scale, n, pivots);
    else
      got = DoubleLU(a, scale, n, pivots);
    ASSERT_TRUE(got.Factorised());
    EXPECT_EQ(got.d, want.d);
    EXPECT_EQ(pivots, expectedPivots);
    EXPECT_TRUE(std::memcmp(a.data(), expected.data(), a.size() * sizeof(T)) == 0) << "factors differ";
  }
}

TEST(RealLU, BlockedEliminationGivesExactlyTheColumnByColumnFactors) {
  ExpectBlockedRealEliminationExact<float>();
  ExpectBlockedRealEliminationExact<double>();
}

// Right-hand sides solved side by side give each exactly what its own substitution gives,
// to the bit: across the blocks of columns (a last block not full), with row exchanges,
// right-hand sides whose first non-zero value lies anywhere (and all zero), zeros of both
// signs, values the back substitution holds at +-1e9, tiny diagonals that multiply, an
// undefined value, an unfactorised (singular) matrix, and the unit columns of the inverse.
TEST(LUSubstitute, RealColumnsSideBySideAreEachColumnsOwnSubstitution) {
  struct Shape {
    const char* name;
    int n, count;
    float diagonal;  // added to the diagonal: small ones give tiny pivots and clamps
    bool singular;
  };
  const Shape shapes[] = {{"Dense", 90, 150, 0.0f, false},
                          {"Clamped", 40, 70, 1e-9f, false},
                          {"OneColumn", 5, 1, 0.0f, false},
                          {"Singular", 12, 20, 0.0f, true}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const int n = shape.n, count = shape.count;
    std::mt19937 random(static_cast<unsigned>(n) * 7u + 1u);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f), pick(0.0f, 1.0f);
    std::vector<float> a(static_cast<std::size_t>(n * n)), scale(static_cast<std::size_t>(n));
    for (float& v : a) v = pick(random) < 0.7f ? value(random) : (pick(random) < 0.5f ? 0.0f : -0.0f);
    if (std::string_view(shape.name) == "Clamped")
      for (int i = 0; i < n; ++i) {
        for (int j = 0; j < i; ++j) a[static_cast<std::size_t>(i * n + j)] *= 1e-6f;
        a[static_cast<std::size_t>(i * n + i)] = i % 3 == 0 ? shape.diagonal : 1e-4f;
      }
    if (shape.singular) std::fill_n(a.begin() + n, n, 0.0f);
    Pivots pivots(static_cast<std::size_t>(n));
    const LUResult factored = RealLU(a, scale, n, pivots);
    EXPECT_EQ(factored.Factorised(), !shape.singular);

    // Column c: zeros down to row c % n (a few all zero), then values; some signed zeros,
    // a huge value and an undefined one. The unit columns of the inverse follow.
    std::vector<float> side(static_cast<std::size_t>(n * count));
    const auto at = [&](int i, int c) -> float& { return side[static_cast<std::size_t>(i * count + c)]; };
    for (int c = 0; c < count; ++c)
      for (int i = c % (n + 1); i < n; ++i) at(i, c) = pick(random) < 0.8f ? value(random) * 1e3f : -0.0f;
    at(n - 1, count - 1) = 5e9f;
    if (count > 3) at(n / 2, 3) = nan;
    if (count >= n)
      for (int c = count - n; c < count; ++c)
        for (int i = 0; i < n; ++i) at(i, c) = i == c - (count - n) ? 1.0f : 0.0f;
    std::vector<float> expected = side;
    for (int c = 0; c < count; ++c) {
      std::vector<float> column(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) column[static_cast<std::size_t>(i)] = at(i, c);
      RealLUSubstitute(a, n, pivots, column);
      for (int i = 0; i < n; ++i) expected[static_cast<std::size_t>(i * count + c)] = column[static_cast<std::size_t>(i)];
    }
    RealLUSubstituteColumns(a, n, pivots, side, count);
    EXPECT_EQ(std::memcmp(side.data(), expected.data(), side.size() * sizeof(float)), 0);
    for (std::size_t k = 0; k < side.size(); ++k)
      if (std::memcmp(&side[k], &expected[k], sizeof(float)) != 0) {
        ADD_FAILURE() << "row " << k / static_cast<std::size_t>(count) << " column " << k % static_cast<std::size_t>(count)
                      << ": " << side[k] << " against " << expected[k];
        break;
      }
  }
  std::vector<float> shortSide(3, 1.0f);
  RealLUSubstituteColumns(std::vector<float>{1, 0, 0, 1}, 2, Pivots{1, 2}, shortSide, 2);
  EXPECT_EQ(shortSide, std::vector<float>(3, 1.0f));
}

// The same for complex right-hand sides side by side: each column gets exactly what its own
// substitution gives it, to the bit, with the zero products skipped per column (a column's
// zeros never touch its sums), replaced pivots, saturating and undefined values.
TEST(LUSubstitute, ComplexColumnsSideBySideAreEachColumnsOwnSubstitution) {
  struct Shape {
    const char* name;
    int n, count;
    double density;
    int dependentRows;  // copies of the first row: pivots replaced
  };
  const Shape shapes[] = {{"Dense", 70, 37, 1.0, 0},
                          {"Sparse", 90, 40, 0.05, 0},
                          {"ReplacedPivots", 30, 17, 0.5, 2},
                          {"OneColumn", 4, 1, 1.0, 0}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const int n = shape.n, count = shape.count;
    std::mt19937 random(static_cast<unsigned>(n) * 3u + 2u);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f), pick(0.0f, 1.0f);
    std::vector<TComplex> a(static_cast<std::size_t>(n * n)), scale(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        TComplex& v = a[static_cast<std::size_t>(i * n + j)];
        if (i == j || pick(random) < shape.density)
          v = {value(random), value(random)};
        else if (pick(random) < 0.2f)
          v = {-0.0f, 0.0f};
      }
    for (int d = 0; d < shape.dependentRows; ++d)
      std::copy_n(a.begin(), n, a.begin() + static_cast<std::ptrdiff_t>((n - 1 - d) * n));
    Pivots pivots(static_cast<std::size_t>(n));
    const LUResult factored = ComplexLU(a, scale, n, pivots);
    ASSERT_TRUE(factored.Factorised());
    EXPECT_EQ(factored.replacedPivots > 0, shape.dependentRows > 0);

    std::vector<TComplex> side(static_cast<std::size_t>(n * count));
    const auto at = [&](int i, int c) -> TComplex& { return side[static_cast<std::size_t>(i * count + c)]; };
    for (int c = 0; c < count; ++c)
      for (int i = c % (n + 1); i < n; ++i)
        at(i, c) = pick(random) < 0.7f ? TComplex{value(random), value(random)} : TComplex{-0.0f, 0.0f};
    at(n - 1, count - 1) = {3e38f, -2e38f};
    if (count > 3) at(n / 2, 3) = {nan, 1.0f};
    std::vector<TComplex> expected = side;
    for (int c = 0; c < count; ++c) {
      std::vector<TComplex> column(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) column[static_cast<std::size_t>(i)] = at(i, c);
      ComplexLUSubstitute(a, n, pivots, column);
      for (int i = 0; i < n; ++i) expected[static_cast<std::size_t>(i * count + c)] = column[static_cast<std::size_t>(i)];
    }
    ComplexLUSubstituteColumns(a, n, pivots, side, count);
    for (std::size_t k = 0; k < side.size(); ++k)
      if (std::memcmp(&side[k], &expected[k], sizeof(TComplex)) != 0) {
        ADD_FAILURE() << "row " << k / static_cast<std::size_t>(count) << " column " << k % static_cast<std::size_t>(count)
                      << ": " << side[k].re << " " << side[k].im << " against " << expected[k].re << " "
                      << expected[k].im;
        break;
      }
  }
  // Infinite factors meet a column's zeros only in products that column skips (0 x inf would
  // be undefined), while the column beside it uses them.
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<TComplex> factors{{1, 0}, {inf, 0}, {0, 0}, {0, inf}, {1, 0}, {inf, 1}, {0, 0}, {0, 0}, {2, 0}};
  std::vector<TComplex> side{{0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}};  // 3 rows of 2 columns
  std::vector<TComplex> expected(side.size());
  for (int c = 0; c < 2; ++c) {
    std::vector<TComplex> column{side[static_cast<std::size_t>(c)], side[static_cast<std::size_t>(2 + c)],
                                 side[static_cast<std::size_t>(4 + c)]};
    ComplexLUSubstitute(factors, 3, Pivots{1, 2, 3}, column);
    for (int i = 0; i < 3; ++i) expected[static_cast<std::size_t>(2 * i + c)] = column[static_cast<std::size_t>(i)];
  }
  ComplexLUSubstituteColumns(factors, 3, Pivots{1, 2, 3}, side, 2);
  EXPECT_EQ(std::memcmp(side.data(), expected.data(), side.size() * sizeof(TComplex)), 0);
  EXPECT_FALSE(std::isnan(side[0].re)) << "the zero column skips the infinite factor";
}

TEST(RealSystem, OneFactorisationServesManyRightHandSides) {
  const RealCase& c = Named(kRealCases, "NetworkLike");
  TRealSystem system = AllocRealSystem(4);
  std::copy(c.a.begin(), c.a.end(), system.matrix.begin());
  ASSERT_EQ(system.Factor().singularCount, 0);
  for (const std::vector<double>& x : {c.x, std::vector<double>{0, 0, 0, 1}, std::vector<double>{-3, 0.5, 0, 2}}) {
    const std::vector<double> b = Times(c.a, x);
    std::copy(b.begin(), b.end(), system.rhs.begin());
    system.Substitute();
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(system.rhs[i], x[i], 1e-5);
  }
}

TEST(RealSystem, AllocClearsAndFreeReleases) {
  static_assert(!std::is_copy_constructible_v<TRealSystem> && std::is_nothrow_move_constructible_v<TRealSystem>);
  TRealSystem system = AllocRealSystem(3);
  EXPECT_EQ(system.matrix, std::vector<float>(9, 0.0f));
  EXPECT_EQ(system.scale.size(), 3u);
  EXPECT_EQ(system.rhs.size(), 3u);
  EXPECT_EQ(system.pivotRows, Pivots(3, 0));
  system.matrix[4] = 7;
  system.pivotRows[1] = 2;
  ClearRealSystem(system);
  EXPECT_EQ(system.matrix[4], 0.0f);
  EXPECT_EQ(system.pivotRows[1], 0);
  FreeRealSystem(system);
  EXPECT_TRUE(system.matrix.empty() && system.scale.empty() && system.rhs.empty() && system.pivotRows.empty());
  EXPECT_EQ(AllocRealSystem(0).matrix.size(), 0u);
}

// ---------------------------------------------------------------------------------------
// Singular systems

// A row with no modulus above 1e-10 stops the complex factorisation before it changes
// anything. A pivot modulus below that of the single 1e-10 (a hair above 1e-10) is replaced.
TEST(ComplexLU, ReportsSingularRowsAndLeavesMatrixUntouched) {
  struct Row {
    const char* name;
    TComplex big;  // diagonal element of row 2, its largest
    bool rowSingular;
    bool pivotReplaced;
  };
  const float below = std::nextafter(1e-10f, 0.0f);  // 9.99999944e-11
  // clang-format off
  const Row rows[] = {
      {"Zero",           {0, 0},              true,  false},  // the row's other element, below/2, decides
      {"JustBelow",      {0, -below},         true,  false},
      {"JustAbove",      {below, 3.5e-14f},   false, true},   // modulus 1.000000005e-10
      {"SingleNearest",  {1e-10f, 0},         false, false},  // modulus 1.0000000134e-10
      {"Small",          {1e-9f, 0},          false, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<TComplex> m{{1, 0}, {0, 0}, {0, 0}, {below / 2, 0}, row.big, {0, 0}, {0, 0}, {0, 0}, {1, 0}};
    const std::vector<TComplex> original = m;
    std::vector<TComplex> scale(3, TComplex{9, 9});
    Pivots pivots{7, 7, 7};
    const LUResult r = ComplexLU(m, scale, 3, pivots);
    EXPECT_EQ(r.Factorised(), !row.rowSingular);
    EXPECT_EQ(r.singularRows, row.rowSingular ? 1 : 0);
    EXPECT_EQ(r.replacedPivots, row.pivotReplaced ? 1 : 0);
    if (row.rowSingular) {
      EXPECT_EQ(r.singularCount, 1);
      EXPECT_EQ(r.firstSingular, 2);
      EXPECT_EQ(r.d, 1.0f);
      EXPECT_EQ(m, original);
      EXPECT_EQ(pivots, (Pivots{7, 7, 7}));
      EXPECT_EQ(scale[1], (TComplex{0, 0}));
    } else {
      EXPECT_EQ(pivots, (Pivots{1, 2, 3}));
      EXPECT_EQ(r.singularCount, row.pivotReplaced ? 1 : 0);
      EXPECT_EQ(m[4], row.pivotReplaced ? (TComplex{1e-10f, 0}) : row.big);
    }
  }
}

TEST(ComplexLU, CountsEverySingularRow) {
  std::vector<TComplex> m(9, TComplex{0, 0}), scale(3);
  m[4] = TComplex{1, 0};
  Pivots pivots(3);
  const LUResult r = ComplexLU(m, scale, 3, pivots);
  EXPECT_EQ(r.singularCount, 2);
  EXPECT_EQ(r.singularRows, 2);
  EXPECT_EQ(r.replacedPivots, 0);
  EXPECT_EQ(r.firstSingular, 1);
}

TEST(RealLU, ReportsRowsAtMost1e20AsSingular) {
  for (Kind kind : {Kind::Single, Kind::Double}) {
    SCOPED_TRACE(kind == Kind::Single ? "single" : "double");
    EXPECT_EQ(Solve(kind, {1, 2, 1e-20, -1e-21}, {1, 0}).result.singularCount, 1);
    EXPECT_EQ(Solve(kind, {1, 2, 0, 0}, {1, 0}).result.firstSingular, 2);
    EXPECT_EQ(Solve(kind, {1, 2, 0, 1e-19}, {1, 0}).result.singularCount, 0);
  }
}

// A dependent pair of rows leaves a zero pivot that no exchange can cure; it is replaced
// (1e-10 complex, counted; 1e-20 real, not counted) and substitution still completes.
TEST(LU, ZeroPivotThatCannotBeExchangedIsReplaced) {
  struct Row {
    const char* name;
    std::vector<double> a;
    int n;
    int column;  // where the pivot vanishes
  };
  // Rows 1 and 2 equal: the pivot of column 2 vanishes, inside the loop (j < n) or last (j = n).
  const Row rows[] = {
      {"Inner", {1, 1, 0, 1, 1, 0, 0, 0, 1}, 3, 2},
      {"Last", {1, 1, 1, 1}, 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int n = row.n;
    const std::size_t diagonal = static_cast<std::size_t>((row.column - 1) * n + row.column - 1);
    Pivots pivots(n);

    std::vector<TComplex> mc = ToComplex(row.a), scale(n), b(n, TComplex{2, 0});
    const LUResult r = ComplexLU(mc, scale, n, pivots);
    EXPECT_EQ(r.singularCount, 1);
    EXPECT_EQ(r.replacedPivots, 1);
    EXPECT_TRUE(r.Factorised());
    EXPECT_EQ(r.firstSingular, row.column);
    EXPECT_EQ(mc[diagonal], (TComplex{1e-10f, 0}));
    ComplexLUSubstitute(mc, n, pivots, b);
    // The replaced pivot multiplies: no unknown is blown up to the order of 1e10.
    for (const TComplex& z : b) EXPECT_TRUE(std::isfinite(z.re) && std::isfinite(z.im) && ComplexAbs(z) < 10.0);

    std::vector<float> mr(row.a.begin(), row.a.end()), scaleR(n), br(n, 2.0f);
    EXPECT_EQ(RealLU(mr, scaleR, n, pivots).singularCount, 0);
    EXPECT_EQ(mr[diagonal], 1e-20f);
    RealLUSubstitute(mr, n, pivots, br);
    for (float v : br) EXPECT_TRUE(std::isfinite(v));

    std::vector<double> md = row.a, scaleD(n);
    EXPECT_EQ(DoubleLU(md, scaleD, n, pivots).singularCount, 0);
    EXPECT_EQ(md[diagonal], 1e-20);
  }
}

TEST(LU, EmptyOrShortBuffersChangeNothing) {
  std::vector<TComplex> m{{1, 0}, {2, 0}, {3, 0}}, scale(2);
  const std::vector<TComplex> original = m;
  Pivots pivots{5, 5};
  const LUResult none = ComplexLU(m, scale, 0, pivots);
  EXPECT_EQ(none.singularCount, 0);
  EXPECT_EQ(none.d, 1.0f);
  // Three elements cannot hold a 2 x 2 matrix: reported as all rows unusable.
  EXPECT_EQ(ComplexLU(m, scale, 2, pivots).singularCount, 2);
  EXPECT_FALSE(ComplexLU(m, scale, 2, pivots).Factorised());
  std::vector<float> mr{1, 2, 3}, scaleR(2);
  EXPECT_EQ(RealLU(mr, scaleR, 2, pivots).singularCount, 2);
  EXPECT_EQ(m, original);
  EXPECT_EQ(pivots, (Pivots{5, 5}));
  std::vector<TComplex> b{{1, 0}};
  ComplexLUSubstitute(original, 2, pivots, b);
  EXPECT_EQ(b[0], (TComplex{1, 0}));
}

// ---------------------------------------------------------------------------------------
// Substitution guards, on hand-made factors

// Pivot entries below 1 read as row 1 (fresh or stale vectors), entries beyond n as row n;
// either way substitution stays inside the buffers.
TEST(LUSubstitute, OutOfRangePivotEntriesStayInsideBuffers) {
  const std::vector<float> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const Pivots& pivots : {Pivots{0, 0, 0}, Pivots{-4, 0, -1}, Pivots{99, 99, 99}}) {
    SCOPED_TRACE(pivots[0]);
    // Row 1 (or row n) swapped into every position in turn.
    std::vector<float> b{1, 2, 3};
    RealLUSubstitute(identity, 3, pivots, b);
    EXPECT_EQ(b, (std::vector<float>{3, 1, 2}));

    std::vector<TComplex> bc = ToComplex(std::vector<double>{1, 2, 3});
    ComplexLUSubstitute(ToComplex(std::vector<double>(identity.begin(), identity.end())), 3, pivots, bc);
    EXPECT_EQ(bc, ToComplex(std::vector<double>{3, 1, 2}));
  }
}

TEST(LUSubstitute, RealBackSubstitutionLimitsPartialValues) {
  // U = [[u11, 1e5], [0, 1]], L = I. x2 = b2; x1 = (b1 - 1e5 x2) / u11.
  struct Row {
    const char* name;
    float u11, b1, b2;
    float single, dbl;  // x1 from RealLUSubstitute and DoubleLUSubstitute
  };
  // clang-format off
  const Row rows[] = {
      {"NoLimit",          1,     1,    -1,    1e5f + 1, 1e5 + 1},
      {"SumAbove1e9",      4,     0,    -1e5f, 2.5e8f,   2.5e9},
      {"SumBelowMinus1e9", 1,     0,    1e5f,  -1e9f,    -1e10},
      {"StartAbove1e9",    1,     5e9f, 0,     1e9f,     5e9},
      // A diagonal element this small multiplies instead of dividing.
      {"TinyDiagonal",     5e-10f, 2,   0,     2e9f,     4e9},
      {"SmallDiagonal",    1e-9f, 2,    0,     2e9f,     2e9},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Pivots pivots{1, 2};
    std::vector<float> u{row.u11, 1e5f, 0, 1}, b{row.b1, row.b2};
    RealLUSubstitute(u, 2, pivots, b);
    EXPECT_FLOAT_EQ(b[0], row.single);
    std::vector<double> ud{row.u11, 1e5, 0, 1}, bd{row.b1, row.b2};
    DoubleLUSubstitute(ud, 2, pivots, bd);
    EXPECT_NEAR(bd[0], row.dbl, 1e-6 * std::abs(row.dbl));
  }
  // An undefined value starts at the lower limit.
  std::vector<float> one{1}, b{std::numeric_limits<float>::quiet_NaN()};
  RealLUSubstitute(one, 1, Pivots{1}, b);
  EXPECT_EQ(b[0], -1e9f);
}

TEST(LUSubstitute, DoubleTinyDiagonalMultipliesBy1e20) {
  std::vector<double> u{5e-21}, b{3};
  DoubleLUSubstitute(u, 1, Pivots{1}, b);
  EXPECT_DOUBLE_EQ(b[0], 3e20);
  u[0] = 1e-20;
  b[0] = 3;
  DoubleLUSubstitute(u, 1, Pivots{1}, b);
  EXPECT_DOUBLE_EQ(b[0], 3e20);  // divided: 3 / 1e-20
}

TEST(LUSubstitute, ComplexTinyDiagonalMultipliesBy1e10Instead) {
  struct Row {
    const char* name;
    TComplex diagonal;
    TComplex x;
  };
  // clang-format off
  const Row rows[] = {
      {"Zero",          {0, 0},         {2e-10f, -4e-10f}},
      {"BelowTiny",     {0, 9e-11f},    {2e-10f, -4e-10f}},
      // The replacement pivot 1e-10 + j0 is compared as a single: it multiplies too.
      {"ReplacedPivot", {1e-10f, 0},    {2e-10f, -4e-10f}},
      {"AboveTiny",     {0, 1.0001e-10f}, {-3.9996e10f, -1.9998e10f}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<TComplex> u{row.diagonal}, b{{2, -4}};
    ComplexLUSubstitute(u, 1, Pivots{1}, b);
    EXPECT_FLOAT_EQ(b[0].re, row.x.re);
    EXPECT_FLOAT_EQ(b[0].im, row.x.im);
  }
}

}  // namespace
}  // namespace netprot
