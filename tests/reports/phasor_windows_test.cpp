#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/text/grid_helpers.h"
#include "platform/recording_canvas.h"
#include "report_fixture.h"
#include "reports/phasor_values.h"
#include "reports/phasor_windows.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

using testing::ReportSketch;

// The angle from `from` to `to` in degrees, in (-180, 180].
float AngleBetween(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

PhasorText HiddenValue(const TPhasorGrid& grid, int row) { return ParsePhasorText(grid.Cell(4, row)); }

// The phasor lines a picture draws (pen width 2).
int PhasorLinesDrawn(TPhasorGrid& grid) {
  RecordingCanvas canvas;
  grid.DrawPhasors(canvas, 224, 224);
  int lines = 0;
  bool phasorPen = false;
  for (const std::string& line : canvas.Lines()) {
    if (line.starts_with("pen ")) phasorPen = line.find(" w2 ") != std::string::npos;
    if (phasorPen && line.starts_with("line ")) ++lines;
  }
  return lines;
}

// A 10 kV feeder, a 10/0.4 kV Y D transformer and a balanced load on its secondary bus,
// solved, with the phasor windows open on it.
class PhasorWindowsTest : public ::testing::Test, public ReportSketch {
 protected:
  TComp& Network(float plus30) {
    Bus("B1", 0, 128, 0, 10e3f);
    using F = FeederPar;
    Set(At("feeder_u_img", "F", 1, 0, 0),
        {{F::Vpp, 10e3}, {F::R1, 0.4}, {F::X1, 4.0}, {F::R0, 1.0}, {F::X0, 10.0}, {F::R2, 0.4}, {F::X2, 4.0}});
    using T = TransformatorYDPar;
    TComp& t = Set(At("TrafoYD_d_img", "T", 1, 96, 0), {{T::V1, 10e3},
                                                        {T::V2, 400},
                                                        {T::X, 10},
                                                        {T::R, 1},
                                                        {T::Io1, 0},
                                                        {T::X0, 10},
                                                        {T::R0, 1},
                                                        {T::Plus30, plus30},
                                                        {T::VAn, 1e6}});
    const Point p2 = t.GetNxy(2);
    Bus("B2", p2.x - 64, p2.x + 64, p2.y, 400.0f);
    testing::Load(At("Load_d_img", "L", 1, p2.x + 32, p2.y), 2e5, 400);
    EXPECT_TRUE(SolveNet(diagram, false, SolveModes::Plain).solved);
    return t;
  }

  PhasorWindowSet windows{diagram};
  ComponentPhasorWindow& components = windows.components;
};

TEST_F(PhasorWindowsTest, YDeltaSecondaryCurrentsAreShiftedByThirtyDegreesEachWay) {
  for (const float plus30 : {0.0f, 1.0f}) {
    SCOPED_TRACE(plus30);
    TComp& t = Network(plus30);
    components.buttonDown = true;
    components.AddTransformerPhasors(t);
    ASSERT_EQ(components.phase.NoOfItems(), 2);
    EXPECT_EQ(components.phase.Tag(1), kPrimaryTag);
    EXPECT_EQ(components.phase.Tag(2), kSecondaryTag);
    const float want = plus30 == 0.0f ? -30.0f : 30.0f;
    for (int p = 0; p < 3; ++p) {
      const PhasorText primary = HiddenValue(components.phase, 1 + p);
      const PhasorText secondary = HiddenValue(components.phase, 5 + p);
      ASSERT_GT(primary.magnitude, 0.0f);
      // About a degree of the difference is the transformer's own shunt current.
      EXPECT_NEAR(AngleBetween(primary.angle, secondary.angle), want, 1.5f) << p;
      EXPECT_NEAR(secondary.magnitude / primary.magnitude, 10e3f / 400.0f, 0.5f) << p;
    }
    diagram.FreeSchComp();
    EXPECT_EQ(components.phase.NoOfItems(), 0);
    EXPECT_EQ(components.sequence.NoOfItems(), 0);
  }
}

// A clicked CT enters both tables only while the button is down, always reaches the
// calculator, follows new results, and leaves the tables when it leaves the diagram.
// An empty window says how components get in: with the main window's button down, what to
// click (the component window's hint as made: "Transformer", once the pointer passed its
// empty picture: "transformer"); with it up, that the button comes first. The first
// component takes the hint away.
TEST_F(PhasorWindowsTest, AnEmptyWindowSaysWhatToDo) {
  struct Case {
    PhasorWindowCore* window;
    const char* first;
    const char* click;
    const char* button;
  };
  const Case cases[] = {
      {&windows.currents, " Click a current transformer", " Click a current transformer",
       "Show phasors of current transformers"},
      {&windows.components, "  Click a Transformer", "  Click a transformer", "show phasors of transformer currents"},
      {&windows.voltages, "  Click a Bus", "  Click a Bus", "Show voltage phasors of buses"},
  };
  for (const Case& c : cases) {
    int redraws = 0;
    c.window->redraw = [&] { ++redraws; };
    EXPECT_EQ(c.window->EmptyTableHint(), std::string(" Press \"") + c.button + "\" on the main window first");
    c.window->SetButtonDown(true);
    EXPECT_TRUE(c.window->Visible());
    EXPECT_EQ(redraws, 1) << "the hint follows the button";
    EXPECT_EQ(c.window->EmptyTableHint(), c.first);
    EXPECT_EQ(c.window->PointerOverPhasePicture(), c.click);
    EXPECT_EQ(c.window->EmptyTableHint(), c.click);
    c.window->SetButtonDown(false);
    EXPECT_EQ(c.window->EmptyTableHint(), std::string(" Press \"") + c.button + "\" on the main window first");
    c.window->redraw = nullptr;
  }
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 300, 300);
  windows.currents.SetButtonDown(true);
  windows.currents.CurrTrafoMouseDw(ct);
  EXPECT_EQ(windows.currents.EmptyTableHint(), "");
  EXPECT_EQ(windows.currents.PointerOverPhasePicture(), "");
}

