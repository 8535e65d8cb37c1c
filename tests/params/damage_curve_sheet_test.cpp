// Ampacity limits and the damage-curve settings of two-winding transformers: the
// diagram's one damage-curve owner, the curve cells, the colour grid and the data panel.

#include <gtest/gtest.h>

#include <cmath>

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/impedances.h"
#include "model/kinds/transformers.h"
#include "model/results/calculation_codes.h"
#include "params/damage_curve_sheet.h"
#include "params_fixture.h"

namespace netprot {
namespace {

using E = TransformerExtPar;
using testing::ParamWindowTest;

class DamageCurveTest : public ParamWindowTest {
 protected:
  // Read from the diagram on each call, so a check made after a window action sees the owner as it
  // is then.
  CompHandle Owner() const { return diagram.FileLists().damageCurveTransformer; }
};

// ShowDamageCurve works as a toggle: a second call with the same number switches that curve off.
// The diagram holds one owner, so showing a curve of t2 has to clear the flags of t1 as well as
// replace the handle.
TEST_F(DamageCurveTest, ShowingACurveOfAnotherTransformerMovesTheOwnership) {
  TComp& t1 = Place("trafoyy_d_img");
  TComp& t2 = Place("TrafoYD_d_img");
  Open(t1);
  window.ShowDamageCurve(1);
  EXPECT_EQ(Owner(), &t1);
  EXPECT_EQ(t1.GetPar(E::Curve1InUse), 1.0f);
  EXPECT_EQ(t1.GetPar(CurveParameter(1, curve_row::NameV)), -1.0f);
  EXPECT_EQ(t1.GetPar(CurveParameter(1, curve_row::NameT)), -1.0f);
  window.ShowDamageCurve(3);
  EXPECT_TRUE(window.Curves().Shown(3));
  window.Cancel();  // the flags are stored at once, Cancel keeps them
  EXPECT_EQ(t1.GetPar(E::Curve3InUse), 1.0f);

  // Cleared here so that the Modified check further down can't be met by the placing and editing
  // of t1.
  diagram.SetModified(false);
  Open(t2);
  window.ShowDamageCurve(2);
  EXPECT_EQ(Owner(), &t2);
  EXPECT_EQ(t2.GetPar(E::Curve2InUse), 1.0f);
  // Curves 1 and 3 were on; all three flags are read so that none stays behind on the former
  // owner.
  for (E flag : {E::Curve1InUse, E::Curve2InUse, E::Curve3InUse}) EXPECT_EQ(t1.GetPar(flag), 0.0f);
  EXPECT_TRUE(diagram.Modified());
  // Switching off the owner's last curve leaves the diagram without one.
  window.ShowDamageCurve(2);
  EXPECT_EQ(t2.GetPar(E::Curve2InUse), 0.0f);
  EXPECT_EQ(Owner(), nullptr);
}

// HideComp gives up the ownership but resets only the flag of curve 1. A set in-use flag therefore
// doesn't prove that its transformer owns the chart.
TEST_F(DamageCurveTest, RemovingTheOwnerReleasesTheChartAndClearsOnlyItsFirstCurve) {
  TComp& t = Place("TrafoDD_d_img");
  Open(t);
  window.ShowDamageCurve(1);
  window.ShowDamageCurve(3);
  ASSERT_EQ(Owner(), &t);
  t.HideComp();
  EXPECT_EQ(Owner(), nullptr);
  EXPECT_EQ(t.GetPar(E::Curve1InUse), 0.0f);
  EXPECT_EQ(t.GetPar(E::Curve3InUse), 1.0f);
  EXPECT_FALSE(window.Visible());

  // A window on another component keeps its input when a transformer goes.
  TComp& other = Place("TrafoDD_d_img");
  TComp& load = Place("Load_d_img");
  Open(load);
  // Typed but not yet stored, so the cell would lose the 7 if the window reset itself when the
  // other component goes.
  window.EditCell(kPhysicalCol, 1, "7");
  other.HideComp();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 1), "7");
}

