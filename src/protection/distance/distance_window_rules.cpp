#include "protection/distance/distance_window_rules.h"

#include <algorithm>
#include <array>

#include "numeric/rounding.h"
#include "protection/distance/distance_grid.h"
#include "protection/distance/distance_rows.h"

namespace netprot {

int ColourRowIndex(std::string_view cell) {
  constexpr int kColours = 16;
  // Bounded before rounding: any number of the single range reads.
  const float value = std::clamp(FirstSingle(cell).value_or(0.0f), 0.0f, static_cast<float>(kColours + 1));
  return std::clamp(RoundHalfEven(value), 1, kColours);
}

DistanceCellLook DrawCellLook(DistanceKind kind, int row, std::string_view value) {
  using Fill = DistanceCellLook::Fill;
  const DistanceSlots& s = SlotsOf(kind);
  const std::array<int, 4> ids{s.forward.labelR, s.reverse.labelR, s.zone6.labelR, s.zone7.labelR};
  static constexpr std::array<std::string_view, 4> kIdTexts{"forward", "reverse", "char. Z6", "char. Z7"};
  for (std::size_t k = 0; k < ids.size(); ++k)
    if (row == RowOfSlot(ids[k])) return {Fill::GridColour, std::string(kIdTexts[k]), 0};
  for (const int slot : {s.forward.labelX, s.reverse.labelX, s.zone6.labelX, s.zone7.labelX, s.groundThickness,
                         s.groupIndex})
    if (row == RowOfSlot(slot)) return {Fill::GridColour, {}, 0};
  if (row == RowOfSlot(s.phaseThickness)) return {Fill::White, " select ", 0};
  for (const int slot : {s.forward.colour, s.reverse.colour, s.zone6.colour, s.zone7.colour})
    if (row == RowOfSlot(slot)) return {Fill::Plain, std::string(value), ColourRowIndex(value)};
  return {Fill::Plain, std::string(value), 0};
}

}  // namespace netprot
