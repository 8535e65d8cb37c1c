// The distance windows in the running program: a mho relay clicked on the diagram, its
// first zone set in the window's grid, and an IEC 60909 earth fault at the line's far end.

#include <gtest/gtest.h>
#include <QAction>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <string_view>

#include "model/component.h"
#include "model/kinds/distance_relays.h"
#include "model/protection_links.h"
#include "program_window_fixture.h"
#include "protection/distance/distance_rows.h"
#include "protection/distance/qt/distance_relay_window.h"
#include "protection/distance/zone_evaluation.h"

namespace netprot {
namespace {

using Cx = std::complex<double>;

// A 20 kV feeder on bus B1 feeds a 10 km line through a current transformer; the mho relay
// hangs on the transformer, takes its voltage from B1, and the fault marker sits on the
// line's far bus B2.
class DistanceWindowsTest : public testing::ProgramWindowTest {
 protected:
  static constexpr double kLength = 10.0;
  static constexpr Cx kZ1PerKm{0.1, 0.4};
  static constexpr Cx kZ0PerKm{0.25, 1.1};
  static constexpr int kBusY = 304;  // on the 16-pixel grid the relay snaps to

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    Bus("B1", 40, 600, kBusY);
    TComp& feeder = AtPin("feeder_u", "F", 1, 80, kBusY);
    const float feederData[] = {20000.0f, 0.079603f, 0.796030f, 0.0f,      0.0f,
                                0.0f,     0.238809f, 2.388089f, 0.079603f, 0.796030f};
    for (int k = 1; k <= 10; ++k) feeder.PutPar(k, feederData[k - 1]);
    TComp& ct = AtPin("CurrTrafo_d", "CT", 1, 400, kBusY);
    const Point start = ct.GetNxy(2);
    TComp& line = AtPin("Trline_d", "L1", 1, start.x, start.y);
    const double z[] = {kZ1PerKm.real(), 0.0, kZ1PerKm.imag(), kLength, kZ0PerKm.real(), kZ0PerKm.imag()};
    for (int k = 1; k <= 6; ++k) line.PutPar(k, static_cast<float>(z[k - 1]));
    line.PutPar(24, 1.0f);
    const Point end = line.GetNxy(2);
    Bus("B2", end.x - 64, end.x + 64, end.y);
    AtPin("Short_d", "SC", 1, end.x + 32, end.y);

    relay = &AtPin("measZ_d", "D", 1, 0, 0);
    const Point hook = RelayHookPoint(*relay);
    const Point secondary = ct.GetNxy(3);
    relay->SetCoord(relay->Left() + secondary.x - hook.x, relay->Top() + secondary.y - hook.y);
    ASSERT_EQ(relay->GetNxy(1).y, kBusY) << "the relay's voltage pin lies on B1";

    // The relay looks along the line; k0 of the line; the earth plane's zone 2 at 150 %.
    const Cx k0 = (kZ0PerKm - kZ1PerKm) / (3.0 * kZ1PerKm);
    relay->PutPar(DistanceRelayPar::K0, static_cast<float>(std::abs(k0)));
    relay->PutPar(DistanceRelayPar::K0Angle, static_cast<float>(std::arg(k0) * 180.0 / std::numbers::pi));
    relay->PutPar(MhoPar::Zang, LineAngle());
    relay->PutPar(kMhoSlots.lineImpedance, LineZ());
    relay->PutPar(kMhoSlots.lineAngle, LineAngle());
    for (int k = 0; k < kDistanceZones; ++k) {
      relay->PutPar(Slot(MhoPar::PhaseReach1) + k, 0.0f);
      relay->PutPar(Slot(MhoPar::GroundReach1) + k, 0.0f);
    }
    relay->PutPar(Slot(MhoPar::GroundReach1) + 1, 1.5f * LineZ());
    relay->PutPar(Slot(MhoPar::GroundTime1) + 1, 0.4f);
    relay->PutPar(kMhoSlots.options, 0.0f);
    Diagram().Settings().distancePlaneMode = "auto";
    Diagram().Settings().zeroVoltageMode = "+-";
  }

