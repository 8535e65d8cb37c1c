#include "app/calculation_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <complex>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/superposition_faults.h"
#include "component_builders.h"
#include "model/kinds/impedances.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/results/calculation_codes.h"
#include "model/results/tap_display.h"
#include "model/results/warning_lists.h"
#include "program_diagram_fixture.h"
#include "reports/report_sheet.h"
#include "solver/phase_expansion.h"

namespace netprot {
namespace {

using C = CalculationCommand;
using T = CalculationTimer;
using K = CommandBadge::Kind;
using TE = TimeEditState;

class CalculationControllerTest : public testing::ProgramDiagramTest {
 protected:
  CalculationControllerTest() {
    calculations.SetMessages(messages);
    subscription = calculations.events.Subscribe([this](CalculationEvent event) { events.push_back(event); });
  }
  // Every calculation bound: it records its work and succeeds.
  void BindAll() {
    for (int w = 0; w < kCalculationWorkCount; ++w) {
      const auto work = static_cast<CalculationWork>(w);
      calculations.SetWork(work, [this, work] {
        ran.push_back(work);
        return true;
      });
    }
  }

  // A component whose pin 1 lies at the point.
  TComp& PlaceAt(std::string_view image, Point at) {
    TComp& c = Place(image, 0, 0);
    const Point pin = c.GetNxy(1);
    c.SetCoord(c.Left() + at.x - pin.x, c.Top() + at.y - pin.y);
    return c;
  }
  // A 20 kV feeder, an impedance and a 50 MVA load in a column, each pin 1 on the pin
  // before it; the load.
  TComp& PlaceFeederLineLoad() {
    TComp& feeder = PlaceAt("feeder_u", {96, 160});
    TComp& line = PlaceAt("imped_d", feeder.GetNxy(1));
    TComp& load = PlaceAt("Load_d", line.GetNxy(2));
    for (const auto& [i, v] : {std::pair{1, 20e3f}, std::pair{2, 0.0f}, std::pair{3, 0.5f}}) feeder.PutPar(i, v);
    for (const auto& [i, v] : {std::pair{1, 0.0f}, std::pair{2, 0.4f}}) line.PutPar(i, v);
    for (const auto& [i, v] : {std::pair{1, 50e6f}, std::pair{2, 20e3f}, std::pair{3, 1.0f}, std::pair{4, 1.0f}})
      load.PutPar(i, v);
    return load;
  }

