/*
 * Flattens the pins of the in-use components into shared arrays and numbers the distinct pin
 * positions from 0. Read() rebuilds all the arrays, and the lookups only slice or search them. A
 * pin moved after Read() keeps its old position here until Read() runs again.
 */
#include "solver/numbering_table.h"

#include <algorithm>
#include <utility>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "numeric/radix_sort.h"
#include "solver/in_use_components.h"

namespace netprot {

void NumberingTable::Read(const TCompSet& diagram) {
  components_.clear();
  // The leading 0 gives pinStart_ one entry more than components_, so pin counts of 2 and 3 yield
  // 0, 2, 5 and the last entry needs no special case.
  pinStart_.assign(1, 0);
  pinsAt_.clear();
  ForEachInUse(diagram, [this](TComp& c) {
    components_.push_back(&c);
    for (int pin = 1; pin <= c.GetNnod(); ++pin) pinsAt_.push_back(c.GetNxy(pin));
    pinStart_.push_back(static_cast<int>(pinsAt_.size()));
  });
  // One sort of (position, pin) numbers every pin's position without a search per pin.
  std::vector<std::pair<std::uint64_t, int>> keyed;
  keyed.reserve(pinsAt_.size());
  for (std::size_t k = 0; k < pinsAt_.size(); ++k)
    keyed.emplace_back(PinPositionKey(pinsAt_[k].x, pinsAt_[k].y), static_cast<int>(k));
  StableSortByKey(keyed, [](const std::pair<std::uint64_t, int>& e) { return e.first; });
  positions_.clear();
  positionIds_.assign(pinsAt_.size(), -1);
  for (const auto& [key, pin] : keyed) {
    // Equal keys are neighbours after the sort, so comparing with the last one suffices: keys 5,
    // 5, 9 get the numbers 0, 0, 1.
    if (positions_.empty() || positions_.back() != key) positions_.push_back(key);
    positionIds_[static_cast<std::size_t>(pin)] = static_cast<int>(positions_.size()) - 1;
  }
}

// The index must lie in 0..Size() - 1, as it is not checked. The span points into pinsAt_ and is
// invalid after the next Read().
std::span<const Point> NumberingTable::PinsAt(int i) const {
  const auto k = static_cast<std::size_t>(i);
  return std::span<const Point>(pinsAt_).subspan(static_cast<std::size_t>(pinStart_[k]),
                                                 static_cast<std::size_t>(pinStart_[k + 1] - pinStart_[k]));
}

std::span<const int> NumberingTable::PositionIds(int i) const {
  const auto k = static_cast<std::size_t>(i);
  return std::span<const int>(positionIds_)
      .subspan(static_cast<std::size_t>(pinStart_[k]), static_cast<std::size_t>(pinStart_[k + 1] - pinStart_[k]));
}

int NumberingTable::PositionOf(int x, int y) const {
  const std::uint64_t key = PinPositionKey(x, y);
  const auto at = std::lower_bound(positions_.begin(), positions_.end(), key);
  return at != positions_.end() && *at == key ? static_cast<int>(at - positions_.begin()) : -1;
}

}  // namespace netprot
