/*
 * Checks the search for touching connectors against plain reference rules. Seeded random
 * connectors go to ForEachPossibleContact, whose pairs must include those that Touch accepts, and
 * to a ContactIndex, which is built before FirstContaining is asked and must give the same
 * connector as a scan with Contains in list order. A second test spreads the same kind of random
 * grid out to check the index on lines lying far apart.
 */
#include "solver/wire_contacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace netprot {
namespace {

bool Between(int v, int p, int q) { return v >= std::min(p, q) && v <= std::max(p, q); }
// The intervals are closed and their ends may come in either order: 0 to 3 and 5 to 3 overlap at
// 3, since 3 <= 3.
bool Overlap(int p, int q, int r, int s) {
  return std::max(std::min(p, q), std::min(r, s)) <= std::min(std::max(p, q), std::max(r, s));
}
bool SharesEnd(int a1, int a2, int b1, int b2) { return a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2; }

// The touching rules of the numbering, connector a being the earlier in the list.
bool Touch(const ConnectorSpan& a, const ConnectorSpan& b) {
  const int x1 = a.x1, y1 = a.y1, x2 = a.x2, y2 = a.y2, X1 = b.x1, Y1 = b.y1, X2 = b.x2, Y2 = b.y2;
  // A point has y1 == y2, so as connector a it is taken as horizontal; a diagonal a falls through
  // and is treated as vertical at x1. Swapping a and b can therefore change the answer.
  if (y1 == y2) {
    if (a.stretchesHorizontally) {
      if (X1 == X2)
        return b.stretchesVertically ? Between(X1, x1, x2) && Between(y1, Y1, Y2)
                                     : Between(X1, x1, x2) && (Y1 == y1 || Y2 == y1);
      return Y1 == y1 && Overlap(x1, x2, X1, X2);
    }
    if (X1 == X2)
      return b.stretchesVertically ? (x1 == X1 || x2 == X1) && Between(y1, Y1, Y2)
                                   : (x1 == X1 || x2 == X1) && (Y1 == y1 || Y2 == y1);
    // Without stretching, a shared end is needed: spans 0 to 4 and 2 to 6 on one line touch if b
    // stretches, but not if both are fixed.
    return Y1 == y1 && (b.stretchesHorizontally ? Overlap(x1, x2, X1, X2) : SharesEnd(x1, x2, X1, X2));
  }
  if (a.stretchesVertically) {
    if (Y1 == Y2)
      return b.stretchesHorizontally ? Between(x1, X1, X2) && Between(Y1, y1, y2)
                                     : (x1 == X1 || x1 == X2) && Between(Y1, y1, y2);
    return X1 == x1 && Overlap(y1, y2, Y1, Y2);
  }
  if (Y1 == Y2)
    return b.stretchesHorizontally ? (y1 == Y1 || y2 == Y1) && Between(x1, X1, X2)
                                   : (y1 == Y1 || y2 == Y1) && (x1 == X1 || x1 == X2);
  return X1 == x1 && (b.stretchesVertically ? Overlap(y1, y2, Y1, Y2) : SharesEnd(y1, y2, Y1, Y2));
}

// A diagonal contains no point, not even its own ends, because both tests need two equal
// coordinates; a single point contains itself whatever its flags.
bool Contains(const ConnectorSpan& w, int x, int y) {
  if (w.y1 == w.y2 && w.y1 == y && (w.stretchesHorizontally ? Between(x, w.x1, w.x2) : (x == w.x1 || x == w.x2)))
    return true;
  return w.x1 == w.x2 && w.x1 == x && (w.stretchesVertically ? Between(y, w.y1, w.y2) : (y == w.y1 || y == w.y2));
}

// Connectors on a small grid, so that they often share lines, ends and crossings:
// horizontal, vertical, diagonal and single points, stretched or fixed.
std::vector<ConnectorSpan> RandomConnectors(unsigned seed, int count) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> coordinate(-3, 6), shape(0, 3), flag(0, 1);
  std::vector<ConnectorSpan> connectors;
  for (int i = 0; i < count; ++i) {
    ConnectorSpan c;
    c.x1 = coordinate(random);
    c.y1 = coordinate(random);
    c.x2 = c.x1;
    c.y2 = c.y1;
    switch (shape(random)) {
      case 0:
        c.x2 = coordinate(random);
        break;
      case 1:
        c.y2 = coordinate(random);
        break;
      case 2:
        c.x2 = coordinate(random);
        c.y2 = coordinate(random);
        break;
      default:
        break;  // a point
    }
    // Drawn apart from the shape, so a vertical connector may carry only the horizontal flag.
    c.stretchesHorizontally = flag(random) == 1;
    c.stretchesVertically = flag(random) == 1;
    connectors.push_back(c);
  }
  return connectors;
}

