// Load scenarios: the scenario window of one load, and the loads window's choice of the
// scenario every load uses and of the global load factor.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/load_scenarios.h"
#include "model/kinds/loads.h"
#include "model/ports/message_button.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "params/loads_window.h"
#include "params/scenario_window.h"
#include "params_fixture.h"
#include "solver/load_equations.h"
#include "untold_removal.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;

class ScenarioTest : public ParamWindowTest {
 protected:
  ScenarioTest() {
    load.PutPar(LoadPar::VA, 2000.0f);
    load.PutPar(LoadPar::Vn, 400.0f);
    load.PutPar(LoadPar::Pf, 0.9f);
    load.PutLabel("L1");
    loads.SetScenarioWindow(&scenarios());
    diagram.SetModified(false);
  }
  ScenarioWindow& scenarios() { return window.Scenarios(); }
  const std::string& ParamCell(int col, int row) { return scenarios().ParamCells().Cell(col, row); }
  void OpenScenarios() {
    Open(load);
    window.OpenScenarios();
  }

  TComp& load = Place("Load_d_img");
  LoadsWindow loads{diagram};
};

TEST_F(ScenarioTest, TheScenarioWindowShowsTheThreeSetsOfTheLoad) {
  load.PutDescrP1(1, "1000 400 0.9 1 ");
  load.PutDescrP1(2, "5e3 x");  // a word that is no number, and words missing
  load.PutVPref(0.4f, 2.0f);
  OpenScenarios();
  ASSERT_TRUE(scenarios().Visible());
  EXPECT_EQ(scenarios().Caption(), "L1");
  EXPECT_EQ(ParamCell(0, 1), "VA");
  EXPECT_EQ(ParamCell(1, 1), "1000");
  EXPECT_EQ(ParamCell(4, 1), FloatToEngText(1000.0f / 2e6f));
  EXPECT_EQ(ParamCell(4, 2), "1");  // 400 V of 0.4 kV
  EXPECT_EQ(ParamCell(4, 3), "0.9");
  EXPECT_EQ(ParamCell(2, 1), "5e3");
  for (int row : {2, 3, 4}) {
    EXPECT_EQ(ParamCell(2, row), "1") << row;
    EXPECT_EQ(ParamCell(5, row), "1") << row;
  }
  // Each set also in the input mode: P and Q of scenario A.
  EXPECT_FLOAT_EQ(*scenarios().ModeCells().Number(1, 0), 900.0f);
  // Opening it leaves the parameter window up when that is left.
  EXPECT_TRUE(window.Deactivate());
  EXPECT_TRUE(window.Visible());
}

TEST_F(ScenarioTest, OkStoresEachSetAsTheNumbersOfItsCells) {
  OpenScenarios();
  scenarios().EditParam(1, 1, "1000");
  scenarios().EditParam(1, 2, "400 V");  // a unit after the number
  scenarios().EditParam(1, 3, "0.9");
  scenarios().EditParam(1, 4, "1");
  EXPECT_FALSE(scenarios().ParamYellow());
  ASSERT_TRUE(scenarios().Ok());
  EXPECT_FALSE(scenarios().Visible());
  EXPECT_EQ(load.GetDescrP1(1), "1000 400 0.9 1 ");
  EXPECT_EQ(load.GetDescrP1(2), "1 1 1 1 ");
  EXPECT_TRUE(diagram.Modified());
}

TEST_F(ScenarioTest, ACellThatIsNoNumberKeepsOkFromStoring) {
  OpenScenarios();
  scenarios().EditParam(2, 3, "lagging");
  EXPECT_TRUE(scenarios().ParamYellow());
  EXPECT_FALSE(scenarios().Ok());
  EXPECT_TRUE(scenarios().Visible());
  EXPECT_EQ(load.GetDescrP1(2), "1 1 1 1");
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back(), MessageButtonCaption(NothingStoredMessage("pf is not a number")));
  EXPECT_TRUE(host.messageVisible);
  scenarios().Cancel();
  EXPECT_FALSE(scenarios().Visible());
  EXPECT_FALSE(host.messageVisible) << "it asked for the Cancel";
  EXPECT_EQ(load.GetDescrP1(2), "1 1 1 1");
}

TEST_F(ScenarioTest, PerUnitCellsAndModeCellsConvertTheirOwnSet) {
  load.PutVPref(1.0f, 10.0f);
  OpenScenarios();
  // The per-unit power of scenario C: 0.5 of 10 MVA.
  scenarios().EditParam(6, 1, "0.5");
  EXPECT_EQ(ParamCell(3, 1), "5e6");
  EXPECT_FLOAT_EQ(*scenarios().ModeCells().Number(3, 0), 5e6f);  // P at pf 1
  // The mode grid's per-unit column of scenario B converts scenario B only.
  const std::string a = ParamCell(1, 1);
  scenarios().EditMode(5, 0, "0.08");
  scenarios().EditMode(5, 1, "0.06");
  EXPECT_FALSE(scenarios().ModeYellow());
  EXPECT_FLOAT_EQ(*scenarios().ParamCells().Number(2, 1), 1e6f);
  EXPECT_FLOAT_EQ(*scenarios().ParamCells().Number(2, 3), 0.8f);
  EXPECT_EQ(ParamCell(1, 1), a);
}

