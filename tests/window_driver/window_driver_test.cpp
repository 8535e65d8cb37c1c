// Every window of the program driven key by key and click by click from a diagram with every
// component kind: after each step no component changes that the window does not show, a key
// reaches only the control with the keyboard, a window shown or closed leaves the keyboard
// where it belongs, Cancel gives back what the window showed, panels and notes stay in view,
// the window check holds, lists survive, and a quit ends the program. A short budget per
// window here; scripts/monkey.sh runs the same driver for as long as asked.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "program_session.h"
#include "window_catalogue.h"
#include "window_driver.h"

namespace netprot::monkey {
namespace {

// The failures the driver finds today and that wait for their mending, as "window [check]":
// each still shows in the driver's long runs; a row whose failure no longer happens goes, and
// a failure not listed here fails the test.
const std::set<std::string> kKnownFailures = {
    "TFeederForm [e]", "TPQHelpForm [b]", "TFuseForm [a]", "TFuseForm [b]",
};

class WindowDriverTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>();
    diagram_ = EveryKindDiagram(std::filesystem::path(NETPROT_TEST_DATA) / "golden/every_equation_kind.sld",
                                folder_->path().toStdString());
    if (!diagram_.empty()) driver_ = std::make_unique<WindowDriver>(diagram_);
  }
  static void TearDownTestSuite() {
    driver_.reset();
    folder_.reset();
    // The totals of the windows driven; the replays of mended sequences drive none.
    if (windows_ > 0)
      std::cout << "windows " << windows_ << ", steps " << steps_ << ", failures " << failures_ << std::endl;
  }

  static inline std::unique_ptr<QTemporaryDir> folder_;
  static inline std::filesystem::path diagram_;
  static inline std::unique_ptr<WindowDriver> driver_;
  static inline int windows_ = 0;
  static inline long steps_ = 0;
  static inline std::size_t failures_ = 0;
};

TEST_P(WindowDriverTest, KeepsWhatAUserReliesOn) {
  ASSERT_NE(driver_, nullptr) << "no diagram with every component kind";
  const std::size_t index = GetParam();
  const WindowEntry& entry = WindowCatalogue()[index];
  DriveOptions options;
  options.maxStarts = 1;
  options.exhaustiveSequences = 2;
  options.randomSequences = 1;
  options.randomLength = 5;
  // The start turns over the openers and results from window to window; every third window
  // is quit at the end of its random sequence, its questions answered in turn.
  options.seed = index;
  options.quitEvery = index % 3 == 0 ? 1 : 0;
  options.known = [](const std::string& windowAndCheck) { return kKnownFailures.contains(windowAndCheck); };
  options.freshProgram = true;
  const WindowReport report = driver_->Drive(entry, options);
  std::cout << report.Line() << std::endl;
  ++windows_;
  steps_ += report.steps;
  if (!kKnownFailures.contains(entry.name + " [open]")) {
    EXPECT_EQ(report.starts, 1) << report.Line();
    for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
  }
  for (const Failure& failure : report.failures) {
    if (kKnownFailures.contains(failure.WindowAndCheck())) continue;
    ++failures_;
    ADD_FAILURE() << "new failure: " << failure.Text();
  }
}

std::string WindowOf(const ::testing::TestParamInfo<std::size_t>& info) {
  return WindowCatalogue()[info.param].name;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowDriverTest,
                         ::testing::Range(std::size_t{0}, WindowCatalogue().size()), WindowOf);

// The shortest sequences that once broke a rule, each replayed from the window as it opens
// by its first opener: that rule holds on the way.
struct Mended {
  const char* window;
  ResultsShown results;
  Sequence steps;
  char check;
  const char* broke;  // what went wrong
};

Step Key(const char* name) { return {.kind = StepKind::Key, .key = KeyIndex(name)}; }