  CalculationController calculations{diagram};
  std::vector<CalculationEvent> events;
  std::vector<CalculationWork> ran;
  Subscription subscription;
};

TEST_F(CalculationControllerTest, ACommandWithoutItsCalculationSaysSoAndPreparesNothing) {
  // Every command has its calculation in the program; one taken away shows the rule.
  calculations.SetWork(CalculationWork::LoadFlow, {});
  for (C command : {C::LoadFlow}) {
    SCOPED_TRACE(static_cast<int>(command));
    host.messages.clear();
    const CommandPreparation click = calculations.Click(command);
    EXPECT_FALSE(click.prepared);
    EXPECT_EQ(diagram.Calculation().commandCode, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(": not available yet"), std::string::npos) << host.messages[0];
  }
  EXPECT_TRUE(host.messages[0].starts_with("Load Flow calculation: not available yet")) << host.messages[0];
  EXPECT_TRUE(events.empty());
  // "Yv=i" is the program's own.
  EXPECT_TRUE(calculations.WorkAvailable(CalculationWork::SolveNetwork));
}

// What the window shows after each click: the timer, the badge while the timer is pending
// (a fault's badge waits for its result), the time edit and the switches.
TEST_F(CalculationControllerTest, EachClickSaysWhatTheWindowShows) {
  struct Case {
    C command;
    bool iec;
    T timer;
    K badge;
    std::string badgeText;
    int frameTop;
    int frameRightInset;
    TE timeEdit;
    bool resultModeButtons;
  };
  // clang-format off
  const Case cases[] = {
      {C::SolveNetwork,           false, T::Admat,      K::Solved,    "Yv=i", 0, 0, TE::Disabled,  true},
      {C::ThreePhaseFault,        false, T::ShortCirc,  K::Cleared,   "",     0, 0, TE::Enabled,   true},
      {C::ThreePhaseFault,        true,  T::ShortCirc,  K::Cleared,   "",     0, 0, TE::Disabled,  false},
      {C::LineToLineToEarthFault, false, T::EarthFault, K::Cleared,   "",     0, 0, TE::Enabled,   true},
      {C::SequenceImpedances,     false, T::EarthFault, K::Cleared,   "",     0, 0, TE::Unchanged, false},
      {C::GivenOutputVoltages,    false, T::GenVolt,    K::Glyph,     "U=",   0, 0, TE::Disabled,  true},
      {C::LoadFlow,               false, T::LoadFlow,   K::Unchanged, "",     0, 0, TE::Disabled,  true},
      {C::OutputVoltagesWithTaps, false, T::Tap,        K::Unchanged, "",     0, 0, TE::Disabled,  true},
      {C::TwoOpenLines,           false, T::None,       K::Unchanged, "",     0, 0, TE::Disabled,  true},
  };
  // clang-format on
  BindAll();
  for (const Case& c : cases) {
    const CalculationCommandRow& row = CommandRow(c.command);
    SCOPED_TRACE(std::string(row.button) + (c.iec ? " IEC" : ""));
    events.clear();
    diagram.Calculation().options.iecMethod = c.iec;
    diagram.Warnings().Add(WarningKind::PhaseShift, "T1");
    const CommandPreparation click = calculations.Click(c.command);
    ASSERT_TRUE(click.prepared);
    EXPECT_EQ(events, std::vector<CalculationEvent>{CalculationEvent::Prepared});
    EXPECT_TRUE(diagram.Warnings().Empty());
    EXPECT_EQ(diagram.Calculation().commandCode, row.commandCode);
    EXPECT_EQ(click.timer, c.timer);
    EXPECT_EQ(click.badge.kind, c.badge);
    EXPECT_EQ(click.badge.text, c.badgeText);
    if (c.badge != K::Unchanged && c.badge != K::Cleared) {
      EXPECT_EQ(click.badge.hint, row.badgeHint);
    }
    EXPECT_EQ(click.badge.frameTop, c.frameTop);
    EXPECT_EQ(click.badge.frameRightInset, c.frameRightInset);
    EXPECT_EQ(click.timeEdit, c.timeEdit);
    EXPECT_EQ(click.resultModeButtons, c.resultModeButtons);
    const bool fault = row.preparation == Preparation::Fault || row.preparation == Preparation::SequenceImpedances;
    EXPECT_EQ(click.hideRelayWindows, !fault);
    EXPECT_EQ(click.chartTitleReset, !fault);
    EXPECT_EQ(click.chartNotesReset, !fault);
    // The faults and the sequence impedances reset the relay chart; the four faults also
    // run the distance windows' activation test.
    EXPECT_EQ(click.chartReset, fault);
    EXPECT_EQ(click.distanceActivationTest, row.preparation == Preparation::Fault);
    EXPECT_EQ(click.sequenceImpedancesItem, c.command == C::SequenceImpedances);
    EXPECT_EQ(click.initialStateReset, c.command == C::SolveNetwork);
    EXPECT_FALSE(click.distanceRelayMode) << "no distance relay in the diagram";
  }
  EXPECT_TRUE(ran.empty()) << "a click only prepares";
  EXPECT_EQ(calculations.TimerCommands(T::Tap), std::vector<C>{C::OutputVoltagesWithTaps});
  EXPECT_EQ(calculations.TimerCommands(T::EarthFault),
            (std::vector<C>{C::LineToEarthFault, C::LineToLineToEarthFault, C::SequenceImpedances}));

  // Clearing the results resets the chart's notes and keeps its title.
  const CommandPreparation cleared = calculations.Click(C::ClearResults);
  EXPECT_TRUE(cleared.chartNotesReset);
  EXPECT_FALSE(cleared.chartTitleReset);

  // A fault shows the distance relays' equation mode when the diagram has one.
  Place("measZ_d", 320, 320);
  EXPECT_TRUE(calculations.Click(C::ThreePhaseFault).distanceRelayMode);
  EXPECT_FALSE(calculations.Click(C::LoadFlow).distanceRelayMode);
}

TEST_F(CalculationControllerTest, TheTimerRunsTheRecordedCalculationAndAlwaysEnds) {
  BindAll();
  ASSERT_TRUE(calculations.Click(C::LineToEarthFault).prepared);
  diagram.Calculation().options.iecMethod = true;  // the button counts when the timer fires
  events.clear();
  CalculationOutcome outcome = calculations.TimerFired(T::EarthFault);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(ran, std::vector<CalculationWork>{CalculationWork::EarthFaultIec});
  EXPECT_EQ(events, std::vector<CalculationEvent>{CalculationEvent::Ended});
  EXPECT_EQ(outcome.badge.kind, K::Glyph) << "the fault's badge once it is solved";

  // The load flows draw their badge once solved; a failure clears it and is reported.
  ASSERT_TRUE(calculations.Click(C::LoadFlow).prepared);
  outcome = calculations.TimerFired(T::LoadFlow);
  EXPECT_EQ(outcome.badge.kind, K::Glyph);
  EXPECT_EQ(outcome.badge.text, "LF");
  EXPECT_EQ(outcome.badge.hint, "Solved Load Flow");
  calculations.SetWork(CalculationWork::LoadFlow, [this]() -> bool {
    diagram.Warnings().Add(WarningKind::PhaseShift, "T1");
    throw std::runtime_error("out of memory");
  });
  events.clear();
  outcome = calculations.TimerFired(T::LoadFlow);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.failure, std::optional<std::string>("The calculation stopped: out of memory"));
  EXPECT_EQ(outcome.badge.kind, K::Cleared);
  EXPECT_EQ(events, std::vector<CalculationEvent>{CalculationEvent::Ended}) << "the warnings are listed anyway";
  EXPECT_FALSE(diagram.Warnings().Empty());
}

// Ruling: a calculation that failed never shows a "solved" badge; the badge of a solved
// fault is its button's face in a frame, that of the sequence impedances the main window's
// sequence-impedance picture.
TEST_F(CalculationControllerTest, OnlyASolvedCalculationShowsItsBadge) {
  struct Row {
    C command;
    T timer;
    K kind;
    std::string text;
    int frameTop, frameRightInset;
  };
  // clang-format off
  const Row rows[] = {
      {C::ThreePhaseFault,        T::ShortCirc,  K::Glyph,              "3ph",  7, 0},
      {C::LineToLineFault,        T::TwoShort,   K::Glyph,              "LL",   7, 0},
      {C::LineToEarthFault,       T::EarthFault, K::Glyph,              "LE",   7, 0},
      {C::LineToLineToEarthFault, T::EarthFault, K::Glyph,              "LLE",  7, 1},
      {C::SequenceImpedances,     T::EarthFault, K::SequenceImpedances, "",     7, 0},
      {C::SolveNetwork,           T::Admat,      K::Unchanged,          "Yv=i", 0, 0},  // its badge stands from the click
  };
  // clang-format on
  for (bool solved : {true, false}) {
    for (int w = 0; w < kCalculationWorkCount; ++w)
      calculations.SetWork(static_cast<CalculationWork>(w), [solved] { return solved; });
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(CommandRow(row.command).caption) + (solved ? " solved" : " failed"));
      diagram.Calculation().options.iecMethod = true;
      ASSERT_TRUE(calculations.Click(row.command).prepared);
      const CalculationOutcome outcome = calculations.TimerFired(row.timer);
      EXPECT_EQ(outcome.success, solved);
      if (!solved) {
        EXPECT_EQ(outcome.badge.kind, K::Cleared);
        continue;
      }
      if (row.command == C::SolveNetwork) {
        EXPECT_EQ(outcome.badge.kind, K::Unchanged) << "drawn at the click";
        continue;
      }
      EXPECT_EQ(outcome.badge.kind, row.kind);
      EXPECT_EQ(outcome.badge.text, row.text);
      EXPECT_EQ(outcome.badge.hint, CommandRow(row.command).badgeHint);
      EXPECT_EQ(outcome.badge.frameTop, row.frameTop);
      EXPECT_EQ(outcome.badge.frameRightInset, row.frameRightInset);
    }
  }
}

