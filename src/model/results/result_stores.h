#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "model/component/comp_handle.h"

namespace netprot {

// The entries of a component's per-time-point stores.
using Quintuple = std::array<float, 5>;  // triple and phase stores: three phase values and two more
using Sextuple = std::array<float, 6>;   // multiple store: six values per set
struct IntSingEntry {                    // the matrix entries of a three-winding transformer
  int int1 = 0;
  int int2 = 0;
  float single1 = 0.0f;
  float single2 = 0.0f;
  int int3 = 0;
  friend bool operator==(const IntSingEntry&, const IntSingEntry&) = default;
};

// One entry of a component's connected list: the current out of `pin` of `comp` takes
// part in the component's current balance. An entry without a component is skipped.
struct ConCompEntry {
  CompHandle comp = nullptr;
  int pin = 0;
  friend bool operator==(const ConCompEntry&, const ConCompEntry&) = default;
};

// A store of n entries for the time points (or indices) of one calculation, 1-based.
// Reads outside 1..n give a zero entry, writes outside are ignored.
template <typename Entry>
class TimePointStore {
 public:
  // n entries, all zero. The same n keeps the storage and only zeroes it; another n
  // makes it anew; n <= 0 leaves no store.
  void Allocate(int n) {
    if (n <= 0) {
      Free();
    } else if (Count() == n) {
      std::fill(entries_.begin(), entries_.end(), Entry{});
    } else {
      entries_.assign(static_cast<std::size_t>(n), Entry{});
    }
  }
  void Free() {
    entries_.clear();
    entries_.shrink_to_fit();
  }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Exists() const { return !entries_.empty(); }

  Entry* At(int i) { return InRange(i) ? &entries_[static_cast<std::size_t>(i - 1)] : nullptr; }
  const Entry* At(int i) const { return InRange(i) ? &entries_[static_cast<std::size_t>(i - 1)] : nullptr; }
  void Put(int i, const Entry& entry) {
    if (Entry* at = At(i)) *at = entry;
  }
  Entry Get(int i) const {
    const Entry* at = At(i);
    return at != nullptr ? *at : Entry{};
  }

 private:
  bool InRange(int i) const { return i >= 1 && i <= Count(); }

  std::vector<Entry> entries_;
};

}  // namespace netprot
