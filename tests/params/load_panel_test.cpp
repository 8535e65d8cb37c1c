// The load panel of the parameter window: the load in other pairs of quantities, in
// physical units and per unit, and its leading phases.

#include <gtest/gtest.h>

#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/loads.h"
#include "params/load_modes.h"
#include "params_fixture.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;

class LoadPanelTest : public ParamWindowTest {
 protected:
  // A balanced load of 1000 VA at 400 V, pf 0.8; bases 1 MVA and the given kV.
  TComp& Balanced(float kv = 1.0f) {
    TComp& load = Place("Load_d_img");
    load.PutPar(LoadPar::VA, 1000.0f);
    load.PutPar(LoadPar::Vn, 400.0f);
    load.PutPar(LoadPar::Pf, 0.8f);
    load.PutVPref(kv, 1.0f);
    return load;
  }
  // An unsymmetrical load at 400 V with 3 + j4 ohms in every phase.
  TComp& Unsymmetrical(std::string_view image = "unsymm_r_img") {
    TComp& load = Place(image);
    for (int k = 0; k < 3; ++k) {
      load.PutPar(2 * k + 1, 3.0f);
      load.PutPar(2 * k + 2, 4.0f);
    }
    load.PutPar(UnsymmetricalLoadPar::Vn, 400.0f);
    return load;
  }
  float Mode(int col, int row) const { return window.Loads().ModeGrid().Number(col, row).value_or(-12345.0f); }
  void Choose(LoadInputMode mode) { window.ChooseLoadMode(mode); }
};

TEST_F(LoadPanelTest, ABalancedLoadShowsItsPowersInPhysicalUnitsAndPerUnit) {
  Open(Balanced());
  ASSERT_EQ(window.Loads().Mode(), LoadInputMode::PQ);
  ASSERT_EQ(window.Loads().ModeRows(), 2);
  EXPECT_FLOAT_EQ(Mode(1, 0), 800.0f);
  EXPECT_FLOAT_EQ(Mode(1, 1), 600.0f);
  EXPECT_FLOAT_EQ(Mode(2, 0), 8e-4f);
  EXPECT_FLOAT_EQ(Mode(2, 1), 6e-4f);
  EXPECT_EQ(window.Loads().ModeGrid().Cell(0, 0), "real pwr  ");
  EXPECT_EQ(window.Loads().ModeGrid().Cell(0, 1), "react. power");
  EXPECT_FALSE(window.Loads().Yellow());
  // The nominal impedance: 400² × 0.8 / 1000 and 400² × 0.6 / 1000.
  EXPECT_EQ(window.Loads().NominalRText(), "R = 128");
  EXPECT_EQ(window.Loads().NominalXText(), "X = 96");
}

TEST_F(LoadPanelTest, ACurrentInPerUnitGivesAmperesAndTheLoadFollows) {
  TComp& load = Balanced(10.0f);
  Open(load);
  Choose(LoadInputMode::Icos);
  window.EditLoadMode(2, 0, "0.5");
  // 0.5 × 1e6 / (√3 × 10000) A.
  EXPECT_NEAR(Mode(1, 0), 28.8675f, 1e-4f);
  EXPECT_FALSE(window.Loads().Yellow());
  // √3 × 400 V × 28.8675 A, at the same power factor.
  EXPECT_NEAR(Physical(1), 1.7320508f * 400.0f * 28.8675f, 0.05f);
  EXPECT_FLOAT_EQ(Physical(3), 0.8f);
  ASSERT_TRUE(window.Ok());
  EXPECT_NEAR(load.GetPar(LoadPar::VA), 20000.0f, 0.5f);

  // Back again: the physical current gives the per-unit one.
  Open(load);
  Choose(LoadInputMode::Icos);
  EXPECT_NEAR(Mode(1, 0), 28.8675f, 1e-3f);
  EXPECT_NEAR(Mode(2, 0), 0.5f, 1e-5f);
}

TEST_F(LoadPanelTest, PowersThatGiveNoLoadTurnTheGridYellowAndStoreNothing) {
  TComp& load = Balanced();
  Open(load);
  window.EditLoadMode(1, 0, "0");
  window.EditLoadMode(1, 1, "0");
  EXPECT_TRUE(window.Loads().Yellow());
  // The placeholders stand in the grid: S = 0 at pf 0.8.
  EXPECT_FLOAT_EQ(Physical(1), 0.0f);
  EXPECT_FLOAT_EQ(Physical(3), 0.8f);
  EXPECT_FALSE(window.Ok());
  EXPECT_EQ(load.GetPar(LoadPar::VA), 1000.0f);
  EXPECT_FALSE(host.messages.empty());

  // A good pair again: white, and stored.
  window.EditLoadMode(1, 0, "600");
  window.EditLoadMode(1, 1, "800");
  EXPECT_FALSE(window.Loads().Yellow());
  ASSERT_TRUE(window.Ok());
  EXPECT_FLOAT_EQ(load.GetPar(LoadPar::VA), 1000.0f);
  EXPECT_FLOAT_EQ(load.GetPar(LoadPar::Pf), 0.6f);
}

