#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "../solver/solver_fixture.h"
#include "app/calculation_commands.h"
#include "app/calculation_run.h"
#include "fakes.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/results/calculation_progress.h"
#include "model/types/model_type_procedures.h"

namespace netprot {
namespace {

using C = CalculationCommand;
using T = CalculationTimer;
using W = CalculationWork;

// Each command is one row, one button, and records a code of its own, so that its timer and
// the result display can tell it from the others.
TEST(CalculationCommands, EachCommandHasItsOwnRowButtonAndCode) {
  std::set<C> commands;
  std::set<std::string_view> buttons;
  std::set<int> codes;
  for (const CalculationCommandRow& row : CalculationCommandTable()) {
    SCOPED_TRACE(row.button);
    EXPECT_TRUE(commands.insert(row.command).second);
    EXPECT_TRUE(buttons.insert(row.button).second);
    EXPECT_TRUE(codes.insert(row.commandCode).second);
    EXPECT_EQ(&CommandRow(row.command), &row);
    // A timer's tag only tells the two tap-changer commands apart.
    EXPECT_EQ(row.timerTag != 0, row.timer == T::Tap);
  }
  EXPECT_EQ(commands.size(), 13u);
}

// The IEC button chooses the method of the four faults only; the sequence impedances are
// always IEC 60909, the other commands no fault, and clearing records that results are gone.
TEST(CalculationCommands, TheIecButtonChoosesTheMethodOfTheFaultsOnly) {
  for (const CalculationCommandRow& row : CalculationCommandTable()) {
    SCOPED_TRACE(row.button);
    int up = FaultMethodCode::NoFault;
    int down = FaultMethodCode::NoFault;
    if (row.preparation == Preparation::Fault) {
      up = FaultMethodCode::SuperpositionWithMachines;
      down = FaultMethodCode::Iec60909;
    } else if (row.command == C::SequenceImpedances) {
      up = down = FaultMethodCode::Iec60909;
    } else if (row.command == C::ClearResults) {
      up = down = FaultMethodCode::ResultsCleared;
    }
    EXPECT_EQ(CommandFaultMethod(row, false), up);
    EXPECT_EQ(CommandFaultMethod(row, true), down);
    // Only the calculations with a current to earth close the ground loop.
    EXPECT_EQ(row.groundLoopFlag, row.command == C::LineToEarthFault || row.command == C::SequenceImpedances);
  }
  // Only "Yv=i" looks at the unsymmetrical loads.
  for (const CalculationCommandRow& row : CalculationCommandTable())
    if (row.command != C::SolveNetwork) {
      EXPECT_EQ(CommandApplOp(row, 1), CommandApplOp(row, 0)) << row.button;
    }
  EXPECT_EQ(CommandApplOp(CommandRow(C::SolveNetwork), 1), ApplOpCode::UnsymmetricalLoads);
  EXPECT_EQ(CommandApplOp(CommandRow(C::SolveNetwork), 0), ApplOpCode::NetworkSolved);
}

// The badge's hint after a solved command.
TEST(CalculationCommands, TheBadgeNamesWhatWasSolved) {
  const std::pair<C, std::string_view> hints[] = {
      {C::SolveNetwork, "Solved the network"},
      {C::ThreePhaseFault, "Solved three phase fault"},
      {C::LineToLineFault, "Solved line-to-line fault"},
      {C::LineToEarthFault, "Solved earth fault"},
      {C::LineToLineToEarthFault, "Solved line to line to earth fault"},
      {C::SequenceImpedances, "Calculated sequence impedances"},
      {C::LoadFlow, "Solved Load Flow"},
      {C::GivenOutputVoltages, "Solved network with given output voltages"},
      {C::LoadFlowWithTaps, "Solved Load Flow with tap changers"},
      {C::OutputVoltagesWithTaps, "Solved Load Flow with tap changers"},
      {C::OneOpenLine, "Solved the Open line-fault"},
      {C::TwoOpenLines, "Solved the Two open lines-fault"},
      {C::ClearResults, ""},
  };
  for (const auto& [command, hint] : hints) {
    EXPECT_EQ(CommandRow(command).badgeHint, hint);
  }
}

TEST(CalculationCommands, WorkOfEachCommand) {
  struct Case {
    C command;
    bool iecDown;
    int unsymmLoads;
    W work;
  };
  const Case cases[] = {
      {C::SolveNetwork, false, 0, W::SolveNetwork},
      {C::SolveNetwork, false, 2, W::UnsymmetricalLoads},
      {C::ThreePhaseFault, false, 0, W::ThreePhaseFaultWithMachines},
      {C::ThreePhaseFault, true, 0, W::ThreePhaseFaultIec},
      {C::LineToLineFault, false, 0, W::LineToLineFaultWithMachines},
      {C::LineToLineFault, true, 0, W::LineToLineFaultIec},
      {C::LineToEarthFault, false, 0, W::SuperpositionEarthFault},
      {C::LineToEarthFault, true, 0, W::EarthFaultIec},
      {C::LineToLineToEarthFault, false, 0, W::SuperpositionEarthFault},
      {C::LineToLineToEarthFault, true, 0, W::LineToLineToEarthFaultIec},
      // The sequence impedances take the IEC path whatever the button.
      {C::SequenceImpedances, false, 0, W::EarthFaultIec},
      {C::SequenceImpedances, true, 0, W::EarthFaultIec},
      {C::LoadFlow, false, 0, W::LoadFlow},
      {C::GivenOutputVoltages, false, 0, W::GivenOutputVoltages},
      {C::LoadFlowWithTaps, false, 0, W::TapChangerLoadFlow},
      {C::OutputVoltagesWithTaps, false, 0, W::TapChangerOutputVoltages},
      {C::OneOpenLine, false, 0, W::OneOpenLine},
      {C::TwoOpenLines, false, 0, W::TwoOpenLines},
      {C::ClearResults, false, 0, W::ClearResults},
  };
  for (const Case& c : cases) {
    const CalculationCommandRow& row = CommandRow(c.command);
    SCOPED_TRACE(std::string(row.button) + (c.iecDown ? " IEC" : ""));
    // Whatever ran before does not matter: the command's own codes decide.
    const WorkSelectors before{CommandCodes::SequenceImpedances, ApplOpCode::LineToLineToEarthFault, c.unsymmLoads,
                               c.iecDown};
    EXPECT_EQ(PlannedWork(row, before), c.work);
    if (row.timer != T::None) {
      const WorkSelectors prepared{row.commandCode, CommandApplOp(row, c.unsymmLoads), c.unsymmLoads, c.iecDown};
      EXPECT_EQ(TimerWork(row.timer, row.timerTag, prepared), c.work);
    }
  }
}

class CountingEditor final : public EditorServices {
 public:
  void Deactivate() override { ++panelExits; }
  void HideParamPanel() override {}
  void DeleteKey() override {}
  void OpenAsClicked(TComp& /*component*/) override {}
  int panelExits = 0;
};

TEST(CalculationCommands, PreparationRecordsTheCodesInTheDiagram) {
  TCompSet diagram;
  CountingEditor editor;
  CalculationState& state = diagram.Calculation();

  for (const CalculationCommandRow& row : CalculationCommandTable()) {
    SCOPED_TRACE(row.button);
    diagram.Warnings().Add(WarningKind::PhaseShift, "T1");
    state.wireCheckDone = true;
    state.faultMethod = 99;
    const int exitsBefore = editor.panelExits;
    PrepareDiagram(diagram, editor, row, true);
    EXPECT_TRUE(diagram.Warnings().Empty());
    EXPECT_FALSE(state.wireCheckDone);
    EXPECT_EQ(state.applOp, row.applOp);
    EXPECT_EQ(state.commandCode, row.commandCode);
    EXPECT_EQ(state.faultMethod, CommandFaultMethod(row, true));
    EXPECT_EQ(state.groundLoopFlag, row.groundLoopFlag);
    // "Yv=i" closes the in-place editor only in its timer.
    EXPECT_EQ(editor.panelExits - exitsBefore, row.command == C::SolveNetwork ? 0 : 1);
  }

  state.unsymmLoadCount = 1;
  PrepareDiagram(diagram, editor, CommandRow(C::SolveNetwork), false);
  EXPECT_EQ(state.applOp, ApplOpCode::UnsymmetricalLoads);
}

// Every calculation starts without the trip-time labels of the last one.
TEST(CalculationCommands, PreparationClearsTheTripTimeLabels) {
  ::netprot::testing::DiagramSketch sketch;
  TComp& relay = sketch.At("Relay_a_img", "R", 1, 0, 0);
  CreateResultBoxIf(relay);
  ASSERT_NE(relay.GetpImage(), nullptr);
  relay.GetpImage()->visible = true;
  PrepareDiagram(sketch.diagram, NoEditorServices(), CommandRow(C::ThreePhaseFault), false);
  EXPECT_FALSE(relay.GetpImage()->visible);

  // The relay's in-place panel closing at the click draws its chart again from the results
  // still on show, which labels it; the labels are cleared after that.
  class LabellingEditor final : public EditorServices {
   public:
    explicit LabellingEditor(TComp& relay) : relay_(relay) {}
    void Deactivate() override { relay_.GetpImage()->visible = true; }
    void HideParamPanel() override {}
    void DeleteKey() override {}
    void OpenAsClicked(TComp& /*component*/) override {}

   private:
    TComp& relay_;
  } editor(relay);
  for (const C command : {C::ThreePhaseFault, C::SequenceImpedances}) {
    PrepareDiagram(sketch.diagram, editor, CommandRow(command), false);
    EXPECT_FALSE(relay.GetpImage()->visible) << CommandRow(command).button;
  }
}

TEST(CalculationRun, FailureIsReportedAndTheEndRunsAnyway) {
  int ends = 0;
  int done = 0;
  EXPECT_EQ(RunProtected([&] { ++done; }, [&] { ++ends; }), std::nullopt);
  EXPECT_EQ(RunProtected([] { throw std::runtime_error("matrix too large"); }, [&] { ++ends; }),
            std::optional<std::string>("matrix too large"));
  EXPECT_EQ(RunProtected([] { throw 7; }, [&] { ++ends; }), std::optional<std::string>("unknown error"));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ends, 3);
}

// What a calculation said reaches the message button in order before its results are
// checked, also when it throws, and the list is left empty.
TEST(CalculationRun, CheckedRunShowsWhatTheCalculationSaid) {
  ::netprot::testing::DiagramSketch sketch;
  TCompSet& diagram = sketch.diagram;
  ::netprot::testing::RecordingHost host;
  HostButtonMessages messages(host);
  std::vector<std::string>& said = diagram.Calculation().messages;
  EXPECT_FALSE(RunCheckingResults(diagram, messages, NoCalculationProgress(), [&] {
    said.push_back("first");
    said.push_back("second");
    return false;
  }));
  EXPECT_EQ(host.messages, (std::vector<std::string>{MessageButtonCaption("first"), MessageButtonCaption("second")}));
  EXPECT_TRUE(said.empty());

  host.messages.clear();
  const auto failing = [&]() -> bool {
    said.push_back("before the failure");
    throw std::runtime_error("matrix too large");
  };
  EXPECT_THROW(RunCheckingResults(diagram, messages, NoCalculationProgress(), failing), std::runtime_error);
  EXPECT_EQ(host.messages, std::vector<std::string>{MessageButtonCaption("before the failure")});
  EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace netprot