// "<" shrinks the outer circle a step at a time only while it is above the window's
// smallest scale (current phases 0.2, current sequences 0.1, the other windows 1.5 A or V);
// ">" grows it and "R" goes back to the automatic scale. A largest current of 1 A starts at
// 1 A (a balanced set of 1 A: a positive sequence of 1 A).
TEST_F(PhasorWindowsTest, DecreasingTheScaleStopsAtTheWindowsSmallestCircle) {
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 300, 300);
  SetPhases(ct, 1, {{{1.0f, 0.0f}, {-0.5f, -0.8660254f}, {-0.5f, 0.8660254f}}});
  TComp& t = At("TrafoYD_d_img", "T", 1, 500, 300);
  t.Results().PutVar(5, "test", 1.0f);
  windows.currents.SetButtonDown(true);
  windows.currents.CurrTrafoMouseDw(ct);
  components.SetButtonDown(true);
  components.AddTransformerPhasors(t);
  struct Case {
    PhasorWindowCore* window;
    int picture;
    float smallest;
  };
  const Case cases[] = {{&windows.currents, 0, 0.2f}, {&windows.currents, 1, 0.1f}, {&components, 0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.picture) + " down to " + std::to_string(c.smallest));
    TPhasorGrid& grid = c.picture == 0 ? c.window->phase : c.window->sequence;
    RecordingCanvas canvas;
    int redraws = 0;
    c.window->redraw = [&] {
      ++redraws;
      grid.DrawPhasors(canvas, 224, 224);
    };
    grid.DrawPhasors(canvas, 224, 224);
    ASSERT_FLOAT_EQ(grid.Scale(), 1.0f);
    for (int press = 0; press < 20; ++press) c.window->PressScaleButton(c.picture, PhasorScaleButton::Decrease);
    EXPECT_EQ(redraws, 20);
    EXPECT_FLOAT_EQ(grid.Scale(), c.smallest);
    const int smallestOffset = grid.scaleOffset;
    c.window->PressScaleButton(c.picture, PhasorScaleButton::Increase);
    EXPECT_EQ(grid.scaleOffset, smallestOffset + 1) << "one step back up at once";
    c.window->PressScaleButton(c.picture, PhasorScaleButton::Reset);
    EXPECT_EQ(grid.scaleOffset, 0);
    EXPECT_FLOAT_EQ(grid.Scale(), 1.0f);
    c.window->redraw = nullptr;
  }
}