  static float LineZ() { return static_cast<float>(std::abs(kLength * kZ1PerKm)); }
  static float LineAngle() { return static_cast<float>(std::arg(kZ1PerKm) * 180.0 / std::numbers::pi); }

  TComp& AtPin(std::string_view image, std::string label, int pin, int x, int y, int width = 0) {
    Telcomp& type = *PaletteType(image);
    TComp& c = *Diagram().NewComp(type, {.left = 0, .top = 0, .width = width, .height = width > 0 ? 8 : 0});
    const Point p = c.GetNxy(pin);
    c.SetCoord(c.Left() + x - p.x, c.Top() + y - p.y);
    c.PutLabel(label);
    return c;
  }
  void Bus(std::string label, int x1, int x2, int y) {
    AtPin("bush_a", std::move(label), 1, x1, y, x2 - x1).PutPar(1, 20000.0f);
  }

  TComp* relay = nullptr;
};

TEST_F(DistanceWindowsTest, ZoneOneSetInTheWindowLeavesAFarEndEarthFaultToZoneTwo) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  auto* mhoWindow = qobject_cast<TDistrel*>(Form("TDistrel"));
  ASSERT_NE(mhoWindow, nullptr);
  ASSERT_TRUE(mhoWindow->isVisible()) << "a click on the relay shows its window";
  EXPECT_EQ(mhoWindow->Model().GetActRel(), relay);

  // Zone 1 of the earth plane at 80 % of the line, typed into the grid, then OK.
  QTableWidget* grid = mhoWindow->Grid();
  const int zone1 = RowOfSlot(Slot(MhoPar::GroundReach1));
  ASSERT_EQ(FromQString(grid->item(zone1, 0)->text()), "Z1mag(21N)");
  grid->item(zone1, 1)->setText(QString::number(0.8 * LineZ()));
  QTest::mouseClick(mhoWindow->findChild<QToolButton*>("OKBut"), Qt::LeftButton);
  EXPECT_NEAR(relay->GetPar(MhoPar::GroundReach1), 0.8f * LineZ(), 1e-3f);

  // "LE" with IEC 60909 at the far end.
  Child<QToolButton>("IECBut")->setChecked(true);
  QTest::mouseClick(Child<QToolButton>("EarthFaultBut"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->cursor().shape() == Qt::ArrowCursor; }, 5000));

  const TComplex loop{relay->GetVar(1), relay->GetVar(2)};
  EXPECT_EQ(relay->GetDescrP()[1], "2\xB0Z 0.4s") << "the relay's box shows zone 2 with its time";
  const float phi = LineAngle() * std::numbers::pi_v<float> / 180.0f;
  EXPECT_FALSE(InMhoZone(0.8f * LineZ(), phi, loop)) << "outside zone 1";
  EXPECT_TRUE(InMhoZone(1.5f * LineZ(), phi, loop)) << "inside zone 2";

  // The window shows the diagram of the fault for the clicked relay again.
  Click(*relay);
  EXPECT_TRUE(mhoWindow->isVisible());
  EXPECT_FALSE(mhoWindow->Pane().Widget().property("redrawTag").toString().isEmpty()) << "the diagram is drawn";
}

TEST_F(DistanceWindowsTest, HideDistanceRelayGraphsKeepsTheWindowsHidden) {
  if (auto* box = Child<QAction>("DistRelBox")) box->setChecked(true);
  Click(*relay);
  QWidget* mhoWindow = Form("TDistrel");
  ASSERT_TRUE(mhoWindow->isVisible());
  auto* hide = Child<QToolButton>("DistRelayBut");
  ASSERT_EQ(hide->toolTip(), "Hide distance relay graphs");
  hide->click();
  EXPECT_FALSE(mhoWindow->isVisible());
  Click(*relay);
  EXPECT_FALSE(mhoWindow->isVisible()) << "a click fills the window but does not show it";
  EXPECT_EQ(qobject_cast<TDistrel*>(mhoWindow)->Model().GetActRel(), relay);
  hide->click();
  Click(*relay);
  EXPECT_TRUE(mhoWindow->isVisible());
}

}  // namespace
}  // namespace netprot
