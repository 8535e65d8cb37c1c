// The three-winding transformer: its tables, its type procedures, its connection selectors
// and its impedance sheet with the eight base modes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram_file.h"
#include "model/diagram/param_window_groups.h"
#include "model/kinds/transformers.h"
#include "params/trafo3w_procedures.h"
#include "params/trafo3w_sheet.h"
#include "params/trafo3w_tables.h"
#include "params_fixture.h"
#include "temp_folder.h"

namespace netprot {
namespace {

using P = ThreeWindingPar;
using testing::ParamWindowTest;

class ThreeWindingTest : public ParamWindowTest {
 protected:
  ThreeWindingSheet& Sheet() { return window.ThreeWinding(); }
  // A dropped transformer with the voltages and the primary power, its sheet on show.
  TComp& OpenSheet(float vp, float vs, float vt, float vap) {
    TComp& t = Drop("Trafo3w_d_img");
    window.Cancel();
    t.PutPar(P::Vp, vp);
    t.PutPar(P::Vs, vs);
    t.PutPar(P::Vt, vt);
    t.PutPar(P::VAp, vap);
    Open(t);
    window.SetSheet(ParamSheet::Impedances);
    return t;
  }
};

TEST(ThreeWindingTables, TheRowMapPutsThePowersAfterThePrimaryPower) {
  struct Case {
    int parameter;
    int row;
  };
  for (const Case& c : {Case{1, 1}, Case{10, 10}, Case{25, 11}, Case{26, 12}, Case{11, 13}, Case{12, 14}, Case{13, 15},
                        Case{24, 26}, Case{27, 27}, Case{38, 38}, Case{40, 40}}) {
    SCOPED_TRACE(c.parameter);
    EXPECT_EQ(ThreeWindingRowOf(c.parameter), c.row);
    EXPECT_EQ(ThreeWindingParameterOfRow(c.row), c.parameter);
  }
}

TEST(ThreeWindingTables, ThePictureFollowsTheImagesVariantAndOrientation) {
  struct Case {
    const char* image;
    bool yyd;
    const char* picture;
  };
  for (const Case& c :
       {Case{"Trafo3w_d_img", false, "TrafoYYY"}, Case{"Trafo3c_d_img", false, "TrafoYYYsw"},
        Case{"Trafo3c_r_img", true, "TrafoYYDrs"}, Case{"Trafo3w_u_img", true, "TrafoYYDu"},
        Case{"Trafo3c_l_img", false, "TrafoYYYls"}, Case{"Trafo3w_x_img", true, ""}, Case{"Trafo3", true, ""}}) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(ThreeWindingPictureName(c.image, c.yyd), c.picture);
  }
}

TEST_F(ThreeWindingTest, ANewTransformerTakesTheDefaultsAndOpensTheWindow) {
  TComp& t = Drop("Trafo3w_d_img");
  EXPECT_EQ(t.GetPar(P::Type), 1.0f);
  EXPECT_EQ(t.GetPar(P::PhaseShift), 0.0f);
  for (P v : {P::Vp, P::Vs, P::Vt}) EXPECT_EQ(t.GetPar(v), 100.0f);
  for (P va : {P::VAp, P::VAs, P::VAt, P::VAf1, P::BaseVA3}) EXPECT_EQ(t.GetPar(va), 1000.0f);
  EXPECT_EQ(t.GetPar(P::X23), 1.0f);
  EXPECT_EQ(t.GetPar(P::R3), 0.1f);
  EXPECT_EQ(t.GetPar(P::Xg3), 1e6f);
  EXPECT_EQ(t.GetPar(P::BaseMode), 1.0f);
  EXPECT_EQ(t.GetPar(P::A4), 0.0f);
  EXPECT_EQ(t.GetPar(P::Reserved), 1.0f);
  EXPECT_EQ(t.GetPictPar(), 1);  // the YYY symbol
  EXPECT_NE(t.GetpImage(), nullptr);
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Component(), &t);
  EXPECT_EQ(window.BasicCount(), 26);
  EXPECT_TRUE(window.VerticalScrollBar());
  EXPECT_EQ(window.Grid().Cell(kNameCol, 11), "VAs");
  EXPECT_EQ(window.Grid().Cell(kNameCol, 13), "type");
  EXPECT_EQ(window.Grid().Cell(kNameCol, 6), "X23 *");
}