// The IEC 60909 commands run the program's own calculations: the sequence impedances put
// their report in the outcome; without a marker nothing is solved and nothing reported.
TEST_F(CalculationControllerTest, TheIecFaultCommandsRunTheirCalculations) {
  TComp& feeder = Place("feeder_d", 80, 80);
  for (const auto& [i, v] : {std::pair{1, 20e3f}, std::pair{2, 0.1f}, std::pair{3, 1.0f}}) feeder.PutPar(i, v);
  const Point pin = feeder.GetNxy(1);
  TComp& marker = Place("Short_d", 0, 0);
  marker.SetCoord(marker.Left() + pin.x - marker.GetNxy(1).x, marker.Top() + pin.y - marker.GetNxy(1).y);
  diagram.Calculation().options.iecMethod = true;
  for (C command : {C::ThreePhaseFault, C::LineToLineFault, C::LineToEarthFault, C::LineToLineToEarthFault}) {
    SCOPED_TRACE(CommandRow(command).caption);
    const CommandPreparation click = calculations.Click(command);
    ASSERT_TRUE(click.prepared);
    const CalculationOutcome outcome = calculations.TimerFired(click.timer);
    EXPECT_TRUE(outcome.success);
    EXPECT_TRUE(outcome.outputMemo.empty());
  }
  diagram.Calculation().options.iecMethod = false;  // the sequence impedances take the IEC path anyway
  ASSERT_TRUE(calculations.Click(C::SequenceImpedances).prepared);
  CalculationOutcome outcome = calculations.TimerFired(T::EarthFault);
  EXPECT_TRUE(outcome.success);
  ASSERT_FALSE(outcome.outputMemo.empty());
  EXPECT_EQ(outcome.outputMemo.front(), "(X) Sequence impedances ");

  marker.ChangeInUseState();
  host.messages.clear();
  ASSERT_TRUE(calculations.Click(C::SequenceImpedances).prepared);
  outcome = calculations.TimerFired(T::EarthFault);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.badge.kind, K::Cleared);
  EXPECT_TRUE(outcome.outputMemo.empty());
  EXPECT_EQ(host.messages, std::vector<std::string>{MessageButtonCaption("no short circuit! ")});
}