// A view's choice sizes the window: one picture with its read-out and 48; both, from one
// picture, double less 44 while under half the reference height, else the reference: the
// screen's less 32 for the current window, the main window's for the other two.
TEST_F(PhasorWindowsTest, AViewsChoiceGivesTheWindowsHeight) {
  PhasorWindowHeights now;
  now.pictures = {225, 240};
  now.readouts = {21, 22};
  now.screen = 1000;
  now.mainWindow = 700;
  struct Case {
    PhasorWindowCore* window;
    std::uint8_t from, to;
    int height, expected;
  };
  const Case cases[] = {
      {&windows.currents, 2, 0, 600, 225 + 21 + 48},
      {&windows.voltages, 0, 1, 294, 240 + 22 + 48},
      {&windows.currents, 0, 2, 294, 2 * 294 - 44},
      {&windows.currents, 1, 2, 483, 2 * 483 - 44},  // 483 < 968 / 2
      {&windows.currents, 1, 2, 484, 968},           // half the screen's 968: the reference
      {&components, 0, 2, 349, 2 * 349 - 44},        // 349 < 700 / 2
      {&windows.voltages, 1, 2, 350, 700},           // the main window's height
      {&components, 2, 2, 480, 480},                 // both already: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " at " + std::to_string(c.height));
    c.window->phase.viewMode = c.window->sequence.viewMode = c.from;
    now.window = c.height;
    EXPECT_EQ(c.window->ChooseView(c.to, now), c.expected);
    EXPECT_EQ(c.window->phase.viewMode, c.to);
    EXPECT_EQ(c.window->sequence.viewMode, c.to);
  }
}

// The titles over the pictures say what each shows, as the options chose last.
TEST_F(PhasorWindowsTest, TitlesFollowTheOptions) {
  CurrentPhasorWindow& currents = windows.currents;
  VoltagePhasorWindow& voltages = windows.voltages;
  using Titles = std::array<std::string, 2>;
  const auto titles = [](const PhasorWindowCore& w) { return Titles{w.PhaseTitle(), w.SequenceTitle()}; };
  EXPECT_EQ(titles(currents), (Titles{"Current phase components", "Current sequence components"}));
  currents.SetNoMult(false);
  EXPECT_EQ(titles(currents), (Titles{"Current phase components", "Current Sequence components (I1, 3I2, 3I0)"}));
  currents.SetSecondary(true);
  EXPECT_EQ(titles(currents), (Titles{"Phase components, in Amp-sec", "Sequence components, in Amp-sec"}));
  currents.SetNoMult(true);
  EXPECT_EQ(titles(currents), (Titles{"Phase components, in Amp-sec", "Current Sequence components (I1, I2, I0)"}));
  currents.SetSecondary(false);
  EXPECT_EQ(titles(currents), (Titles{"Current phase components", "Current sequence components"}));

  EXPECT_EQ(titles(components), (Titles{"Current phase components", "Current sequence components"}));
  components.SetNoMult(false);
  EXPECT_EQ(components.SequenceTitle(), "Current Sequence components (I1, 3I2, 3I0)");

  EXPECT_EQ(titles(voltages), (Titles{"'\xD8 - n Voltage phase components", "\xD8 - n  Voltage sequence components"}));
  voltages.SetPhasePhase(true);
  EXPECT_EQ(titles(voltages),
            (Titles{"\xD8 - \xD8  Voltage phase components", "\xD8 - \xD8  Voltage sequence components"}));
  voltages.SetPhasePhase(false);
  EXPECT_EQ(titles(voltages), (Titles{"\xD8 - n  Voltage phase components", "\xD8 - n  Voltage sequence components"}));
}

TEST_F(PhasorWindowsTest, CurrentTransformerClicksRefreshesAndRemoval) {
  CurrentPhasorWindow& currents = windows.currents;
  PhasorValues sent{};
  int sends = 0;
  currents.sendCurrents = [&](const PhasorValues& v) {
    sent = v;
    ++sends;
  };
  TComp& ct = At("CurrTrafo_d_img", "CT", 1, 300, 300);
  SetPhases(ct, 1, {{{10, 0}, {-5, -8.66f}, {-5, 8.66f}}});
  currents.CurrTrafoMouseDw(ct);
  EXPECT_EQ(currents.phase.NoOfItems(), 0);
  EXPECT_EQ(sends, 1);
  EXPECT_NEAR(sent[0], 10.0f, 1e-4f);
  currents.buttonDown = true;
  currents.CurrTrafoMouseDw(ct);
  ASSERT_EQ(currents.phase.NoOfItems(), 1);
  ASSERT_EQ(currents.sequence.NoOfItems(), 1);
  EXPECT_TRUE(ct.GetPWR());
  SetPhase(ct, 1, 0, 20, 0);
  diagram.Events().results.Notify(ResultEvent::PhasorsChanged, nullptr);
  EXPECT_NEAR(HiddenValue(currents.phase, 1).magnitude, 20.0f, 1e-4f);
  ct.RemoveFromLists();
  EXPECT_EQ(currents.phase.NoOfItems(), 0);
  EXPECT_EQ(currents.sequence.NoOfItems(), 0);
  EXPECT_FALSE(ct.GetPWR());
}

