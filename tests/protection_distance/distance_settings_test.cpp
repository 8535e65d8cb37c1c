// The option bits, thickness codes and zone settings of the distance relays.

#include "protection/distance/distance_settings.h"

#include <gtest/gtest.h>

#include "../model/diagram_fixture.h"
#include "model/component/component.h"

namespace netprot {
namespace {

// The first digit weighs least: {1, 2, 3, 4, 0, 2} is 1 + 2*5 + 3*25 + 4*125 + 0*625 + 2*3125 =
// 6836. 15625 is 5*3125, so its last digit would be 5 and is cut to 4. A negative code decodes to
// all zeros.
TEST(DistanceSettings, ThicknessCodesHoldSixBaseFiveDigits) {
  EXPECT_EQ(DecodeThickness(15625), (ThicknessDigits{0, 0, 0, 0, 0, 4})) << "the line digit is limited to 4";
  EXPECT_EQ(DecodeThickness(-7), ThicknessDigits{});
  EXPECT_EQ(EncodeThickness({1, 2, 3, 4, 0, 2}), 6836);
  EXPECT_EQ(DecodeThickness(6836), (ThicknessDigits{1, 2, 3, 4, 0, 2}));
  EXPECT_EQ(EncodeThickness({9, -1, 0, 0, 0, 0}), 4) << "digits are limited to 0..4";
}

// Bits are numbered from 1, so bit 2 has the value 2. Clearing bit 1 of 256 gives 0 because 256
// lies above the low eight bits; bit number 0 reads as unset.
TEST(DistanceSettings, ClearingAnOptionBitKeepsOnlyTheLowEightBits) {
  EXPECT_EQ(WithOptionBit(256, 1, false), 0);
  EXPECT_EQ(WithOptionBit(3, 1, false), 2);
  EXPECT_EQ(WithOptionBit(0, 2, true), 2);
  EXPECT_TRUE(OptionBit(2, 2));
  EXPECT_FALSE(OptionBit(255, 9));
  EXPECT_FALSE(OptionBit(255, 0));
}

class DistanceZonesTest : public testing::DiagramTest {};

TEST_F(DistanceZonesTest, ZonesAreReadPerPlaneAndTheReverseOptionTurnsThem) {
  TComp& mho = Place("measZ_d_img");
  mho.PutPar(MhoPar::PhaseReach1, 10.0f);
  mho.PutPar(Slot(MhoPar::PhaseTime1) + 1, 0.4f);
  mho.PutPar(Slot(MhoPar::GroundReach1) + 1, -8.0f);
  // Zone k sits at index k - 1, and the last argument chooses the ground plane when true.
  EXPECT_EQ(ReadZones(mho, DistanceKind::Mho, false)[0].reach, 10.0f);
  EXPECT_EQ(ReadZones(mho, DistanceKind::Mho, false)[1].time, 0.4f);
  EXPECT_EQ(ReadZones(mho, DistanceKind::Mho, true)[1].reach, -8.0f);
  mho.PutPar(kMhoSlots.options, 1.0f);
  EXPECT_TRUE(IsReverse(mho));
  EXPECT_EQ(ReadZones(mho, DistanceKind::Mho, false)[0].reach, -10.0f);
  EXPECT_EQ(ReadZones(mho, DistanceKind::Mho, true)[1].reach, 8.0f);

  TComp& polygon = Place("polyg_d_img");
  polygon.PutPar(PolygonPar::PhaseR1, 3.0f);
  polygon.PutPar(Slot(PolygonPar::PhaseR1) + 1, -4.0f);
  polygon.PutPar(Slot(PolygonPar::PhaseR1) + 2, 3.0f);  // zone 2 without X: unused
  const DistanceZones zones = ReadZones(polygon, DistanceKind::Polygon, false);
  // The polygon's reach is the length of R + jX with the sign of X: sqrt(3*3 + 4*4) = 5, negative
  // for X = -4. The reverse option turns both the reach and X.
  EXPECT_FLOAT_EQ(zones[0].reach, -5.0f);
  EXPECT_EQ(zones[1].reach, 0.0f);
  polygon.PutPar(kPolygonSlots.options, 1.0f);
  EXPECT_FLOAT_EQ(ReadZones(polygon, DistanceKind::Polygon, false)[0].reach, 5.0f);
  EXPECT_EQ(ReadZones(polygon, DistanceKind::Polygon, false)[0].x, 4.0f);
}

}  // namespace
}  // namespace netprot
