// A run stopped after the faults at all buses: every value on show (results, result boxes,
// result images, the codes of the calculation, its report) is as before the click, on the
// feeder with a line and machines and on a drawn meshed network, for every command.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/all_short_controller.h"
#include "app/calculation_controller.h"
#include "app/display_controls.h"
#include "editor/result_display.h"
#include "generated_network.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_file.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/results/calculation_codes.h"
#include "model/results/calculation_progress.h"
#include "program_diagram_fixture.h"
#include "reports/report_sheet.h"

namespace netprot {
namespace {

using C = CalculationCommand;

// Stops a run at its `stopAt`-th report; 0 lets it run, counting the reports. With
// `afterTheReport` the stop is asked just after that report gave the window system its
// turn, as a click that comes late: the next report, or the run's end, stops it.
class StopAt final : public CalculationProgress {
 public:
  void Begin() override { asked = false; }
  void End() override {}
  void Report(std::string_view, int, int) override {
    if (asked) throw CalculationStopped();
    if (++reports != stopAt) return;
    if (!afterTheReport) throw CalculationStopped();
    asked = true;
  }
  void Finish() override {
    if (asked) throw CalculationStopped();
  }
  int stopAt = 0;
  int reports = 0;
  bool afterTheReport = false;
  bool asked = false;
};

std::string Bits(float value) {
  std::ostringstream text;
  text << value << " (" << std::hex << std::bit_cast<std::uint32_t>(value) << ")";
  return text.str();
}

std::uint64_t PictureHash(const Raster& picture) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::uint32_t pixel : picture.Pixels()) hash = (hash ^ pixel) * 0x100000001b3ull;
  return hash ^ static_cast<std::uint64_t>(picture.Width()) << 32 ^ static_cast<std::uint64_t>(picture.Height());
}

// One line per value a user sees or a report reads.
std::vector<std::string> OnShow(const TCompSet& diagram) {
  std::vector<std::string> shown;
  const CalculationState& state = diagram.Calculation();
  shown.push_back("codes " + std::to_string(state.applOp) + " " + std::to_string(state.commandCode) + " " +
                  std::to_string(state.faultMethod) + " " + std::to_string(state.groundLoopFlag) + " Zf " +
                  state.coordinationFaultImpedanceText + " failed " + std::to_string(state.lastRunFailed));
  int index = 0;
  for (const CompHandle c : diagram.Lists().components) {
    const std::string who = std::to_string(++index) + " " + c->GetName() + " " + c->GetLabel().Caption() + ": ";
    const ComponentResults& results = c->Results();
    const int vars = results.GetNvar() * std::max(results.GetMult(), 1);
    for (int k = 1; k <= vars; ++k) shown.push_back(who + "var " + std::to_string(k) + " " + Bits(results.GetVar(k)));
    for (int s = 1; s <= results.GetNmultix(); ++s)
      for (const float v : results.GetMultix(s)) shown.push_back(who + "slot " + std::to_string(s) + " " + Bits(v));
    for (const TResMemo* box : {results.GetResPoint(), results.GetRes2Point()}) {
      if (box == nullptr) continue;
      shown.push_back(who + "box " + std::to_string(box->visible));
      for (const std::string& line : box->lines) shown.push_back(who + "  " + line);
    }
    if (const PlacedImage* image = c->GetpImage())
      shown.push_back(who + "image " + std::to_string(image->visible) + " " + image->hint + " " +
                      std::to_string(PictureHash(image->picture)));
    shown.push_back(who + (c->IsInUse() ? "in use" : "not in use"));
  }
  ReportRequest request;
  request.buttons.volt = request.buttons.amp = request.buttons.pu = request.buttons.shortBut = true;
  request.allBusFaultImpedance = state.coordinationFaultImpedanceText;
  for (const std::string& line : BuildReportSheet(diagram, request)) shown.push_back("report " + line);
  return shown;
}

// The lines that differ, a few of them.
void ExpectSame(const std::vector<std::string>& after, const std::vector<std::string>& before) {
  if (after == before) return;
  std::string differences;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(after.size(), before.size()) && shown < 6; ++i) {
    const std::string was = i < before.size() ? before[i] : "(none)";
    const std::string is = i < after.size() ? after[i] : "(none)";
    if (was == is) continue;
    differences += "\n  before: " + was + "\n  after:  " + is;
    ++shown;
  }
  ADD_FAILURE() << after.size() << " values on show, " << before.size() << " before; first differences:" << differences;
}

