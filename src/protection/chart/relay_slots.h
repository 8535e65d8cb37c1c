#pragma once

#include <array>

#include "model/diagram/component_key.h"

namespace netprot {

class TComp;

// The relays kept in the time-current chart, newest in slot 0, with the label offsets of
// their curve identifiers (pixels at the chart's reference size). Keys only: the chart
// finds each relay and transformer in the diagram when it draws or reads them.
class RelaySlots {
 public:
  static constexpr int kSlots = 16;
  static constexpr int kElements = 6;

  struct Offset {
    int x = 0, y = 0;
  };
  struct Slot {
    ComponentKey relay;
    ComponentKey transformer;
    std::array<Offset, kElements> offsets{};  // elements 1..6 at 0..5
    bool Empty() const { return relay.Empty(); }
  };

  const Slot& At(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
  Slot& At(int slot) { return slots_.at(static_cast<std::size_t>(slot)); }

  void Clear() { slots_ = {}; }
  bool RelayInList(const TComp* relay) const;
  bool TransformerInList(const TComp* transformer) const;
  // The clicked relay in front; the others move down one place and the last falls out.
  // The offsets of elements 1..3 move with their relays (those of the new relay start at
  // 0); those of elements 4..6 stay with the slot.
  void InsertFront(const TComp* relay, const TComp* transformer);
  // Empties, without closing the gap, every slot holding the relay.
  void RemoveRelayIf(const TComp* relay);
  // A component leaving the diagram: the first slot holding it as relay or transformer is
  // closed up; the label offsets stay where they are.
  void RemoveFromArrays(const TComp* component);
  // The "delete curve" command: the slot's relay goes and the following slots with their
  // offsets move up; the only relay left (slot 0 with slot 1 empty) stays.
  void RemoveRelay(int slot);
  // Shift-click on an identifier: like RemoveRelay, but the offsets stay.
  void RemoveRelayKeepOffsets(int slot);

 private:
  void CloseUp(int from, bool withOffsets);
  std::array<Slot, kSlots> slots_{};
};

// A mouse-up within one pixel of its mouse-down is a click, not a drag.
inline bool IsClick(int dx, int dy) { return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1; }

}  // namespace netprot
