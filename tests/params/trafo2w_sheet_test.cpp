// The two-winding transformer's impedance sheet: percentages on the transformer's own base
// impedance turned at once into the ohmic R, X, R0, X0 of the parameter grid.

#include <gtest/gtest.h>

#include <cmath>

#include "model/component/component.h"
#include "model/kinds/transformers.h"
#include "params/trafo2w_sheet.h"
#include "params_fixture.h"

// Its own namespace: the parameter-window tests name the transformer slots alike.
namespace netprot::trafo2w_sheet_test {
namespace {

using namespace imped_row;
using testing::ParamWindowTest;

// These serve both as parameter slots of the component and as rows of the parameter grid. kX0 and
// kR0 hold for the default image only: the delta-delta type keeps another value in slot 6.
constexpr int kV1 = 1, kX = 3, kR = 4, kIo = 5, kX0 = 6, kR0 = 7;

// Edits go through the window, which recalculates the sheet and the grid at once, while the
// component keeps its old parameters until Ok. The tests therefore read Physical for the pending
// value and GetPar for the stored one.
class TwoWindingSheetTest : public ParamWindowTest {
 protected:
  // 10 kV, 1 MVA: the transformer base impedance is 100 ohms.
  TComp& Open10kV1MVA(std::string_view image = "trafoyy_d_img") {
    // The parameters go in before Open, so that the sheet starts from them. With a base of 100
    // ohms each percentage equals its number of ohms, which keeps the expected values easy to
    // follow.
    TComp& t = Place(image);
    t.PutPar(kV1, 10000.0f);
    t.PutPar(VAnParIndex(&t), 1e6f);
    t.PutPar(kR, 1.0f);
    t.PutPar(kX, 5.0f);
    Open(t);
    window.SetSheet(ParamSheet::Impedances);
    return t;
  }
  TwoWindingSheet& Sheet() { return window.TwoWinding(); }
  // An unreadable or empty cell gives -12345, which fails the comparison instead of reading an
  // empty optional.
  float CellValue(int row) { return ReadCellNumber(Sheet().Cell(row)).value_or(-12345.0f); }
};

TEST_F(TwoWindingSheetTest, MagnitudeAndResistanceGiveTheOhmicResistanceAndReactance) {
  Open10kV1MVA();
  EXPECT_EQ(window.Sheet(), ParamSheet::Impedances);
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(), 100.0f);
  EXPECT_EQ(Sheet().Labels().baseZ, " = 100");
  window.EditImpedance(Z1, "10");
  window.EditImpedance(R1, "6");
  // The angle is acos(6 / 10) = 53.13 degrees, the reactance sqrt(100 - 36) = 8, and X/R is 8 / 6.
  EXPECT_EQ(Sheet().Cell(Phi1), "53.13");
  EXPECT_EQ(Sheet().Cell(XR1), "1.3333");
  EXPECT_FLOAT_EQ(Physical(kR), 6.0f);
  EXPECT_FLOAT_EQ(Physical(kX), 8.0f);
  EXPECT_FLOAT_EQ(PerUnit(kX), 8.0f);  // per-unit bases 1 kV, 1 MVA: 1 ohm
  EXPECT_EQ(Sheet().Labels().r, "R = 6");
  EXPECT_EQ(Sheet().Labels().x, "X = 8");
  EXPECT_EQ(Sheet().Labels().z1, "Z1 = 10");
  EXPECT_FALSE(window.HasInvalidInput());
}

TEST_F(TwoWindingSheetTest, AResistanceAboveTheMagnitudeIsYellowAndWritesNothing) {
  TComp& t = Open10kV1MVA();
  window.EditImpedance(Z1, "10");
  window.EditImpedance(R1, "6");
  // 100 - 144 is negative, so no real reactance exists. The grid keeps the last whole pair, 6 and
  // 8, and Ok refuses to store while the mark stands.
  window.EditImpedance(R1, "12");
  EXPECT_TRUE(window.Yellow(InputSheet::Impedances));
  EXPECT_FLOAT_EQ(Physical(kR), 6.0f);
  EXPECT_FLOAT_EQ(Physical(kX), 8.0f);
  EXPECT_FALSE(window.Ok());
  EXPECT_EQ(t.GetPar(kR), 1.0f);
  // A larger magnitude makes the pair whole again.
  window.EditImpedance(Z1, "13");
  EXPECT_FALSE(window.HasInvalidInput());
  // The pending resistance of 12 was kept in its cell, so the new magnitude completes it: sqrt(169
  // - 144) = 5.
  EXPECT_FLOAT_EQ(Physical(kR), 12.0f);
  EXPECT_FLOAT_EQ(Physical(kX), 5.0f);
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(kR), 12.0f);
  EXPECT_EQ(t.GetPar(kX), 5.0f);
}

