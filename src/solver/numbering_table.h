#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/component/comp_handle.h"
#include "platform/geometry.h"

namespace netprot {

class TCompSet;

// One number per pin position (x in the high half, y in the low), ordered by x then y.
inline std::uint64_t PinPositionKey(int x, int y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// The in-use components of one node numbering, read once into flat arrays that the
// numbering's passes share instead of each walking the diagram: the handles in visiting
// order (the dummy standing in for a component that takes no part, as the in-use iteration
// gives it) and their pins' positions. Every distinct pin position is numbered in sorted
// order, so a pass keeps what it found at a position in a flat table.
class NumberingTable {
 public:
  // Reads the pins 1..GetNnod() of each component as they are now.
  void Read(const TCompSet& diagram);

  int Size() const { return static_cast<int>(components_.size()); }
  std::span<const CompHandle> Components() const { return components_; }
  CompHandle Component(int i) const { return components_[static_cast<std::size_t>(i)]; }
  // Positions of pins 1..n of entry i, and the numbers of those positions.
  std::span<const Point> PinsAt(int i) const;
  std::span<const int> PositionIds(int i) const;
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // The number of a pin position; -1 where no pin was read.
  int PositionOf(int x, int y) const;

 private:
  std::vector<CompHandle> components_;
  std::vector<int> pinStart_;
  std::vector<Point> pinsAt_;
  std::vector<int> positionIds_;
  std::vector<std::uint64_t> positions_;  // sorted, distinct
};

}  // namespace netprot
