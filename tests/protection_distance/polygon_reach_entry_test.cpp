// Zone reaches typed as R and Z, reactances typed as inductances, and the moves between
// the polygon window's grids.

#include "protection/distance/polygon_reach_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "protection/distance/distance_grid.h"

namespace netprot {
namespace {

// A typed Z is a length along the zone's side, so the stored reactance is X = Z * sin(alpha): with
// alpha 30, Z 5 gives 2.5. The sign is kept, which lets a reverse zone be typed as a negative Z.
TEST(PolygonReachEntry, ZRowsBecomeReactancesAlongAlpha) {
  struct Case {
    const char* alpha;
    const char* z;
    const char* x;
  };
  for (const Case& c : {Case{"90", "5", "5.0"}, Case{"30", "5", "2.5"}, Case{"90", "-5", "-5.0"}}) {
    DistanceGrid grid(DistanceKind::Polygon);
    grid.SetText(kAlphaRow, c.alpha);
    // Cell k of a reach grid writes row base + k, so index 1 lands on row 8. Even indices hold R
    // and odd ones Z.
    EXPECT_TRUE(ZoneReachKeyUp(grid, kPhaseReachBase, 1, c.z));
    EXPECT_EQ(grid.Text(8), c.x) << "alpha " << c.alpha << ", Z " << c.z;
  }
}

TEST(PolygonReachEntry, RRowsAreCopiedAndUnreadableCellsChangeNothing) {
  DistanceGrid grid(DistanceKind::Polygon);
  grid.SetText(kAlphaRow, "90");
  // Index 4 is even, hence an R cell: the text goes over as typed, blank and trailing zero
  // included.
  EXPECT_TRUE(ZoneReachKeyUp(grid, kGroundReachBase, 4, " 1.50"));
  EXPECT_EQ(grid.Title(26), "R3(21N)");
  EXPECT_EQ(grid.Text(26), " 1.50") << "copied unchanged";
  EXPECT_FALSE(ZoneReachKeyUp(grid, kGroundReachBase, 4, "x"));
  EXPECT_FALSE(ZoneReachKeyUp(grid, kGroundReachBase, 5, "5q"));
  // Without a readable alpha no sine can be taken, so the Z is refused and row 8 keeps its initial
  // "0".
  grid.SetText(kAlphaRow, "alpha");
  EXPECT_FALSE(ZoneReachKeyUp(grid, kPhaseReachBase, 1, "5"));
  EXPECT_EQ(grid.Text(8), "0");
  EXPECT_EQ(grid.Text(26), " 1.50");
}

TEST(PolygonReachEntry, ANewAlphaRecomputesEveryReactance) {
  DistanceGrid grid(DistanceKind::Polygon);
  grid.SetText(kAlphaRow, "30");
  std::array<std::string, kReachRows> phase;
  std::array<std::string, kReachRows> ground;
  for (int k = 0; k < kReachRows; ++k) {
    // Zone 1's Z sits at index 1 and zone 5's at index 9, so phase holds 2 and 10 there, and
    // ground 4 and 20.
    phase[static_cast<std::size_t>(k)] = std::to_string(k + 1);
    ground[static_cast<std::size_t>(k)] = std::to_string(2 * (k + 1));
  }
  ReachGridsToReactances(grid, phase, ground);
  EXPECT_EQ(grid.Text(8), "1.0") << "X1(21) = sin 30 * 2";
  EXPECT_EQ(grid.Text(16), "5.0") << "X5(21) = sin 30 * 10";
  EXPECT_EQ(grid.Text(23), "2.0") << "X1(21N) = sin 30 * 4";
  EXPECT_EQ(grid.Text(31), "10.0");
  // Had R been copied too, this row would read "1" from phase[0].
  EXPECT_EQ(grid.Text(7), "0") << "R rows are left";
}

TEST(PolygonReachEntry, AnInductanceGivesItsReactance) {
  DistanceGrid grid(DistanceKind::Polygon);
  // X = 2 * pi * f * L: 0.01 at 50 Hz gives 3.14159, and at 60 Hz 3.76991.
  ASSERT_TRUE(InductanceKeyUp(grid, 8, "0.01", 50.0f));
  EXPECT_NEAR(std::stof(grid.Text(8)), 3.14159f, 1e-4f);
  EXPECT_FALSE(InductanceKeyUp(grid, 8, "mH", 50.0f));
  EXPECT_NEAR(std::stof(grid.Text(8)), 3.14159f, 1e-4f);
  ASSERT_TRUE(InductanceKeyUp(grid, 8, "0.01", 60.0f));
  EXPECT_NEAR(std::stof(grid.Text(8)), 3.76991f, 1e-4f);
}

// The phase grid covers parameter rows 7 to 16 and the ground grid rows 22 to 31, so crossings
// happen only from the rows just outside them or from reach rows 0 and 9. An empty result means
// that the arrow crosses no border.
TEST(PolygonReachEntry, ArrowsCrossIntoTheReachGridsOnlyWhileTheyShow) {
  using enum ReachGridName;
  struct Case {
    ReachGridCell from;
    bool down;
    std::optional<ReachGridCell> to;
  };
  const Case cases[] = {
      {{Parameters, 6}, true, ReachGridCell{Phase, 0}},
      {{Parameters, 17}, false, ReachGridCell{Phase, 9}},
      {{Parameters, 21}, true, ReachGridCell{Ground, 0}},
      {{Parameters, 32}, false, ReachGridCell{Ground, 9}},
      {{Phase, 0}, false, ReachGridCell{Parameters, 6}},
      {{Phase, 9}, true, ReachGridCell{Parameters, 17}},
      {{Ground, 0}, false, ReachGridCell{Parameters, 21}},
      {{Ground, 9}, true, ReachGridCell{Parameters, 32}},
      {{Parameters, 6}, false, std::nullopt},
      {{Phase, 4}, true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReachGridMove(c.from, c.down, true), c.to) << c.from.row;
  EXPECT_EQ(ReachGridMove({Parameters, 6}, true, false), std::nullopt) << "Z mode off";
}

}  // namespace
}  // namespace netprot