// A fault marker dropped beside the network, touching nothing: every fault command of
// either method refuses it on the message button, shows no badge and leaves the results of
// the calculation before it.
TEST_F(CalculationControllerTest, EveryFaultCommandRefusesAMarkerOffTheNetwork) {
  TComp& load = PlaceFeederLineLoad();
  ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::SolveNetwork).timer).success);
  const auto results = [&load] {
    std::vector<float> values;
    for (int k = 1; k <= load.Results().GetNvar() * load.Results().GetMult(); ++k)
      values.push_back(load.Results().GetVar(k));
    return values;
  };
  const std::vector<float> solved = results();
  PlaceAt("Short_d", {load.GetNxy(1).x + 48, load.GetNxy(1).y});
  const std::string said = MessageButtonCaption(
      "The \"Short Circuit\" marker touches nothing of the network: its pin (the small triangle) must touch a bus, a "
      "line end or a line's middle");
  for (const bool iec : {true, false}) {
    diagram.Calculation().options.iecMethod = iec;
    for (const C command :
         {C::ThreePhaseFault, C::LineToLineFault, C::LineToEarthFault, C::LineToLineToEarthFault, C::SequenceImpedances}) {
      SCOPED_TRACE(std::string(CommandRow(command).caption) + (iec ? " IEC" : " superposition"));
      host.messages.clear();
      const CalculationOutcome outcome = calculations.TimerFired(calculations.Click(command).timer);
      EXPECT_FALSE(outcome.success);
      EXPECT_EQ(outcome.badge.kind, K::Cleared);
      EXPECT_EQ(host.messages, std::vector<std::string>{said});
      EXPECT_EQ(results(), solved);
    }
  }
}

// "LF", "U=", "LF+T" and "U+T" run the program's own calculations through their timers; the
// load flow's badge appears only once it converged.
TEST_F(CalculationControllerTest, TheOperatingPointCommandsRunTheirCalculations) {
  TComp& load = PlaceFeederLineLoad();

  struct Row {
    C command;
    T timer;
    K badge;
  };
  const Row rows[] = {{C::LoadFlow, T::LoadFlow, K::Glyph},
                      {C::GivenOutputVoltages, T::GenVolt, K::Unchanged},  // drawn at the click
                      {C::LoadFlowWithTaps, T::Tap, K::Glyph},
                      {C::OutputVoltagesWithTaps, T::Tap, K::Glyph}};
  for (const Row& row : rows) {
    SCOPED_TRACE(CommandRow(row.command).caption);
    const CommandPreparation click = calculations.Click(row.command);
    ASSERT_TRUE(click.prepared);
    EXPECT_EQ(click.timer, row.timer);
    const CalculationOutcome outcome = calculations.TimerFired(click.timer);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.badge.kind, row.badge);
    if (row.badge == K::Glyph) {
      EXPECT_EQ(outcome.badge.text, CommandRow(row.command).caption);
    }
  }
  EXPECT_NEAR(std::abs(std::complex<double>(load.Results().GetVar(1), load.Results().GetVar(2))), 11532.6, 1.2);

  // Beyond what the line can carry: no convergence, no badge.
  load.PutPar(1, 1000e6f);
  host.messages.clear();
  for (C command : {C::LoadFlow, C::LoadFlowWithTaps}) {
    const CommandPreparation click = calculations.Click(command);
    const CalculationOutcome outcome = calculations.TimerFired(click.timer);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.badge.kind, K::Cleared);
  }
  EXPECT_NE(std::find(host.messages.begin(), host.messages.end(), MessageButtonCaption("load flow did not converge")),
            host.messages.end());
}

// With the superposition method the fault commands run the faults followed over time,
// from the stored operating point while the initial-state button is down; a calculation
// that cannot start shows no badge.
TEST_F(CalculationControllerTest, TheSuperpositionFaultCommandsRunTheirCalculations) {
  TComp& feeder = Place("feeder_d", 80, 80);
  for (const auto& [i, v] : {std::pair{1, 20e3f}, std::pair{2, 0.1f}, std::pair{3, 1.0f}, std::pair{7, 0.3f},
                             std::pair{8, 3.0f}, std::pair{9, 0.1f}, std::pair{10, 1.0f}})
    feeder.PutPar(i, v);
  const Point pin = feeder.GetNxy(1);
  TComp& marker = Place("Short_d", 0, 0);
  marker.SetCoord(marker.Left() + pin.x - marker.GetNxy(1).x, marker.Top() + pin.y - marker.GetNxy(1).y);
  diagram.Calculation().options.iecMethod = false;
  for (C command : {C::ThreePhaseFault, C::LineToLineFault, C::LineToEarthFault, C::LineToLineToEarthFault}) {
    SCOPED_TRACE(CommandRow(command).caption);
    const CommandPreparation click = calculations.Click(command);
    ASSERT_TRUE(click.prepared);
    EXPECT_EQ(click.timeEdit, TE::Enabled) << "the time points can be stepped through";
    const CalculationOutcome outcome = calculations.TimerFired(click.timer);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.badge.kind, K::Glyph);
    EXPECT_FLOAT_EQ(diagram.GetSingle(28), 11.03213f) << "the time of every point";
  }

  diagram.Calculation().options.oldInitialState = true;  // nothing stored yet
  host.messages.clear();
  ASSERT_TRUE(calculations.Click(C::ThreePhaseFault).prepared);
  const CalculationOutcome outcome = calculations.TimerFired(T::ShortCirc);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.badge.kind, K::Cleared);
  EXPECT_EQ(host.messages, std::vector<std::string>{MessageButtonCaption(kNoStoredInitialState)});
}

