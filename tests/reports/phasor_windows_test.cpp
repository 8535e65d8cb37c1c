#include <gtest/gtest.h>

#include <cmath>

#include "model/diagram.h"
#include "model/kinds/transformers.h"
#include "report_fixture.h"
#include "reports/phasor_values.h"
#include "reports/phasor_windows.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using testing::ReportSketch;

// The angle from `from` to `to` in degrees, in (-180, 180].
float AngleBetween(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

PhasorText HiddenValue(const TPhasorGrid& grid, int row) { return ParsePhasorText(grid.Cell(4, row)); }

// A 10 kV feeder, a 10/0.4 kV Y D transformer and a balanced load on its secondary bus,
// solved, with the phasor windows open on it.
class PhasorWindowsTest : public ::testing::Test, public ReportSketch {
 protected:
  TComp& Network(float plus30) {
    Bus("B1", 0, 128, 0, 10e3f);
    Set(At("feeder_u_img", "F", 1, 0, 0), {{1, 10e3}, {2, 0.4}, {3, 4.0}, {7, 1.0}, {8, 10.0}, {9, 0.4}, {10, 4.0}});
    TComp& t = Set(At("TrafoYD_d_img", "T", 1, 96, 0),
                   {{1, 10e3}, {2, 400}, {3, 10}, {4, 1}, {5, 0}, {6, 10}, {7, 1}, {11, plus30}, {12, 1e6}});
    const Point p2 = t.GetNxy(2);
    Bus("B2", p2.x - 64, p2.x + 64, p2.y, 400.0f);
    Set(At("Load_d_img", "L", 1, p2.x + 32, p2.y), {{1, 2e5}, {2, 400}, {3, 0.9}, {4, 1}});
    EXPECT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
    return t;
  }

  PhasorWindowSet windows{diagram};
  ComponentPhasorWindow& components = windows.components;
};

TEST_F(PhasorWindowsTest, YDeltaSecondaryCurrentsAreShiftedByThirtyDegreesEachWay) {
  for (const float plus30 : {0.0f, 1.0f}) {
    SCOPED_TRACE(plus30);
    TComp& t = Network(plus30);
    components.buttonDown = true;
    components.AddTransformerPhasors(t);
    ASSERT_EQ(components.phase.NoOfItems(), 2);
    EXPECT_EQ(components.phase.Tag(1), kPrimaryTag);
    EXPECT_EQ(components.phase.Tag(2), kSecondaryTag);
    const float want = plus30 == 0.0f ? -30.0f : 30.0f;
    for (int p = 0; p < 3; ++p) {
      const PhasorText primary = HiddenValue(components.phase, 1 + p);
      const PhasorText secondary = HiddenValue(components.phase, 5 + p);
      ASSERT_GT(primary.magnitude, 0.0f);
      // About a degree of the difference is the transformer's own shunt current.
      EXPECT_NEAR(AngleBetween(primary.angle, secondary.angle), want, 1.5f) << p;
      EXPECT_NEAR(secondary.magnitude / primary.magnitude, 10e3f / 400.0f, 0.5f) << p;
    }
    diagram.FreeSchComp();
    EXPECT_EQ(components.phase.NoOfItems(), 0);
    EXPECT_EQ(components.sequence.NoOfItems(), 0);
  }
}

// A clicked CT enters both tables only while the button is down, always reaches the
// calculator, follows new results, and leaves the tables when it leaves the diagram.
TEST_F(PhasorWindowsTest, CurrentTransformerClicksRefreshesAndRemoval) {
  CurrentPhasorWindow& currents = windows.currents;
  PhasorValues sent{};
  int sends = 0;
  currents.sendCurrents = [&](const PhasorValues& v) {
    sent = v;
    ++sends;
  };
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 300, 300);
  SetPhases(ct, 1, {{{10, 0}, {-5, -8.66f}, {-5, 8.66f}}});
  currents.CurrTrafoMouseDw(ct);
  EXPECT_EQ(currents.phase.NoOfItems(), 0);
  EXPECT_EQ(sends, 1);
  EXPECT_NEAR(sent[0], 10.0f, 1e-4f);
  currents.buttonDown = true;
  currents.CurrTrafoMouseDw(ct);
  ASSERT_EQ(currents.phase.NoOfItems(), 1);
  ASSERT_EQ(currents.sequence.NoOfItems(), 1);
  EXPECT_TRUE(ct.GetPWR());
  SetPhase(ct, 1, 0, 20, 0);
  diagram.Events().results.Notify(ResultEvent::PhasorsChanged, nullptr);
  EXPECT_NEAR(HiddenValue(currents.phase, 1).magnitude, 20.0f, 1e-4f);
  ct.RemoveFromLists();
  EXPECT_EQ(currents.phase.NoOfItems(), 0);
  EXPECT_EQ(currents.sequence.NoOfItems(), 0);
  EXPECT_FALSE(ct.GetPWR());
}

}  // namespace
}  // namespace netprot
