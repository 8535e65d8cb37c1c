// The diagonal of Y^-1 for every unknown at once, from the factors: the entries of
// Z = U^-1 L^-1 on a pattern closed under the recurrences
//   Z = D^-1 L^-1 - D^-1 (U - D) Z   (upper part and diagonal)
//   Z = U^-1 - Z (L - I)             (lower part)
// computed from the last column back, each column from the entries of later ones only.
// With rows exchanged, the unknown's diagonal entry of Y^-1 is Z's entry at (its column,
// the step that pivoted its row), which the pattern includes.

#include <algorithm>

#include "solver/complex_lu_rules.h"
#include "solver/sparse_lu.h"

namespace netprot {

namespace {

std::size_t Slot(std::int32_t i) { return static_cast<std::size_t>(i); }

// Double-precision complex arithmetic without the library's special-value handling.
struct Wide {
  double re = 0.0, im = 0.0;
};
Wide Widen(const TComplex& z) { return {z.re, z.im}; }
// acc - x*y
void SubtractWide(Wide& acc, const Wide& x, const Wide& y) {
  acc.re -= x.re * y.re - x.im * y.im;
  acc.im -= x.re * y.im + x.im * y.re;
}
// x / d, a diagonal element of modulus at most the single 1e-10 multiplying by 1e-10 as in
// the substitution.
Wide DivideByPivot(const Wide& x, const TComplex& d) {
  if (static_cast<float>(ComplexAbs(d)) <= complex_lu::kTinyPivot)
    return {x.re * complex_lu::kRowTiny, x.im * complex_lu::kRowTiny};
  const double dr = d.re, di = d.im, size = dr * dr + di * di;
  return {(x.re * dr + x.im * di) / size, (x.im * dr - x.re * di) / size};
}

// The symmetric pattern of L + U^T and the pairs asked for, filled by the elimination in
// step order: column j holds the later steps i with (i, j) in the filled pattern,
// ascending. Filled patterns are chordal: the later steps of a column, past any one of
// them, lie in that one's column, which closes the recurrences.
struct FilledPattern {
  std::vector<std::int32_t> start, row;
};

FilledPattern FillPattern(int n, const std::vector<std::int32_t>& lStart, const std::vector<std::int32_t>& lStep,
                          const std::vector<std::int32_t>& urStart, const std::vector<std::int32_t>& urColumn,
                          const std::vector<std::int32_t>& stepOfColumn) {
  const std::size_t un = Slot(n);
  // The asked pairs (column c, step s(c)) off the diagonal, by their smaller index.
  std::vector<std::int32_t> extraStart(un + 1, 0), extraRow;
  for (int c = 0; c < n; ++c)
    if (stepOfColumn[Slot(c)] != c) ++extraStart[Slot(std::min(c, stepOfColumn[Slot(c)])) + 1];
  for (std::size_t k = 0; k < un; ++k) extraStart[k + 1] += extraStart[k];
  extraRow.resize(Slot(extraStart[un]));
  {
    std::vector<std::int32_t> next(extraStart.begin(), extraStart.end() - 1);
    for (int c = 0; c < n; ++c) {
      const std::int32_t s = stepOfColumn[Slot(c)];
      if (s != c) extraRow[Slot(next[Slot(std::min(c, s))]++)] = std::max(c, s);
    }
  }

  FilledPattern f;
  f.start.assign(un + 1, 0);
  f.row.reserve(lStep.size() + urColumn.size());
  std::vector<std::int32_t> mark(un, -1), childHead(un, -1), nextChild(un, -1);
  for (int j = 0; j < n; ++j) {
    const std::size_t first = f.row.size();
    const auto add = [&](std::int32_t i) {
      if (i > j && mark[Slot(i)] != j) {
        mark[Slot(i)] = j;
        f.row.push_back(i);
      }
    };
    for (std::int32_t q = lStart[Slot(j)]; q < lStart[Slot(j) + 1]; ++q) add(lStep[Slot(q)]);
    for (std::int32_t q = urStart[Slot(j)]; q < urStart[Slot(j) + 1]; ++q) add(urColumn[Slot(q)]);
    for (std::int32_t q = extraStart[Slot(j)]; q < extraStart[Slot(j) + 1]; ++q) add(extraRow[Slot(q)]);
    for (std::int32_t child = childHead[Slot(j)]; child >= 0; child = nextChild[Slot(child)])
      for (std::int32_t q = f.start[Slot(child)]; q < f.start[Slot(child) + 1]; ++q) add(f.row[Slot(q)]);
    std::sort(f.row.begin() + static_cast<std::ptrdiff_t>(first), f.row.end());
    f.start[Slot(j) + 1] = static_cast<std::int32_t>(f.row.size());
    if (f.row.size() > first) {  // the parent in the elimination tree: the first later step
      const std::int32_t parent = f.row[first];
      nextChild[Slot(j)] = childHead[Slot(parent)];
      childHead[Slot(parent)] = j;
    }
  }
  return f;
}

}  // namespace

std::vector<TComplex> SparseLU::InverseDiagonals() const {
  if (!factorised_ || n_ <= 0) return {};
  const std::size_t un = Slot(n_);
  const FilledPattern f = FillPattern(n_, lStart_, lStep_, urStart_, urColumn_, stepOfRow_);

  // zl[q] = Z(row[q], j) and zu[q] = Z(j, row[q]) for the entries q of column j.
  std::vector<Wide> zl(f.row.size()), zu(f.row.size()), zd(un);
  std::vector<Wide> lAt(un), uAt(un);  // column j of L and row j of U, scattered by step
  std::vector<Wide> lv, uv, accL, accU;
  for (int j = n_ - 1; j >= 0; --j) {
    const std::size_t sj = Slot(j);
    const std::int32_t begin = f.start[sj], end = f.start[sj + 1];
    const std::size_t m = Slot(end - begin);
    for (std::int32_t q = lStart_[sj]; q < lStart_[sj + 1]; ++q) lAt[Slot(lStep_[Slot(q)])] = Widen(lValue_[Slot(q)]);
    for (std::int32_t q = urStart_[sj]; q < urStart_[sj + 1]; ++q)
      uAt[Slot(urColumn_[Slot(q)])] = Widen(urValue_[Slot(q)]);
    lv.resize(m);
    uv.resize(m);
    for (std::size_t t = 0; t < m; ++t) {
      const std::size_t i = Slot(f.row[Slot(begin) + t]);
      lv[t] = lAt[i];
      uv[t] = uAt[i];
      lAt[i] = uAt[i] = Wide{};
    }
    accL.assign(m, Wide{});
    accU.assign(m, Wide{});

    // Every pair of later steps i <= k in the column: Z(i, k) and Z(k, i) come from
    // column i (or the diagonal), whose pattern holds k.
    for (std::size_t t = 0; t < m; ++t) {
      const std::int32_t i = f.row[Slot(begin) + t];
      const Wide& d = zd[Slot(i)];
      SubtractWide(accL[t], d, lv[t]);
      SubtractWide(accU[t], uv[t], d);
      std::int32_t q = f.start[Slot(i)];
      const std::int32_t qEnd = f.start[Slot(i) + 1];
      for (std::size_t t2 = t + 1; t2 < m; ++t2) {
        const std::int32_t k = f.row[Slot(begin) + t2];
        while (q < qEnd && f.row[Slot(q)] < k) ++q;
        if (q == qEnd) break;  // never, on a filled pattern
        const Wide& zik = zu[Slot(q)];
        const Wide& zki = zl[Slot(q)];
        SubtractWide(accL[t], zik, lv[t2]);
        SubtractWide(accL[t2], zki, lv[t]);
        SubtractWide(accU[t], uv[t2], zki);
        SubtractWide(accU[t2], uv[t], zik);
      }
    }
    Wide diagonal{1.0, 0.0};
    for (std::size_t t = 0; t < m; ++t) {
      zl[Slot(begin) + t] = accL[t];
      zu[Slot(begin) + t] = DivideByPivot(accU[t], diagonal_[sj]);
      SubtractWide(diagonal, uv[t], accL[t]);
    }
    zd[sj] = DivideByPivot(diagonal, diagonal_[sj]);
  }

  // Unknown u: Z(c, s) for its column c and the step s that pivoted its row.
  const auto entry = [&](std::int32_t column, std::int32_t step) -> Wide {
    if (column == step) return zd[Slot(column)];
    const std::int32_t low = std::min(column, step), high = std::max(column, step);
    const auto first = f.row.begin() + f.start[Slot(low)], last = f.row.begin() + f.start[Slot(low) + 1];
    const auto at = std::lower_bound(first, last, high);
    if (at == last || *at != high) return {};
    const std::size_t q = Slot(static_cast<std::int32_t>(at - f.row.begin()));
    return column < step ? zu[q] : zl[q];
  };
  std::vector<TComplex> out(un);
  for (std::size_t u = 0; u < un; ++u) {
    const std::int32_t column = position_[u];
    const Wide z = entry(column, stepOfRow_[Slot(column)]);
    out[u] = {static_cast<float>(z.re), static_cast<float>(z.im)};
  }
  return out;
}

}  // namespace netprot