// The window of a transformer just placed is named by its kind, that of one clicked by its
// label.
TEST_F(ThreeWindingTest, TheWindowIsCaptionedByTheKindWhenPlacedAndByTheLabelWhenClicked) {
  TComp& t = Drop("Trafo3w_d_img");
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.Caption(), "3-wind. trafo");
  window.Cancel();
  t.PutLabel("T3");
  diagram.Settings().paramWindowGroups = ParamWindowGroupBit(ParamWindowGroup::ThreeWindingTransformers);
  t.GetMouseDw()(t);
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.Caption(), "T3");
}

TEST_F(ThreeWindingTest, AReadOrPastedTransformerKeepsItsParameters) {
  TComp& placed = Place("Trafo3w_d_img");
  EXPECT_EQ(placed.GetPar(P::Vp), 0.0f);
  EXPECT_FALSE(window.Visible());

  TComp& t = Drop("Trafo3w_r_img");
  window.Cancel();
  t.PutPar(P::Vp, 20000.0f);
  t.PutPar(P::Type, 2.0f);
  placed.HideComp();
  const testing::TempFolder folder("params_3w");
  const auto file = folder.path() / "t.sld";
  ASSERT_TRUE(WriteDiagramFile(file, diagram).ok);
  TCompSet read;
  testing::FillCataloguePalette(read, nullptr, ProgramProcedureTable().Handler());
  ASSERT_TRUE(ReadDiagramFile(file, read).opened);
  ASSERT_EQ(read.Lists().components.size(), 1u);
  const TComp& back = *read.Lists().components.front();
  EXPECT_EQ(back.GetPar(P::Vp), 20000.0f);
  EXPECT_EQ(back.GetPar(P::Type), 2.0f);
  EXPECT_EQ(back.GetPictPar(), 2);  // its YYD symbol
}

// The picture after creation follows "2 is YYD", after Cancel "1 is YYY".
TEST_F(ThreeWindingTest, AStoredTypeThreeShowsYYYAfterCreationAndYYDAfterCancel) {
  TComp& t = Drop("Trafo3w_d_img");
  window.Cancel();
  t.PutPar(P::Type, 3.0f);
  Trafo3wCrePro(t);
  EXPECT_EQ(t.GetPictPar(), 1);
  Open(t);
  window.Cancel();
  EXPECT_EQ(t.GetPictPar(), 2);
}

TEST_F(ThreeWindingTest, TheConnectionSelectorShowsAtOnceAndStoresWithTheWindow) {
  TComp& t = Drop("Trafo3w_d_img");
  window.Cancel();
  t.PutPar(P::Rg3, 5.0f);
  t.PutPar(P::Xg3, 6.0f);
  diagram.SetModified(false);
  Open(t);
  EXPECT_FALSE(window.PhaseShiftSelectable());
  EXPECT_FALSE(window.Editable(kPhysicalCol, kConnectionRow));
  window.ChooseConnection(true);
  EXPECT_EQ(t.GetPictPar(), 2);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 22), "xxx");
  EXPECT_EQ(window.Grid().Cell(kPerUnitCol, 23), "xxx");
  EXPECT_FALSE(window.Editable(kPhysicalCol, 22));
  EXPECT_TRUE(window.PhaseShiftSelectable());
  // Back to YYY: the tertiary earthing comes back from the stored parameters.
  window.ChooseConnection(false);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 22), "5");
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 23), "6");
  EXPECT_TRUE(window.Editable(kPhysicalCol, 22));

  window.ChooseConnection(true);
  window.ChoosePhaseShift(true);
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(P::Type), 2.0f);
  EXPECT_EQ(t.GetPar(P::PhaseShift), 1.0f);
  EXPECT_EQ(t.GetPar(P::Rg3), 5.0f);  // "xxx" stores nothing and is no error
  EXPECT_EQ(t.GetPar(P::Xg3), 6.0f);
  EXPECT_TRUE(diagram.Modified());
  Open(t);
  EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 22), "xxx");
  EXPECT_EQ(window.Grid().Cell(kPerUnitCol, 22), "xxx");
  EXPECT_TRUE(window.PlusThirty());
}

