#include "protection/distance/distance_window_rules.h"

#include <algorithm>

#include "numeric/rounding.h"
#include "protection/distance/distance_grid.h"

namespace netprot {

int ColourRowIndex(std::string_view cell) {
  constexpr int kColours = 16;
  // Bounded before rounding: any number of the single range reads.
  const float value = std::clamp(FirstSingle(cell).value_or(0.0f), 0.0f, static_cast<float>(kColours + 1));
  return std::clamp(RoundHalfEven(value), 1, kColours);
}

}  // namespace netprot
