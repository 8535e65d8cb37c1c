// The diagonal of Y^-1 for every unknown at once, from the factors: the entries of
// Z = U^-1 L^-1 that the diagonal needs, from the recurrences
//   Z = D^-1 L^-1 - D^-1 (U - D) Z   (upper part and diagonal)
//   Z = U^-1 - Z (L - I)             (lower part)
// computed from the last column back, each column from the entries of later ones only.
// With rows exchanged, the unknown's diagonal entry of Y^-1 is Z's entry at (its column,
// the step that pivoted its row). Each entry receives its products in the order of its
// terms, as on the symmetric pattern closed under the elimination tree, which holds more
// entries (several times more after row exchanges) but gives these the same values.

#include <algorithm>
#include <utility>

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

// Per column j the later steps i whose entries the diagonal needs, ascending, and which
// of the two: kUpper for Z(j, i), kLower for Z(i, j).
constexpr char kUpper = 1;
constexpr char kLower = 2;
struct NeededPattern {
  std::vector<std::int32_t> start, row;
  std::vector<char> need;
};

// The entry of (low, high) in the pattern, or -1.
std::int32_t EntryOf(const NeededPattern& f, std::int32_t low, std::int32_t high) {
  const auto first = f.row.begin() + f.start[Slot(low)], last = f.row.begin() + f.start[Slot(low) + 1];
  const auto at = std::lower_bound(first, last, high);
  return at != last && *at == high ? static_cast<std::int32_t>(at - f.row.begin()) : -1;
}

// The pattern of (L + U)^T: Z(i, j) below the diagonal where U(j, i) is an entry, above it
// where L(j, i) is one. A product of an L and a U entry always has its entry in L + U (the
// elimination fills it), so each of these entries needs only others of the pattern. To it
// come the entries asked for off the diagonal, Z(c, s(c)), with what they need in turn;
// those lie in the pattern already unless the row lacks its diagonal element.
NeededPattern PatternOfNeeds(int n, const std::vector<std::int32_t>& lStart, const std::vector<std::int32_t>& lStep,
                             const std::vector<std::int32_t>& urStart, const std::vector<std::int32_t>& urColumn,
                             const std::vector<std::int32_t>& stepOfColumn) {
  const std::size_t un = Slot(n);
  NeededPattern base;
  base.start.assign(un + 1, 0);
  base.row.reserve(lStep.size() + urColumn.size());
  base.need.reserve(lStep.size() + urColumn.size());
  std::vector<std::int32_t> at(un, -1);  // the entry of step i in the current column
  std::vector<std::pair<std::int32_t, char>> column;
  for (int j = 0; j < n; ++j) {
    column.clear();
    const auto add = [&](std::int32_t i, char need) {
      if (i <= j) return;
      if (at[Slot(i)] < 0) {
        at[Slot(i)] = static_cast<std::int32_t>(column.size());
        column.emplace_back(i, need);
      } else {
        column[Slot(at[Slot(i)])].second |= need;
      }
    };
    for (std::int32_t q = lStart[Slot(j)]; q < lStart[Slot(j) + 1]; ++q) add(lStep[Slot(q)], kUpper);
    for (std::int32_t q = urStart[Slot(j)]; q < urStart[Slot(j) + 1]; ++q) add(urColumn[Slot(q)], kLower);
    std::sort(column.begin(), column.end());
    for (const auto& [i, need] : column) {
      at[Slot(i)] = -1;
      base.row.push_back(i);
      base.need.push_back(need);
    }
    base.start[Slot(j) + 1] = static_cast<std::int32_t>(base.row.size());
  }

  // The entries added, by column; each needs entries of later columns only.
  std::vector<std::vector<std::pair<std::int32_t, char>>> added(un);
  std::size_t addedCount = 0;
  const auto want = [&](std::int32_t row, std::int32_t col) {
    if (row == col) return;
    const std::int32_t low = std::min(row, col), high = std::max(row, col);
    const char need = row > col ? kLower : kUpper;
    if (const std::int32_t q = EntryOf(base, low, high); q >= 0 && (base.need[Slot(q)] & need) != 0) return;
    for (auto& [i, has] : added[Slot(low)]) {
      if (i != high) continue;
      has |= need;
      return;
    }
    added[Slot(low)].emplace_back(high, need);
    ++addedCount;
  };
  for (int c = 0; c < n; ++c) want(c, stepOfColumn[Slot(c)]);
  if (addedCount == 0) return base;
  for (int j = 0; j < n; ++j) {
    for (std::size_t e = 0; e < added[Slot(j)].size(); ++e) {
      const auto [i, need] = added[Slot(j)][e];
      // Z(i, j) = -sum Z(i, k) L(k, j); Z(j, i) = -sum U(j, k) Z(k, i) / D(j).
      if ((need & kLower) != 0)
        for (std::int32_t q = lStart[Slot(j)]; q < lStart[Slot(j) + 1]; ++q) want(i, lStep[Slot(q)]);
      if ((need & kUpper) != 0)
        for (std::int32_t q = urStart[Slot(j)]; q < urStart[Slot(j) + 1]; ++q) want(urColumn[Slot(q)], i);
    }
  }

  NeededPattern f;
  f.start.assign(un + 1, 0);
  f.row.reserve(base.row.size() + addedCount);
  f.need.reserve(base.row.size() + addedCount);
  for (int j = 0; j < n; ++j) {
    std::vector<std::pair<std::int32_t, char>>& more = added[Slot(j)];
    std::sort(more.begin(), more.end());
    auto extra = more.begin();
    for (std::int32_t q = base.start[Slot(j)]; q < base.start[Slot(j) + 1]; ++q) {
      for (; extra != more.end() && extra->first < base.row[Slot(q)]; ++extra) {
        f.row.push_back(extra->first);
        f.need.push_back(extra->second);
      }
      char need = base.need[Slot(q)];
      if (extra != more.end() && extra->first == base.row[Slot(q)]) need |= (extra++)->second;
      f.row.push_back(base.row[Slot(q)]);
      f.need.push_back(need);
    }
    for (; extra != more.end(); ++extra) {
      f.row.push_back(extra->first);
      f.need.push_back(extra->second);
    }
    f.start[Slot(j) + 1] = static_cast<std::int32_t>(f.row.size());
  }
  return f;
}

}  // namespace