// Every command of the main window, by IEC 60909 where it has both methods.
struct CommandRowOfTest {
  C command;
  bool iec;
};
const CommandRowOfTest kEveryCommand[] = {{C::SolveNetwork, false},
                                          {C::ThreePhaseFault, true},
                                          {C::LineToLineFault, true},
                                          {C::LineToEarthFault, true},
                                          {C::LineToLineToEarthFault, true},
                                          {C::ThreePhaseFault, false},
                                          {C::LineToLineFault, false},
                                          {C::LineToEarthFault, false},
                                          {C::LineToLineToEarthFault, false},
                                          {C::SequenceImpedances, false},
                                          {C::LoadFlow, false},
                                          {C::GivenOutputVoltages, false},
                                          {C::LoadFlowWithTaps, false},
                                          {C::OutputVoltagesWithTaps, false},
                                          {C::OneOpenLine, false},
                                          {C::TwoOpenLines, false}};

// The program's calculations and result display on a diagram read from a file.
class StoppedAfterAllBuses : public testing::ProgramDiagramTest {
 protected:
  StoppedAfterAllBuses() {
    calculations.SetMessages(messages);
    all.SetMessages(messages);
  }

  void Open(const std::filesystem::path& file) {
    ASSERT_TRUE(ReadDiagramFile(file, diagram).opened) << file;
    if (diagram.Calculation().frequency <= 0.0f) diagram.Calculation().frequency = 50.0f;
  }
  void OpenBytes(const std::string& bytes) {
    ASSERT_TRUE(ReadDiagramBytes(bytes, diagram).opened);
    if (diagram.Calculation().frequency <= 0.0f) diagram.Calculation().frequency = 50.0f;
  }

  // "Yv=i", the buses' voltage boxes in per unit and the buses' result boxes open; then
  // "Calculate" in the faults-at-all-buses window, as the main window prepares it.
  void SolveThenAllBuses(AllShortMethod method, AllShortType type) {
    ASSERT_TRUE(calculations.TimerFired(calculations.Click(C::SolveNetwork).timer).success);
    controls.BusClick("");
    controls.BusClick("    V");
    for (const CompHandle c : diagram.Lists().components)
      if (c->GetName() == kBus) display.ShowResults(*c);
    all.Choices().method = method;
    all.Choices().type = type;
    all.CalcButClick("a");
    controls.BusBoxesOff();
    ASSERT_TRUE(all.ShortCircTimerTimer().calculated);
  }

  // The command's run stopped at its first report, and at its last when asked (also by a
  // stop asked just after the last report), leaves everything on show as it was before the
  // click.
  void ExpectStopsLeaveAll(C command, bool iec, bool atTheLastReportToo) {
    SCOPED_TRACE(std::string(CommandRow(command).caption) + (iec ? " IEC" : ""));
    diagram.Calculation().options.iecMethod = iec;
    StopAt progress;
    struct Stop {
      int at;
      bool afterTheReport;
    };
    std::vector<Stop> stops{{1, false}};
    if (atTheLastReportToo) {
      const int last = CountReports(command, progress);
      stops.push_back({last, false});
      stops.push_back({last, true});
    }
    const std::vector<std::string> before = OnShow(diagram);
    calculations.SetProgress(progress);
    for (const Stop& stop : stops) {
      SCOPED_TRACE("stopped at report " + std::to_string(stop.at) + (stop.afterTheReport ? ", asked after it" : ""));
      progress.stopAt = stop.at;
      progress.afterTheReport = stop.afterTheReport;
      progress.reports = 0;
      const CommandPreparation click = calculations.Click(command);
      const CalculationOutcome outcome =
          click.timer == CalculationTimer::None ? calculations.RunNow(command) : calculations.TimerFired(click.timer);
      ASSERT_TRUE(outcome.stopped);
      EXPECT_EQ(outcome.failure, std::string(kCalculationStopped) + "stopped by the user");
      // The commands without a timer draw no badge at the click: the one on show stays.
      EXPECT_EQ(outcome.badge.kind, click.timer == CalculationTimer::None ? CommandBadge::Kind::Unchanged
                                                                          : CommandBadge::Kind::BeforeClick);
      ExpectSame(OnShow(diagram), before);
    }
    calculations.SetProgress(NoCalculationProgress());
  }

  // How many reports the command gives: it runs to its end, then the calculation before it
  // is made again.
  int CountReports(C command, StopAt& progress) {
    progress.stopAt = 0;
    progress.afterTheReport = false;
    progress.reports = 0;
    calculations.SetProgress(progress);
    const CommandPreparation click = calculations.Click(command);
    click.timer == CalculationTimer::None ? calculations.RunNow(command) : calculations.TimerFired(click.timer);
    calculations.SetProgress(NoCalculationProgress());
    again();
    return progress.reports;
  }

  ResultDisplay display{diagram};
  CalculationController calculations{diagram};
  DisplayControls controls{diagram, display, calculations};
  AllShortController all{diagram, display, NoEditorServices()};
  std::function<void()> again;  // the calculation on show before each command
};

