// The directional decision of the distance relays: forward when the line angle lies within
// 90 degrees of the characteristic angle, however the two are stored.

#include "protection/distance/relay_direction.h"

#include <gtest/gtest.h>

#include <numbers>

#include "../model/diagram_fixture.h"
#include "model/component/component.h"
#include "model/kinds/distance_relays.h"

namespace netprot {
namespace {

class RelayDirectionTest : public testing::DiagramTest {};

TEST_F(RelayDirectionTest, TheAngleDifferenceIsTakenTheShortWayRound) {
  struct Case {
    const char* name;
    float line;
    float characteristic;
    bool forward;
  };
  const Case cases[] = {
      {"5 and -30 (stored as 330) differ by 35", 5.0f, -30.0f, true},
      {"5 and 330", 5.0f, 330.0f, true},
      {"80 and -10: exactly 90", 80.0f, -10.0f, true},
      {"81 and -10: beyond 90", 81.0f, -10.0f, false},
      {"75 and 75", 75.0f, 75.0f, true},
      {"75 and 255: opposite", 75.0f, 255.0f, false},
      {"-170 and 170 differ by 20", -170.0f, 170.0f, true},
  };
  TComp& mho = Place("measZ_d_img");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mho.PutPar(MhoPar::Zang, c.line);
    mho.PutPar(kMhoSlots.lineAngle, c.characteristic);
    EXPECT_EQ(MatchesRelayDirection(mho, 1.0f).matches, c.forward);
    EXPECT_EQ(MatchesRelayDirection(mho, -1.0f).matches, !c.forward);
    EXPECT_TRUE(MatchesRelayDirection(mho, 0.0f).matches) << "a direction of 0 always matches";
  }
  mho.PutPar(kMhoSlots.lineAngle, -90.0f);
  EXPECT_NEAR(MatchesRelayDirection(mho, 1.0f).characteristicAngle, 1.5f * std::numbers::pi, 1e-5);
}

TEST_F(RelayDirectionTest, APolygonsLineAngleIsNinetyLessBeta) {
  TComp& polygon = Place("polyg_d_img");
  polygon.PutPar(PolygonPar::Beta, 15.0f);                // line angle 75
  polygon.PutPar(kPolygonSlots.lineAngle, -10.0f);  // 85 apart
  EXPECT_TRUE(MatchesRelayDirection(polygon, 1.0f).matches);
  polygon.PutPar(kPolygonSlots.lineAngle, 200.0f);
  EXPECT_FALSE(MatchesRelayDirection(polygon, 1.0f).matches);
  EXPECT_TRUE(MatchesRelayDirection(polygon, -1.0f).matches);
}

// The characteristic angle is "\xD8 line" (mho 25, polygon 39) as stored files are upgraded;
// the 21N settings at the slots the older layout gave it (mho 21, polygon 30) are not read.
TEST_F(RelayDirectionTest, TheCharacteristicAngleIsTheLineAngleSlot) {
  TComp& mho = Place("measZ_d_img");
  mho.PutPar(MhoPar::Zang, 75.0f);
  mho.PutPar(25, 70.0f);
  mho.PutPar(21, 255.0f);  // "T3(21N)"
  EXPECT_TRUE(MatchesRelayDirection(mho, 1.0f).matches);
  TComp& polygon = Place("polyg_d_img");
  polygon.PutPar(PolygonPar::Beta, 15.0f);
  polygon.PutPar(39, 80.0f);
  polygon.PutPar(30, 255.0f);  // "X4(21N)"
  EXPECT_TRUE(MatchesRelayDirection(polygon, 1.0f).matches);
}

}  // namespace
}  // namespace netprot