TEST_F(TwoWindingSheetTest, InTheRatioModeTheZeroSequenceFollowsThePositiveOne) {
  TComp& t = Open10kV1MVA();
  window.EditImpedance(Z1, "10");
  window.EditImpedance(R1, "6");
  // In this mode the two ratios are typed and Z0 becomes a result. X0 is then 0.9 x 8 = 7.2, and
  // R0 is 1 x 6.
  Sheet().SetZeroEntry(ImpedanceEntry::Ratios);
  EXPECT_FALSE(Sheet().IsInput(Z0));
  EXPECT_TRUE(Sheet().IsInput(X0X1));
  window.EditImpedance(R0R1, "1");
  window.EditImpedance(X0X1, "0.9");
  EXPECT_FLOAT_EQ(Physical(kX0), 7.2f);
  EXPECT_FLOAT_EQ(Physical(kR0), 6.0f);
  EXPECT_FLOAT_EQ(CellValue(R0), 6.0f);
  // A new positive sequence takes the zero sequence with it.
  window.EditImpedance(R1, "8");
  // The ratios are held and the ohms recalculated: X1 drops to sqrt(100 - 64) = 6, so X0 becomes
  // 5.4, while R0 follows R1 to 8.
  EXPECT_FLOAT_EQ(Physical(kR0), 8.0f);
  EXPECT_NEAR(Physical(kX0), 0.9f * std::sqrt(100.0f - 64.0f), 1e-4);
  ASSERT_TRUE(window.Ok());
  EXPECT_NEAR(t.GetPar(TransformatorYYPar::X0), 5.4f, 1e-4);
  EXPECT_EQ(t.GetPar(TransformatorYYPar::R0), 8.0f);
}

// |Z1| typed beside R1 keeps R1, and R0/R1 stays as the zero sequence left it; X0/X1
// follows the new X1.
TEST_F(TwoWindingSheetTest, AMagnitudeTypedBesideTheResistanceLeavesR0OverR1) {
  Open10kV1MVA();
  window.EditImpedance(Z1, "10");
  window.EditImpedance(R1, "0");
  window.EditImpedance(Z0, "20");
  window.EditImpedance(R0, "2");
  ASSERT_FLOAT_EQ(CellValue(R0R1), 1e6f) << "no R1 to divide by";
  window.EditImpedance(Z1, "12");
  EXPECT_FLOAT_EQ(CellValue(R0R1), 1e6f);
  // R1 is still 0, so X1 is the whole magnitude of 12, and X0 is sqrt(400 - 4) = 19.9, giving
  // about 1.658.
  EXPECT_NEAR(CellValue(X0X1), std::sqrt(400.0f - 4.0f) / 12.0f, 1e-4);
  EXPECT_FALSE(window.HasInvalidInput());
}

TEST_F(TwoWindingSheetTest, TheAngleAndXOverRModesGiveTheSameImpedanceAnotherWay) {
  Open10kV1MVA();
  window.EditImpedance(Z1, "10");
  Sheet().SetPositiveEntry(ImpedanceEntry::Angle);
  EXPECT_FALSE(Sheet().IsInput(R1));
  window.EditImpedance(Phi1, "30");
  // 10 cos 30 is 8.66 and 10 sin 30 is 5; X/R is tan 30 = 0.57735.
  EXPECT_NEAR(Physical(kR), 8.66025f, 1e-4);
  EXPECT_NEAR(Physical(kX), 5.0f, 1e-4);
  EXPECT_EQ(Sheet().Cell(XR1), "0.57735");
  EXPECT_EQ(Sheet().Cell(Phi1), "30");  // the typed cell keeps the user's text
  Sheet().SetPositiveEntry(ImpedanceEntry::XR);
  window.EditImpedance(XR1, "1");
  EXPECT_EQ(Sheet().Cell(Phi1), "45");
  EXPECT_NEAR(Physical(kR), 7.07107f, 1e-4);
  EXPECT_NEAR(Physical(kX), 7.07107f, 1e-4);
  // The zero sequence in its angle mode.
  Sheet().SetZeroEntry(ImpedanceEntry::Angle);
  window.EditImpedance(Z0, "20");
  window.EditImpedance(Phi0, "90");
  // At 90 degrees the impedance is all reactance. The comparison has a tolerance because the
  // cosine of a rounded right angle need not be exactly zero.
  EXPECT_NEAR(Physical(kR0), 0.0f, 1e-4);
  EXPECT_NEAR(Physical(kX0), 20.0f, 1e-4);
}

