// The activation test panel: the typed impedance in both forms and the zone it reaches.

#include "protection/distance/zone_activation.h"

#include <gtest/gtest.h>

#include <tuple>

#include "distance_relay_fixture.h"
#include "protection/distance/view_relays.h"

namespace netprot {
namespace {

// A mho relay with two phase zones and no ground zone set here, so the panel's phase and ground
// results differ.
class ActivationTestPanel : public testing::DistanceRelayTest {
 protected:
  ActivationTestPanel() {
    mho.PutLabel("D1");
    // At 90 degrees a zone's circle has its diameter on the X axis: reach 10 is centred on (0, 5)
    // with radius 5.
    mho.PutPar(MhoPar::Zang, 90.0f);
    MhoZone(false, 1, 3.0f, 0.0f);
    MhoZone(false, 2, 10.0f, 0.4f);
    relays.Restart(mho);
  }
  // Enters both values before the one key release, so R and X are converted as a pair.
  void TypeRect(std::string r, std::string x) {
    panel.SetRectText(0, std::move(r));
    panel.SetRectText(1, std::move(x));
    panel.PutRectRow(1);
    panel.RectGridKeyUp();
  }

  ActivationTest panel;
  ViewRelays relays{diagram};
};

TEST_F(ActivationTestPanel, RectangularValuesAreConvertedAndEvaluated) {
  TypeRect("3", "4");
  EXPECT_FALSE(panel.RectYellow());
  EXPECT_EQ(panel.PolarText(0), "5.0");
  EXPECT_EQ(panel.PolarText(1), "53.13");
  EXPECT_EQ(panel.Impedance(), (TComplex{3.0f, 4.0f}));

  ASSERT_TRUE(panel.Run(relays, true));
  EXPECT_EQ(panel.RelayCaption(), "Testing  D1");
  // 3 + j4 is 3.16 from the centre (0, 5) of zone 2, inside its radius of 5, but 3.9 from the
  // centre (0, 1.5) of zone 1, whose radius is 1.5.
  EXPECT_EQ(panel.Results().phase, " 2\xB0Z 0.4s");
  EXPECT_EQ(panel.Results().ground, " ------");
  EXPECT_EQ(panel.Results().emphasis, TestLoop::Phase) << "the phase plane is chosen";

  // The emphasis follows the plane on show, not the loop that reached a zone: ground is chosen
  // although it reaches none.
  diagram.Settings().distancePlaneMode = "grnd";
  panel.Run(relays, true);
  EXPECT_EQ(panel.Results().emphasis, TestLoop::Ground);
}

TEST_F(ActivationTestPanel, AnUnreadableValueTurnsTheGridYellowAndClearsTheResults) {
  TypeRect("3", "4");
  panel.Run(relays, true);
  TypeRect("3", "4a");
  EXPECT_TRUE(panel.RectYellow());
  EXPECT_EQ(panel.Impedance(), (TComplex{3.0f, 4.0f})) << "nothing is stored";
  EXPECT_EQ(panel.PolarText(0), "5.0");
  // The last good impedance is still held, yet Run must not evaluate it while the grid is yellow.
  panel.Run(relays, true);
  EXPECT_EQ(panel.Results().phase, "");
  EXPECT_EQ(panel.Results().ground, "");
  EXPECT_EQ(panel.Results().emphasis, TestLoop::None);

  TypeRect("3", "4");
  EXPECT_FALSE(panel.RectYellow());
}

TEST_F(ActivationTestPanel, PolarValuesGiveRectangularOnesWithSmallPartsZero) {
  panel.SetPolarText(0, "10");
  panel.SetPolarText(1, "-90");
  panel.PutPolaRow(0);
  panel.PolarGridKeyUp();
  EXPECT_EQ(panel.RectText(0), "0.0");
  EXPECT_EQ(panel.RectText(1), "0.0") << "a part below 0.001, negative too, is 0";
  // The magnitude 10 typed before is kept, so the new angle alone gives R 0 and X 10.
  panel.SetPolarText(1, "90");
  panel.PolarGridKeyUp();
  EXPECT_EQ(panel.RectText(1), "10.0");
  EXPECT_EQ(panel.Impedance(), (TComplex{0.0f, 10.0f}));
}

TEST_F(ActivationTestPanel, AHiddenPanelOrAnEmptyListEvaluatesNothing) {
  TypeRect("3", "4");
  panel.Run(relays, true);
  // A marker value in the relay's own results, to show below that Run leaves them alone.
  mho.Results().PutZpar(1, {5.0f, 0.0f, 0.0f});
  // Run returns true here as well: the result tells that there is a relay to test, not that it was
  // evaluated. With the empty list below it is false.
  ASSERT_TRUE(panel.Run(relays, false));
  EXPECT_EQ(panel.Results().phase, "") << "the hidden results are cleared";
  EXPECT_EQ(mho.Results().GetZpar()[0], 5.0f) << "the relay is not evaluated";

  ViewRelays none{diagram};
  EXPECT_FALSE(panel.Run(none, true));
}

// The typed impedance needs no network voltage: a relay whose pin is on no bus is tested
// like any other, and its outcome stays as the calculation left it.
TEST_F(ActivationTestPanel, ARelayWhosePinIsOnNoBusIsTestedWithTheTypedImpedance) {
  mho.Marks().voltagePinOffNetwork = true;
  mho.Results().PutZpar(1, {5.0f, 0.0f, 0.0f});
  // 1 + j2 lies 1.12 from the centre of zone 1, within 1.5, so the smaller zone is named. 0 - j4
  // lies behind the relay, outside both circles.
  for (const auto& [r, x, phase] :
       {std::tuple{"3", "4", " 2\xB0Z 0.4s"}, {"1", "2", " 1\xB0Z 0.0s"}, {"0", "-4", " ------"}}) {
    TypeRect(r, x);
    ASSERT_TRUE(panel.Run(relays, true));
    EXPECT_EQ(panel.RelayCaption(), "Testing  D1");
    EXPECT_EQ(panel.Results().phase, phase) << r << " + j" << x;
    EXPECT_EQ(panel.Results().ground, " ------") << r << " + j" << x;
    EXPECT_EQ(panel.Results().emphasis, TestLoop::Phase);
  }
  EXPECT_EQ(mho.Results().GetZpar()[0], 5.0f) << "the relay's own outcome is not touched";
}

TEST_F(ActivationTestPanel, ResetEmptiesValuesAndResults) {
  TypeRect("3", "4");
  // Fills the results first, so that Reset has something to clear.
  panel.Run(relays, true);
  panel.Reset();
  for (int row : {0, 1}) {
    EXPECT_EQ(panel.RectText(row), "");
    EXPECT_EQ(panel.PolarText(row), "");
  }
  EXPECT_EQ(panel.Results().phase, "");
  EXPECT_EQ(panel.Results().ground, "");
}

}  // namespace
}  // namespace netprot
