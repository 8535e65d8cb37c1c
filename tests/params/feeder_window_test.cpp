// The feeder window: filling and binding, the three pages and their rules, and when the
// feeder is written.

#include "params/feeder_window.h"

#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <functional>

#include "model/component/component.h"
#include "model/kinds/sources.h"
#include "model/ports/message_button.h"
#include "model/text/number_text.h"
#include "params_fixture.h"
#include "untold_removal.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;

class FeederTest : public ParamWindowTest {
 protected:
  FeederTest() { feeder.SetMessages(messages); }
  TComp& Feeder(std::initializer_list<std::pair<FeederPar, float>> values = {}) {
    TComp& f = Place("feeder_d_img");
    for (const auto& [slot, v] : values) f.PutPar(slot, v);
    f.PutLabel("F1");
    return f;
  }
  // A click on the feeder, and a second one: the page on show is edited.
  void Edit(TComp& f, FeederPage page) {
    feeder.Fill(f);
    feeder.Bind(f);
    feeder.Show();
    feeder.SetPage(page);
    feeder.CheckEditBox();
  }
  float Value(FeederGrid grid, int row) const { return ReadCellNumber(feeder.Value(grid, row)).value_or(-12345.0f); }
  float V(int i) const { return feeder.Values()[static_cast<std::size_t>(i)]; }

  FeederWindow feeder{diagram};
};

TEST_F(FeederTest, AFirstClickShowsTheFeederReadOnlyASecondOneMakesThePageEdited) {
  TComp& f = Feeder({{FeederPar::Vpp, 11000}});
  TComp& other = Feeder();
  feeder.Fill(f);
  feeder.Bind(f);
  EXPECT_EQ(feeder.Caption(), "F1");
  EXPECT_FALSE(feeder.EditedPage());
  for (int g = 0; g < kFeederGrids; ++g) EXPECT_FALSE(feeder.GridEnabled(static_cast<FeederGrid>(g)));
  EXPECT_EQ(feeder.Label(FeederGrid::OhmRect, 1), "\xD8(\xB0)");
  EXPECT_EQ(feeder.Value(FeederGrid::OhmRect, 0), "11e3");
  // The same feeder again: the page on show is edited.
  feeder.Fill(f);
  feeder.Bind(f);
  EXPECT_EQ(feeder.EditedPage(), FeederPage::Ohms);
  EXPECT_TRUE(feeder.GridEnabled(FeederGrid::PuPolar));
  EXPECT_FALSE(feeder.GridEnabled(FeederGrid::Current));
  feeder.Fill(other);
  feeder.Bind(other);
  EXPECT_FALSE(feeder.EditedPage());
}

TEST_F(FeederTest, TheOhmsPageKeepsRectangularPolarAndPerUnitTogether) {
  TComp& f = Feeder({{FeederPar::R1, 1}, {FeederPar::X1, 2}});
  f.PutVPref(10.0f, 10.0f);  // 10 ohms
  Edit(f, FeederPage::Ohms);
  feeder.EditCell(FeederGrid::OhmRect, fv::R1, "2");
  EXPECT_NEAR(Value(FeederGrid::OhmPolar, 0), std::sqrt(8.0f), 1e-4f);
  EXPECT_NEAR(Value(FeederGrid::OhmPolar, 1), 45.0f, 1e-4f);
  EXPECT_NEAR(Value(FeederGrid::PuRect, fv::R1), 0.2f, 1e-6f);
  // An angle of 90 degrees at |Z1| = 2: R1 is the tiny cosine product, as it is.
  feeder.EditCell(FeederGrid::OhmPolar, 0, "2");
  feeder.EditCell(FeederGrid::OhmPolar, 1, "90");
  EXPECT_NE(V(fv::R1), 0.0f);
  EXPECT_NEAR(V(fv::R1), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(V(fv::X1), 2.0f);
  // A per-unit impedance is one of 10 ohms.
  feeder.EditCell(FeederGrid::PuRect, fv::X0, "0.3");
  EXPECT_FLOAT_EQ(V(fv::X0), 3.0f);
  EXPECT_FLOAT_EQ(Value(FeederGrid::OhmRect, fv::X0), 3.0f);
  ASSERT_TRUE(feeder.Ok());
  EXPECT_FALSE(feeder.Visible());
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::X1), 2.0f);
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::X0), 3.0f);
}

