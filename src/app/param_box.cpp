/*
 * Converts the check boxes to and from a bit mask, and lets Cancel bring back the states Open
 * stored.
 */
#include "app/param_box.h"

namespace netprot {

// Box i is bit i: boxes 0 and 3 give 9.
unsigned ParamBox::Mask() const {
  unsigned mask = 0;
  for (int i = 0; i < kBoxes; ++i)
    if (checked_[static_cast<std::size_t>(i)]) mask |= 1u << i;
  return mask;
}

// Bits from 12 up are ignored.
void ParamBox::SetMask(unsigned mask) {
  for (int i = 0; i < kBoxes; ++i) checked_[static_cast<std::size_t>(i)] = ((mask >> i) & 1u) != 0;
}

void ParamBox::Open() { atOpening_ = checked_; }

void ParamBox::Cancel() { checked_ = atOpening_; }

}  // namespace netprot