// The selectors lie over the first value column shown, and over both while "AnW" and "PU"
// are both down.
TEST_F(ThreeWindingTest, TheSelectorsSpanTheValueColumnsShown) {
  using Cells = ParameterWindow::SelectorCells;
  struct Case {
    bool physical;
    bool perUnit;
    Cells cells;
  };
  for (const Case& c : {Case{true, true, {kPhysicalCol, 2}}, Case{true, false, {kPhysicalCol, 1}},
                        Case{false, true, {kPerUnitCol, 1}}}) {
    SCOPED_TRACE(::testing::Message() << c.physical << c.perUnit);
    window.SetPhysicalShown(c.physical);
    window.SetPerUnitShown(c.perUnit);
    EXPECT_EQ(window.SelectorPlace(), c.cells);
  }
}

// The selectors are the transformer's while the window shows it: not for the kind shown next,
// not while the window is hidden.
TEST_F(ThreeWindingTest, TheSelectorsShowOnlyWithTheTransformerOnShow) {
  TComp& t = Drop("Trafo3w_d_img");
  EXPECT_TRUE(window.SelectorsShown());
  for (const char* other : {"TrafoYD_d_img", "Gener_d_img", "Moto_d_img"}) {
    SCOPED_TRACE(other);
    Open(t);
    ASSERT_TRUE(window.SelectorsShown());
    window.Bind(Place(other));
    EXPECT_FALSE(window.SelectorsShown()) << "bound to the next component";
    window.Show();
    EXPECT_FALSE(window.SelectorsShown());
  }
  Open(t);
  window.Cancel();
  EXPECT_FALSE(window.SelectorsShown());
  Open(t);
  ASSERT_TRUE(window.Ok());
  EXPECT_FALSE(window.SelectorsShown());
}

TEST_F(ThreeWindingTest, TheBaseImpedancesFollowTheMode) {
  OpenSheet(10000.0f, 1000.0f, 1000.0f, 1e6f);
  EXPECT_EQ(Sheet().Mode(), 1);
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(0), 100.0f);
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(1), 100.0f);
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(2), 1.0f);
  EXPECT_EQ(Sheet().Labels().baseZ[0], "baseZ12 = 100");

  struct Case {
    int mode;
    float zb12, zb13, zb23;
  };
  // Vp = Vs = Vt = 1000 V; VAp 10e6, VAs 5e6, VAt 2e6; forced-cooled 20e6, 10e6, 4e6;
  // user-defined 1e6, 0.5e6.
  TComp& t = OpenSheet(1000.0f, 1000.0f, 1000.0f, 10e6f);
  window.Cancel();
  t.PutPar(P::VAs, 5e6f);
  t.PutPar(P::VAt, 2e6f);
  t.PutPar(P::VAf1, 20e6f);
  t.PutPar(P::VAf2, 10e6f);
  t.PutPar(P::VAf3, 4e6f);
  t.PutPar(P::BaseVA1, 1e6f);
  t.PutPar(P::BaseVA2, 0.5e6f);
  Open(t);
  for (const Case& c :
       {Case{1, 0.1f, 0.1f, 0.1f}, Case{2, 0.05f, 0.05f, 0.05f}, Case{3, 0.2f, 0.5f, 0.5f}, Case{4, 0.1f, 0.25f, 0.25f},
        Case{5, 0.1f, 0.1f, 0.1f}, Case{6, 0.2f, 0.2f, 0.2f}, Case{7, 0.5f, 0.5f, 0.5f}, Case{8, 1.0f, 1.0f, 2.0f}}) {
    SCOPED_TRACE(c.mode);
    Sheet().ChooseMode(c.mode);
    EXPECT_FLOAT_EQ(Sheet().BaseImpedance(0), c.zb12);
    EXPECT_FLOAT_EQ(Sheet().BaseImpedance(1), c.zb13);
    EXPECT_FLOAT_EQ(Sheet().BaseImpedance(2), c.zb23);
    EXPECT_EQ(PowersOfMode(c.mode), c.mode == 2 || c.mode == 4 ? BasePowers::ForcedCooled
                                    : c.mode == 8              ? BasePowers::UserDefined
                                                               : BasePowers::Rated);
  }
  // In mode 8 a user power that does not read leaves its base impedances.
  Sheet().EditUserPower(1, "x");
  EXPECT_TRUE(window.Yellow(InputSheet::UserPowers));
  Sheet().EditUserPower(1, "0");
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(2), 2.0f);
  Sheet().EditUserPower(1, "4e6");
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(2), 0.25f);
  // A forced-cooled power typed in mode 4 counts at once.
  Sheet().ChooseMode(4);
  Sheet().EditForcedPower(1, "40e6");
  EXPECT_FLOAT_EQ(Sheet().BaseImpedance(0), 0.05f);
}