TEST_F(TwoWindingSheetTest, TheFanCooledBaseChangesThePercentagesAndKeepsTheOhms) {
  TComp& t = Open10kV1MVA();
  window.EditImpedance(Z1, "10");
  window.EditImpedance(R1, "6");
  window.TwoWinding().EditFanPower("2e6");
  // The fan-cooled power typed on the sheet lands in row 57 of the parameter grid, from where Ok
  // stores it.
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 57), "2e6");
  Sheet().ChooseBasePower(TrafoBasePower::FanCooled);
  // Doubling the power halves the base: 10 kV squared over 2 MVA is 50 ohms. The same 10 and 6
  // ohms then read as 20 and 12 percent.
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(), 50.0f);
  EXPECT_FLOAT_EQ(CellValue(Z1), 20.0f);
  EXPECT_FLOAT_EQ(CellValue(R1), 12.0f);
  EXPECT_FLOAT_EQ(Physical(kR), 6.0f);
  EXPECT_FLOAT_EQ(Physical(kX), 8.0f);
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(TransformerExtPar::VAnf), 2e6f);
  EXPECT_EQ(t.GetPar(TransformerExtPar::BPflag), 1.0f);
  // The choice is the transformer's: shown again, the sheet opens on the fan-cooled base.
  Open(t);
  EXPECT_EQ(Sheet().BasePower(), TrafoBasePower::FanCooled);
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(), 50.0f);
  // A base power of zero would leave no finite base impedance, so the cell is marked.
  Sheet().EditFanPower("0");
  EXPECT_TRUE(window.Yellow(InputSheet::FanPower));
}

TEST_F(TwoWindingSheetTest, AVoltageEditedInTheGridMovesTheBase) {
  Open10kV1MVA();
  window.EditImpedance(Z1, "10");
  window.SetSheet(ParamSheet::Main);
  window.EditCell(kPhysicalCol, kV1, "20000");
  // The base grows with the square of the voltage: 20 kV squared over 1 MVA is 400 ohms, of which
  // the unchanged 10 ohms are 2.5 percent.
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(), 400.0f);
  EXPECT_EQ(Sheet().Labels().v1, "V1 = 20000V");
  EXPECT_FLOAT_EQ(CellValue(Z1), 2.5f);  // the ohms stay
}

TEST_F(TwoWindingSheetTest, TheNoLoadCurrentIsShownInTimesTheNominalCurrent) {
  TComp& t = Place("trafoyy_d_img");
  t.PutPar(kV1, 10000.0f);
  t.PutPar(TransformatorYYPar::VAn, 1e6f);
  // The nominal current is about 57.7 A, so the stored 0.577 A shows as 0.01. The grid keeps
  // amperes and only the sheet shows the multiple.
  const float in = 1e6f / (std::sqrt(3.0f) * 10000.0f);
  t.PutPar(kIo, 0.01f * in);
  Open(t);
  EXPECT_EQ(Sheet().NoLoadText(), "0.01");
  Sheet().EditNoLoad("0.02");
  EXPECT_NEAR(Physical(kIo), 0.02f * in, 1e-5);
  Sheet().EditNoLoad("?");
  EXPECT_TRUE(window.Yellow(InputSheet::NoLoadCurrent));
}

TEST_F(TwoWindingSheetTest, ADeltaDeltaTransformerHasNoZeroSequence) {
  TComp& t = Open10kV1MVA("TrafoDD_d_img");
  // The loop relies on the zero-sequence rows being numbered without a gap from Z0 to XR0.
  for (int row = Z0; row <= XR0; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Sheet().Cell(row), "");
    EXPECT_FALSE(Sheet().IsInput(row));
  }
  // Text typed into a cell that is no input is ignored, not marked, so it cannot hold up Ok.
  window.EditImpedance(Z0, "x");
  EXPECT_FALSE(window.HasInvalidInput());
  window.EditImpedance(Z1, "10");
  window.EditImpedance(R1, "6");
  EXPECT_FLOAT_EQ(Physical(kX), 8.0f);
  EXPECT_EQ(Sheet().Labels().x0, "X0 = 1e6");
  ASSERT_TRUE(window.Ok());
  // The 1e6 shown for X0 is for display; storing it would overwrite the unrelated value in this
  // slot.
  EXPECT_EQ(t.GetPar(TransformatorDDPar::Gx), 0.0f);  // slot 6 is no X0 here
  EXPECT_EQ(t.GetPar(TransformatorDDPar::X), 8.0f);
}

TEST_F(TwoWindingSheetTest, AnEntryModeLeftClearsTheMarksOfTheCellsItNoLongerUses) {
  Open10kV1MVA();
  window.EditImpedance(R1, "abc");
  EXPECT_TRUE(window.Yellow(InputSheet::Impedances));
  // R1 turns from an input into a result here. A mark left on it would concern a cell that can no
  // longer be typed into.
  Sheet().SetPositiveEntry(ImpedanceEntry::Angle);
  EXPECT_FALSE(window.HasInvalidInput());
}

}  // namespace
}  // namespace netprot::trafo2w_sheet_test
