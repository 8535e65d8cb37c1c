#include "numeric/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace netprot {
namespace {

using Keyed = std::pair<std::uint64_t, int>;

// The order std::sort gives (key, then the input position), for key sets that share
// digits (pin positions: high bits alike), spread over all 64 bits, with many repeats, and
// below the size where the sort hands over to a comparison sort.
TEST(StableSortByKey, GivesTheOrderOfTheKeysWithRepeatsInInputOrder) {
  std::mt19937_64 random(7);
  const auto positions = [&](int n) {
    std::vector<Keyed> v;
    for (int i = 0; i < n; ++i)
      v.emplace_back((static_cast<std::uint64_t>(random() % 3000) << 32) | (random() % 2000), i);
    return v;
  };
  const auto wide = [&](int n) {
    std::vector<Keyed> v;
    for (int i = 0; i < n; ++i) v.emplace_back(random(), i);
    return v;
  };
  const auto repeats = [&](int n) {
    std::vector<Keyed> v;
    for (int i = 0; i < n; ++i) v.emplace_back(random() % 5, i);
    return v;
  };
  for (std::vector<Keyed> items : {positions(20000), wide(5000), repeats(3000), positions(100), repeats(255),
                                   std::vector<Keyed>(300, Keyed{42, 0}), std::vector<Keyed>{}}) {
    std::vector<Keyed> expected = items;
    std::sort(expected.begin(), expected.end());
    StableSortByKey(items, [](const Keyed& e) { return e.first; });
    EXPECT_EQ(items, expected);
  }
}

}  // namespace
}  // namespace netprot