TEST_F(ThreeWindingTest, TheChosenModeIsKeptWithTheTransformer) {
  TComp& t = OpenSheet(1000.0f, 1000.0f, 1000.0f, 1e6f);
  Sheet().ChooseMode(8);
  ASSERT_TRUE(window.Ok());
  EXPECT_EQ(t.GetPar(P::BaseMode), 8.0f);
  Open(t);
  EXPECT_EQ(Sheet().Mode(), 8);
  // A stored mode outside 1..8 becomes mode 1, also in the component.
  window.Cancel();
  t.PutPar(P::BaseMode, 0.0f);
  Open(t);
  EXPECT_EQ(Sheet().Mode(), 1);
  EXPECT_EQ(t.GetPar(P::BaseMode), 1.0f);
}

TEST_F(ThreeWindingTest, PairResistancesComeFromTheWindingResistancesAndGoBack) {
  // Equal voltages, mode 1 with VAp = 1 MVA: every base impedance is 1 ohm, so percentages
  // are ohms x 100.
  TComp& t = OpenSheet(1000.0f, 1000.0f, 1000.0f, 1e6f);
  window.Cancel();
  for (P r : {P::R1, P::R2, P::R3}) t.PutPar(r, 1.0f);
  for (P x : {P::X12, P::X13, P::X23}) t.PutPar(x, 10.0f);
  Open(t);
  window.SetSheet(ParamSheet::Impedances);
  for (int pair = 0; pair < kPairs; ++pair) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(Sheet().Cell(4 * pair + 1), "200");
    EXPECT_EQ(Sheet().Labels().r[static_cast<std::size_t>(pair)].substr(4), "2");
  }
  // Other winding resistances, then the pair resistances of 2 ohms typed again.
  window.Cancel();
  for (P r : {P::R1, P::R2, P::R3}) t.PutPar(r, 0.1f);
  Open(t);
  window.SetSheet(ParamSheet::Impedances);
  for (int pair = 0; pair < kPairs; ++pair) window.EditThreeWinding(4 * pair + 1, "200");
  EXPECT_FALSE(window.HasInvalidInput());
  for (int row : {7, 8, 9}) EXPECT_NEAR(Physical(row), 1.0f, 1e-5) << row;
}

TEST_F(ThreeWindingTest, AResistanceAboveTheMagnitudeWaitsForALargerMagnitude) {
  OpenSheet(1000.0f, 1000.0f, 1000.0f, 1e6f);
  window.EditThreeWinding(1, "300");
  EXPECT_TRUE(window.Yellow(InputSheet::ThreeWinding));
  EXPECT_FALSE(window.Ok());
  window.EditThreeWinding(0, "500");
  EXPECT_FALSE(window.HasInvalidInput());
  EXPECT_NEAR(Physical(4), 4.0f, 1e-5);  // X12 from |Z12| = 5 and R12 = 3 ohms
  EXPECT_EQ(Sheet().Labels().r[0], "R12=3");
}

