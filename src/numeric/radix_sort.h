#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace netprot {

// Sorts items by an unsigned 64-bit key, items of equal key keeping their order (a stable
// sort): the same order as std::sort on (key, value) pairs whose values ascend in the
// input. Least significant digit first, skipping the digits every key shares; the node
// numbering sorts a few hundred thousand pin positions per run, where this takes a few
// passes instead of a comparison sort's log n.
template <typename T, typename KeyOf>
void StableSortByKey(std::vector<T>& items, const KeyOf& keyOf) {
  constexpr int kBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kBits;
  constexpr int kDigits = (64 + kBits - 1) / kBits;
  const std::size_t n = items.size();
  if (n < 256) {
    std::stable_sort(items.begin(), items.end(), [&keyOf](const T& a, const T& b) { return keyOf(a) < keyOf(b); });
    return;
  }
  std::vector<std::array<std::uint32_t, kBuckets>> counts(kDigits);
  for (auto& digitCounts : counts) digitCounts.fill(0);
  for (const T& item : items) {
    const std::uint64_t key = keyOf(item);
    for (int d = 0; d < kDigits; ++d) ++counts[static_cast<std::size_t>(d)][(key >> (d * kBits)) & (kBuckets - 1)];
  }
  std::vector<T> other(n);
  for (int d = 0; d < kDigits; ++d) {
    std::array<std::uint32_t, kBuckets>& digitCounts = counts[static_cast<std::size_t>(d)];
    if (std::find(digitCounts.begin(), digitCounts.end(), static_cast<std::uint32_t>(n)) != digitCounts.end())
      continue;  // every key has the same digit here
    std::uint32_t start = 0;
    for (std::uint32_t& count : digitCounts) {
      const std::uint32_t c = count;
      count = start;
      start += c;
    }
    for (T& item : items) other[digitCounts[(keyOf(item) >> (d * kBits)) & (kBuckets - 1)]++] = std::move(item);
    items.swap(other);
  }
}

}  // namespace netprot
