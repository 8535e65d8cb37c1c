// The capacitor and machine rows of the parameter window: reactive power from capacitance
// and back, the bank's totals, and the machines' own base.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/component/component.h"
#include "model/kinds/impedances.h"
#include "model/kinds/sources.h"
#include "model/text/number_text.h"
#include "params_fixture.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;

constexpr int kC = Slot(CapacitorPar::C), kNp = Slot(CapacitorPar::Np), kNs = Slot(CapacitorPar::Ns);
constexpr int kV = Slot(CapacitorPar::V), kQ = Slot(CapacitorPar::Q);

class KindPanelTest : public ParamWindowTest {
 protected:
  TComp& Capacitor(float c, float np, float ns) {
    TComp& cap = Place("Cap_d_img");
    cap.PutPar(kC, c);
    cap.PutPar(kNp, np);
    cap.PutPar(kNs, ns);
    cap.PutPar(kV, 10000.0f);
    return cap;
  }
  TComp& Generator(float vn, float van, float x) {
    TComp& g = Place("Gener_d_img");
    g.PutPar(GeneratorPar::Vn, vn);
    g.PutPar(GeneratorPar::VAn, van);
    g.PutPar(GeneratorPar::X, x);
    return g;
  }
};

TEST_F(KindPanelTest, ACapacitorsReactivePowerFollowsItsCapacitanceAndBack) {
  TComp& cap = Capacitor(1e-6f, 1, 1);
  Open(cap);
  const float q = 2 * std::numbers::pi_v<float> * 50 * 1e-6f * 1e8f;
  EXPECT_NEAR(Physical(kQ), 31415.9f, 0.1f);
  EXPECT_NEAR(Physical(kQ), q, 0.5f);
  EXPECT_EQ(window.Grid().Cell(kNameCol, kC), "C (one cap.)");
  EXPECT_EQ(window.Grid().Cell(kNameCol, kQ), "Q (one cap.)");
  EXPECT_EQ(window.Grid().Cell(kNameCol, kNp), "Np");

  window.EditCell(kPhysicalCol, kQ, FloatToEngText(2 * q));
  EXPECT_NEAR(Physical(kC), 2e-6f, 1e-10f);
  // Its per-unit value is that of the reactance: 1 / (2 pi 50 Zbase C) with Zbase 1 ohm.
  EXPECT_NEAR(PerUnit(kC), 1 / (2 * std::numbers::pi_v<float> * 50 * 2e-6f), 1.0f);
  ASSERT_TRUE(window.Ok());
  EXPECT_NEAR(cap.GetPar(kC), 2e-6f, 1e-10f);
  EXPECT_NEAR(cap.GetPar(kQ), 2 * q, 1.0f);
}

TEST_F(KindPanelTest, TheBankLabelsCountTheUnits) {
  Open(Capacitor(1e-6f, 2, 4));
  EXPECT_EQ(window.Capacitor().EquivalentText(), "C eq = 5E-7F");
  EXPECT_EQ(window.Capacitor().CountText(), "Nt = 24 capacitors");
  window.EditCell(kPhysicalCol, kNs, "0");
  EXPECT_EQ(window.Capacitor().EquivalentText(), "Ct = ?");
  EXPECT_EQ(window.Capacitor().CountText(), "Nt = ?");
  window.EditCell(kPhysicalCol, kNs, "1");
  EXPECT_EQ(window.Capacitor().CountText(), "Nt = 6 capacitors");
}

TEST_F(KindPanelTest, AGeneratorInItsOwnBase) {
  TComp& g = Generator(10000.0f, 1e8f, 0.2f);
  Open(g);
  EXPECT_EQ(window.Machine().ZgText(), " = 1");
  EXPECT_EQ(window.Machine().VnText(), " = 10e3V");
  EXPECT_EQ(window.Machine().VAnText(), " = 100e6VA");
  EXPECT_EQ(window.Machine().Cell(Slot(GeneratorPar::X)), "0.2");

  window.SetMachineBaseShown(true);
  EXPECT_FALSE(window.PerUnitShown());
  EXPECT_FALSE(window.Editable(kPhysicalCol, 1));  // the grid is the machine base's now
  window.EditMachineBase(Slot(GeneratorPar::X), "1.5");
  EXPECT_FLOAT_EQ(Physical(Slot(GeneratorPar::X)), 1.5f);
  window.EditMachineBase(Slot(GeneratorPar::X), "x");
  EXPECT_TRUE(window.Machine().Yellow());
  EXPECT_FALSE(window.Ok());
  window.EditMachineBase(Slot(GeneratorPar::X), "1.5");
  window.SetPerUnitShown(true);
  EXPECT_FALSE(window.MachineBaseShown());
  ASSERT_TRUE(window.Ok());
  EXPECT_FLOAT_EQ(g.GetPar(GeneratorPar::X), 1.5f);

  // An edit of the rated power gives the base again.
  Open(g);
  window.EditCell(kPhysicalCol, Slot(GeneratorPar::VAn), "25e6");
  EXPECT_EQ(window.Machine().ZgText(), " = 4");
  EXPECT_EQ(window.Machine().VAnText(), " = 25e6VA");
}

// A value in the machine's own base that comes back as it was shown (Escape puts it back as
// if typed) leaves the stored value as it was, not the base's rounding of it.
TEST_F(KindPanelTest, AMachineBaseValueTypedBackLeavesTheMachineAsItWas) {
  TComp& g = Generator(111e3f, 30e6f, 50.0f);
  Open(g);
  window.SetMachineBaseShown(true);
  diagram.SetModified(false);
  const int x = Slot(GeneratorPar::X);
  const std::string shown = window.Machine().Cell(x);
  window.EditMachineBase(x, "9");
  window.EditMachineBase(x, shown);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, x), "50");
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(g.GetPar(GeneratorPar::X), 50.0f);
  EXPECT_FALSE(diagram.Modified());
}

TEST_F(KindPanelTest, ASynchronousMotorsRatedPowerIsItsFifteenthAndItKeepsItsBaseSheet) {
  TComp& m = Place("Moto_d_img");
  m.PutPar(SynchMotorPar::Vn, 6000.0f);
  m.PutPar(SynchMotorPar::VAn, 2e6f);
  Open(m);
  EXPECT_EQ(window.Machine().VAnText(), " = 2e6VA");
  EXPECT_EQ(window.Machine().ZgText(), " = 18");
  window.SetMachineBaseShown(true);
  ASSERT_TRUE(window.Ok());
  Open(m);
  EXPECT_TRUE(window.MachineBaseShown());
  // A generator shown next releases it.
  window.Cancel();
  Open(Place("Gener_d_img"));
  EXPECT_FALSE(window.MachineBaseShown());
}

}  // namespace
}  // namespace netprot
