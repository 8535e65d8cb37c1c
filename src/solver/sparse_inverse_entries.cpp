// Chosen entries of Y^-1 from the factors: the unit columns solved a block at a time with
// the arithmetic of SparseLU::Solve per column, so that every entry equals that of a full
// solve to the bit. Only what the asked entries need is computed: the forward sweep runs
// over the steps the block's units reach (ascending, as the full sweep meets them), the
// back substitution over the positions the asked rows depend on through U (descending).

#include <algorithm>
#include <cmath>
#include <vector>

#include "numeric/vector_loops.h"
#include "solver/complex_lanes.h"
#include "solver/sparse_lu.h"

namespace netprot {

// Named, so that nothing here meets the other files of a unity build.
namespace inverse_entries {

std::size_t Slot(std::int32_t i) { return static_cast<std::size_t>(i); }

using complex_lanes::kLanes;
using complex_lanes::SubtractProducts;

// One column of L applied to the block: the values at each target step t less l_t y.
NETPROT_VECTOR_LOOPS
void ForwardColumn(float* re, float* im, const std::int32_t* targets, const TComplex* values, std::int32_t count,
                   const float* yRe, const float* yIm) {
  for (std::int32_t q = 0; q < count; ++q) {
    if (values[q].re == 0.0f && values[q].im == 0.0f) continue;
    const std::size_t t = static_cast<std::size_t>(targets[q]) * kLanes;
    SubtractProducts(re + t, im + t, values[q], yRe, yIm);
  }
}

// One row of U applied to the block: the sum less u_j x_j over the row's later positions j.
NETPROT_VECTOR_LOOPS
void BackRow(float* sumRe, float* sumIm, const std::int32_t* columns, const TComplex* values, std::int32_t count,
             const float* re, const float* im) {
  for (std::int32_t q = 0; q < count; ++q) {
    if (values[q].re == 0.0f && values[q].im == 0.0f) continue;
    const std::size_t j = static_cast<std::size_t>(columns[q]) * kLanes;
    SubtractProducts(sumRe, sumIm, values[q], re + j, im + j);
  }
}

// Every step reached from `starts` along k -> targets[begin[k] .. begin[k + 1]), the starts
// included; `in` marks them (left set).
void Reached(std::span<const std::int32_t> starts, const std::vector<std::int32_t>& begin,
             const std::vector<std::int32_t>& targets, std::vector<char>& in, std::vector<std::int32_t>& found) {
  std::vector<std::int32_t> stack;
  for (const std::int32_t s : starts) {
    if (in[Slot(s)] != 0) continue;
    in[Slot(s)] = 1;
    stack.push_back(s);
    while (!stack.empty()) {
      const std::int32_t k = stack.back();
      stack.pop_back();
      found.push_back(k);
      for (std::int32_t q = begin[Slot(k)]; q < begin[Slot(k) + 1]; ++q) {
        const std::int32_t j = targets[Slot(q)];
        if (in[Slot(j)] == 0) {
          in[Slot(j)] = 1;
          stack.push_back(j);
        }
      }
    }
  }
}

}  // namespace inverse_entries

void SparseLU::InverseEntries(std::span<const std::int32_t> columns, std::span<const std::int32_t> rows,
                              std::span<TComplex> out) const {
  using complex_lanes::DivideByDiagonal, complex_lanes::kLanes, inverse_entries::BackRow,
      inverse_entries::ForwardColumn, inverse_entries::Reached, inverse_entries::Slot;
  const std::size_t nc = columns.size(), nr = rows.size();
  if (!factorised_ || n_ <= 0 || out.size() < nr * nc) return;
  const std::size_t un = Slot(n_);
  const auto valid = [this](std::int32_t unknown) { return unknown >= 0 && unknown < n_; };

  // The positions of the asked rows and every position their values depend on, last first.
  std::vector<char> inBack(un, 0);
  std::vector<std::int32_t> back, asked;
  for (const std::int32_t r : rows)
    if (valid(r)) asked.push_back(position_[Slot(r)]);
  Reached(asked, urStart_, urColumn_, inBack, back);
  std::sort(back.begin(), back.end(), std::greater<>());

  std::vector<float> re(un * kLanes, 0.0f), im(un * kLanes, 0.0f);
  std::vector<char> inForward(un, 0);
  std::vector<std::int32_t> forward, starts;
  float sumRe[kLanes], sumIm[kLanes];
  for (std::size_t c0 = 0; c0 < nc; c0 += kLanes) {
    const std::size_t width = std::min<std::size_t>(kLanes, nc - c0);
    // L y = P e: each unit sits at the step that pivoted its unknown's row.
    starts.clear();
    for (std::size_t c = 0; c < width; ++c) {
      const std::int32_t unknown = columns[c0 + c];
      if (!valid(unknown)) continue;
      const std::int32_t step = stepOfRow_[Slot(position_[Slot(unknown)])];
      re[Slot(step) * kLanes + c] = 1.0f;
      starts.push_back(step);
    }
    forward.clear();
    Reached(starts, lStart_, lStep_, inForward, forward);
    std::sort(forward.begin(), forward.end());
    for (const std::int32_t k : forward) {
      const float* const yRe = &re[Slot(k) * kLanes];
      const float* const yIm = &im[Slot(k) * kLanes];
      if (std::all_of(yRe, yRe + kLanes, [](float v) { return v == 0.0f; }) &&
          std::all_of(yIm, yIm + kLanes, [](float v) { return v == 0.0f; }))
        continue;
      const std::int32_t first = lStart_[Slot(k)];
      ForwardColumn(re.data(), im.data(), &lStep_[Slot(first)], &lValue_[Slot(first)], lStart_[Slot(k) + 1] - first,
                    yRe, yIm);
    }
    // U x = y at the positions needed, each from later ones only.
    for (const std::int32_t k : back) {
      const std::size_t at = Slot(k) * kLanes;
      std::copy_n(&re[at], kLanes, sumRe);
      std::copy_n(&im[at], kLanes, sumIm);
      const std::int32_t first = urStart_[Slot(k)];
      BackRow(sumRe, sumIm, &urColumn_[Slot(first)], &urValue_[Slot(first)], urStart_[Slot(k) + 1] - first, re.data(),
              im.data());
      DivideByDiagonal(sumRe, sumIm, diagonal_[Slot(k)]);
      std::copy_n(sumRe, kLanes, &re[at]);
      std::copy_n(sumIm, kLanes, &im[at]);
    }
    for (std::size_t r = 0; r < nr; ++r) {
      for (std::size_t c = 0; c < width; ++c) {
        TComplex& entry = out[r * nc + c0 + c];
        if (!valid(rows[r])) {
          entry = {};
          continue;
        }
        const std::size_t at = Slot(position_[Slot(rows[r])]) * kLanes + c;
        entry = {re[at], im[at]};
      }
    }
    // Clean for the next block.
    for (const std::vector<std::int32_t>* touched : {&forward, &back}) {
      for (const std::int32_t k : *touched) {
        std::fill_n(&re[Slot(k) * kLanes], kLanes, 0.0f);
        std::fill_n(&im[Slot(k) * kLanes], kLanes, 0.0f);
      }
    }
    for (const std::int32_t k : forward) inForward[Slot(k)] = 0;
  }
}

}  // namespace netprot
