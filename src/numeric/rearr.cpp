/*
 * Maps 1-based element numbers onto a zero-based vector, with the range check in the
 * single-element accessors that copying also goes through.
 */
#include "numeric/rearr.h"

#include <algorithm>
#include <cstddef>

namespace netprot {

// Earlier values are discarded even when the size is unchanged, and pointers from GetPtr must be
// fetched again.
void TRearr::CreArr(int n) {
  if (n > 0) {
    values_.assign(static_cast<std::size_t>(n), 0.0f);
  } else {
    DelArr();
  }
}

void TRearr::DelArr() {
  values_.clear();
  values_.shrink_to_fit();
}

void TRearr::Putval(int i, float value) {
  if (InRange(i)) values_[static_cast<std::size_t>(i - 1)] = value;
}

float TRearr::Getval(int i) const { return InRange(i) ? values_[static_cast<std::size_t>(i - 1)] : 0.0f; }

void TRearr::Clear() { std::fill(values_.begin(), values_.end(), 0.0f); }

// Starting from the first element rather than 0 keeps all-negative data right: -3, -1 gives max -1
// and min -3.
void TRearr::MaxMin(float& max, float& min) const {
  if (values_.empty()) {
    max = 0.0f;
    min = 0.0f;
    return;
  }
  // Strict comparisons: the first of equal extremes stays.
  float hi = values_.front(), lo = values_.front();
  for (std::size_t i = 1; i < values_.size(); ++i) {
    if (values_[i] > hi) hi = values_[i];
    if (values_[i] < lo) lo = values_[i];
  }
  max = hi;
  min = lo;
}

void TRearr::CopyFromArray(const TRearr& other) {
  const int m = std::min(NumberOfElements(), other.NumberOfElements());
  for (int i = 1; i <= m; ++i) Putval(i, other.Getval(i));
}

}  // namespace netprot
