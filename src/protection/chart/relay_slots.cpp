/*
 * Keeps the chart's relays in a fixed row of slots that shifts down when a relay enters in front
 * and up when one leaves. Relay and transformer keys move together, while the label offsets follow
 * them only in some operations, which is the main difference between the removal methods.
 */
#include "protection/chart/relay_slots.h"

namespace netprot {

bool RelaySlots::RelayInList(const TComp* relay) const {
  for (const Slot& s : slots_)
    if (s.relay.Of(relay)) return true;
  return false;
}

bool RelaySlots::TransformerInList(const TComp* transformer) const {
  for (const Slot& s : slots_)
    if (s.transformer.Of(transformer)) return true;
  return false;
}

void RelaySlots::InsertFront(const TComp* relay, const TComp* transformer) {
  constexpr std::size_t kMovingOffsets = 3;
  // Runs from the last slot down, so each slot is copied before it is overwritten.
  for (int i = kSlots - 1; i > 0; --i) {
    At(i).relay = At(i - 1).relay;
    At(i).transformer = At(i - 1).transformer;
    for (std::size_t e = 0; e < kMovingOffsets; ++e) At(i).offsets[e] = At(i - 1).offsets[e];
  }
  At(0).relay = ComponentKey(relay);
  At(0).transformer = ComponentKey(transformer);
  for (std::size_t e = 0; e < kMovingOffsets; ++e) At(0).offsets[e] = {};
}

void RelaySlots::RemoveRelayIf(const TComp* relay) {
  for (Slot& s : slots_)
    if (s.relay.Of(relay)) s = Slot{};
}

void RelaySlots::CloseUp(int from, bool withOffsets) {
  for (int i = from; i < kSlots - 1; ++i) {
    At(i).relay = At(i + 1).relay;
    At(i).transformer = At(i + 1).transformer;
    // Without this a relay moving from slot 3 to slot 2 takes over the label offsets left in slot
    // 2.
    if (withOffsets) At(i).offsets = At(i + 1).offsets;
  }
  At(kSlots - 1).relay = {};
  At(kSlots - 1).transformer = {};
  if (withOffsets) At(kSlots - 1).offsets = {};
}

void RelaySlots::RemoveFromArrays(const TComp* component) {
  if (component == nullptr) return;
  for (int i = 0; i < kSlots; ++i) {
    if (At(i).relay.Of(component) || At(i).transformer.Of(component)) {
      // Only the first match is closed up; a later slot holding the same component stays.
      CloseUp(i, false);
      return;
    }
  }
}

void RelaySlots::RemoveRelay(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  if (slot == kSlots - 1) {
    At(slot) = Slot{};
    return;
  }
  if (slot != 0 || !At(1).Empty()) CloseUp(slot, true);
}

void RelaySlots::RemoveRelayKeepOffsets(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  if (slot == 0 && At(1).Empty()) return;
  CloseUp(slot, false);
}

}  // namespace netprot