// On the feeder with a 110/20 kV transformer, a line and machines: after the faults at all
// buses by IEC 60909, "Yv=i" and IEC "3ph" stopped at their first report (numbering the
// nodes) and at their last leave the buses' results (the fault current where a solution
// keeps the per-unit voltage) as the all-bus run left them.
TEST_F(StoppedAfterAllBuses, TheFeederWithALineAndMachines) {
  Open(std::filesystem::path(NETPROT_TEST_DATA) / "golden" / "feeder_line_machines.sld");
  again = [this] { SolveThenAllBuses(AllShortMethod::Iec, AllShortType::ThreePhase); };
  again();
  ExpectStopsLeaveAll(C::SolveNetwork, false, true);
  ExpectStopsLeaveAll(C::ThreePhaseFault, true, true);
}

// A drawn meshed network of 25 buses with machines and a fault marker on every bus, after
// the three-phase faults at all buses by IEC 60909 (whose buses then hold the fault
// current in each phase's place): every command, and every method of the window, stopped
// at its first report leaves everything on show as it was.
TEST_F(StoppedAfterAllBuses, ADrawnNetworkForEveryCommand) {
  OpenBytes(DiagramFileBytes(bench::DrawnNetwork(25, {.motors = true, .markers = true}).diagram));
  again = [this] { SolveThenAllBuses(AllShortMethod::Iec, AllShortType::ThreePhase); };
  again();
  for (const CommandRowOfTest& row : kEveryCommand) ExpectStopsLeaveAll(row.command, row.iec, false);

  // Another run of the window, of each method, stopped.
  const std::vector<std::string> before = OnShow(diagram);
  StopAt progress;
  progress.stopAt = 1;
  all.SetProgress(progress);
  for (const AllShortMethod method : {AllShortMethod::Iec, AllShortMethod::Superposition, AllShortMethod::Z012}) {
    SCOPED_TRACE(static_cast<int>(method));
    progress.reports = 0;
    all.Choices().method = method;
    all.Choices().type = AllShortType::AllTypes;
    all.CalcButClick("a");
    controls.BusBoxesOff();
    EXPECT_TRUE(all.ShortCircTimerTimer().stopped);
    ExpectSame(OnShow(diagram), before);
  }
  all.SetProgress(NoCalculationProgress());
}

// A stop the user asks for after a run's last report, while the results are being
// distributed, still stops it: every command, and every method of the faults-at-all-buses
// window, leaves everything on show as the all-bus run left it and says it was stopped; so
// does a stop at any report of the commonest commands.
TEST_F(StoppedAfterAllBuses, AStopAskedAfterTheLastReportStillStops) {
  OpenBytes(DiagramFileBytes(bench::DrawnNetwork(25, {.motors = true, .markers = true}).diagram));
  again = [this] { SolveThenAllBuses(AllShortMethod::Iec, AllShortType::ThreePhase); };
  again();
  for (const CommandRowOfTest& row : kEveryCommand) ExpectStopsLeaveAll(row.command, row.iec, true);

  // "Yv=i" and "LF" stopped at each of their reports between, through the numbering, the
  // solution and the load flow's set-up.
  for (const C command : {C::SolveNetwork, C::LoadFlow}) {
    SCOPED_TRACE(CommandRow(command).caption);
    diagram.Calculation().options.iecMethod = false;
    StopAt counting;
    const int last = CountReports(command, counting);
    ASSERT_GT(last, 2);
    const std::vector<std::string> before = OnShow(diagram);
    for (int at = 2; at < last; ++at) {
      SCOPED_TRACE("stopped at report " + std::to_string(at));
      StopAt stopping;
      stopping.stopAt = at;
      calculations.SetProgress(stopping);
      ASSERT_TRUE(calculations.TimerFired(calculations.Click(command).timer).stopped);
      ExpectSame(OnShow(diagram), before);
    }
    calculations.SetProgress(NoCalculationProgress());
  }

  StopAt progress;
  all.SetProgress(progress);
  for (const AllShortMethod method : {AllShortMethod::Iec, AllShortMethod::Superposition, AllShortMethod::Z012}) {
    SCOPED_TRACE(static_cast<int>(method));
    const auto runWindow = [&] {
      progress.reports = 0;
      all.Choices().method = method;
      all.Choices().type = AllShortType::AllTypes;
      all.CalcButClick("a");
      controls.BusBoxesOff();
      return all.ShortCircTimerTimer();
    };
    progress.stopAt = 0;
    ASSERT_TRUE(runWindow().calculated);
    const int last = progress.reports;
    ASSERT_GT(last, 0);
    again();
    const std::vector<std::string> before = OnShow(diagram);
    progress.stopAt = last;
    progress.afterTheReport = true;
    const AllShortOutcome outcome = runWindow();
    progress.afterTheReport = false;
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.failure, std::string(kCalculationStopped) + "stopped by the user");
    ExpectSame(OnShow(diagram), before);
  }
  all.SetProgress(NoCalculationProgress());
}

}  // namespace
}  // namespace netprot