// A click on a summing CT is a CT click: with the button down it enters both tables with
// its phasor mark, its currents reach the calculator either way, and "Currents in
// Amp-sec" divides them by its own nameplate's ratio (not by a member's weight angle).
TEST_F(PhasorWindowsTest, ASummingCTClickIsACurrentTransformerClick) {
  CurrentPhasorWindow& currents = windows.currents;
  std::vector<PhasorValues> sent;
  currents.sendCurrents = [&](const PhasorValues& v) { sent.push_back(v); };
  TComp& summing = At("CTspec_d_img", "S1", 1, 300, 300);
  SetPhases(summing, 1, {{{40, 0}, {-20, -34.641f}, {-20, 34.641f}}});
  summing.PutPar(SummingCTPar::PrimaryCurrent, 400.0f);
  summing.PutPar(SummingCTPar::SecondaryCurrent, 5.0f);
  summing.PutPar(SummingCTPar::Ratio, 80.0f);
  summing.PutPar(SummingMemberWeightSlot(1) + 1, 180.0f);  // member 1's angle, where a CT keeps its ratio
  diagram.Events().componentClicked.Notify(summing);
  EXPECT_EQ(currents.phase.NoOfItems(), 0) << "the button is up";
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NEAR(sent[0][0], 40.0f, 1e-3f);
  currents.buttonDown = true;
  diagram.Events().componentClicked.Notify(summing);
  ASSERT_EQ(currents.phase.NoOfItems(), 1);
  EXPECT_EQ(currents.sequence.NoOfItems(), 1);
  EXPECT_TRUE(summing.GetPWR());
  EXPECT_EQ(sent.size(), 2u);
  currents.SetSecondary(true);
  EXPECT_NEAR(HiddenValue(currents.phase, 1).magnitude, 0.5f, 1e-4f);
}

// "Currents in Amp-sec" divides by the ratio once; a delta a-b connection then shows the
// star magnitudes advanced by 30 degrees for balanced currents.
TEST_F(PhasorWindowsTest, SecondaryCurrentsOfADeltaConnectedCT) {
  CurrentPhasorWindow& currents = windows.currents;
  currents.buttonDown = true;
  for (const float connection : {0.0f, 1.0f}) {
    SCOPED_TRACE(connection);
    TComp& ct = At("CurrTrafo_d_img", "CT", 1, 300, 300);
    SetPhases(ct, 1, {{{600, 0}, {-300, -519.615f}, {-300, 519.615f}}});
    ct.PutPar(CurrentTransformerPar::PrimaryCurrent, 600.0f);
    ct.PutPar(CurrentTransformerPar::SecondaryCurrent, 5.0f);
    ct.PutPar(CurrentTransformerPar::Connection, connection);
    ct.PutPar(CurrentTransformerPar::Ratio, 120.0f);
    currents.SetSecondary(false);
    currents.CurrTrafoMouseDw(ct);
    const int slot = currents.phase.NoOfItems();
    const int row = 4 * (slot - 1) + 1;
    currents.SetSecondary(true);
    for (int p = 0; p < 3; ++p) {
      const PhasorText value = HiddenValue(currents.phase, row + p);
      EXPECT_NEAR(value.magnitude, 5.0f, 1e-3f) << p;
      EXPECT_NEAR(AngleBetween(-120.0f * p, value.angle), connection == 0.0f ? 0.0f : 30.0f, 0.01f) << p;
    }
  }
}

