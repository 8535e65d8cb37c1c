// A stopped run gives back what its command's click changed: the bus and current
// transformer box modes, the quantity the phase button shows and the result images the click
// hid and cleared (relay time labels, line pictures), for the faults at all buses and for a
// command of the main window; and the relays' curve settings a fault's click lowered.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/all_short_controller.h"
#include "app/breaker_commands.h"
#include "app/calculation_controller.h"
#include "app/display_controls.h"
#include "app/parameter_group_commands.h"
#include "editor/result_display.h"
#include "generated_network.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_file.h"
#include "model/kinds/connectors.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_progress.h"
#include "program_diagram_fixture.h"
#include "settings/settings_windows.h"
#include "silent_ports.h"

namespace netprot {
namespace {

using C = CalculationCommand;

// Stops every run at its first report.
class StopFirst final : public CalculationProgress {
 public:
  void Begin() override {}
  void End() override {}
  void Finish() override {}
  void Report(std::string_view, int, int) override { throw CalculationStopped(); }
};

// What the display shows, as far as a command's click changes it.
struct Shown {
  bool busBoxes = false;
  BusBoxUnit busUnit = BusBoxUnit::None;
  CtBoxMode ctBoxes = CtBoxMode::None;
  std::string phase;
  int displaySet = 0;
  std::string busButton;
  std::vector<std::string> images;  // visible, tag, picture of every result image
  bool busBoxesDrawn = false;       // a bus's voltage box on show
  bool operator==(const Shown&) const = default;
  friend void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "bus boxes " << shown.busBoxes << " unit " << static_cast<int>(shown.busUnit) << " drawn "
         << shown.busBoxesDrawn << ", CT boxes " << static_cast<int>(shown.ctBoxes) << ", phase \"" << shown.phase
         << "\" set " << shown.displaySet << ", bus button \"" << shown.busButton << "\", images:";
    for (const std::string& image : shown.images) *out << "\n  " << image;
  }
};

std::string ImageText(const TComp& c, const PlacedImage& image) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const std::uint32_t pixel : image.picture.Pixels()) hash = (hash ^ pixel) * 1099511628211ull;
  return c.GetName() + " " + c.GetLabel().Caption() + " " + std::to_string(image.visible) + " " +
         std::to_string(image.tag) + " " + std::to_string(hash);
}

class StopGivesBack : public testing::ProgramDiagramTest {
 protected:
  StopGivesBack() {
    EXPECT_TRUE(
        ReadDiagramBytes(DiagramFileBytes(bench::DrawnNetwork(9, {.middleMarker = true}).diagram), diagram).opened);
    if (diagram.Calculation().frequency <= 0.0f) diagram.Calculation().frequency = 50.0f;
    calculations.SetMessages(messages);
    all.SetMessages(messages);
    // A relay with its time label and a line with its picture, as a fault and a load flow
    // leave them.
    relay = &Place("Relay_inv_a", 40, 40);
    for (const CompHandle c : diagram.Lists().components)
      if (line == nullptr && c->GetName() == kTransmissionLine) line = c;
  }

  void DrawImages() {
    for (TComp* c : {relay, line}) {
      PlacedImage& image = c->GetpImage() != nullptr ? *c->GetpImage() : c->CreateResultImage();
      image.picture = Raster(24, 12, 0xFFFF0000u);
      image.visible = true;
      image.tag = 2;
    }
  }

  Shown OnShow() const {
    Shown shown;
    shown.busBoxes = display.BusBoxesShown();
    shown.busUnit = display.GetBusBoxUnit();
    shown.ctBoxes = display.GetCtBoxMode();
    shown.phase = controls.Phase().caption;
    shown.displaySet = diagram.Settings().defaultDisplaySet;
    shown.busButton = controls.BusButton().caption;
    for (const CompHandle c : diagram.Lists().components) {
      const PlacedImage* image = c->GetpImage();
      if (image == nullptr) continue;
      shown.images.push_back(ImageText(*c, *image));
      if (c->GetName() == kBus && image->visible) shown.busBoxesDrawn = true;
    }
    return shown;
  }

  // "Yv=i", then the bus voltages in volts, the transformers' currents and phase b on show.
  void SolveAndShow() {
    ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::SolveNetwork).timer).success);
    controls.BusClick("");
    display.SetCtBoxMode(CtBoxMode::Current);
    display.UpdateCTBoxes();
    controls.PhaseButtonClick(false);
    DrawImages();
  }

  ResultDisplay display{diagram};
  CalculationController calculations{diagram};
  DisplayControls controls{diagram, display, calculations};
  AllShortController all{diagram, display, NoEditorServices()};
  SettingsWindows settingsWindows{diagram};
  ParameterGroupCommands groups{diagram, settingsWindows, dialogs};
  testing::SilentRelayChart chart;
  BreakerCommands breakers{diagram, dialogs, groups, chart};
  StopFirst stop;
  TComp* relay = nullptr;
  TComp* line = nullptr;
};

