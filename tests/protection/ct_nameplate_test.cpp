// The current transformer's ratio and setting unit as the relays use them.

#include "protection/overcurrent/ct_nameplate.h"

#include <gtest/gtest.h>

#include "../solver/solver_fixture.h"
#include "model/kinds/measurement.h"

namespace netprot {
namespace {

TEST(CTNameplate, RatioFromTheRatedCurrents) {
  struct Row {
    float primary, secondary, connection, ratio;
  };
  // 600/5 gives 120; connections 1 and 2 divide it by the square root of 3: 120 / 1.732 = 69.282.
  // A zero secondary or a negative primary gives the ratio 0.
  const Row rows[] = {
      {600.0f, 5.0f, 0.0f, 120.0f}, {600.0f, 5.0f, 1.0f, 69.282f}, {600.0f, 5.0f, 2.0f, 69.282f},
      {600.0f, 0.0f, 0.0f, 0.0f},   {-1.0f, 5.0f, 0.0f, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.primary << "/" << r.secondary << " conn " << r.connection);
    EXPECT_NEAR(CTRatio(r.primary, r.secondary, r.connection), r.ratio, 1e-3);
  }
  // A mode that fits none of the three falls back to primary amperes. 2.6 does so while 1.2 counts
  // as 1, so the parameter is rounded, not cut off.
  for (const float mode : {-1.0f, 3.0f, 2.6f, 1e9f})
    EXPECT_EQ(SettingModeOf(mode), CTSettingMode::PrimaryAmperes) << mode;
  EXPECT_EQ(SettingModeOf(1.2f), CTSettingMode::SecondaryAmperes);
  EXPECT_EQ(SettingModeOf(2.0f), CTSettingMode::MultiplesOfRatedSecondary);
}

// The ratio comes from parameters 1-3, whatever the stored ratio parameter holds.
TEST(CTNameplate, ReadFromTheComponent) {
  testing::DiagramSketch sketch;
  TComp& ct = sketch.At("CurrTrafo_d_img", "CT", 1, 0, 0);
  using P = CurrentTransformerPar;
  ct.PutPar(P::PrimaryCurrent, 600.0f);
  ct.PutPar(P::SecondaryCurrent, 5.0f);
  ct.PutPar(P::Connection, 1.0f);
  ct.PutPar(P::Ratio, 120.0f);  // a stale copy without the delta factor
  ct.PutPar(P::RelaySettingMode, 2.0f);
  const CTNameplate plate = ReadCTNameplate(&ct);
  EXPECT_NEAR(plate.Ratio(), 69.282f, 1e-3);
  // A setting in multiples of the rated secondary is scaled by that current and by the ratio: one
  // multiple is 5 A secondary, about 346.4 A primary.
  EXPECT_NEAR(plate.SettingToPrimaryFactor(), 69.282f * 5.0f, 1e-2);
  ct.PutPar(P::RelaySettingMode, 1.0f);
  EXPECT_NEAR(ReadCTNameplate(&ct).SettingToPrimaryFactor(), 69.282f, 1e-3);
  ct.PutPar(P::RelaySettingMode, 7.0f);
  EXPECT_EQ(ReadCTNameplate(&ct).SettingToPrimaryFactor(), 1.0f) << "a mode outside 0..2 is primary amperes";
  // Unlike CTRatio, which answers 0 for such currents, the nameplate reads a zero or negative
  // rated current as 1.
  ct.PutPar(P::PrimaryCurrent, 0.0f);
  ct.PutPar(P::SecondaryCurrent, -5.0f);
  EXPECT_EQ(ReadCTNameplate(&ct).primary, 1.0f);
  EXPECT_EQ(ReadCTNameplate(&ct).secondary, 1.0f);
  EXPECT_EQ(ReadCTNameplate(nullptr).SettingToPrimaryFactor(), 1.0f) << "no transformer: primary amperes";
}

}  // namespace
}  // namespace netprot