// With the winding button down the Y D transformer's secondary shows the currents inside its
// delta, from its stored winding sequence currents with the sign reversed (IDs AB, BC, CA);
// the primary keeps its terminal currents. Releasing the button brings the terminal
// currents and the IDs back.
TEST_F(PhasorWindowsTest, DeltaWindingCurrentsOfAYDeltaTransformerHaveTheirSignReversed) {
  TComp& t = Network(0.0f);
  t.Results().GetMemMultix1(1);
  t.Results().PutMultix(1, 0x3F, {0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f});  // a positive sequence of 10 A at 0 deg
  components.buttonDown = true;
  components.AddTransformerPhasors(t);
  components.SetWindingCurrents(true);
  ASSERT_EQ(components.phase.NoOfItems(), 2);
  const PhasorValues terminal1 = TransformerTerminalPhasors(&t, 1);
  const float reversed[] = {180.0f, 60.0f, -60.0f};
  const char* ids[] = {"2AB", "2BC", "2CA"};
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(components.phase.Cell(2, 1 + p), std::string(1, '1') + "ABC"[p]);
    EXPECT_FLOAT_EQ(HiddenValue(components.phase, 1 + p).magnitude, terminal1[2 * p]) << p;
    EXPECT_EQ(components.phase.Cell(2, 5 + p), ids[p]);
    const PhasorText winding = HiddenValue(components.phase, 5 + p);
    EXPECT_NEAR(winding.magnitude, 10.0f, 1e-4f) << p;
    EXPECT_NEAR(AngleBetween(reversed[p], winding.angle), 0.0f, 0.01f) << p;
  }
  EXPECT_EQ(components.phase.Cell(4, 5).find("10A"), 0u);
  components.SetWindingCurrents(false);
  EXPECT_EQ(components.phase.Cell(2, 5), "2A");
  EXPECT_FLOAT_EQ(HiddenValue(components.phase, 5).magnitude, TransformerTerminalPhasors(&t, 2)[0]);
}

// A click on a phasor's shown flag brings up the Show box, checked while the phasor is
// drawn, and a press hides the phasor; a colour cell brings up the swatches; a header row's
// "(X)" the "Delete" button, which takes that slot out of both tables. Each acts on the grid
// clicked last.
TEST_F(PhasorWindowsTest, CellControlsActOnTheGridClickedLast) {
  CurrentPhasorWindow& currents = windows.currents;
  currents.buttonDown = true;
  TComp& a = At("CurrTrafo_d_img", "CA", 1, 300, 300);
  TComp& b = At("CurrTrafo_d_img", "CB", 1, 400, 300);
  SetPhases(a, 1, {{{10, 0}, {-5, -8.66f}, {-5, 8.66f}}});
  SetPhases(b, 1, {{{20, 0}, {0, 0}, {0, 0}}});
  currents.CurrTrafoMouseDw(a);
  currents.CurrTrafoMouseDw(b);
  const int drawn = PhasorLinesDrawn(currents.sequence);
  ASSERT_EQ(drawn, 6);

  PhasorCellSelection s = currents.SelectCell(currents.sequence, 1, 2);
  EXPECT_EQ(s.control, PhasorCellControl::ShowBox);
  EXPECT_TRUE(s.shown);
  currents.ToggleShown();
  EXPECT_EQ(currents.sequence.Cell(1, 2), "0");
  EXPECT_EQ(currents.phase.Cell(1, 2), "1");
  EXPECT_EQ(PhasorLinesDrawn(currents.sequence), drawn - 1);
  EXPECT_FALSE(currents.SelectCell(currents.sequence, 1, 2).shown);
  currents.ToggleShown();
  EXPECT_EQ(PhasorLinesDrawn(currents.sequence), drawn);

  EXPECT_EQ(currents.SelectCell(currents.phase, 0, 6).control, PhasorCellControl::ColourPanel);
  currents.ChooseColour(ColorGridPick(kColorGridLeft + 65, kColorGridTop + 25));  // fourth column, second row
  EXPECT_EQ(currents.phase.Cell(0, 6), "14");
  currents.ChooseColour(0);  // beside the swatches
  EXPECT_EQ(currents.phase.Cell(0, 6), "14");
  for (const auto& [col, row] : {std::pair{0, 4}, {2, 1}, {3, 0}})
    EXPECT_EQ(currents.SelectCell(currents.phase, col, row).control, PhasorCellControl::None) << col << row;

  EXPECT_EQ(currents.SelectCell(currents.phase, 1, 0).control, PhasorCellControl::DeleteButton);
  currents.DeleteSelected();
  EXPECT_EQ(currents.phase.NoOfItems(), 1);
  EXPECT_EQ(currents.sequence.NoOfItems(), 1);
  EXPECT_EQ(currents.phase.GetIp(1), &b);
  EXPECT_FALSE(a.GetPWR());
}