// Mode values that give no load still show in the per-unit column as typed, and the set's
// parameters take the placeholders, as in the load's own window.
TEST_F(ScenarioTest, ModeValuesThatGiveNoLoadShowInThePerUnitColumnToo) {
  load.PutVPref(1.0f, 10.0f);
  for (LoadInputMode mode : {LoadInputMode::PQ, LoadInputMode::SP}) {
    SCOPED_TRACE(TextsOf(mode).button);
    OpenScenarios();
    scenarios().ChooseMode(mode);
    ASSERT_NE(*scenarios().ModeCells().Number(4, 0), 0.0f);
    scenarios().EditMode(1, 0, "0");
    scenarios().EditMode(1, 1, "0");
    EXPECT_TRUE(scenarios().ModeYellow());
    EXPECT_EQ(*scenarios().ModeCells().Number(4, 0), 0.0f);
    EXPECT_EQ(*scenarios().ModeCells().Number(4, 1), 0.0f);
    EXPECT_EQ(*scenarios().ParamCells().Number(1, 3), 0.8f);
    EXPECT_EQ(*scenarios().ParamCells().Number(4, 3), 0.8f);
    scenarios().Cancel();
  }
}

TEST_F(ScenarioTest, CopyParamTakesTheLoadAsTheParameterWindowShowsIt) {
  OpenScenarios();
  window.EditCell(kPhysicalCol, 1, "3000");
  scenarios().CopyParameters(1);
  EXPECT_EQ(ParamCell(1, 1), "3000");
  EXPECT_EQ(ParamCell(4, 1), window.Grid().Cell(kPerUnitCol, 1));
  EXPECT_EQ(ParamCell(1, 2), window.Grid().Cell(kPhysicalCol, 2));
  // The parameter window hidden: nothing to copy from.
  window.Cancel();
  EXPECT_FALSE(scenarios().CopyEnabled());
  scenarios().CopyParameters(2);
  EXPECT_EQ(ParamCell(2, 1), "1");
}

TEST_F(ScenarioTest, TheWindowHandsItsSetsToItsLoadWhenTheParameterWindowMovesOn) {
  OpenScenarios();
  scenarios().EditParam(1, 1, "7000");
  TComp& other = Place("Load_d_img");
  other.PutLabel("L2");
  Open(other);
  EXPECT_EQ(GetDelimitedField(load.GetDescrP1(1), 1, ' '), "7000");
  // It opens again for the load shown now.
  ASSERT_TRUE(scenarios().Visible());
  EXPECT_EQ(scenarios().Component(), &other);
  EXPECT_EQ(ParamCell(1, 1), "1");
}

// Older files give a load the type text of its palette hint: it is a load all the same.
TEST_F(ScenarioTest, ALoadUnderItsOlderTypeTextHasScenarios) {
  load.SetTypeText(std::string(kLoadTypeText));
  EXPECT_TRUE(IsBalancedLoad(load));
  OpenScenarios();
  EXPECT_EQ(window.Kind(), ParamWindowKind::BalancedLoad);
  EXPECT_TRUE(scenarios().Visible());
}

TEST_F(ScenarioTest, TheLoadsWindowChoosesTheScenarioAtOnceAndCancelGoesBack) {
  diagram.Settings().loadScenario = 'A';
  loads.Show();
  EXPECT_EQ(loads.Scenario(), 1);
  EXPECT_EQ(loads.Description(0), diagram.Settings().scenarioCaptions[0]);
  loads.ChooseScenario(2);
  EXPECT_EQ(diagram.Settings().loadScenario, 'B');
  EXPECT_EQ(window.ScenarioLetter(), "B");
  loads.EditScaling("3");
  loads.Cancel();
  EXPECT_FALSE(loads.Visible());
  EXPECT_EQ(diagram.Settings().loadScenario, 'A');
  EXPECT_EQ(diagram.Settings().loadMultiplier, 1.0f);
  EXPECT_FALSE(diagram.Modified());
}