const Mended kMended[] = {
    {"TFeederForm", ResultsShown::ThreePhase, {Key("Del")}, 'a', "Delete on the tab bar deleted the feeder"},
    {"TReportForm", ResultsShown::ThreePhase, {}, 'c', "the report showed with the keyboard on its OK button"},
    {"TReportForm", ResultsShown::ThreePhase, {Key("Return")}, 'e', "Return on the report's OK wrote no page"},
    {"TLineDataForm", ResultsShown::ThreePhase, {}, 'c', "the coupled lines showed with the keyboard on Cancel"},
    {"TRelayCalcForm", ResultsShown::None, {}, 'c', "the relay calculator showed with the keyboard on a button"},
    {"TRelayCalcForm", ResultsShown::None, {Key("Return")}, 'e', "Return on a tool button pressed nothing"},
    {"TEquationMenuForm", ResultsShown::ThreePhase, {Key("Return")}, 'e', "Return on the formula tools' button"},
    {"TFeederForm", ResultsShown::None, {}, 'c', "the feeder showed with the keyboard on its page tabs"},
    {"TTrLineForm", ResultsShown::ThreePhase, {}, 'c', "the line showed with the keyboard on its page tabs"},
    {"TCTForm", ResultsShown::ThreePhase, {}, 'c', "the transformer showed with the keyboard on its page tabs"},
    {"TSummingForm", ResultsShown::ThreePhase, {}, 'a', "its fill's repaired nameplate counted as a change"},
    {"TImpedanceForm", ResultsShown::ThreePhase, {Key("Tab"), Key("BS")}, 'b', "a key in the resistance counted its magnitude and angle as strays"},
    {"TCurrPhasorForm", ResultsShown::ThreePhase, {}, 'c', "the currents' phasors showed with the keyboard in an edit below the table"},
    {"TVoltPhasorForm", ResultsShown::ThreePhase, {}, 'c', "the voltages' phasors showed with the keyboard in an edit below the table"},
    {"TCompPhasorForm", ResultsShown::ThreePhase, {}, 'c', "the component's phasors showed with the keyboard in an edit below the table"},
    {"TGridForm", ResultsShown::ThreePhase, {Key("5")}, 'b', "a value typed in one unit counted its other unit as a stray"},
    {"TCapForm", ResultsShown::ThreePhase, {{.kind = StepKind::ClickOther, .target = "C7"}, Key("Space")}, 'b', "a key in the capacitor's parameters counted their per-unit cell as a stray"},
    {"TScenarioForm", ResultsShown::LoadFlow, {{.kind = StepKind::ClickCell, .target = "QTableWidget#ParamGrid@0", .row = 1, .col = 2}, {.kind = StepKind::CellKey, .target = "QTableWidget#ParamGrid@0", .key = KeyIndex("5")}}, 'b', "a scenario value typed counted its per-unit cell and quantities as strays"},
    {"TCompPhasorForm", ResultsShown::EarthFault, {{.kind = StepKind::ClickCell, .target = "QTableWidget@0"}, Key("Enter"), {.kind = StepKind::Click, .target = "QToolButton@1"}, {.kind = StepKind::CellKey, .target = "QTableWidget@0", .key = KeyIndex("Right")}}, 'b', "the Show box of the cell moved to counted as a stray"},
    {"TRXLineForm", ResultsShown::ThreePhase, {{.kind = StepKind::Click, .target = "QLineEdit@4"}, Key("S-Tab")}, 'b', "the colour row locked on entry counted as changed"},
    {"TCapForm", ResultsShown::ThreePhase, {{.kind = StepKind::ClickOther, .target = "C7"}, {.kind = StepKind::CellKey, .target = "QTableWidget#ValueGrid@0", .key = KeyIndex("5")}}, 'b', "the parameters hidden by a click on the calculator counted as changed by its key"},
    {"TGridForm", ResultsShown::None, {{.kind = StepKind::ClickCell, .target = "QTableWidget#BaseGrid@0", .row = 0, .col = 1}, {.kind = StepKind::CellKey, .target = "QTableWidget#BaseGrid@0", .key = KeyIndex("Space")}, {.kind = StepKind::CellKey, .target = "QTableWidget#ParamGrid@0", .key = KeyIndex("Up")}}, 'b', "the base edit a click on the parameters committed counted as changed by the key"},
    {"TGridForm", ResultsShown::ThreePhase, {{.kind = StepKind::ClickOther, .target = "C7"}, {.kind = StepKind::Click, .target = "QPushButton#OKBut@0"}}, 'f', "OK stored the capacitor's reactive power its fill worked out"},
};

TEST_F(WindowDriverTest, SequencesThatOnceBrokeARuleKeepItNow) {
  ASSERT_NE(driver_, nullptr) << "no diagram with every component kind";
  for (const Mended& row : kMended) {
    SCOPED_TRACE(std::string(row.window) + ": " + row.broke);
    const WindowEntry* entry = FindEntry(row.window);
    ASSERT_NE(entry, nullptr);
    for (const Finding& f : driver_->Breaks(*entry, 0, row.results, row.steps))
      if (f.check == row.check || f.check == '?')
        ADD_FAILURE() << "[" << f.check << "] " << SequenceText(row.steps) << " -- " << f.detail;
  }
}

}  // namespace
}  // namespace netprot::monkey