// The load-state commands run the program's own calculations: "Yv=i" solves the network with
// its unsymmetrical loads once the diagram counts some, the hidden "U" their isolated form,
// and the open-line buttons the open conductors, which without a marker say so and show no
// badge.
TEST_F(CalculationControllerTest, TheLoadStateCommandsRunTheirCalculations) {
  // Each pin 1 on the pin before it.
  const auto attach = [](TComp& c, Point at) {
    c.SetCoord(c.Left() + at.x - c.GetNxy(1).x, c.Top() + at.y - c.GetNxy(1).y);
  };
  TComp& feeder = Place("feeder_d", 80, 80);
  feeder.PutPar(FeederPar::Vpp, 400.0f);
  feeder.PutPar(FeederPar::X1, 0.05f);
  TComp& line = Place("imped_d", 0, 0);
  attach(line, feeder.GetNxy(1));
  line.PutPar(ImpedancePar::R, 0.01f);
  TComp& load = Place("unsymm_d", 0, 0);
  attach(load, line.GetNxy(2));
  using P = UnsymmetricalLoadPar;
  for (const auto& [slot, ohms] : {std::pair{P::Ra, 10.0f}, std::pair{P::Rb, 20.0f}, std::pair{P::Rc, 5.0f},
                                   std::pair{P::Xa, 0.0f}, std::pair{P::Xb, 0.0f}, std::pair{P::Xc, 0.0f}})
    load.PutPar(slot, ohms);
  ASSERT_EQ(diagram.Calculation().unsymmLoadCount, 1);
  const auto phaseC = [&load] {
    const int at = Slot(UnsymmetricalLoadVar::Ir) + 2 * load.Results().GetNvar();
    return std::abs(std::complex<float>(load.Results().GetVar(at), load.Results().GetVar(at + 1)));
  };

  CommandPreparation click = calculations.Click(C::SolveNetwork);
  ASSERT_TRUE(click.prepared);
  EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::UnsymmetricalLoads);
  CalculationOutcome outcome = calculations.TimerFired(click.timer);
  EXPECT_TRUE(outcome.success);
  EXPECT_GT(phaseC(), 20.0f) << "phase c of the load, 5 ohm on 230 V";

  ClearMultipleAll(diagram);
  outcome = calculations.RunUnbalancedLoads();
  EXPECT_TRUE(outcome.success);
  EXPECT_GT(phaseC(), 20.0f);
  EXPECT_EQ(outcome.badge.kind, K::Unchanged);

  host.messages.clear();
  for (C command : {C::OneOpenLine, C::TwoOpenLines}) {
    ASSERT_TRUE(calculations.Click(command).prepared);
    outcome = calculations.RunNow(command);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.badge.kind, K::Unchanged) << "no badge without a result";
  }
  EXPECT_EQ(host.messages, std::vector<std::string>(2, MessageButtonCaption("No open lines")));
}

// A calculation that hands out an infinite or undefined value fails: it names the first
// component holding one, shows no badge, and every result from before the run comes back.
TEST_F(CalculationControllerTest, ResultsOutOfRangeFailTheCalculationAndKeepThePreviousOnes) {
  TComp& feeder = Place("feeder_d", 80, 80);
  feeder.PutPar(FeederPar::Vpp, 20e3f);
  feeder.PutPar(FeederPar::X1, 1.0f);
  feeder.PutLabel("F1");
  TComp& drain = Place("CurrDrain_a", 0, 0);
  drain.SetCoord(drain.Left() + feeder.GetNxy(1).x - drain.GetNxy(1).x,
                 drain.Top() + feeder.GetNxy(1).y - drain.GetNxy(1).y);
  drain.PutLabel("D1");
  drain.PutPar(CurrentDrainPar::Ix, 10.0f);
  const auto results = [&] {
    std::vector<float> values;
    for (const TComp* c : {&feeder, &drain})
      for (int k = 1; k <= c->Results().GetNvar() * c->Results().GetMult(); ++k)
        values.push_back(c->Results().GetVar(k));
    return values;
  };
  ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::SolveNetwork).timer).success);
  const std::vector<float> solved = results();
  ASSERT_NE(solved, std::vector<float>(solved.size(), 0.0f));

  for (const float current : {1e30f, -1e20f}) {
    SCOPED_TRACE(current);
    drain.PutPar(CurrentDrainPar::Ix, current);
    host.messages.clear();
    const CalculationOutcome outcome = calculations.TimerFired(calculations.Click(C::SolveNetwork).timer);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.badge.kind, K::Cleared);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0] == MessageButtonCaption("results out of range at F1") ||
                host.messages[0] == MessageButtonCaption("results out of range at D1"))
        << host.messages[0];
    EXPECT_EQ(results(), solved);
  }

  // Every way a calculation runs is checked: the timers, the commands without one and "U".
  BindAll();
  calculations.SetWork(CalculationWork::OneOpenLine, [&] {
    drain.Results().PutVar(1, "test", std::numeric_limits<float>::quiet_NaN());
    return true;
  });
  calculations.SetWork(CalculationWork::IsolatedUnsymmetricalLoads, [&] {
    drain.Results().PutVar(2, "test", std::numeric_limits<float>::infinity());
    return true;
  });
  ASSERT_TRUE(calculations.Click(C::OneOpenLine).prepared);
  EXPECT_FALSE(calculations.RunNow(C::OneOpenLine).success);
  EXPECT_FALSE(calculations.RunUnbalancedLoads().success);
  EXPECT_EQ(results(), solved);
  EXPECT_EQ(host.messages.back(), MessageButtonCaption("results out of range at D1"));
}