// A balanced load has no leading power factor: a negative reactive power is refused, not
// turned into a lagging one.
TEST_F(LoadPanelTest, ANegativeReactivePowerOfABalancedLoadIsRefused) {
  for (LoadInputMode mode : {LoadInputMode::PQ, LoadInputMode::SQ}) {
    SCOPED_TRACE(std::string(TextsOf(mode).button));
    TComp& load = Balanced();
    Open(load);
    Choose(mode);
    window.EditLoadMode(1, 1, "-600");
    EXPECT_TRUE(window.Loads().Yellow());
    EXPECT_FLOAT_EQ(Physical(1), 1000.0f);  // nothing written
    EXPECT_FLOAT_EQ(Physical(3), 0.8f);
    EXPECT_FALSE(window.Ok());
    EXPECT_EQ(load.GetPar(LoadPar::Pf), 0.8f);
    window.Cancel();
  }
}

TEST_F(LoadPanelTest, APowerFactorAboveOneIsWrittenButYellow) {
  Open(Balanced());
  Choose(LoadInputMode::Pcos);
  window.EditLoadMode(1, 1, "1.2");
  EXPECT_TRUE(window.Loads().Yellow());
  EXPECT_NEAR(Physical(1), 800.0f / 1.2f, 1e-3f);
  EXPECT_FLOAT_EQ(Physical(3), 1.2f);
}