// The menu command given again while the window is up refills it, but Cancel still goes back
// to the scenario in use when the window was first shown, not the one chosen since.
TEST_F(ScenarioTest, TheLoadsWindowAskedForAgainKeepsTheScenarioCancelGoesBackTo) {
  diagram.Settings().loadScenario = 'A';
  loads.Show();
  loads.ChooseScenario(2);
  loads.Show();
  EXPECT_EQ(loads.Scenario(), 2);
  loads.Cancel();
  EXPECT_EQ(diagram.Settings().loadScenario, 'A');
  // Shown anew after the cancel, the window takes the scenario in use then.
  loads.Show();
  loads.ChooseScenario(3);
  loads.Cancel();
  EXPECT_EQ(diagram.Settings().loadScenario, 'A');
}

TEST_F(ScenarioTest, TheLoadsWindowsOkStoresTheFactorAndTheDescriptions) {
  loads.Show();
  EXPECT_EQ(loads.ScalingText(), "1");
  loads.EditScaling("1.5x");
  EXPECT_TRUE(loads.ScalingYellow());
  EXPECT_FALSE(loads.Ok());
  EXPECT_TRUE(loads.Visible());
  loads.EditScaling("1.5");
  EXPECT_FALSE(loads.ScalingYellow());
  loads.EditDescription(3, "winter peak");
  loads.ChooseScenario(3);
  ASSERT_TRUE(loads.Ok());
  EXPECT_FALSE(loads.Visible());
  EXPECT_EQ(diagram.Settings().loadMultiplier, 1.5f);
  EXPECT_EQ(diagram.Settings().scenarioCaptions[3], "winter peak");
  EXPECT_EQ(diagram.Settings().loadScenario, 'C');
  EXPECT_TRUE(diagram.Modified());
}

// The loads' marks (scenario letter, factors) change with the scenario buttons and both OKs:
// each announces every load drawn anew, so that the drawings show them at once.
TEST_F(ScenarioTest, TheScenarioButtonsAndBothOksRedrawTheLoads) {
  int redrawn = 0;
  const Subscription heard = diagram.Events().componentRecalculated.Subscribe([&](TComp& c) {
    if (&c == &load) ++redrawn;
  });
  const struct {
    const char* name;
    std::function<void()> act;
  } steps[] = {
      {"scenario button", [&] { loads.ChooseScenario(1); }},
      {"loads window OK",
       [&] {
         loads.EditScaling("2");
         ASSERT_TRUE(loads.Ok());
       }},
      {"loads window Cancel",
       [&] {
         loads.Show();
         loads.Cancel();
       }},
      {"scenario window OK", [&] { ASSERT_TRUE(scenarios().Ok()); }},
  };
  loads.Show();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    if (std::string_view(step.name) == "scenario window OK") OpenScenarios();
    redrawn = 0;
    step.act();
    EXPECT_GE(redrawn, 1);
  }
}

// The scenario stored in the scenario window is what the network solution takes for the
// load once the loads window chooses it; the global factor scales it.
TEST_F(ScenarioTest, TheSolutionTakesTheScenarioChosen) {
  OpenScenarios();
  scenarios().EditParam(2, 1, "1000 VA");
  scenarios().EditParam(2, 2, "400");
  scenarios().EditParam(2, 3, "0.8");
  scenarios().EditParam(2, 4, "1");
  ASSERT_TRUE(scenarios().Ok());
  const LoadImpedanceValues own = LoadImpedance(load);
  EXPECT_NEAR(own.R, 400.0f * 400.0f * 0.9f / 2000.0f, 1e-3f);
  loads.Show();
  loads.ChooseScenario(2);
  loads.EditScaling("2");
  ASSERT_TRUE(loads.Ok());
  const LoadImpedanceValues b = LoadImpedance(load);
  EXPECT_NEAR(b.R, 400.0f * 400.0f * 0.8f / 2000.0f, 1e-3f);
  EXPECT_NEAR(b.X, 400.0f * 400.0f * 0.6f / 2000.0f, 1e-3f);
}

// The scenario window finds its load in the diagram at each use: freed without a word to
// it, the load is neither read nor written, and OK closes the window.
TEST_F(ScenarioTest, ALoadFreedUntoldIsNeitherReadNorWritten) {
  OpenScenarios();
  ASSERT_TRUE(scenarios().Visible());
  scenarios().EditParam(1, 1, "3000");
  testing::DestroyUntold(diagram, load);
  diagram.SetModified(false);

  EXPECT_EQ(scenarios().Component(), nullptr);
  EXPECT_EQ(window.Component(), nullptr);
  scenarios().EditParam(1, 1, "4000");
  EXPECT_EQ(ParamCell(1, 1), "3000") << "no load: nothing edited";
  scenarios().CopyParameters(1);
  window.OpenScenarios();
  EXPECT_TRUE(scenarios().Ok());
  EXPECT_FALSE(scenarios().Visible());
  EXPECT_TRUE(window.Ok());
  EXPECT_FALSE(diagram.Modified());
}

}  // namespace
}  // namespace netprot