TEST_F(DamageCurveTest, CurveCellsGoIntoTheTransformersParameters) {
  TComp& t = Place("trafoyy_d_img");
  Open(t);
  window.SetSheet(ParamSheet::DamageCurves);
  EXPECT_EQ(window.Sheet(), ParamSheet::DamageCurves);
  // The in-use and colour cells refuse typed text; those values change through ShowDamageCurve and
  // ChooseCurveColour.
  EXPECT_FALSE(window.EditCurve(1, curve_row::InUse, "1"));
  EXPECT_FALSE(window.EditCurve(1, curve_row::Colour, "3"));
  EXPECT_TRUE(window.EditCurve(2, curve_row::CurrentFactor, "1.5"));
  // CurveParameter serves both as grid row and as parameter slot, so a curve edit shows in the
  // parameter grid before anything is stored.
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, CurveParameter(2, curve_row::CurrentFactor)), "1.5");
  // The three names are stored as one string with a semicolon after each, so a semicolon inside a
  // name would split it in two.
  EXPECT_FALSE(window.EditCurve(1, curve_row::Name, "oil;1"));
  EXPECT_EQ(host.messages.back(), MessageButtonCaption(kSemicolonRefused));
  EXPECT_TRUE(window.EditCurve(1, curve_row::Name, "oil 1"));
  window.ChooseCurveAir(3, true);
  EXPECT_TRUE(window.Curves().Air(3));
  window.ChooseCurveUserPoints(2, true);
  EXPECT_TRUE(window.Curves().UserPoints(2));
  // Colour swatch column 2, row 3 (from 0) is colour 2 x 4 + 3 + 1.
  window.ChooseCurveColour(1, 2 * 20 + 5, 3 * 20 + 5);
  EXPECT_EQ(window.Curves().Cell(1, curve_row::Colour), "12");
  // Text that is no number stays in the cell, turns the sheet yellow and makes Ok fail until it is
  // corrected.
  window.EditCurve(3, curve_row::Thickness, "thick");
  EXPECT_TRUE(window.Yellow(InputSheet::DamageCurves));
  EXPECT_FALSE(window.Ok());
  window.EditCurve(3, curve_row::Thickness, "2");
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(CurveParameter(2, curve_row::CurrentFactor)), 1.5f);
  EXPECT_EQ(t.GetTextPar(CurveParameter(1, curve_row::Name)), "oil 1");
  // Renaming curve 1 rewrites the joined string, and the names of curves 2 and 3 must survive
  // that.
  EXPECT_EQ(t.GetStringPar(0), "oil 1;test2;test3;");
  EXPECT_EQ(t.GetPar(CurveParameter(3, curve_row::OilAir)), 1.0f);
  EXPECT_EQ(t.GetPar(CurveParameter(2, curve_row::StdUser)), 1.0f);
  EXPECT_EQ(t.GetPar(CurveParameter(1, curve_row::Colour)), 12.0f);
  EXPECT_EQ(t.GetPar(CurveParameter(3, curve_row::Thickness)), 2.0f);
}

TEST_F(DamageCurveTest, TheDataPanelShowsTheFullLoadCurrentOfTheValuesBeingEdited) {
  TComp& t = Place("trafoyy_d_img");
  t.PutPar(TwoWindingPar::V1, 10000.0f);
  t.PutPar(TransformatorYYPar::VAn, 1e6f);
  Open(t);
  CurveDataTexts data = window.CurveDataPanel();
  // 1e6 / (√3 × 10000) = 57.735.
  EXPECT_EQ(data.fullLoad, "Full Load Amp = 57.735 A");
  EXPECT_EQ(data.voltage, "Prim.Voltage = 10e3 V");
  EXPECT_EQ(data.power, "Base power = 1e6 VA");
  EXPECT_TRUE(data.powerUsable);
  // Row 1 is the primary voltage. Doubling it halves the current to 28.8675 A before Ok, so the
  // panel reads the window's values, not the transformer's.
  window.EditCell(kPhysicalCol, 1, "20000");
  EXPECT_EQ(window.CurveDataPanel().fullLoad, "Full Load Amp = 28.8675 A");
  // A zero first argument gives 1 A instead of a division by zero.
  EXPECT_EQ(CurveData(0.0f, 5.0f, "").fullLoad, "Full Load Amp = 1 A");
  EXPECT_FALSE(CurveData(1.0f, 999.0f, "").powerUsable);
}

