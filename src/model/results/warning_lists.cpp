/*
 * Keeps one comma-separated text per warning kind. Every access by kind goes through the same
 * range check, so an unknown kind reads as an empty list and writes to it are dropped.
 */
#include "model/results/warning_lists.h"

#include <algorithm>

#include "model/text/text_helpers.h"

namespace netprot {

namespace {
// Get returns a reference, so the empty list must outlive the call.
const std::string kNoList;
}  // namespace

// Kinds count from 1 and slots from 0: kind 1 is slot 0, and -1 means no slot.
int WarningLists::SlotOf(WarningKind kind) {
  const int k = static_cast<int>(kind);
  return k >= 1 && k <= kWarningKindCount ? k - 1 : -1;
}

const std::string& WarningLists::Get(WarningKind kind) const {
  const int slot = SlotOf(kind);
  return slot >= 0 ? lists_[static_cast<std::size_t>(slot)] : kNoList;
}

void WarningLists::Set(WarningKind kind, std::string text) {
  const int slot = SlotOf(kind);
  if (slot >= 0) lists_[static_cast<std::size_t>(slot)] = std::move(text);
}

void WarningLists::Add(WarningKind kind, std::string_view label) {
  const int slot = SlotOf(kind);
  if (slot < 0) return;
  std::string& list = lists_[static_cast<std::size_t>(slot)];
  list = AddToCommaList(label, list, ',');
}

void WarningLists::Clear() {
  for (std::string& list : lists_) list.clear();
}

bool WarningLists::Empty() const {
  return std::all_of(lists_.begin(), lists_.end(), [](const std::string& list) { return list.empty(); });
}

}  // namespace netprot