TEST_F(FeederTest, CancelLeavesTheFeederAndAnEntryThatIsNoNumberKeepsTheWindow) {
  TComp& f = Feeder();
  Edit(f, FeederPage::Ohms);
  feeder.EditCell(FeederGrid::OhmRect, fv::R1, "5");
  feeder.Cancel();
  EXPECT_FALSE(feeder.Visible());
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::R1), 0.1f);

  Edit(f, FeederPage::Ohms);
  feeder.EditCell(FeederGrid::OhmRect, fv::R1, "5");
  feeder.EditCell(FeederGrid::OhmRect, fv::X1, "big");
  EXPECT_TRUE(feeder.Yellow(FeederGrid::OhmRect));
  EXPECT_FALSE(feeder.Deactivate());
  EXPECT_TRUE(feeder.Visible());
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::R1), 0.1f);
  feeder.EditCell(FeederGrid::OhmRect, fv::X1, "6");
  ASSERT_TRUE(feeder.Deactivate());
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::R1), 5.0f);
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::X1), 6.0f);
}

TEST_F(FeederTest, ThreePhaseAndEarthFaultCurrentsGiveTheImpedances) {
  TComp& f = Feeder({{FeederPar::Vpp, 11000}, {FeederPar::Rg, 0}, {FeederPar::Xg, 0}});
  Edit(f, FeederPage::Power);
  feeder.EditCell(FeederGrid::Current, 3, "-80");  // Ø3ph
  feeder.EditCell(FeederGrid::Current, 4, "8000");
  feeder.EditCell(FeederGrid::Current, 5, "-75");
  feeder.EditCell(FeederGrid::Current, 2, "10000");
  EXPECT_FALSE(feeder.WarningShown());
  EXPECT_NEAR(V(fv::R1), 0.11028f, 1e-4f);
  EXPECT_NEAR(V(fv::X1), 0.62544f, 1e-4f);
  EXPECT_EQ(V(fv::R2), V(fv::R1));
  EXPECT_EQ(V(fv::X2), V(fv::X1));
  EXPECT_NEAR(V(fv::R0), 0.39583f, 1e-4f);
  EXPECT_NEAR(V(fv::X0), 1.04955f, 1e-4f);
  // |Z1| = 11000 / (√3 × 10000) at +80 degrees.
  EXPECT_NEAR(std::hypot(V(fv::R1), V(fv::X1)), 11000.0f / (1.73205081f * 10000.0f), 1e-5f);
  ASSERT_TRUE(feeder.Ok());
  EXPECT_NEAR(f.GetPar(FeederPar::X0), 1.04955f, 1e-4f);

  // Not a current: a warning, and nothing else changes.
  Edit(f, FeederPage::Power);
  const float r1 = V(fv::R1);
  feeder.EditCell(FeederGrid::Current, 2, "0");
  EXPECT_EQ(feeder.Warning(), "3 phase fault current not positive");
  EXPECT_EQ(V(fv::R1), r1);
}

// A zero sequence that cannot be solved keeps its warning and the feeder its impedances:
// the 1-ohm stand-ins are never written, whatever edit of the positive sequence follows,
// and the window goes on OK without writing.
TEST_F(FeederTest, AnUnsolvableZeroSequenceBlocksTheWriteBack) {
  TComp& f = Feeder({{FeederPar::Vpp, 11000},
                     {FeederPar::R1, 0.1f},
                     {FeederPar::X1, 1},
                     {FeederPar::R0, 0.3f},
                     {FeederPar::X0, 3},
                     {FeederPar::R2, 0.1f},
                     {FeederPar::X2, 1}});
  Edit(f, FeederPage::Power);
  feeder.EditCell(FeederGrid::Power, 3, "0");  // X0/R0
  ASSERT_FALSE(feeder.WarningShown());
  // 20 kA to earth: more than the positive sequence alone lets through.
  feeder.EditCell(FeederGrid::Power, 2, FloatToEngText(20000.0f * 1.73205081f * 11000.0f));
  EXPECT_EQ(feeder.Warning(), "Can not solve zero sequence impedance");
  EXPECT_EQ(feeder.WarningLine(), "(X) Can not solve zero sequence impedance");
  EXPECT_FLOAT_EQ(V(fv::R0), 1.0f);
  EXPECT_FLOAT_EQ(V(fv::X0), 1.0f);
  // The current stays the one asked for, not that of the stand-ins.
  EXPECT_FLOAT_EQ(Value(FeederGrid::Current, 4), 20000.0f);
  // A three-phase power or an X1/R1 whose solve fails would clear the warnings: not this one.
  feeder.EditCell(FeederGrid::Power, 0, "50e6");
  EXPECT_EQ(feeder.Warning(), "Can not solve zero sequence impedance");
  feeder.EditCell(FeederGrid::Power, 1, "8");
  EXPECT_EQ(feeder.Warning(), "Can not solve zero sequence impedance");
  // OK closes the window whose warning says the parameters can not be saved, and the
  // feeder keeps its own; the message button says so.
  EXPECT_TRUE(feeder.Ok());
  EXPECT_FALSE(feeder.Visible());
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::R0), 0.3f);
  EXPECT_FLOAT_EQ(f.GetPar(FeederPar::X0), 3.0f);
  ASSERT_FALSE(host.messages.empty());
  // Said as what happened, not as a correction the closed window no longer allows.
  EXPECT_TRUE(host.messages.back().starts_with(
      "Nothing stored, the feeder keeps its parameters: Can not solve zero sequence impedance"))
      << host.messages.back();
  // Opened again: a line-earth current the positive sequence allows is solved, and stored.
  Edit(f, FeederPage::Power);
  EXPECT_FALSE(feeder.WarningShown());
  feeder.EditCell(FeederGrid::Current, 5, "-84");
  feeder.EditCell(FeederGrid::Current, 4, "3000");
  EXPECT_FALSE(feeder.WarningShown());
  ASSERT_TRUE(feeder.Ok());
  EXPECT_NE(f.GetPar(FeederPar::R0), 0.3f);
  EXPECT_NE(f.GetPar(FeederPar::R0), 1.0f);
}