TEST_F(DamageCurveTest, AmpacityLimitsLieInTheKindsRows) {
  // The limits' rows are their parameters, also for the three-winding transformer.
  struct Case {
    const char* image;
    // 0 stands for a kind without ampacity limits; otherwise limit i is parameter firstRow + i.
    int firstRow;
  };
  for (const Case& c : {Case{"trafoyy_d_img", 20}, Case{"Gener_d_img", 20}, Case{"Cap_d_img", 6},
                        Case{"Trafo3w_d_img", 34}, Case{"Load_d_img", 0}}) {
    SCOPED_TRACE(c.image);
    TComp& comp = Place(c.image);
    if (c.firstRow > 0) comp.PutPar(c.firstRow, 11.0f);
    Open(comp);
    EXPECT_EQ(window.HasAmpacity(), c.firstRow > 0);
    if (c.firstRow == 0) continue;
    EXPECT_EQ(window.AmpacityCell(0), "11");
    // For a first row of 20, limits 3 and 1 go to parameters 23 and 21.
    window.EditAmpacity(3, "400");
    window.EditAmpacity(1, "x");
    EXPECT_TRUE(window.Yellow(InputSheet::Ampacity));
    EXPECT_FALSE(window.Ok());
    window.EditAmpacity(1, "300");
    ASSERT_TRUE(window.Ok());
    EXPECT_EQ(comp.GetPar(c.firstRow + 1), 300.0f);
    EXPECT_EQ(comp.GetPar(c.firstRow + 3), 400.0f);
  }
}

// Writing the window back marks the transformer by the limit its current reaches, while
// limits are checked.
TEST_F(DamageCurveTest, WrittenLimitsMarkTheTransformerAtOnce) {
  TComp& t = Place("trafoyy_d_img");
  t.PutPar(TransformatorYYPar::Parall, 1.0f);
  // Only phase b is given a current here, so one phase over a limit is enough for the mark.
  t.Results().PutVar(PhaseSetSlot(TwoWindingVar::I1r, 1, t.Results().GetNvar()), "test", 250.0f);  // phase b
  ASSERT_NE(t.GetpImage(), nullptr);
  // The solved state and the ampacity option are set before Ok, because writing the window back is
  // what evaluates the limits.
  diagram.SetApplOp(ApplOpCode::NetworkSolved);
  diagram.Calculation().options.ampacityChecked = true;
  Open(t);
  window.EditAmpacity(0, "100");
  window.EditAmpacity(1, "200");
  ASSERT_TRUE(window.Ok());
  EXPECT_TRUE(t.GetpImage()->visible);
  // 250 A passes both 100 and 200, and the tag names the higher, second limit.
  EXPECT_EQ(t.GetpImage()->tag, 2);
  EXPECT_EQ(t.GetpImage()->hint, "Amp. limit exceeded");
  Open(t);
  // The current is still 250 A, now below the lowest edited limit of 300, so the same write-back
  // has to take the mark away.
  window.EditAmpacity(0, "300");
  window.EditAmpacity(1, "400");
  ASSERT_TRUE(window.Ok());
  EXPECT_FALSE(t.GetpImage()->visible);
}

}  // namespace
}  // namespace netprot
