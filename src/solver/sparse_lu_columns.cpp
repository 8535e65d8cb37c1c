// The factors applied to several right-hand sides side by side, kLanes at a time, with the
// arithmetic of SparseLU::Solve per right-hand side, so that every value equals that of its
// own solve to the bit: whole solutions (SolveMany), and chosen entries of Y^-1, for which
// only what the asked entries need is computed: the forward sweep runs over the steps the
// unit columns reach (ascending, as the full sweep meets them), the back substitution over
// the positions the asked rows depend on through U (descending).

#include <algorithm>
#include <cmath>
#include <vector>

#include "numeric/vector_loops.h"
#include "solver/complex_lanes.h"
#include "solver/sparse_lu.h"

namespace netprot {

// Named, so that nothing here meets the other files of a unity build.
namespace lane_solves {

std::size_t Slot(std::int32_t i) { return static_cast<std::size_t>(i); }

using complex_lanes::kLanes;
using complex_lanes::SubtractProducts;

// One column of L applied to the block: the values at each target step t less l_t y.
NETPROT_EXACT_PRODUCT_LOOPS
void ForwardColumn(float* re, float* im, const std::int32_t* targets, const TComplex* values, std::int32_t count,
                   const float* yRe, const float* yIm) {
  for (std::int32_t q = 0; q < count; ++q) {
    if (values[q].re == 0.0f && values[q].im == 0.0f) continue;
    const std::size_t t = static_cast<std::size_t>(targets[q]) * kLanes;
    SubtractProducts(re + t, im + t, values[q], yRe, yIm);
  }
}

// One row of U applied to the block: the sum less u_j x_j over the row's later positions j.
NETPROT_EXACT_PRODUCT_LOOPS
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

}  // namespace lane_solves

void SparseLU::SolveMany(std::span<TComplex> b, int count) const {
  if (!factorised_ || n_ <= 0 || count <= 0) return;
  const std::size_t un = static_cast<std::size_t>(n_);
  if (b.size() < un * static_cast<std::size_t>(count)) return;
  std::vector<TComplex> work;
  if (count == 1) {
    SolveOne(b.subspan(0, un), work);
    return;
  }
  using complex_lanes::DivideByDiagonal, complex_lanes::kLanes, lane_solves::BackRow, lane_solves::ForwardColumn;
  constexpr auto lanes = static_cast<std::size_t>(kLanes);
  std::vector<float> re(un * lanes), im(un * lanes);
  float sumRe[kLanes], sumIm[kLanes];
  for (std::size_t c0 = 0; c0 < static_cast<std::size_t>(count); c0 += lanes) {
    const std::size_t width = std::min(lanes, static_cast<std::size_t>(count) - c0);
    std::fill(re.begin(), re.end(), 0.0f);
    std::fill(im.begin(), im.end(), 0.0f);
    for (std::size_t c = 0; c < width; ++c) {
      const TComplex* const column = b.data() + (c0 + c) * un;
      for (std::size_t k = 0; k < un; ++k) {
        const TComplex v = column[static_cast<std::size_t>(order_[static_cast<std::size_t>(rowOfStep_[k])])];
        re[k * lanes + c] = v.re;
        im[k * lanes + c] = v.im;
      }
    }
    for (std::size_t k = 0; k < un; ++k) {
      const float* const yRe = &re[k * lanes];
      const float* const yIm = &im[k * lanes];
      if (std::all_of(yRe, yRe + kLanes, [](float v) { return v == 0.0f; }) &&
          std::all_of(yIm, yIm + kLanes, [](float v) { return v == 0.0f; }))
        continue;
      const std::int32_t first = lStart_[k];
      ForwardColumn(re.data(), im.data(), &lStep_[static_cast<std::size_t>(first)],
                    &lValue_[static_cast<std::size_t>(first)], lStart_[k + 1] - first, yRe, yIm);
    }
    for (std::size_t k = un; k-- > 0;) {
      std::copy_n(&re[k * lanes], kLanes, sumRe);
      std::copy_n(&im[k * lanes], kLanes, sumIm);
      const std::int32_t first = urStart_[k];
      BackRow(sumRe, sumIm, &urColumn_[static_cast<std::size_t>(first)], &urValue_[static_cast<std::size_t>(first)],
              urStart_[k + 1] - first, re.data(), im.data());
      DivideByDiagonal(sumRe, sumIm, diagonal_[k]);
      std::copy_n(sumRe, kLanes, &re[k * lanes]);
      std::copy_n(sumIm, kLanes, &im[k * lanes]);
    }
    for (std::size_t c = 0; c < width; ++c) {
      TComplex* const column = b.data() + (c0 + c) * un;
      for (std::size_t k = 0; k < un; ++k)
        column[static_cast<std::size_t>(order_[k])] = {re[k * lanes + c], im[k * lanes + c]};
    }
  }
}

void SparseLU::InverseEntries(std::span<const std::int32_t> columns, std::span<const std::int32_t> rows,
                              std::span<TComplex> out) const {
  using complex_lanes::DivideByDiagonal, complex_lanes::kLanes, lane_solves::BackRow,
      lane_solves::ForwardColumn, lane_solves::Reached, lane_solves::Slot;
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
