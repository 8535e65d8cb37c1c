#include "solver/sparse_lu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "solver/lu.h"
#include "solver/net_matrix.h"

namespace netprot {
namespace {

using Dense = std::vector<TComplex>;

NetMatrix ToSparse(const Dense& a, int n) {
  NetMatrix m(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const TComplex v = a[static_cast<std::size_t>((i - 1) * n + (j - 1))];
      if (v.re != 0.0f || v.im != 0.0f) m.Put(i, j, v);
    }
  return m;
}

struct DenseSolution {
  LUResult result;
  Dense x;
};

// The dense factorisation and substitution of the matrix with its unknowns taken in
// `order` (order[k] = the unknown at position k), the solution in the unknowns' numbering.
DenseSolution DenseSolve(const Dense& a, int n, const std::vector<std::int32_t>& order, const Dense& b) {
  Dense permuted(a.size()), scale(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  const auto at = [n](int i, int j) { return static_cast<std::size_t>(i * n + j); };
  for (int i = 0; i < n; ++i) {
    y[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    for (int j = 0; j < n; ++j)
      permuted[at(i, j)] = a[at(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)])];
  }
  std::vector<std::int32_t> pivots(static_cast<std::size_t>(n));
  DenseSolution s{ComplexLU(permuted, scale, n, pivots), Dense(static_cast<std::size_t>(n))};
  if (s.result.Factorised()) ComplexLUSubstitute(permuted, n, pivots, y);
  for (int i = 0; i < n; ++i)
    s.x[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = y[static_cast<std::size_t>(i)];
  return s;
}

std::vector<std::int32_t> Natural(int n) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  return order;
}

// Network-like matrices: branches between random node unknowns and a shunt on every
// node; a share of the unknowns are source currents (a row V_k = 1 with a zero diagonal,
// the current entering node k), which forces row exchanges; and rows copied from others
// (pivots to replace).
struct Shape {
  const char* name;
  int n;
  int branchesPerUnknown;
  double sourceShare;
  int copiedRows;
};

Dense MakeMatrix(const Shape& shape, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(0.1f, 4.0f);
  const int n = shape.n;
  const int sources = static_cast<int>(shape.sourceShare * n);
  const int nodes = n - sources;
  std::uniform_int_distribution<int> node(0, nodes - 1);
  Dense a(static_cast<std::size_t>(n * n));
  const auto at = [n](int i, int j) -> std::size_t { return static_cast<std::size_t>(i * n + j); };
  const auto add = [&](int i, int j, TComplex v) { a[at(i, j)] = ComplexAdd(a[at(i, j)], v); };
  for (int i = 0; i < nodes; ++i) {
    for (int b = 0; b < shape.branchesPerUnknown; ++b) {
      const int k = node(random);
      if (k == i) continue;
      const TComplex y{value(random), -value(random)};
      add(i, i, y);
      add(k, k, y);
      add(i, k, TComplex{-y.re, -y.im});
      add(k, i, TComplex{-y.re, -y.im});
    }
    add(i, i, TComplex{0.0f, value(random) * 0.1f});
  }
  std::vector<int> fed(static_cast<std::size_t>(nodes));
  for (int i = 0; i < nodes; ++i) fed[static_cast<std::size_t>(i)] = i;
  std::shuffle(fed.begin(), fed.end(), random);
  for (int s = 0; s < sources; ++s) {
    const int k = fed[static_cast<std::size_t>(s)];
    a[at(nodes + s, k)] = TComplex{1.0f, 0.0f};
    a[at(k, nodes + s)] = TComplex{-1.0f, 0.0f};
  }
  std::uniform_int_distribution<int> unknown(0, n - 1);
  for (int c = 0; c < shape.copiedRows; ++c) {
    const int from = unknown(random), to = unknown(random);
    if (from != to)
      std::copy_n(a.begin() + static_cast<std::ptrdiff_t>(from * n), n,
                  a.begin() + static_cast<std::ptrdiff_t>(to * n));
  }
  return a;
}

Dense RightHandSide(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-100.0f, 100.0f);
  Dense b(static_cast<std::size_t>(n));
  for (TComplex& v : b) v = TComplex{value(random), value(random)};
  return b;
}

const Shape kShapes[] = {
    {"Tiny", 3, 1, 0.0, 0},       {"Network", 60, 2, 0.0, 0},
    {"Exchanges", 80, 2, 0.2, 0}, {"ReplacedPivots", 40, 2, 0.1, 2},
    {"Medium", 400, 2, 0.15, 0},
};

class SparseAgainstDense : public ::testing::TestWithParam<Shape> {};

// In the fill-reducing order, every factor, report and solution is the dense
// factorisation's of the reordered matrix, bit for bit.
TEST_P(SparseAgainstDense, ReorderedSystemGivesTheDenseFactorisationExactly) {
  const Shape& shape = GetParam();
  const int n = shape.n;
  const Dense a = MakeMatrix(shape, static_cast<unsigned>(n));
  SparseLU lu;
  const LUResult got = lu.Factor(ToSparse(a, n));
  const std::vector<std::int32_t> order(lu.Order().begin(), lu.Order().end());
  const Dense b = RightHandSide(n, 7u);
  const DenseSolution want = DenseSolve(a, n, order, b);

  EXPECT_EQ(got.d, want.result.d);
  if (shape.copiedRows > 0) {
    EXPECT_GE(got.replacedPivots, 1);
  }
  EXPECT_EQ(got.singularRows, want.result.singularRows);
  EXPECT_EQ(got.replacedPivots, want.result.replacedPivots);
  EXPECT_EQ(got.singularCount, want.result.singularCount);
  if (want.result.replacedPivots > 0) {  // reported by unknown, not by position
    EXPECT_EQ(got.firstSingular, order[static_cast<std::size_t>(want.result.firstSingular - 1)] + 1);
  }
  Dense x = b;
  lu.Solve(x);
  EXPECT_TRUE(x == want.x) << "solutions differ";
}

// Against the drawing's order only the elimination order differs: the same reports and
// the same solutions within rounding.
TEST_P(SparseAgainstDense, DrawingOrderGivesTheSameSolutionsWithinRounding) {
  const Shape& shape = GetParam();
  const int n = shape.n;
  const Dense a = MakeMatrix(shape, static_cast<unsigned>(n) + 1u);
  SparseLU lu;
  const LUResult got = lu.Factor(ToSparse(a, n));
  const Dense b = RightHandSide(n, 11u);
  const DenseSolution want = DenseSolve(a, n, Natural(n), b);
  EXPECT_EQ(got.Factorised(), want.result.Factorised());
  EXPECT_EQ(got.singularRows, want.result.singularRows);
  EXPECT_EQ(got.replacedPivots, want.result.replacedPivots);
  if (want.result.replacedPivots > 0) return;  // the solution of a singular system is not defined
  Dense x = b;
  lu.Solve(x);
  double largest = 0.0;
  for (const TComplex& v : want.x) largest = std::max(largest, ComplexAbs(v));
  for (int i = 0; i < n; ++i) {
    const TComplex d = ComplexSub(x[static_cast<std::size_t>(i)], want.x[static_cast<std::size_t>(i)]);
    EXPECT_LE(ComplexAbs(d), 1e-5 * largest) << "unknown " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SparseAgainstDense, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// The edge cases of the dense factorisation give the same reports and solutions on the
// sparse path: a row at or below 1e-10, a pivot no exchange can cure, a tie in the pivot
// search (the first row in the current order wins, so no exchange), an exchange.
TEST(SparseLU, EdgeCasesReportAsTheDenseFactorisation) {
  struct Case {
    const char* name;
    int n;
    Dense a;
  };
  const float below = std::nextafter(1e-10f, 0.0f);
  // clang-format off
  const Case cases[] = {
      {"OneByOne",       1, {{2, 0}}},
      {"ZeroRow",        3, {{1, 0}, {0, 0}, {0, 0},  {0, 0}, {0, 0}, {0, 0},  {0, 0}, {0, 0}, {1, 0}}},
      {"RowAt1e-10",     3, {{1, 0}, {0, 0}, {0, 0},  {below / 2, 0}, {0, -below}, {0, 0},  {0, 0}, {0, 0}, {1, 0}}},
      {"TwoZeroRows",    3, {{0, 0}, {0, 0}, {0, 0},  {0, 0}, {1, 0}, {0, 0},  {0, 0}, {0, 0}, {0, 0}}},
      {"DependentInner", 3, {{1, 0}, {1, 0}, {0, 0},  {1, 0}, {1, 0}, {0, 0},  {0, 0}, {0, 0}, {1, 0}}},
      {"DependentLast",  2, {{1, 0}, {1, 0},  {1, 0}, {1, 0}}},
      {"TinyPivot",      3, {{1, 0}, {0, 0}, {0, 0},  {below / 2, 0}, {below, 3.5e-14f}, {0, 0},  {0, 0}, {0, 0}, {1, 0}}},
      {"Tie",            2, {{1, 0}, {1, 0},  {1, 0}, {-1, 0}}},
      {"TieAfterSwap",   3, {{0, 0}, {1, 0}, {1, 0},  {1, 0}, {1, 0}, {0, 0},  {1, 0}, {0, 0}, {1, 0}}},
      {"ZeroPivot",      2, {{0, 0}, {0, 1},  {2, 0}, {1, 1}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SparseLU lu;
    const LUResult got = lu.Factor(ToSparse(c.a, c.n));
    const Dense b = RightHandSide(c.n, 3u);
    const DenseSolution want = DenseSolve(c.a, c.n, Natural(c.n), b);
    EXPECT_EQ(got.Factorised(), want.result.Factorised());
    EXPECT_EQ(got.singularRows, want.result.singularRows);
    EXPECT_EQ(got.replacedPivots, want.result.replacedPivots);
    EXPECT_EQ(got.singularCount, want.result.singularCount);
    EXPECT_EQ(got.firstSingular, want.result.firstSingular);
    Dense x = b;
    lu.Solve(x);
    if (!want.result.Factorised()) {
      EXPECT_TRUE(x == b) << "no factors: the right-hand side stays";
      continue;
    }
    for (int i = 0; i < c.n; ++i) {
      const TComplex& v = x[static_cast<std::size_t>(i)];
      const TComplex& w = want.x[static_cast<std::size_t>(i)];
      EXPECT_NEAR(v.re, w.re, 1e-5 * std::max(1.0, ComplexAbs(w))) << "unknown " << i + 1;
      EXPECT_NEAR(v.im, w.im, 1e-5 * std::max(1.0, ComplexAbs(w))) << "unknown " << i + 1;
    }
  }
}

// New values in the same pattern: the order and the column patterns are reused, also when
// the values move a pivot, and the result is Factor's to the bit; a new pattern is ordered
// afresh.
TEST(SparseLU, RefactorGivesFactorsResults) {
  const Shape shape{"Exchanges", 120, 2, 0.2, 0};
  const int n = shape.n;
  const Dense first = MakeMatrix(shape, 5u);
  Dense moved = first;
  for (TComplex& v : moved) v = ComplexMul(v, TComplex{0.5f, 0.25f});
  // Row 1's entries scaled up make it win the pivot search of its columns.
  for (int j = 0; j < n; ++j)
    moved[static_cast<std::size_t>(j)] = ComplexScale(moved[static_cast<std::size_t>(j)], 1e3f);
  Dense widened = first;
  widened[static_cast<std::size_t>(n - 1)] = TComplex{0.5f, 0.5f};  // one entry more
  if (first[static_cast<std::size_t>(n - 1)] != TComplex{})
    widened[static_cast<std::size_t>(n - 2)] = TComplex{0.5f, 0.5f};

  SparseLU reused;
  reused.Factor(ToSparse(first, n));
  const Dense b = RightHandSide(n, 9u);
  for (const Dense* values : std::vector<const Dense*>{&moved, &first, &widened}) {
    const NetMatrix y = ToSparse(*values, n);
    const LUResult again = reused.Refactor(y);
    SparseLU fresh;
    const LUResult want = fresh.Factor(y);
    EXPECT_EQ(again.d, want.d);
    EXPECT_EQ(again.replacedPivots, want.replacedPivots);
    Dense x = b, expected = b;
    reused.Solve(x);
    fresh.Solve(expected);
    EXPECT_TRUE(x == expected);
  }
}

// Many right-hand sides in one call, solved side by side, are each what its own solve gives,
// to the bit (signed zeros too): full ones, unit columns, all zeros, across blocks of them.
TEST(SparseLU, ManyRightHandSidesInOneCall) {
  const Shape shape{"Exchanges", 120, 2, 0.2, 0};
  const Dense a = MakeMatrix(shape, 21u);
  SparseLU lu;
  ASSERT_TRUE(lu.Factor(ToSparse(a, shape.n)).Factorised());
  Dense block;
  std::vector<Dense> one;
  for (unsigned r = 0; r < 37; ++r) {
    one.push_back(r % 3 == 0 ? RightHandSide(shape.n, 100u + r) : Dense(static_cast<std::size_t>(shape.n)));
    if (r % 3 == 1) one.back()[r] = {1.0f, 0.0f};
    block.insert(block.end(), one.back().begin(), one.back().end());
  }
  lu.SolveMany(block, 37);
  for (std::size_t r = 0; r < one.size(); ++r) {
    lu.Solve(one[r]);
    EXPECT_EQ(std::memcmp(one[r].data(), block.data() + r * static_cast<std::size_t>(shape.n),
                          one[r].size() * sizeof(TComplex)),
              0)
        << "right-hand side " << r;
  }
  Dense shortBlock(static_cast<std::size_t>(shape.n), TComplex{1, 0});
  lu.SolveMany(shortBlock, 2);  // room for one only: nothing happens
  EXPECT_TRUE(std::all_of(shortBlock.begin(), shortBlock.end(), [](const TComplex& v) { return v == TComplex{1, 0}; }));
}

// The diagonal of the inverse, one unknown at a time from the reached parts of the factors
// and all at once from the sparse inverse subset, is each unit column's own entry of a full
// solve within rounding: with row exchanges (rows pivoted away from their column) and with
// an unsymmetric pattern (one direction of some branches dropped). The scratch is left
// clean for the next unknown; an unknown out of range gives 0, factors missing nothing.
TEST(SparseLU, InverseDiagonalFromTheFactors) {
  const Shape shapes[] = {
      {"Network", 120, 2, 0.0, 0}, {"Exchanges", 200, 2, 0.2, 0}, {"Unsymmetric", 150, 3, 0.1, 0}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Dense a = MakeMatrix(shape, 33u);
    if (std::string(shape.name) == "Unsymmetric") {
      std::mt19937 random(7u);
      std::uniform_int_distribution<int> unknown(0, shape.n - 1);
      for (int k = 0; k < shape.n; ++k) {
        const int i = unknown(random), j = unknown(random);
        if (i != j) a[static_cast<std::size_t>(i * shape.n + j)] = TComplex{};
      }
    }
    SparseLU lu;
    ASSERT_TRUE(lu.Factor(ToSparse(a, shape.n)).Factorised());
    const std::vector<TComplex> all = lu.InverseDiagonals();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(shape.n));
    SparseLU::DiagonalWork work;
    for (int i = 0; i < shape.n; ++i) {
      Dense x(static_cast<std::size_t>(shape.n));
      x[static_cast<std::size_t>(i)] = {1.0f, 0.0f};
      lu.Solve(x);
      const TComplex want = x[static_cast<std::size_t>(i)];
      for (const TComplex got : {lu.InverseDiagonal(i, work), all[static_cast<std::size_t>(i)]})
        EXPECT_LE(ComplexAbs(ComplexSub(got, want)), 1e-5 * ComplexAbs(want)) << "unknown " << i + 1;
    }
    EXPECT_EQ(lu.InverseDiagonal(shape.n, work), TComplex{});
    EXPECT_EQ(lu.InverseDiagonal(-1, work), TComplex{});
  }
  SparseLU singular;
  EXPECT_FALSE(singular.Factor(ToSparse(Dense(4), 2)).Factorised());
  EXPECT_TRUE(singular.InverseDiagonals().empty());
}

// Chosen entries of the inverse, a block of unit columns at a time through the parts of the
// factors they need, are the entries the full solve of each unit column gives, to the bit
// (signed zeros included): with row exchanges, replaced pivots and an unsymmetric pattern,
// columns in any order, repeated, in a last block that is not full, a column out of range
// (the solve of zeros) and rows out of range (0). Without factors nothing is written.
TEST(SparseLU, InverseEntriesAreTheFullSolvesEntriesToTheBit) {
  const Shape shapes[] = {{"Exchanges", 200, 2, 0.2, 0},
                          {"ReplacedPivots", 40, 2, 0.1, 2},
                          {"Unsymmetric", 150, 3, 0.1, 0},
                          {"Tiny", 3, 1, 0.0, 0}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const int n = shape.n;
    Dense a = MakeMatrix(shape, 41u);
    std::mt19937 random(9u);
    std::uniform_int_distribution<int> unknown(0, n - 1);
    if (std::string(shape.name) == "Unsymmetric") {
      for (int k = 0; k < n; ++k) {
        const int i = unknown(random), j = unknown(random);
        if (i != j) a[static_cast<std::size_t>(i * n + j)] = TComplex{};
      }
    }
    SparseLU lu;
    ASSERT_TRUE(lu.Factor(ToSparse(a, n)).Factorised());
    std::vector<std::int32_t> columns(static_cast<std::size_t>(n)), rows;
    for (int i = 0; i < n; ++i) columns[static_cast<std::size_t>(i)] = i;
    std::shuffle(columns.begin(), columns.end(), random);
    columns.insert(columns.begin() + 5 * n / 7, {-1, columns.front(), n});
    for (int r = 0; r < n / 3 + 1; ++r) rows.push_back(unknown(random));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2), {-1, n});

    Dense got(rows.size() * columns.size(), TComplex{7.0f, 7.0f});
    lu.InverseEntries(columns, rows, got);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      Dense x(static_cast<std::size_t>(n));
      if (columns[c] >= 0 && columns[c] < n) x[static_cast<std::size_t>(columns[c])] = {1.0f, 0.0f};
      lu.Solve(x);
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const TComplex want = rows[r] >= 0 && rows[r] < n ? x[static_cast<std::size_t>(rows[r])] : TComplex{};
        const TComplex entry = got[r * columns.size() + c];
        EXPECT_EQ(std::memcmp(&entry, &want, sizeof want), 0)
            << "column " << columns[c] << " row " << rows[r] << ": " << entry.re << " " << entry.im << " against "
            << want.re << " " << want.im;
      }
    }
  }
  SparseLU singular;
  EXPECT_FALSE(singular.Factor(ToSparse(Dense(4), 2)).Factorised());
  Dense untouched(4, TComplex{3.0f, 0.0f});
  const std::int32_t both[] = {0, 1};
  singular.InverseEntries(both, both, untouched);
  EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](const TComplex& v) { return v == TComplex{3, 0}; }));
}

}  // namespace
}  // namespace netprot