// Whatever window holds it, a component that leaves the diagram leaves both tables at once,
// so the next paint draws the others only; "Clear results" empties and hides every window.
TEST_F(PhasorWindowsTest, AComponentLeavingTheDiagramLeavesEveryWindowBeforeItsNextPaint) {
  struct Case {
    const char* image;
    PhasorWindowCore* window;
    std::function<void(TComp&)> click;
  };
  const Case cases[] = {
      {"CurrTrafo_d_img", &windows.currents, [this](TComp& c) { windows.currents.CurrTrafoMouseDw(c); }},
      {"bush_a_img", &windows.voltages, [this](TComp& c) { windows.voltages.AddBusPhasors(c); }},
      {"Autotrafo_a_img", &windows.components, [this](TComp& c) { components.AddTransformerPhasors(c); }},
  };
  int x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    c.window->buttonDown = true;
    TComp& gone = At(c.image, "gone", 1, x += 200, 600);
    TComp& kept = At(c.image, "kept", 1, x += 200, 600);
    SetPhases(gone, 1, {{{99, 0}, {99, 0}, {99, 0}}});
    SetPhases(kept, 1, {{{1, 0}, {1, 0}, {1, 0}}});
    c.click(gone);
    c.click(kept);
    const int slots = c.window->phase.NoOfItems();
    ASSERT_GT(slots, 1);
    gone.HideComp();
    EXPECT_EQ(c.window->phase.NoOfItems(), slots / 2);
    EXPECT_EQ(c.window->sequence.NoOfItems(), slots / 2);
    for (int k = 1; k <= TPhasorGrid::kMaxSlots; ++k) EXPECT_NE(c.window->phase.GetCompPointer(k), &gone);
    EXPECT_EQ(PhasorLinesDrawn(c.window->phase), 3 * slots / 2);
    c.window->Show();
  }
  diagram.Events().resultsCleared.Notify();
  for (const Case& c : cases) {
    EXPECT_EQ(c.window->phase.NoOfItems(), 0) << c.image;
    EXPECT_EQ(c.window->sequence.NoOfItems(), 0) << c.image;
    EXPECT_FALSE(c.window->Visible()) << c.image;
  }
}

// A balanced set of 1 kV phase voltages (kV unit) turned to line voltages: sqrt 3 times as
// large and 30 degrees ahead, IDs ab, bc, ca; their sequence components are the positive
// sequence alone. After fault inception the window goes, and comes back only for a click.
TEST_F(PhasorWindowsTest, VoltageWindowShowsLineVoltagesAndOnlyTheSolvedNetwork) {
  VoltagePhasorWindow& voltages = windows.voltages;
  diagram.Settings().resultUnits[kResultUnitVoltage] = 1;
  TComp& bus = Bus("B", 100, 300, 400, 20e3f);
  SetPhases(bus, 1, {{{1000, 0}, {-500, -866.0254f}, {-500, 866.0254f}}});
  voltages.buttonDown = true;
  voltages.AddBusPhasors(bus);
  EXPECT_EQ(voltages.phase.Cell(3, 1), "     1.0 kV  <   0.0 \xB0");
  voltages.SetPhasePhase(true);
  EXPECT_EQ(voltages.PhaseTitle(), "\xD8 - \xD8  Voltage phase components");
  const char* ids[] = {"1ab", "1bc", "1ca"};
  const char* texts[] = {"     1.7 kV  <  30.0 \xB0", "     1.7 kV  < -90.0 \xB0", "     1.7 kV  < 150.0 \xB0"};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(voltages.phase.Cell(2, 1 + j), ids[j]);
    EXPECT_EQ(voltages.phase.Cell(3, 1 + j), texts[j]);
  }
  EXPECT_NEAR(HiddenValue(voltages.sequence, 1).magnitude, 1732.05f, 0.1f);
  EXPECT_NEAR(HiddenValue(voltages.sequence, 1).angle, 30.0f, 0.01f);
  EXPECT_NEAR(HiddenValue(voltages.sequence, 2).magnitude, 0.0f, 0.1f);
  EXPECT_NEAR(HiddenValue(voltages.sequence, 3).magnitude, 0.0f, 0.1f);

  voltages.Show();
  diagram.Calculation().displayTime = 0.0f;
  diagram.Events().displayTimeChanged.Notify();
  EXPECT_TRUE(voltages.Visible());
  diagram.Calculation().displayTime = 0.1f;
  diagram.Events().displayTimeChanged.Notify();
  EXPECT_FALSE(voltages.Visible());
  EXPECT_FALSE(voltages.buttonDown);
  EXPECT_EQ(voltages.phase.NoOfItems(), 1) << "the table stays";
}

}  // namespace
}  // namespace netprot