// One help memo at a time, put away by its "( X )" corner or "Hint" again, and by every way
// the window goes: the window shown next shows none.
TEST_F(FeederTest, TheHelpMemosGoAtTheirCornerAndWithTheWindow) {
  TComp& f = Feeder();
  Edit(f, FeederPage::Ohms);
  feeder.Hint(FeederPage::Power);
  EXPECT_EQ(feeder.HelpShown(), FeederPage::Power);
  feeder.Hint(FeederPage::Ratios);
  EXPECT_EQ(feeder.HelpShown(), FeederPage::Ratios);
  feeder.Hint(FeederPage::Ratios);
  EXPECT_FALSE(feeder.HelpShown());

  EXPECT_TRUE(FeederWindow::InHelpCloseCorner(4, 4));
  EXPECT_TRUE(FeederWindow::InHelpCloseCorner(32, 20));
  EXPECT_FALSE(FeederWindow::InHelpCloseCorner(33, 4)) << "the help's first words";
  EXPECT_FALSE(FeederWindow::InHelpCloseCorner(4, 21)) << "its second line";
  feeder.Hint(FeederPage::Ohms);
  feeder.CloseHelp();
  EXPECT_FALSE(feeder.HelpShown());

  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {{"Cancel", [this] { feeder.Cancel(); }},
                        {"OK", [this] { ASSERT_TRUE(feeder.Ok()); }},
                        {"the focus lost", [this] { ASSERT_TRUE(feeder.Deactivate()); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Edit(f, FeederPage::Ohms);
    feeder.Hint(FeederPage::Ohms);
    c.leave();
    EXPECT_FALSE(feeder.Visible());
    EXPECT_FALSE(feeder.HelpShown());
    Edit(f, FeederPage::Ohms);
    EXPECT_FALSE(feeder.HelpShown()) << "shown again";
  }
}

TEST_F(FeederTest, TheRatiosPageRebuildsTheImpedancesFromTheCurrentAndTheRatios) {
  TComp& f = Feeder({{FeederPar::Vpp, 11000}});
  f.PutVPref(10.0f, 10.0f);  // 10 ohms
  Edit(f, FeederPage::Ratios);
  feeder.EditCell(FeederGrid::Ratio, 2, "0");
  EXPECT_EQ(feeder.Warning(), "Current not positive");
  EXPECT_NEAR(std::hypot(V(fv::R1), V(fv::X1)), 1e6f, 1.0f);
  feeder.EditCell(FeederGrid::Ratio, 2, "10000");
  EXPECT_FALSE(feeder.WarningShown());
  // A per-unit earthing resistance of 0.5: 5 ohms, shown in the ohm grid.
  feeder.EditCell(FeederGrid::PuRatio, 7, "0.5");
  EXPECT_FLOAT_EQ(V(fv::Rg), 5.0f);
  EXPECT_FLOAT_EQ(Value(FeederGrid::Ratio, 7), 5.0f);
  // R0/X0 of 0.5, then X0/X1: R0 stays half of X0.
  feeder.EditCell(FeederGrid::Ratio, 6, "0.5");
  feeder.EditCell(FeederGrid::Ratio, 5, "3");
  EXPECT_FLOAT_EQ(V(fv::X0), 3 * V(fv::X1));
  EXPECT_FLOAT_EQ(V(fv::R0), 0.5f * V(fv::X0));
  // A negative earthing impedance is applied here, with its warning.
  feeder.EditCell(FeederGrid::RatioPow, 5, "-1");
  EXPECT_EQ(feeder.Warning(), "Negative earthing impedance");
}

TEST_F(FeederTest, AWarningOnThePowerPageKeepsANegativeEarthingImpedanceOut) {
  TComp& f = Feeder({{FeederPar::Vpp, 11000}, {FeederPar::Rg, 2}});
  Edit(f, FeederPage::Power);
  feeder.EditCell(FeederGrid::Power, 4, "-1");
  EXPECT_EQ(feeder.Warning(), "Negative earthing impedance");
  EXPECT_FLOAT_EQ(V(fv::Rg), 2.0f);
}

TEST_F(FeederTest, TheRatiosBoxGivesZ2TheXOverROfZ1) {
  TComp& f = Feeder({{FeederPar::R1, 0}, {FeederPar::X1, 1}, {FeederPar::R2, 3}, {FeederPar::X2, 4}});
  Edit(f, FeederPage::Ratios);
  EXPECT_FLOAT_EQ(V(fv::R2), 0.0f);
  EXPECT_FLOAT_EQ(V(fv::X2), 5.0f);
}

// A cell of the Power or Ratios page given its text back, as Escape does, after the user typed
// or before: the impedances are not worked out again from the digits shown, so the feeder
// keeps every parameter as it was.
TEST_F(FeederTest, ACellGivenItsTextBackLeavesTheFeederAsItWas) {
  TComp& f = Feeder({{FeederPar::Vpp, 110000}, {FeederPar::Fi, 1.5f}, {FeederPar::R1, 0.45f}, {FeederPar::X1, 4.2f},
                     {FeederPar::Rg, 0.05f}, {FeederPar::Xg, 0.6f}, {FeederPar::R0, 0.9f}, {FeederPar::X0, 9.5f},
                     {FeederPar::R2, 0.45f}, {FeederPar::X2, 4.2f}});
  f.PutVPref(110.0f, 100.0f);
  struct Case {
    FeederPage page;
    FeederGrid grid;
    int row;
    const char* typed;  // before the text comes back; empty: given back at once
  };
  for (const Case& c : {Case{FeederPage::Power, FeederGrid::PuCurrent, 2, ""},
                        Case{FeederPage::Power, FeederGrid::Current, 4, "7"},
                        Case{FeederPage::Power, FeederGrid::PuPower, 0, "1"},
                        Case{FeederPage::Ratios, FeederGrid::PuRatio, 2, ""},
                        Case{FeederPage::Ratios, FeederGrid::RatioPow, 1, "3"},
                        Case{FeederPage::Ohms, FeederGrid::PuPolar, 0, "2"}}) {
    SCOPED_TRACE(feeder.Label(c.grid, c.row));
    Edit(f, c.page);
    const FeederRecord values = feeder.Values();
    const FeederDerived derived = feeder.Derived();
    const std::string text = feeder.Value(c.grid, c.row);
    if (*c.typed != '\0') feeder.EditCell(c.grid, c.row, text + c.typed);
    feeder.EditCell(c.grid, c.row, text);
    EXPECT_EQ(feeder.Value(c.grid, c.row), text);
    EXPECT_FALSE(feeder.WarningShown());
    EXPECT_EQ(feeder.Values(), values);
    EXPECT_EQ(feeder.Derived(), derived);
    ASSERT_TRUE(feeder.Ok());
    EXPECT_EQ(f.GetPar(FeederPar::R1), values[fv::R1]);
    EXPECT_EQ(f.GetPar(FeederPar::X0), values[fv::X0]);
  }
}

TEST_F(FeederTest, ABaseChangeKeepsThePerUnitOrTheOhmValues) {
  TComp& f = Feeder({{FeederPar::Vpp, 10000}, {FeederPar::R1, 2}});
  f.PutVPref(10.0f, 10.0f);
  Edit(f, FeederPage::Ohms);
  feeder.EnterBase();
  feeder.EditBase(BaseEdits::Edit::Power, "0");
  EXPECT_FLOAT_EQ(feeder.Bases().Bases().sbase, 1e-6f);
  EXPECT_TRUE(feeder.Bases().UpdatePanelShown());
  feeder.EditBase(BaseEdits::Edit::Power, "20");
  feeder.KeepPerUnitValues();  // "A, V, Ohm values": 0.2 pu of 5 ohms
  EXPECT_FALSE(feeder.Bases().UpdatePanelShown());
  EXPECT_FLOAT_EQ(V(fv::R1), 1.0f);
  EXPECT_FLOAT_EQ(V(fv::Vpp), 10000.0f);
  feeder.EditBase(BaseEdits::Edit::Voltage, "20");
  feeder.KeepPhysicalValues();  // "per unit values"
  EXPECT_FLOAT_EQ(V(fv::R1), 1.0f);
  EXPECT_FLOAT_EQ(Value(FeederGrid::PuRect, fv::R1), 0.05f);
  feeder.EditBase(BaseEdits::Edit::Voltage, "x");
  EXPECT_TRUE(feeder.Bases().Yellow(BaseEdits::Edit::Voltage));
  EXPECT_FALSE(feeder.Bases().UpdateChoiceEnabled());
  feeder.CancelBaseChange();
  EXPECT_EQ(feeder.Bases().VoltageText(), "20");
  ASSERT_TRUE(feeder.Ok());
  EXPECT_EQ(f.GetVPref().voltage, 20.0f);
  EXPECT_EQ(f.GetVPref().power, 20.0f);
}

// "Cancel" on the update panel brings back the texts from before the change, also when its
// first key emptied the edit without changing a base (Delete), and when the focus stayed in
// the edit since a choice made before.
TEST_F(FeederTest, CancellingABaseChangeBringsBackTheTextsFromBeforeItsFirstKey) {
  constexpr int kDelete = 46;
  for (const bool entered : {true, false}) {
    SCOPED_TRACE(entered ? "entered" : "focus kept since a choice");
    TComp& f = Feeder();
    f.PutVPref(10.0f, 1.0f);
    Edit(f, FeederPage::Ohms);
    feeder.EnterBase();
    if (!entered) {
      feeder.EditBase(BaseEdits::Edit::Power, "2");
      feeder.KeepPhysicalValues();
      ASSERT_FALSE(feeder.Bases().UpdatePanelShown());
    }
    const std::string before = feeder.Bases().PowerText();
    const std::string impedance = feeder.Bases().ImpedanceText();
    const float sbase = feeder.Bases().Bases().sbase;
    feeder.EditBase(BaseEdits::Edit::Power, "", kDelete);
    feeder.EditBase(BaseEdits::Edit::Power, "0");
    ASSERT_TRUE(feeder.Bases().UpdatePanelShown());
    feeder.EnterBase();  // the edit entered again while the panel shows
    feeder.CancelBaseChange();
    EXPECT_EQ(feeder.Bases().PowerText(), before);
    EXPECT_EQ(feeder.Bases().ImpedanceText(), impedance);
    EXPECT_EQ(feeder.Bases().Bases().sbase, sbase);
    feeder.Cancel();
  }
}

// The window finds its feeder in the diagram at each use: freed without a word to the
// window, the feeder is neither read nor written, and a feeder placed afterwards is not
// taken for the one clicked before (the sanitizer build reports a freed feeder reached).
TEST_F(FeederTest, AFeederFreedUntoldIsNeitherReadNorWrittenNorTakenForTheNext) {
  TComp& f = Feeder({{FeederPar::Vpp, 11000}});
  Edit(f, FeederPage::Ohms);
  feeder.EditCell(FeederGrid::OhmRect, 0, "12e3");
  testing::DestroyUntold(diagram, f);
  diagram.SetModified(false);

  EXPECT_EQ(feeder.Component(), nullptr);
  feeder.EditCell(FeederGrid::OhmRect, 0, "13e3");
  EXPECT_EQ(feeder.Value(FeederGrid::OhmRect, 0), "12e3") << "no feeder: nothing edited";
  feeder.CheckEditBox();
  feeder.DeleteKey();
  EXPECT_TRUE(feeder.Deactivate());
  EXPECT_FALSE(feeder.Visible());
  EXPECT_TRUE(feeder.Ok());
  feeder.Show();
  EXPECT_FALSE(feeder.Visible()) << "nothing to show";
  EXPECT_FALSE(diagram.Modified());

  TComp& next = Feeder();
  feeder.Fill(next);
  feeder.Bind(next);
  EXPECT_FALSE(feeder.EditedPage()) << "a first click on another feeder";
}

}  // namespace
}  // namespace netprot