TEST_F(ThreeWindingTest, AnglesAndRatiosEnterThePairAnotherWay) {
  OpenSheet(1000.0f, 1000.0f, 1000.0f, 1e6f);
  Sheet().SetEntry(PairEntry::Angle);
  window.EditThreeWinding(0, "200");
  window.EditThreeWinding(2, "95");
  EXPECT_TRUE(window.Yellow(InputSheet::ThreeWinding));
  window.EditThreeWinding(2, "-5");
  EXPECT_TRUE(window.Yellow(InputSheet::ThreeWinding));
  window.EditThreeWinding(2, "90");
  EXPECT_FALSE(window.HasInvalidInput());
  EXPECT_NEAR(Physical(4), 2.0f, 1e-5);
  EXPECT_EQ(Sheet().Cell(1), "0");  // the resistance of a right angle is 0
  Sheet().SetEntry(PairEntry::XR);
  window.EditThreeWinding(3, "1");
  EXPECT_EQ(Sheet().Cell(2), "45");
  EXPECT_NEAR(Physical(4), std::sqrt(2.0f), 1e-5);
}

// A sheet cell given its text back, as Escape does, after the user typed or before: the pair
// values are not worked out again from the digits shown, so the transformer keeps every
// parameter as it was.
TEST_F(ThreeWindingTest, ACellGivenItsTextBackLeavesTheTransformerAsItWas) {
  TComp& t = OpenSheet(110e3f, 20e3f, 10e3f, 40e6f);
  window.Cancel();
  const std::array<std::pair<P, float>, 6> stored = {
      {{P::X12, 0.11f}, {P::X13, 0.12f}, {P::X23, 0.09f}, {P::R1, 0.004f}, {P::R2, 0.005f}, {P::R3, 0.006f}}};
  for (const auto& [p, v] : stored) t.PutPar(p, v);
  struct Case {
    PairEntry entry;
    int row;
    const char* typed;  // before the text comes back; empty: given back at once
  };
  for (const Case& c : {Case{PairEntry::Resistance, 0, "7"}, Case{PairEntry::Resistance, 5, ""},
                        Case{PairEntry::Resistance, 9, "1"}, Case{PairEntry::Resistance, 13, "2"},
                        Case{PairEntry::Angle, 6, ""}, Case{PairEntry::Angle, 2, "3"}, Case{PairEntry::XR, 11, "9"},
                        Case{PairEntry::XR, 4, ""}}) {
    SCOPED_TRACE(c.row);
    Open(t);
    window.SetSheet(ParamSheet::Impedances);
    Sheet().SetEntry(c.entry);
    const std::string text = Sheet().Cell(c.row);
    if (*c.typed != '\0') window.EditThreeWinding(c.row, text + c.typed);
    window.EditThreeWinding(c.row, text);
    EXPECT_FALSE(window.HasInvalidInput());
    EXPECT_EQ(Sheet().Cell(c.row), text);
    ASSERT_TRUE(window.Ok());
    for (const auto& [p, v] : stored) EXPECT_EQ(t.GetPar(p), v) << Slot(p);
  }
}

TEST_F(ThreeWindingTest, TheZeroSequenceMagnitudeSetsThePairsRatio) {
  OpenSheet(1000.0f, 1000.0f, 1000.0f, 1e6f);
  window.EditThreeWinding(0, "200");  // |Z12| 2 ohms
  window.EditThreeWinding(kFirstZeroRow, "100");
  EXPECT_FLOAT_EQ(Physical(24), 0.5f);
  EXPECT_EQ(Sheet().Labels().z0[0], "Z0(1-2)=1");
  // With YYD the pairs with the tertiary have no zero-sequence entry.
  window.ChooseConnection(true);
  EXPECT_TRUE(Sheet().Yyd());
  EXPECT_TRUE(Sheet().IsInput(kFirstZeroRow));
  EXPECT_FALSE(Sheet().IsInput(kFirstZeroRow + 1));
  EXPECT_FALSE(Sheet().IsInput(kFirstZeroRow + 2));
}

}  // namespace
}  // namespace netprot