// Closes the in-place panel into the log the works write too.
struct LoggingEditor final : EditorServices {
  explicit LoggingEditor(std::vector<std::string>& log) : log_(log) {}
  void Deactivate() override { log_.emplace_back("panel closed"); }
  void HideParamPanel() override {}
  void DeleteKey() override {}
  void OpenAsClicked(TComp& /*component*/) override {}
  std::vector<std::string>& log_;
};

// Every calculation the commands start closes the in-place edit panel first, so that an
// edit left open is stored before it; a calculation that is not there closes nothing.
TEST_F(CalculationControllerTest, EveryCalculationClosesTheEditPanelBeforeItRuns) {
  std::vector<std::string> log;
  LoggingEditor editor(log);
  calculations.SetEditor(editor);
  for (int w = 0; w < kCalculationWorkCount; ++w)
    calculations.SetWork(static_cast<CalculationWork>(w), [&log] {
      log.emplace_back("run");
      return true;
    });
  const std::vector<std::string> closedThenRun = {"panel closed", "run"};

  ASSERT_TRUE(calculations.Click(C::SolveNetwork).prepared);
  EXPECT_TRUE(log.empty()) << "\"Yv=i\" leaves the panel to its timer";
  calculations.TimerFired(T::Admat);
  EXPECT_EQ(log, closedThenRun);

  ASSERT_TRUE(calculations.Click(C::LoadFlow).prepared);
  log.clear();
  calculations.TimerFired(T::LoadFlow);
  EXPECT_EQ(log, closedThenRun) << "closed again, whatever happened since the click";

  ASSERT_TRUE(calculations.Click(C::OneOpenLine).prepared);
  log.clear();
  calculations.RunNow(C::OneOpenLine);
  EXPECT_EQ(log, closedThenRun);

  log.clear();
  calculations.RunUnbalancedLoads();
  EXPECT_EQ(log, closedThenRun);

  calculations.SetWork(CalculationWork::LoadFlow, {});
  log.clear();
  calculations.TimerFired(T::LoadFlow);
  EXPECT_TRUE(log.empty());
}

TEST_F(CalculationControllerTest, CommandsWithoutTimerRunAtOnce) {
  BindAll();
  ASSERT_EQ(calculations.Click(C::OneOpenLine).timer, T::None);
  CalculationOutcome outcome = calculations.RunNow(C::OneOpenLine);
  EXPECT_EQ(ran, std::vector<CalculationWork>{CalculationWork::OneOpenLine});
  EXPECT_EQ(outcome.badge.kind, K::Solved);
  EXPECT_EQ(outcome.badge.colour, clRed);
  EXPECT_EQ(outcome.badge.text, "-  -");

  calculations.SetWork(CalculationWork::TwoOpenLines, [] { return false; });
  outcome = calculations.RunNow(C::TwoOpenLines);
  EXPECT_EQ(outcome.badge.kind, K::Unchanged) << "no badge for a failed calculation";
  EXPECT_FALSE(outcome.failure);

  ASSERT_TRUE(calculations.Click(C::ClearResults).prepared);
  outcome = calculations.RunNow(C::ClearResults);
  EXPECT_EQ(outcome.badge.kind, K::Cleared);
}

// Stops the run at its `stopAt`-th report (counted from 1); records the stages it heard.
class StoppingProgress final : public CalculationProgress {
 public:
  explicit StoppingProgress(int stopAt) : stopAt_(stopAt) {}
  void Begin() override { ++depth; }
  void End() override { --depth; }
  void Finish() override {}
  void Report(std::string_view stage, int done, int total) override {
    EXPECT_GT(depth, 0) << stage;
    EXPECT_LE(done, total) << stage;
    stages.emplace_back(stage);
    if (static_cast<int>(stages.size()) == stopAt_) throw CalculationStopped();
  }
  int depth = 0;
  std::vector<std::string> stages;

 private:
  int stopAt_;
};

std::vector<float> AllResults(const TCompSet& diagram) {
  std::vector<float> values;
  for (const CompHandle c : diagram.Lists().components) {
    for (int k = 1; k <= 12; ++k) values.push_back(c->Results().GetVar(k));
    const std::array<float, 3> z = c->Results().GetZpar();
    values.insert(values.end(), z.begin(), z.end());
    values.push_back(c->IsInUse() ? 1.0f : 0.0f);
  }
  return values;
}

// What a report of the results on show holds, its heading (the calculation) included.
std::vector<std::string> ReportOnShow(const TCompSet& diagram) {
  ReportRequest request;
  request.buttons.volt = request.buttons.amp = request.buttons.watt = request.buttons.fault = true;
  return BuildReportSheet(diagram, request);
}

// The codes of the calculation on show, which the report, the badge and the boxes read.
std::array<int, 4> CodesOnShow(const TCompSet& diagram) {
  const CalculationState& state = diagram.Calculation();
  return {state.applOp, state.commandCode, state.faultMethod, state.groundLoopFlag};
}