// After "Yv=i" with the bus voltages shown, a stopped run of the faults at all buses leaves the
// bus boxes, the current transformers' boxes, phase b and the images as the click found them;
// the bus button shows the volts again.
TEST_F(StopGivesBack, AfterTheFaultsAtAllBuses) {
  ASSERT_NO_FATAL_FAILURE(SolveAndShow());
  const Shown before = OnShow();
  ASSERT_TRUE(before.busBoxes);
  ASSERT_TRUE(before.busBoxesDrawn);
  ASSERT_EQ(before.phase, "b");
  ASSERT_EQ(before.busButton, "    V");

  for (const AllShortMethod method : {AllShortMethod::Iec, AllShortMethod::Superposition}) {
    SCOPED_TRACE(static_cast<int>(method));
    all.Choices().method = method;
    all.Choices().type = AllShortType::LineLine;
    const AllShortPreparation prep = all.CalcButClick(controls.Phase().caption);
    EXPECT_TRUE(prep.firstClick);
    // What the main window does with the click: the boxes released.
    controls.BusBoxesOff();
    display.SetCtBoxMode(CtBoxMode::None);
    display.UpdateCTBoxes();
    ASSERT_FALSE(OnShow().busBoxesDrawn);
    all.SetProgress(stop);
    const AllShortOutcome outcome = all.ShortCircTimerTimer();
    all.SetProgress(NoCalculationProgress());
    ASSERT_TRUE(outcome.stopped);
    EXPECT_EQ(OnShow(), before);
  }
  // A run that ends gives nothing back: the next click keeps anew.
  all.Choices().method = AllShortMethod::Iec;
  all.CalcButClick(controls.Phase().caption);
  controls.BusBoxesOff();
  ASSERT_TRUE(all.ShortCircTimerTimer().calculated);
  EXPECT_FALSE(display.BusBoxesShown());
}

// A main-window fault steps the phase button off a sequence and clears the relays' time
// labels at its click; stopped, it leaves the negative sequence and the labels on show.
TEST_F(StopGivesBack, AfterAMainWindowFault) {
  diagram.Calculation().options.iecMethod = false;
  ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::LineToLineFault).timer).success);
  for (int k = 0; k < 4; ++k) controls.PhaseButtonClick(false);  // a, b, c, + to -
  ASSERT_EQ(controls.Phase().caption, "-");
  DrawImages();
  const Shown before = OnShow();

  for (const C command : {C::ThreePhaseFault, C::SolveNetwork}) {
    SCOPED_TRACE(CommandRow(command).caption);
    calculations.SetProgress(stop);
    const CommandPreparation click = calculations.Click(command);
    EXPECT_EQ(controls.Phase().caption, "a") << "stepped off the sequence at the click";
    const CalculationOutcome outcome = calculations.TimerFired(click.timer);
    calculations.SetProgress(NoCalculationProgress());
    ASSERT_TRUE(outcome.stopped);
    EXPECT_EQ(OnShow(), before);
  }
}

// A fault's click lowers the relays' curve settings above 1 ("Reset relay curves"): stopped,
// its run gives them back as typed, the diagram's modified mark as it was, and the chart is
// told to draw those relays again; a second click before the run, which finds nothing more
// to lower, loses nothing. A run that ends keeps the lowered settings.
TEST_F(StopGivesBack, TheRelayCurveSettingsAFaultsClickLowered) {
  TComp& pgq = Place("PGQrelay_d", 400, 40);
  TComp& user = Place("UDrelay_d", 480, 40);
  const int pgqShow = PgqElementSlot(PgqElementPar::ShowCurve, 2);
  const int userShow = RecloserElementSlot(RecloserElementPar::ShowCurve, 6);
  calculations.SetRelayCurveReset([this] { return breakers.ResetRelayItemClick(); });
  std::vector<const TComp*> redrawn;
  const Subscription told =
      diagram.Events().relayGroupLoaded.Subscribe([&](const TComp& relay) { redrawn.push_back(&relay); });

  for (const int clicks : {1, 2}) {
    SCOPED_TRACE(clicks);
    pgq.PutPar(pgqShow, 3.0f);
    user.PutPar(userShow, 2.0f);
    diagram.SetModified(false);
    redrawn.clear();
    calculations.SetProgress(stop);
    CommandPreparation click;
    for (int k = 0; k < clicks; ++k) click = calculations.Click(C::ThreePhaseFault);
    ASSERT_EQ(pgq.GetPar(pgqShow), 1.0f) << "lowered at the click";
    ASSERT_EQ(user.GetPar(userShow), 1.0f);
    ASSERT_TRUE(diagram.Modified());
    const CalculationOutcome outcome = calculations.TimerFired(click.timer);
    calculations.SetProgress(NoCalculationProgress());
    ASSERT_TRUE(outcome.stopped);
    EXPECT_EQ(pgq.GetPar(pgqShow), 3.0f);
    EXPECT_EQ(user.GetPar(userShow), 2.0f);
    EXPECT_FALSE(diagram.Modified());
    EXPECT_EQ(redrawn, (std::vector<const TComp*>{&pgq, &user}));
  }

  const CommandPreparation click = calculations.Click(C::ThreePhaseFault);
  ASSERT_FALSE(calculations.TimerFired(click.timer).stopped);
  EXPECT_EQ(pgq.GetPar(pgqShow), 1.0f);
  EXPECT_EQ(user.GetPar(userShow), 1.0f);
}

}  // namespace
}  // namespace netprot