// Every pair the rules let touch is among the pairs offered, and every point finds the
// first connector containing it.
TEST(WireContacts, OfferEveryTouchingPairAndFindTheFirstContainingConnector) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<ConnectorSpan> connectors = RandomConnectors(seed, 6 + static_cast<int>(seed % 30));
    std::set<std::pair<int, int>> offered;
    ForEachPossibleContact(connectors, [&](int i, int j) {
      EXPECT_LT(i, j);
      offered.emplace(i, j);
    });
    const int n = static_cast<int>(connectors.size());
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (Touch(connectors[static_cast<std::size_t>(i)], connectors[static_cast<std::size_t>(j)])) {
          // Offers may include pairs that do not touch; only a missing touching pair fails.
          EXPECT_TRUE(offered.contains({i, j})) << "pair " << i << "," << j;
        }

    ContactIndex index;
    index.Build(connectors);
    // One step beyond the coordinates -3 to 6 on each side, so misses outside the grid are asked
    // for too.
    for (int x = -4; x <= 7; ++x)
      for (int y = -4; y <= 7; ++y) {
        int first = -1;
        for (int i = 0; i < n && first < 0; ++i)
          if (Contains(connectors[static_cast<std::size_t>(i)], x, y)) first = i;
        EXPECT_EQ(index.FirstContaining(x, y), first) << "at " << x << "," << y;
      }
  }
}

// Lines spread far apart (up to near the ends of the coordinate range) are found as well
// as close ones, and points between and beyond the lines find nothing.
TEST(WireContacts, FirstContainingConnectorWhetherTheLinesLieCloseOrFarApart) {
  // The largest spread must keep 7 * spread + 1 within int: 7 * 300,000,000 + 1 is 2,100,000,001,
  // below 2,147,483,647.
  for (const int spread : {1, 2, 1000, 300'000'000}) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(::testing::Message() << "spread " << spread << ", seed " << seed);
      std::vector<ConnectorSpan> connectors = RandomConnectors(seed, 6 + static_cast<int>(seed % 30));
      for (ConnectorSpan& c : connectors) {
        c.x1 *= spread;
        c.y1 *= spread;
        c.x2 *= spread;
        c.y2 *= spread;
      }
      ContactIndex index;
      index.Build(connectors);
      for (int gx = -4; gx <= 7; ++gx)
        for (int gy = -4; gy <= 7; ++gy)
          for (const int dx : {0, 1})
            for (const int dy : {0, 1}) {
              // From spread 2 on, a dx or dy of 1 lands between grid lines, for example 2001
              // beside 2000 with spread 1000; with spread 1 it is the next grid line.
              const int x = gx * spread + dx, y = gy * spread + dy;
              int first = -1;
              for (std::size_t i = 0; i < connectors.size() && first < 0; ++i)
                if (Contains(connectors[i], x, y)) first = static_cast<int>(i);
              EXPECT_EQ(index.FirstContaining(x, y), first) << "at " << x << "," << y;
            }
    }
  }
}

}  // namespace
}  // namespace netprot
