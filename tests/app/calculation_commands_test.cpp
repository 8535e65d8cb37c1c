#include <gtest/gtest.h>

#include <stdexcept>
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
#include "model/types/model_type_procedures.h"

namespace netprot {
namespace {

using C = CalculationCommand;
using T = CalculationTimer;
using W = CalculationWork;

TEST(CalculationCommands, TableRecordsTheCodesOfEachCommand) {
  struct Row {
    C command;
    int applOp;
    int commandCode;
    int faultMethodIecUp;
    int faultMethodIecDown;
    int groundLoop;
    T timer;
    int tag;
    std::string_view badgeHint;
  };
  const Row rows[] = {
      {C::SolveNetwork, 2, 2, 0, 0, 0, T::Admat, 0, "Solved the network"},
      {C::ThreePhaseFault, 6, 6, 1, 2, 0, T::ShortCirc, 0, "Solved three phase fault"},
      {C::LineToLineFault, 7, 7, 1, 2, 0, T::TwoShort, 0, "Solved line-to-line fault"},
      {C::LineToEarthFault, 8, 8, 1, 2, 1, T::EarthFault, 0, "Solved earth fault"},
      {C::LineToLineToEarthFault, 11, 11, 1, 2, 0, T::EarthFault, 0, "Solved line to line to earth fault"},
      {C::SequenceImpedances, 8, 15, 2, 2, 1, T::EarthFault, 0, "Calculated sequence impedances"},
      {C::LoadFlow, 9, 9, 0, 0, 0, T::LoadFlow, 0, "Solved Load Flow"},
      {C::GivenOutputVoltages, 10, 10, 0, 0, 0, T::GenVolt, 0, "Solved network with given output voltages"},
      {C::LoadFlowWithTaps, 12, 16, 0, 0, 0, T::Tap, 1, "Solved Load Flow with tap changers"},
      {C::OutputVoltagesWithTaps, 13, 17, 0, 0, 0, T::Tap, 2, "Solved Load Flow with tap changers"},
      {C::OneOpenLine, 16, 25, 0, 0, 0, T::None, 0, "Solved the Open line-fault"},
      {C::TwoOpenLines, 17, 26, 0, 0, 0, T::None, 0, "Solved the Two open lines-fault"},
      {C::ClearResults, 0, 0, 6, 6, 0, T::None, 0, ""},
  };
  ASSERT_EQ(CalculationCommandTable().size(), std::size(rows));
  for (const Row& r : rows) {
    const CalculationCommandRow& row = CommandRow(r.command);
    SCOPED_TRACE(row.button);
    EXPECT_EQ(row.command, r.command);
    EXPECT_EQ(CommandApplOp(row, 0), r.applOp);
    EXPECT_EQ(row.commandCode, r.commandCode);
    EXPECT_EQ(CommandFaultMethod(row, false), r.faultMethodIecUp);
    EXPECT_EQ(CommandFaultMethod(row, true), r.faultMethodIecDown);
    EXPECT_EQ(row.groundLoopFlag, r.groundLoop);
    EXPECT_EQ(row.timer, r.timer);
    EXPECT_EQ(row.timerTag, r.tag);
    EXPECT_EQ(row.badgeHint, r.badgeHint);
  }
  // Only "Yv=i" looks at the unsymmetrical loads.
  EXPECT_EQ(CommandApplOp(CommandRow(C::SolveNetwork), 1), ApplOpCode::UnsymmetricalLoads);
  EXPECT_EQ(CommandApplOp(CommandRow(C::LoadFlow), 1), ApplOpCode::LoadFlow);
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
  void ExitEditPanel(EditPanelSender) override { ++panelExits; }
  int panelExits = 0;
};

TEST(CalculationCommands, PreparationRecordsTheCodesInTheDiagram) {
  TCompSet diagram;
  CountingEditor editor;
  diagram.SetEditorServices(&editor);
  CalculationState& state = diagram.Calculation();

  for (const CalculationCommandRow& row : CalculationCommandTable()) {
    SCOPED_TRACE(row.button);
    diagram.Warnings().Add(WarningKind::PhaseShift, "T1");
    state.wireCheckDone = true;
    state.faultMethod = 99;
    const int exitsBefore = editor.panelExits;
    PrepareDiagram(diagram, row, true);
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
  PrepareDiagram(diagram, CommandRow(C::SolveNetwork), false);
  EXPECT_EQ(state.applOp, ApplOpCode::UnsymmetricalLoads);
  diagram.SetEditorServices(nullptr);
}

// Every calculation starts without the trip-time labels of the last one.
TEST(CalculationCommands, PreparationClearsTheTripTimeLabels) {
  ::netprot::testing::DiagramSketch sketch;
  TComp& relay = sketch.At("Relay_a_img", "R", 1, 0, 0);
  CreateResultBoxIf(relay);
  ASSERT_NE(relay.GetpImage(), nullptr);
  relay.GetpImage()->visible = true;
  PrepareDiagram(sketch.diagram, CommandRow(C::ThreePhaseFault), false);
  EXPECT_FALSE(relay.GetpImage()->visible);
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
  EXPECT_FALSE(RunCheckingResults(diagram, messages, [&] {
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
  EXPECT_THROW(RunCheckingResults(diagram, messages, failing), std::runtime_error);
  EXPECT_EQ(host.messages, std::vector<std::string>{MessageButtonCaption("before the failure")});
  EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace netprot