// A conversion that fails still writes its placeholders: the per-unit values of the mode
// grid show what was typed, and the nominal impedance follows the parameters written.
TEST_F(LoadPanelTest, AFailedConversionStillShowsItsPerUnitValuesAndNominalImpedance) {
  struct Case {
    const char* name;
    LoadInputMode mode;
    int col;  // typed in the physical (1) or the per-unit (2) column
    const char* first;
    const char* second;
    float va, pf;                       // the parameters written
    float perUnitFirst, perUnitSecond;  // the mode grid's per-unit column
  };
  const Case cases[] = {
      {"no power", LoadInputMode::PQ, 1, "0", "0", 0, 0.8f, 0, 0},
      {"power factor above one", LoadInputMode::Pcos, 1, "800", "1.2", 800 / 1.2f, 1.2f, 8e-4f, 1.2f},
      {"no apparent power", LoadInputMode::SP, 1, "0", "800", 0, 0.8f, 0, 8e-4f},
      {"no power per unit", LoadInputMode::PQ, 2, "0", "0", 0, 0.8f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComp& load = Balanced();
    Open(load);
    Choose(c.mode);
    window.EditLoadMode(c.col, 0, c.first);
    window.EditLoadMode(c.col, 1, c.second);
    EXPECT_TRUE(window.Loads().Yellow());
    EXPECT_NEAR(Physical(1), c.va, 1e-3f);
    EXPECT_FLOAT_EQ(Physical(3), c.pf);
    EXPECT_NEAR(PerUnit(1), c.va / 1e6f, 1e-9f);
    EXPECT_NEAR(Mode(2, 0), c.perUnitFirst, 1e-9f);
    EXPECT_FLOAT_EQ(Mode(2, 1), c.perUnitSecond);
    EXPECT_EQ(window.Loads().NominalRText(), "R = ...");
    EXPECT_EQ(window.Loads().NominalXText(), "X = ...");
    window.Cancel();
    EXPECT_EQ(load.GetPar(LoadPar::VA), 1000.0f);
  }
}

TEST_F(LoadPanelTest, TheModesConvertALoadBothWays) {
  // Every mode of the balanced load: what the load shows, and that typing it back gives
  // the load again (1000 VA, pf 0.8 at 400 V).
  struct Case {
    LoadInputMode mode;
    float first, second;
  };
  const float i = 1000.0f / (1.7320508f * 400.0f);
  const Case cases[] = {
      {LoadInputMode::PQ, 800, 600},    {LoadInputMode::Pcos, 800, 0.8f}, {LoadInputMode::Icos, i, 0.8f},
      {LoadInputMode::Qcos, 600, 0.8f}, {LoadInputMode::IP, i, 800},      {LoadInputMode::SP, 1000, 800},
      {LoadInputMode::SQ, 1000, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(TextsOf(c.mode).button));
    TComp& load = Balanced();
    Open(load);
    Choose(c.mode);
    EXPECT_NEAR(Mode(1, 0), c.first, 1e-3f * c.first);
    EXPECT_NEAR(Mode(1, 1), c.second, 1e-3f * c.second);
    window.EditCell(kPhysicalCol, 1, "1");  // the grid follows the parameters
    window.EditCell(kPhysicalCol, 1, "1000");
    window.EditLoadMode(1, 0, window.Loads().ModeGrid().Cell(1, 0));
    EXPECT_FALSE(window.Loads().Yellow());
    EXPECT_NEAR(Physical(1), 1000.0f, 0.5f);
    EXPECT_NEAR(Physical(3), 0.8f, 1e-4f);
    window.Cancel();
  }
}

TEST_F(LoadPanelTest, AnUnsymmetricalPhaseWithNegativeReactivePowerLeads) {
  TComp& load = Unsymmetrical();
  Open(load);
  ASSERT_EQ(window.Loads().ModeRows(), 6);
  EXPECT_EQ(window.Loads().ModeGrid().Cell(0, 2), "real pwr B");
  // 400² × 3 / (3 × 25) W and 400² × 4 / (3 × 25) var per phase.
  EXPECT_NEAR(Mode(1, 2), 6400.0f, 0.01f);
  EXPECT_NEAR(Mode(1, 3), 8533.33f, 0.01f);
  EXPECT_FALSE(window.Loads().LeadBoxesEnabled());
  window.EditLoadMode(1, 3, "-8533.333");
  EXPECT_FALSE(window.Loads().Yellow());
  EXPECT_NEAR(Physical(4), -4.0f, 1e-4f);
  EXPECT_NEAR(Physical(3), 3.0f, 1e-4f);
  EXPECT_TRUE(window.Loads().Leading(1));
  EXPECT_FALSE(window.Loads().Leading(0));
  ASSERT_TRUE(window.Ok());
  EXPECT_NEAR(load.GetPar(UnsymmetricalLoadPar::Xb), -4.0f, 1e-4f);

  // In "I, cos" the sign is the leading box's: unchecked, the reactance of the same phase
  // becomes positive when the current is typed.
  Open(load);
  EXPECT_TRUE(window.Loads().Leading(1));
  Choose(LoadInputMode::Icos);
  EXPECT_TRUE(window.Loads().LeadBoxesEnabled());
  window.ClickLeadingBox(1, false);
  EXPECT_NEAR(Physical(4), 4.0f, 1e-4f);
  window.ClickLeadingBox(1, true);
  EXPECT_NEAR(Physical(4), -4.0f, 1e-4f);
  window.EditLoadMode(1, 2, window.Loads().ModeGrid().Cell(1, 2));
  EXPECT_NEAR(Physical(4), -4.0f, 1e-3f);
  window.ClickLeadingBox(1, false);
  window.EditLoadMode(1, 2, window.Loads().ModeGrid().Cell(1, 2));
  EXPECT_NEAR(Physical(4), 4.0f, 1e-3f);
}

// The sign of the reactive power tells the leading phases in "P, Q", "S, Q" and
// "Q, cos": there the boxes are not the user's, on show and after a mode click.
TEST_F(LoadPanelTest, TheLeadingBoxesAreDisabledWhereTheSignOfQDecides) {
  TComp& load = Unsymmetrical("unsymm_d_img");
  for (int m = 0; m < kLoadInputModes; ++m) {
    const auto mode = static_cast<LoadInputMode>(m);
    SCOPED_TRACE(std::string(TextsOf(mode).button));
    Open(load);
    Choose(mode);
    const bool byUser = mode != LoadInputMode::PQ && mode != LoadInputMode::SQ && mode != LoadInputMode::Qcos;
    EXPECT_EQ(window.Loads().LeadBoxesEnabled(), byUser);
    window.Cancel();
    Open(load);  // on show, with the mode kept
    EXPECT_EQ(window.Loads().Mode(), mode);
    EXPECT_EQ(window.Loads().LeadBoxesEnabled(), byUser);
    window.Cancel();
  }
}

// The other orientations of the unsymmetrical load carry its rated voltage in row 9 too.
TEST_F(LoadPanelTest, EveryOrientationOfTheUnsymmetricalLoadConverts) {
  for (const char* image : {"unsymm_d_img", "unsymm_r_img", "unsymm_u_img", "unsymm_l_img"}) {
    SCOPED_TRACE(image);
    TComp& load = Unsymmetrical(image);
    EXPECT_EQ(load.GetNpar(), 10);
    Open(load);
    EXPECT_EQ(window.Grid().Cell(kNameCol, 9), "Vn");
    EXPECT_FALSE(window.Loads().Yellow());
    EXPECT_NEAR(Mode(1, 4), 6400.0f, 0.01f);
    window.Cancel();
  }
}

TEST_F(LoadPanelTest, APhaseWithoutImpedanceLeavesItsRowsEmptyAndTheOthersShown) {
  TComp& load = Unsymmetrical();
  load.PutPar(UnsymmetricalLoadPar::Ra, 0.0f);
  load.PutPar(UnsymmetricalLoadPar::Xa, 0.0f);
  Open(load);
  EXPECT_TRUE(window.Loads().Yellow());
  EXPECT_EQ(window.Loads().ModeGrid().Cell(1, 0), "");
  EXPECT_NEAR(Mode(1, 4), 6400.0f, 0.01f);
  // Only shown, not typed: the window stores what it holds.
  EXPECT_TRUE(window.Ok());
}

// A phase given no power (no current) in any mode draws nothing: it is stored open and
// shows no power again, whichever way it was entered, also after a leading phase.
TEST_F(LoadPanelTest, APhaseGivenNoPowerIsStoredOpenAndShowsNoPower) {
  for (int m = 0; m < kLoadInputModes; ++m) {
    const auto mode = static_cast<LoadInputMode>(m);
    SCOPED_TRACE(std::string(TextsOf(mode).button));
    TComp& load = Unsymmetrical();
    load.PutPar(UnsymmetricalLoadPar::Xb, -4.0f);
    Open(load);
    Choose(mode);
    const bool twoPowers = mode == LoadInputMode::PQ || mode == LoadInputMode::IP || mode == LoadInputMode::SP ||
                           mode == LoadInputMode::SQ;
    window.EditLoadMode(1, 2, "0");
    if (twoPowers) window.EditLoadMode(1, 3, "0");
    EXPECT_FALSE(window.Loads().Yellow());
    EXPECT_EQ(Physical(3), kOpenPhaseOhms);
    EXPECT_EQ(window.Grid().Cell(kPhysicalCol, 4), "0");
    EXPECT_FALSE(window.Loads().Leading(1));
    ASSERT_TRUE(window.Ok());
    EXPECT_EQ(load.GetPar(UnsymmetricalLoadPar::Rb), kOpenPhaseOhms);
    EXPECT_EQ(load.GetPar(UnsymmetricalLoadPar::Xb), 0.0f);
    EXPECT_EQ(load.GetPar(UnsymmetricalLoadPar::Ra), 3.0f);
    Open(load);
    EXPECT_FALSE(window.Loads().Yellow());
    EXPECT_EQ(Mode(1, 2), 0.0f);
    EXPECT_EQ(Mode(1, 3), twoPowers ? 0.0f : 1.0f);
    window.Cancel();
  }
  // "Q, cos" at power factor 1 names no real power, whatever Q: not a short, nor an open
  // phase; the mode that names it is named.
  for (const char* q : {"0", "5000"}) {
    SCOPED_TRACE(q);
    TComp& load = Unsymmetrical();
    Open(load);
    Choose(LoadInputMode::Qcos);
    window.EditLoadMode(1, 3, "1");
    window.EditLoadMode(1, 2, q);
    EXPECT_TRUE(window.Loads().Yellow());
    EXPECT_EQ(Physical(3), 3.0f);
    EXPECT_EQ(Physical(4), 4.0f);
    EXPECT_FALSE(window.Ok());
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().find("P, cos"), std::string::npos);
    EXPECT_EQ(load.GetPar(UnsymmetricalLoadPar::Rb), 3.0f);
    window.Cancel();
  }
}

TEST_F(LoadPanelTest, ABaseChangeKeepsThePerUnitModeValuesOrThePhysicalOnes) {
  TComp& load = Balanced();
  Open(load);
  window.EditBase(0, "2");
  window.KeepPhysicalValues();  // "per unit values"
  EXPECT_FLOAT_EQ(Mode(1, 0), 800.0f);
  EXPECT_FLOAT_EQ(Mode(2, 0), 4e-4f);
  window.EditBase(0, "4");
  window.KeepPerUnitValues();  // "A, V, Ohm values"
  EXPECT_FLOAT_EQ(Mode(2, 0), 4e-4f);
  EXPECT_FLOAT_EQ(Mode(1, 0), 1600.0f);
}

}  // namespace
}  // namespace netprot