// A run stopped at any report leaves the results and the diagram as they were before it
// (the codes its click recorded and the warnings it emptied too, so the report is the
// earlier calculation's), says it was stopped, and the port hears every run begin and end.
TEST_F(CalculationControllerTest, AStoppedRunLeavesTheResultsAsTheyWereAndSaysSo) {
  diagram.Calculation().frequency = 50.0f;
  TComp& load = PlaceFeederLineLoad();
  PlaceAt("Short_d", load.GetNxy(1));  // a fault marker at the load

  // How many reports each command's run gives when it is not stopped.
  struct Case {
    C command;
    std::vector<std::string> stages;
  };
  std::vector<Case> cases{
      {C::LoadFlow, {}}, {C::SolveNetwork, {}}, {C::ThreePhaseFault, {}}, {C::LineToEarthFault, {}}};
  for (Case& c : cases) {
    StoppingProgress counting(0);
    calculations.SetProgress(counting);
    ASSERT_TRUE(calculations.TimerFired(calculations.Click(c.command).timer).success);
    c.stages = counting.stages;
    EXPECT_EQ(counting.depth, 0);
    calculations.SetProgress(NoCalculationProgress());
    ASSERT_FALSE(c.stages.empty()) << CommandRow(c.command).caption;
  }
  // The results every stopped run must leave as they were (the fault marker keeps the
  // currents of the last fault through a network solution).
  ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::SolveNetwork).timer).success);
  const std::vector<float> solved = AllResults(diagram);
  diagram.Warnings().Add(WarningKind::PhaseShift, "T1");
  const std::array<int, 4> codes = CodesOnShow(diagram);
  const std::vector<std::string> report = ReportOnShow(diagram);
  ASSERT_GT(report.size(), 6u);
  ASSERT_EQ(report[5], "      Solved network (with given internal voltages)");
  EXPECT_NE(std::find(cases[0].stages.begin(), cases[0].stages.end(), "Load flow"), cases[0].stages.end());

  for (const Case& c : cases) {
    for (int stopAt = 1; stopAt <= static_cast<int>(c.stages.size()); ++stopAt) {
      SCOPED_TRACE(std::string(CommandRow(c.command).caption) + " stopped at " + c.stages[stopAt - 1] + " #" +
                   std::to_string(stopAt));
      StoppingProgress stopping(stopAt);
      const CalculationTimer timer = calculations.Click(c.command).timer;
      const std::uint8_t operatingPoint = diagram.Calculation().OperatingPointMode;
      const int unknowns = diagram.Calculation().unknowns;
      calculations.SetProgress(stopping);
      events.clear();
      const CalculationOutcome outcome = calculations.TimerFired(timer);
      calculations.SetProgress(NoCalculationProgress());
      EXPECT_FALSE(outcome.success);
      EXPECT_EQ(outcome.failure, std::string(kCalculationStopped) + "stopped by the user");
      EXPECT_TRUE(outcome.stopped);
      EXPECT_EQ(outcome.badge.kind, K::BeforeClick);
      EXPECT_EQ(stopping.depth, 0);
      EXPECT_EQ(AllResults(diagram), solved);
      EXPECT_EQ(CodesOnShow(diagram), codes);
      EXPECT_EQ(ReportOnShow(diagram), report);
      EXPECT_EQ(diagram.Warnings().Get(WarningKind::PhaseShift), "T1");
      EXPECT_EQ(diagram.Calculation().OperatingPointMode, operatingPoint);
      EXPECT_EQ(diagram.Calculation().unknowns, unknowns);
      EXPECT_TRUE(diagram.Calculation().messages.empty());
      EXPECT_EQ(events, std::vector<CalculationEvent>{CalculationEvent::Ended});
    }
  }
}