std::vector<TComplex> SparseLU::InverseDiagonals() const {
  if (!factorised_ || n_ <= 0) return {};
  const std::size_t un = Slot(n_);
  const NeededPattern f = PatternOfNeeds(n_, lStart_, lStep_, urStart_, urColumn_, stepOfRow_);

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
    // column i (or the diagonal). Column i holds every k whose entries the needed ones of
    // this column take; a pair it lacks would only feed entries not needed, or meet a
    // factor entry that is not there.
    for (std::size_t t = 0; t < m; ++t) {
      const std::int32_t i = f.row[Slot(begin) + t];
      const Wide& d = zd[Slot(i)];
      SubtractWide(accL[t], d, lv[t]);
      SubtractWide(accU[t], uv[t], d);
      std::int32_t q = f.start[Slot(i)];
      const std::int32_t qEnd = f.start[Slot(i) + 1];
      const auto rest = static_cast<std::int32_t>(m - t - 1);
      const auto later = f.row.begin() + begin + static_cast<std::ptrdiff_t>(t) + 1;
      if (rest > 0 && qEnd - q >= rest && std::equal(later, later + rest, f.row.begin() + q)) {
        // Column i begins with exactly the later steps of column j (as within a chain of
        // the elimination tree): the pairs without searching, in the same order.
        const Wide lt = lv[t], ut = uv[t];
        Wide sumL = accL[t], sumU = accU[t];
        const Wide* zuAt = zu.data() + q;
        const Wide* zlAt = zl.data() + q;
        for (std::size_t t2 = t + 1, s = 0; t2 < m; ++t2, ++s) {
          SubtractWide(sumL, zuAt[s], lv[t2]);
          SubtractWide(accL[t2], zlAt[s], lt);
          SubtractWide(sumU, uv[t2], zlAt[s]);
          SubtractWide(accU[t2], ut, zuAt[s]);
        }
        accL[t] = sumL;
        accU[t] = sumU;
        continue;
      }
      for (std::size_t t2 = t + 1; t2 < m; ++t2) {
        const std::int32_t k = f.row[Slot(begin) + t2];
        while (q < qEnd && f.row[Slot(q)] < k) ++q;
        if (q == qEnd) break;
        if (f.row[Slot(q)] != k) continue;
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
      const std::size_t q = Slot(begin) + t;
      zl[q] = accL[t];
      zu[q] = DivideByPivot(accU[t], diagonal_[sj]);
      SubtractWide(diagonal, uv[t], accL[t]);
      // Sums left incomplete outside (L + U)^T are held as 0, so that they only ever meet
      // a factor entry of 0.
      if ((f.need[q] & kLower) == 0) zl[q] = Wide{};
      if ((f.need[q] & kUpper) == 0) zu[q] = Wide{};
    }
    zd[sj] = DivideByPivot(diagonal, diagonal_[sj]);
  }

  // Unknown u: Z(c, s) for its column c and the step s that pivoted its row.
  const auto entry = [&](std::int32_t column, std::int32_t step) -> Wide {
    if (column == step) return zd[Slot(column)];
    const std::int32_t q = EntryOf(f, std::min(column, step), std::max(column, step));
    if (q < 0) return {};
    return column < step ? zu[Slot(q)] : zl[Slot(q)];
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