// A tap-changer run stopped after its passes had moved the tap puts back the tap of the
// run before, with its results: a 110/20 kV transformer (taps 0.9 to 1.1) feeding a
// 30 MVA load, whose secondary set value is raised between the runs.
TEST_F(CalculationControllerTest, AStoppedTapChangerRunPutsTheTapsBack) {
  using YY = TransformatorYYPar;
  diagram.Calculation().frequency = 50.0f;
  TComp& feeder = PlaceAt("feeder_u", {96, 160});
  TComp& transformer = PlaceAt("trafoyy_d", feeder.GetNxy(1));
  TComp& load = PlaceAt("Load_d", transformer.GetNxy(2));
  testing::Set(feeder, {{FeederPar::Vpp, 110e3}, {FeederPar::R1, 0.4}, {FeederPar::X1, 4.0}});
  testing::Set(transformer, {{YY::V1, 110e3},
                             {YY::V2, 20e3},
                             {YY::X, 30.25},
                             {YY::R, 1.5},
                             {YY::Io1, 1.05},
                             {YY::VAn, 40e6},
                             {YY::Vs2, 20500},
                             {YY::TapMin, 0.9},
                             {YY::TapMax, 1.1},
                             {YY::Parall, 1}});
  testing::Set(load, {{LoadPar::VA, 30e6}, {LoadPar::Vn, 20e3}, {LoadPar::Pf, 0.9}, {LoadPar::M, 1.0}});

  // Stops the run at its `stopAt`-th report and notes the tap there.
  struct TapAtStop final : CalculationProgress {
    void Begin() override {}
    void End() override {}
    void Finish() override {}
    void Report(std::string_view, int, int) override {
      if (++reports != stopAt) return;
      tap = TapOffset(*transformer);
      throw CalculationStopped();
    }
    const TComp* transformer = nullptr;
    int stopAt = 0;
    int reports = 0;
    float tap = 0.0f;
  } progress;
  progress.transformer = &transformer;
  calculations.SetProgress(progress);
  ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::LoadFlowWithTaps).timer).success);
  const float tap = TapOffset(transformer);
  ASSERT_GT(tap, 0.0f);
  const int reports = progress.reports;
  const std::vector<float> results = AllResults(diagram);
  const std::vector<std::string> report = ReportOnShow(diagram);

  transformer.PutPar(YY::Vs2, 21000.0f);
  int movedByAPass = 0;
  for (progress.stopAt = 1; progress.stopAt <= reports; ++progress.stopAt) {
    SCOPED_TRACE(progress.stopAt);
    progress.reports = 0;
    const CalculationOutcome outcome = calculations.TimerFired(calculations.Click(C::LoadFlowWithTaps).timer);
    EXPECT_EQ(outcome.failure, std::string(kCalculationStopped) + "stopped by the user");
    EXPECT_EQ(TapOffset(transformer), tap);
    EXPECT_EQ(AllResults(diagram), results);
    EXPECT_EQ(ReportOnShow(diagram), report);
    // Neither the tap before nor the measurement's 0 and 0.01: a pass had set it.
    if (progress.tap != tap && progress.tap != 0.0f && progress.tap != 0.01f) ++movedByAPass;
  }
  EXPECT_GT(movedByAPass, 0);

  // Run to its end, the tap goes up with the set value.
  progress.stopAt = 0;
  ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::LoadFlowWithTaps).timer).success);
  EXPECT_GT(TapOffset(transformer), tap);
  calculations.SetProgress(NoCalculationProgress());
}

// Every command's calculation tells the port the commands were given, down to its own
// loops, and only while its run lasts.
TEST_F(CalculationControllerTest, EveryCalculationTellsTheCommandsProgressPort) {
  diagram.Calculation().frequency = 50.0f;
  TComp& load = PlaceFeederLineLoad();
  PlaceAt("Short_d", load.GetNxy(1));

  struct Row {
    C command;
    bool iec;
    const char* stage;  // one the calculation's own loop tells
  };
  const Row rows[] = {
      {C::SolveNetwork, false, "Solving the network"},
      {C::ThreePhaseFault, true, "Numbering the nodes"},
      {C::LineToLineFault, true, "Numbering the nodes"},
      {C::LineToEarthFault, true, "Numbering the nodes"},
      {C::LineToLineToEarthFault, true, "Numbering the nodes"},
      {C::SequenceImpedances, false, "Numbering the nodes"},
      {C::ThreePhaseFault, false, "Fault over time"},
      {C::LineToLineFault, false, "Fault over time"},
      {C::LineToEarthFault, false, "Fault over time"},
      {C::LineToLineToEarthFault, false, "Fault over time"},
      {C::LoadFlow, false, "Load flow"},
      {C::GivenOutputVoltages, false, "Numbering the nodes"},
      {C::LoadFlowWithTaps, false, "Load flow"},
      {C::OutputVoltagesWithTaps, false, "Numbering the nodes"},
      {C::OneOpenLine, false, "Numbering the nodes"},
      {C::TwoOpenLines, false, "Numbering the nodes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(CommandRow(row.command).caption) + (row.iec ? " IEC" : ""));
    diagram.Calculation().options.iecMethod = row.iec;
    StoppingProgress counting(0);
    calculations.SetProgress(counting);
    const CommandPreparation click = calculations.Click(row.command);
    ASSERT_TRUE(click.prepared);
    if (click.timer == T::None)
      calculations.RunNow(row.command);
    else
      calculations.TimerFired(click.timer);
    calculations.SetProgress(NoCalculationProgress());
    EXPECT_EQ(counting.depth, 0);
    EXPECT_NE(std::find(counting.stages.begin(), counting.stages.end(), row.stage), counting.stages.end());
  }

  // With an unsymmetrical load "Yv=i" and the hidden "U" run the load calculations.
  PlaceAt("unsymm_d", load.GetNxy(1));
  ASSERT_EQ(diagram.Calculation().unsymmLoadCount, 1);
  const std::function<void()> runs[] = {
      [this] { calculations.TimerFired(calculations.Click(C::SolveNetwork).timer); },
      [this] { calculations.RunUnbalancedLoads(); },
  };
  for (const auto& run : runs) {
    StoppingProgress counting(0);
    calculations.SetProgress(counting);
    run();
    calculations.SetProgress(NoCalculationProgress());
    EXPECT_EQ(counting.depth, 0);
    EXPECT_NE(std::find(counting.stages.begin(), counting.stages.end(), "Numbering the nodes"), counting.stages.end());
  }
  EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::UnsymmetricalLoads);
}

}  // namespace
}  // namespace netprot
