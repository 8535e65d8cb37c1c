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
const std::set<std::string> kKnownFailures = {};

// The parameter is an index into `WindowCatalogue()`. The state is static because GoogleTest makes
// a new fixture object for each test, while one diagram and one driver serve a whole suite.
// `SequenceThatOnceBrokeARule` inherits the same variables and the same set-up, so each suite
// builds the driver anew and drops it at its end.
class WindowDriverTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  // Runs once, before the first test of a suite. The folder is made first because its path is
  // handed to `EveryKindDiagram`.
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>();
    diagram_ = EveryKindDiagram(std::filesystem::path(NETPROT_TEST_DATA) / "golden/every_equation_kind.sld",
                                folder_->path().toStdString());
    // An empty path means that there is no diagram. The driver then stays null, and each test
    // stops at its first assertion with a message instead of dereferencing it.
    if (!diagram_.empty()) driver_ = std::make_unique<WindowDriver>(diagram_);
  }
  static void TearDownTestSuite() {
    // The driver goes before the folder, the reverse of the set-up: `QTemporaryDir` deletes its
    // directory when destroyed, and the driver was built on the diagram path obtained for that
    // directory.
    driver_.reset();
    folder_.reset();
    // The totals of the windows driven; the replays of mended sequences drive none.
    if (windows_ > 0)
      std::cout << "windows " << windows_ << ", steps " << steps_ << ", failures " << failures_ << std::endl;
  }

  static inline std::unique_ptr<QTemporaryDir> folder_;
  // Empty until the set-up has run, and still empty after it when no diagram could be had.
  static inline std::filesystem::path diagram_;
  static inline std::unique_ptr<WindowDriver> driver_;
  // The three totals grow over the tests of one process, so runs split over several processes each
  // print their own part.
  static inline int windows_ = 0;
  static inline long steps_ = 0;
  // Counts only failures that `kKnownFailures` does not list; the problems of opening a window are
  // reported but not added here.
  static inline std::size_t failures_ = 0;
};

// Drives one window of the catalogue and then judges the report in two parts: first whether the
// window started as asked, then what the checks found on the way. Apart from the driver's null
// check the expectations are non-fatal, so one run lists all that is wrong with a window.
TEST_P(WindowDriverTest, KeepsWhatAUserReliesOn) {
  ASSERT_NE(driver_, nullptr) << "no diagram with every component kind";
  const std::size_t index = GetParam();
  const WindowEntry& entry = WindowCatalogue()[index];
  DriveOptions options;
  // The expectation on `report.starts` below counts on this 1; change the two together.
  options.maxStarts = 1;
  options.exhaustiveSequences = 2;
  options.randomSequences = 1;
  options.randomLength = 5;
  // The start turns over the openers and results from window to window; every third window
  // is quit at the end of its random sequence, its questions answered in turn.
  options.seed = index;
  // Index 6 gives 6 % 3 = 0 and so 1, a quit for the one random sequence asked for above; index 7
  // gives 1 and so 0, no quit.
  options.quitEvery = index % 3 == 0 ? 1 : 0;
  // The driver asks with the same "window [check]" text that the set holds, so an entry must match
  // it to the letter, space and brackets included. The lambda needs no capture because the set has
  // static storage.
  options.known = [](const std::string& windowAndCheck) { return kKnownFailures.contains(windowAndCheck); };
  options.freshProgram = true;
  const WindowReport report = driver_->Drive(entry, options);
  // Printed and flushed ahead of the expectations, so that the window's line is in the log whether
  // the test passes or fails.
  std::cout << report.Line() << std::endl;
  ++windows_;
  steps_ += report.steps;
  // An entry "TFeederForm [open]", say, would excuse that window from the start count and the
  // opening problems alone; its other failures are still judged below. While the set is empty this
  // branch runs for every window.
  if (!kKnownFailures.contains(entry.name + " [open]")) {
    EXPECT_EQ(report.starts, 1) << report.Line();
    for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
  }
  // Known failures are skipped before the count, so the total printed at the end agrees with the
  // "new failure" messages.
  for (const Failure& failure : report.failures) {
    if (kKnownFailures.contains(failure.WindowAndCheck())) continue;
    ++failures_;
    ADD_FAILURE() << "new failure: " << failure.Text();
  }
}

// GoogleTest puts this text into the test's name, as in
// `EveryWindow/WindowDriverTest.KeepsWhatAUserReliesOn/TFeederForm`. It therefore has to be unique
// in the catalogue and made of letters, digits and underscores; a duplicate or another character
// stops the program when the tests are registered.
std::string WindowOf(const ::testing::TestParamInfo<std::size_t>& info) {
  return WindowCatalogue()[info.param].name;
}

// The range leaves out its end, so n windows give the indices 0 to n - 1. It is worked out when
// GoogleTest registers the tests, before any suite is set up, so the catalogue must be complete
// without the driver. The zero is typed `std::size_t` because both bounds must have one type.
INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowDriverTest,
                         ::testing::Range(std::size_t{0}, WindowCatalogue().size()), WindowOf);

// The shortest sequences that once broke a rule, each replayed from the window as it opens
// by its first opener: that rule holds on the way.
struct Mended {
  // The catalogue name that `FindEntry` looks up; a name it does not find fails the row's test.
  const char* window;
  ResultsShown results;
  // May be empty: the row then checks the window just as it opens, as the rows about where the
  // keyboard starts do.
  Sequence steps;
  // The letter of the one rule the row vouches for, compared with `Finding::check`. Going by the
  // rows, 'a' is about components changed, 'b' about controls a key changes, 'c' about the
  // keyboard when a window shows or is filled again, and 'e' about a Return that does nothing.
  char check;
  const char* broke;  // what went wrong
  // Counts from 0 and stands last with a default, so that rows using the first opener leave it
  // out; the `TConditionForm` row ending in 2 opens by the third.
  std::size_t opener = 0;  // the entry's opener it opens by
};

// The key is stored as the index `KeyIndex` finds for its name. `kMended` calls this while it is
// being initialised, before any test runs, so `KeyIndex` must not depend on objects that another
// source file initialises at run time.
Step Key(const char* name) { return {.kind = StepKind::Key, .key = KeyIndex(name)}; }
// Control ids give the class, the object name after `#` if there is one, and a number after `@`,
// as in `QLineEdit@4`. Copy the spelling from the window itself: both `OKBut` and `OKbut` occur in
// the table.
Step Click(const char* control) { return {.kind = StepKind::Click, .target = control}; }
// The answer travels in `row` as a number, since the step is built without a field of its own for
// it; whatever reads an `Answer` step has to cast it back.
Step Answered(Answer answer) { return {.kind = StepKind::Answer, .row = static_cast<int>(answer)}; }
// Names the grid but no cell. A row that needs a certain cell puts a `ClickCell` before it, as the
// `TPolyRel` row does with 7,1 and then "5".
Step CellKey(const char* grid, const char* name) {
  return {.kind = StepKind::CellKey, .target = grid, .key = KeyIndex(name)};
}
// Designated initialisers must follow the order in which `Step` declares its members, here kind,
// target, row, column; the members left out keep their defaults.
Step ClickCell(const char* grid, int row, int col) {
  return {.kind = StepKind::ClickCell, .target = grid, .row = row, .col = col};
}
// Gives a control the keyboard by its id, as a `Focus` step. It presses no key: the Tab key itself
// is `Key("Tab")`, and the two are not interchangeable in a sequence.
Step Tab(const char* control) { return {.kind = StepKind::Focus, .target = control}; }
// The target is the label of a component in the diagram, such as "L7", not a control id, so these
// rows depend on the labels in the diagram the driver was built on.
Step Other(const char* label) { return {.kind = StepKind::ClickOther, .target = label}; }
// The path joins menu and entry with a slash and keeps the entry's full text, dots included:
// "File/Save As...". An entry without a menu above it stands alone, like "Decimals".
Step Item(const char* path) { return {.kind = StepKind::MenuItem, .target = path}; }

// Each row is judged for its own letter only, so a sequence that broke two rules stands here
// twice, like the `TSummingForm` rows with 'f' and 'a'. Steps written out in full mean the same as
// those made by the helpers above. A row's position is part of its test name: add new rows at the
// end, or the later tests change their names.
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
    {"TFuseForm", ResultsShown::LoadFlow, {Key("Up")}, 'a', "a folder chosen by key counted the owner's relay table as another component's change"},
    {"TFuseForm", ResultsShown::LoadFlow, {Key("Down")}, 'b', "a folder chosen by key counted the file list it fills as a stray change"},
    {"TFuseForm", ResultsShown::LoadFlow, {Click("QPushButton#CancelBut@0")}, 'a', "its cancel, which applies the owner's relay, counted as another component's change"},
    {"TFeederForm", ResultsShown::ThreePhase, {Answered(Answer::Cancel), Key("Del"), Key("Return")}, 'e', "Return on a focused button after Delete pressed nothing"},
    {"TConditionForm", ResultsShown::None, {{.kind = StepKind::TitleClose}, Key("a")}, 'd', "a letter typed in the mho window's title after its conditions closed counted as a stray change", 2},
    {"TPQForm", ResultsShown::AllBuses, {Key("5"), CellKey("QTableWidget#ValueGrid@0", "Del")}, 'b', "the curve picker a click on the curve cell opened counted as the key's change", 1},
    {"TPQForm", ResultsShown::ThreePhase, {CellKey("QTableWidget#ValueGrid@0", "Space")}, 'b', "the curve picker a click on the curve cell opened counted as the key's change", 1},
    {"TPQForm", ResultsShown::AllBuses, {ClickCell("QTableWidget#ValueGrid@0", 28, 3), Key(",")}, 'b', "a key in the test current counted the time and multiple worked out from it as strays", 1},
    {"TPQForm", ResultsShown::None, {ClickCell("QTableWidget#ValueGrid@0", 3, 1), Key("5")}, 'b', "a key in the set current counted the test rows worked out from it as strays"},
    {"TPQForm", ResultsShown::None, {CellKey("QTableWidget#ValueGrid@0", "Right"), CellKey("QTableWidget#ValueGrid@0", "Up")}, 'b', "the group picker opened for the cell the arrow moved to counted as the key's change"},
    {"TPQHelpForm", ResultsShown::LoadFlow, {Key("Return")}, 'b', "Return on the help window counted the group it steps to as a stray change"},
    {"TPQHelpForm", ResultsShown::LoadFlow, {Key("Enter")}, 'b', "Enter on the help window counted the group it steps to as a stray change"},
    {"TPQHelpForm", ResultsShown::LoadFlow, {Key("Down"), Key("Down"), Key("Up")}, 'b', "the arrows on the help window counted the group they step to as a stray change"},
    {"TTrLineForm", ResultsShown::EarthFault, {Click("QPushButton#OKBut@0")}, 'f', "OK storing the damage curve its fill repaired counted as a change"},
    {"TSummingForm", ResultsShown::EarthFault, {Click("QPushButton#OKbut@0")}, 'f', "after a failed earth fault OK evaluated every relay again"},
    {"TSummingForm", ResultsShown::EarthFault, {Click("QPushButton#OKbut@0")}, 'a', "after a failed earth fault OK rewrote the relays and their transformers"},
    {"TSummingForm", ResultsShown::None, {Other("CTO1"), Click("QPushButton#OKbut@0")}, 'f', "a member added by a click counted as no edit"},
    {"TSummingForm", ResultsShown::None, {Tab("QPushButton#ApplyBut@0"), Other("SCT")}, 'c', "filled again it kept the keyboard on Apply"},
    {"TConditionForm", ResultsShown::None, {Tab("QPushButton#ClearButA2@0"), Other("PGQ")}, 'c', "filled for the relay again it kept the keyboard on a clear button"},
    {"TConditionForm", ResultsShown::None, {Tab("QPushButton#ClearButA2@0"), Other("S2")}, 'c', "a breaker picked counted as a fill"},
    {"TFeederForm", ResultsShown::LoadFlow, {{.kind = StepKind::Reopen}, {.kind = StepKind::ClickCell, .target = "QTableWidget#OhmPolarGrid@0", .row = 4, .col = 1}, {.kind = StepKind::CellKey, .target = "QTableWidget#OhmPolarGrid@0", .key = KeyIndex("5")}}, 'b', "a magnitude typed in the feeder's polar grid counted its worked-out resistance and reactance as strays"},
    {"TEquationMenuForm", ResultsShown::LoadFlow, {{.kind = StepKind::Focus, .target = "QToolButton#ResetBut@0"}, Key("Down")}, 'b', "an arrow choosing the next formula tool counted that tool as a stray"},
    {"TLineForm", ResultsShown::EarthFault, {{.kind = StepKind::Click, .target = "QRadioButton#CurrBut@0"}, Key("Right")}, 'b', "an arrow choosing a time line counted the value and range it sets as strays"},
    {"TDistrel", ResultsShown::LoadFlow, {{.kind = StepKind::ClickOther, .target = "T1"}}, 'd', "the transformer's window opened by the click that closed the mho relay counted as the keyboard's wrong place"},
    {"TPolyRel", ResultsShown::LoadFlow, {{.kind = StepKind::ClickOther, .target = "L7"}}, 'd', "the line's window opened by the click that closed the polygon relay counted as the keyboard's wrong place"},
    {"TRelayCalcForm", ResultsShown::LoadFlow, {{.kind = StepKind::Click, .target = "QToolButton#HelpCoordRelayBut@0"}, {.kind = StepKind::ClickOther, .target = "CT8"}}, 'h', "a transformer clicked under the calculator's help noted its window over the note with no place clear of both"},
    {"TEquationForm", ResultsShown::LoadFlow, {Item("File/Exit"), {.kind = StepKind::Reopen}, Item("File/Save As...")}, 'd', "the question of a window opened again gave the keyboard to the diagram"},
    {"PolygonRelayHelp", ResultsShown::LoadFlow, {Key("Esc"), Key("a")}, 'd', "a letter typed into the relay's title after the help closed counted as a stray change"},
    {"TGridForm", ResultsShown::ThreePhase, {Key("5")}, 'b', "a value typed in one unit counted its other unit as a stray"},
    {"TCapForm", ResultsShown::ThreePhase, {{.kind = StepKind::ClickOther, .target = "C7"}, Key("Space")}, 'b', "a key in the capacitor's parameters counted their per-unit cell as a stray"},
    {"TScenarioForm", ResultsShown::LoadFlow, {{.kind = StepKind::ClickCell, .target = "QTableWidget#ParamGrid@0", .row = 1, .col = 2}, {.kind = StepKind::CellKey, .target = "QTableWidget#ParamGrid@0", .key = KeyIndex("5")}}, 'b', "a scenario value typed counted its per-unit cell and quantities as strays"},
    {"TCompPhasorForm", ResultsShown::EarthFault, {{.kind = StepKind::ClickCell, .target = "QTableWidget@0"}, Key("Enter"), {.kind = StepKind::Click, .target = "QToolButton@1"}, {.kind = StepKind::CellKey, .target = "QTableWidget@0", .key = KeyIndex("Right")}}, 'b', "the Show box of the cell moved to counted as a stray"},
    {"TRXLineForm", ResultsShown::ThreePhase, {{.kind = StepKind::Click, .target = "QLineEdit@4"}, Key("S-Tab")}, 'b', "the colour row locked on entry counted as changed"},
    {"TCapForm", ResultsShown::ThreePhase, {{.kind = StepKind::ClickOther, .target = "C7"}, {.kind = StepKind::CellKey, .target = "QTableWidget#ValueGrid@0", .key = KeyIndex("5")}}, 'b', "the parameters hidden by a click on the calculator counted as changed by its key"},
    {"TGridForm", ResultsShown::None, {{.kind = StepKind::ClickCell, .target = "QTableWidget#BaseGrid@0", .row = 0, .col = 1}, {.kind = StepKind::CellKey, .target = "QTableWidget#BaseGrid@0", .key = KeyIndex("Space")}, {.kind = StepKind::CellKey, .target = "QTableWidget#ParamGrid@0", .key = KeyIndex("Up")}}, 'b', "the base edit a click on the parameters committed counted as changed by the key"},
    {"TGridForm", ResultsShown::ThreePhase, {{.kind = StepKind::ClickOther, .target = "C7"}, {.kind = StepKind::Click, .target = "QPushButton#OKBut@0"}}, 'f', "OK stored the capacitor's reactive power its fill worked out"},
    {"TCTForm", ResultsShown::ThreePhase, {Tab("QTableWidget#ParamGrid@0"), Tab("QPushButton#OKBut@0"), Answered(Answer::No), Answered(Answer::Yes), CellKey("QTableWidget#ParamGrid@0", "End"), CellKey("QTableWidget#ParamGrid@0", ",")}, 'b', "a key in the secondary current counted the ratio worked out from it as a stray", 1},
    {"TDistrel", ResultsShown::ThreePhase, {Click("QToolButton#DecBut@0"), Other("MHO")}, 'c', "the relay shown again by a click on the diagram kept the keyboard on its R-X view"},
    {"TDistrel", ResultsShown::AllBuses, {Other("L7"), Key("Del")}, 'd', "Delete on the line's window a click on the line showed counted the window closing with the deleted line"},
    {"TImpedanceForm", ResultsShown::EarthFault, {{.kind = StepKind::Focus, .target = "QLineEdit@4"}, Key("Return")}, 'b', "Return in the angle counted the symbol row it enters as changed", 1},
    {"TVoltPhasorForm", ResultsShown::EarthFault, {Tab("QToolButton@0"), {.kind = StepKind::ClickOther, .target = "BX"}}, 'c', "a bus clicked while the voltages showed left the keyboard on a scale button"},
    {"TVoltPhasorForm", ResultsShown::EarthFault, {Tab("QLineEdit#VoltEdit@0"), {.kind = StepKind::ClickOther, .target = "BX"}}, 'c', "a bus clicked while the voltages showed left the keyboard in the read-out"},
    {"TCompPhasorForm", ResultsShown::EarthFault, {Tab("QToolButton#WindingBut@0"), {.kind = StepKind::ClickOther, .target = "T2"}}, 'c', "a transformer clicked while the currents showed left the keyboard on the winding button"},
    {"TReportForm", ResultsShown::LoadFlow, {Item("Decimals"), Item("Edit/Delete All pages")}, 'd', "the report's question asked over its Decimals dialog gave the keyboard to the dialog"},
    {"TLineDataForm", ResultsShown::AllBuses, {{.kind = StepKind::HideShow}, Tab("QPushButton#CancelBut@0"), Other("MU8")}, 'c', "filled again by a click on its component it kept the keyboard on Cancel"},
    {"TPQHelpForm", ResultsShown::AllBuses, {{.kind = StepKind::ClickDiagram}, Key("Home")}, 'a', "Home on the diagram, which scrolls every component, counted as changing components the window does not show"},
    {"TDistrel", ResultsShown::ThreePhase, {Item("View/Activation test"), ClickCell("QTableWidget#PolarGrid@0", 0, 1), CellKey("QTableWidget#PolarGrid@0", "Del")}, 'a', "Delete after a click on the test grid's current cell deleted the relay"},
    {"TPolyRel", ResultsShown::AllBuses, {ClickCell("QTableWidget#PolyGrid@0", 7, 1), CellKey("QTableWidget#PolyGrid@0", "5"), ClickCell("QTableWidget#PolyGrid@0", 8, 1), CellKey("QTableWidget#PolyGrid@0", "5")}, 'b', "the inductance a key in a reactance row shows counted as a stray"},
    {"TRXLineForm", ResultsShown::AllBuses, {Tab("QLineEdit@2"), Key("BS")}, 'b', "the resistance a key in the reactance row blanks counted as a stray", 1},
    {"HelpNoteMemo", ResultsShown::ThreePhase, {{.kind = StepKind::ClickDiagram}}, 'd', "a click on the diagram that closed the note counted the keyboard it gave the diagram as misplaced"},
    {"TScenarioForm", ResultsShown::LoadFlow, {Click("QRadioButton#IcosfBut@0"), Key("Down")}, 'b', "an arrow choosing the next load mode counted the mode grid it fills as a stray"},
    {"TGridForm", ResultsShown::LoadFlow, {Click("QRadioButton#IcosfBut@0"), Key("Down")}, 'b', "an arrow choosing the next load mode counted the mode grid it fills as a stray", 3},
    {"TCapForm", ResultsShown::EarthFault, {Item("Help"), Tab("QTabBar#qt_tabwidget_tabbar@0"), Key("Right")}, 'b', "the help pages a tab raised counted as rewritten: their controls' ids followed the stacking order"},
    {"TGridForm", ResultsShown::LoadFlow, {Click("QPushButton#ScenBut@0"), ClickCell("QTableWidget#ParamGrid@0", 2, 0), {.kind = StepKind::Reopen}}, 'd', "closed with the scenarios still shown, the load's window left them the keyboard", 3},
    {"TCharForm", ResultsShown::EarthFault, {Item("View/Info"), {.kind = StepKind::Drag, .target = "QPlainTextEdit#InfoMemo@0", .row = 3000, .col = 2000}, Key(";")}, 'b', "the relay window's information memo a key in the table's copies into counted as a stray"},
    {"TRelayCurr", ResultsShown::ThreePhase, {Tab("QPushButton#HintBut@0"), Other("R8")}, 'c', "filled again by a click on its relay the chart kept the keyboard on its hint button", 1},
    {"TRelayCurr", ResultsShown::ThreePhase, {Item("Options/Color of Grid"), Click("netprot::ChartImage#GridColor@0")}, 'a', "the grid colour chosen, which the relay's transformer keeps, counted as a change of a component the chart does not show", 1},
    {"TRelayCurr", ResultsShown::EarthFault, {Item("Options/floating label dialogue"), Click("QPushButton#OKBut@0")}, 'a', "the floating labels written, which the relay's transformer keeps, counted as a change of a component the chart does not show"},
    {"TCapForm", ResultsShown::None, {Click("QToolButton#Wye2gBut@0"), Tab("QToolButton#Wye2gBut@0"), Key("Left")}, 'b', "an arrow choosing the double wye with connected neutrals counted the row it adds as a stray"},
    {"TRelayCalcForm", ResultsShown::AllBuses, {Tab("QToolButton#ThreePhaseBut@0"), Key("S-Tab"), Key("Down")}, 'a', "a coupled line chosen by an arrow counted the fault marker it moves onto the line as a stray change"},
    {"TRelayCalcForm", ResultsShown::AllBuses, {Tab("QToolButton#ThreePhaseBut@0"), Key("S-Tab"), Key("Down")}, 'b', "a coupled line chosen by an arrow counted the section button it presses as a stray"},
    {"TVoltPhasorForm", ResultsShown::ThreePhase, {{.kind = StepKind::ClickDiagram}, Item("File/Exit"), {.kind = StepKind::Reopen}}, 'c', "opened again after its File/Exit, the window started with the keyboard in its read-only read-out", 1},
    {"TEquationForm", ResultsShown::EarthFault, {{.kind = StepKind::ClickDiagram}, Item("File/Save As...")}, 'd', "its menu used while the diagram had the keyboard counted the question's keyboard left in the diagram: a click on a menu bar activates its window"},
    {"TDrawMenuForm", ResultsShown::None, {Click("QPushButton#DelAllBut@0")}, 'h', "the drawing palette counted under the zoomed diagram the questions' answer activated", 1},
    {"TDrawMenuForm", ResultsShown::None, {Click("QPushButton#DelAllBut@0")}, 'd', "the keyboard the drawing palette's question left in the diagram, where it was, counted as misplaced", 1},
};

// One row each, so that the runs side by side share them out.
class SequenceThatOnceBrokeARule : public WindowDriverTest {};

// Replays one row from the opener, results and steps it holds, and fails only if the rule it was
// written for is broken again. The set-up inherited from `WindowDriverTest` supplies the driver.
TEST_P(SequenceThatOnceBrokeARule, KeepsItNow) {
  ASSERT_NE(driver_, nullptr) << "no diagram with every component kind";
  const Mended& row = kMended[GetParam()];
  // Adds the window and what once went wrong to every failure reported below, so that a failed row
  // explains itself without a look at the table.
  SCOPED_TRACE(std::string(row.window) + ": " + row.broke);
  const WindowEntry* entry = FindEntry(row.window);
  // Has to be fatal, because the pointer is dereferenced next; a window renamed in the catalogue
  // shows up here.
  ASSERT_NE(entry, nullptr);
  // Findings with another letter are passed over: for a row with 'c', a 'b' does not fail the
  // test. A '?' fails it whatever the row's letter is.
  for (const Finding& f : driver_->Breaks(*entry, row.opener, row.results, row.steps))
    if (f.check == row.check || f.check == '?')
      ADD_FAILURE() << "[" << f.check << "] " << SequenceText(row.steps) << " -- " << f.detail;
}

// The index keeps the names apart where a window has several rows: the first row becomes
// `TFeederForm_0`, and the next one for the same window `TFeederForm_7`.
std::string MendedRowName(const ::testing::TestParamInfo<std::size_t>& info) {
  return std::string(kMended[info.param].window) + "_" + std::to_string(info.param);
}

// The count comes from the array, so a row added to the table is run with no change here.
INSTANTIATE_TEST_SUITE_P(EveryRow, SequenceThatOnceBrokeARule,
                         ::testing::Range(std::size_t{0}, std::size(kMended)), MendedRowName);

// A key may rewrite other controls only where the window works a result out of it: in the
// column it is typed in, one way, and only the keys that do it.
TEST(KeyRewrites, FollowTheKeyAndWhereItIsTyped) {
  // The start of a cell's id; row and column follow the bar, so `grid + "28,3"` is row 28, column
  // 3.
  const std::string grid = "QTableWidget#ValueGrid@0|";
  struct Case {
    const char* window;
    // Where the key is typed: a grid cell, a control or the window itself.
    std::string in;
    const char* key;
    // Compared as a whole vector, so the order of the ids counts as well as their presence; an
    // empty one says that the key may rewrite nothing.
    std::vector<std::string> rewritten;
  };
  // What a step to another group rewrites on the help window: the memo, then the buttons
  // `Group1But` to `Group11But`, twelve ids in this order.
  std::vector<std::string> helpPage = {"QPlainTextEdit#GroupImg@0"};
  for (int n = 1; n <= 11; ++n) helpPage.push_back("QToolButton#Group" + std::to_string(n) + "But@0");
  const std::string help = "netprot::TPQHelpForm#TPQHelpForm@0";
  // The cases come in contrasting pairs. In `TPQForm` a key in 28,3 reaches 29,3 and 30,3 but
  // nothing in another column; one in 21,1 reaches 21,2 and 21,3, while one in 21,2 reaches
  // nothing, which shows that the rule runs one way. On the help window Up and Return turn the
  // page, but "5" and Esc do not, nor does Down typed on one of its buttons.
  const Case cases[] = {
      {"TPQForm", grid + "28,3", ",", {grid + "29,3", grid + "30,3"}},
      {"TPQForm", grid + "3,1", "5", {grid + "28,1", grid + "29,1", grid + "30,1"}},
      {"TPQForm", grid + "21,1", "5", {grid + "21,2", grid + "21,3"}},
      {"TPQForm", grid + "4,1", "5", {}},
      {"TPQForm", grid + "21,2", "5", {}},
      {"TRecloserForm", grid + "29,6", "BS", {grid + "28,6", grid + "30,6"}},
      {"TPQHelpForm", help, "Up", helpPage},
      {"TPQHelpForm", help, "Return", helpPage},
      {"TPQHelpForm", help, "5", {}},
      {"TPQHelpForm", help, "Esc", {}},
      {"TPQHelpForm", "QToolButton#Group1But@0", "Down", {}},
  };
  for (const Case& c : cases) {
    // Names the case in the messages, since all cases run inside one test.
    SCOPED_TRACE(std::string(c.window) + " " + c.in + " " + c.key);
    const WindowEntry* entry = FindEntry(c.window);
    // Being fatal, this ends the whole test, and the cases after an unknown window are not run; a
    // wrong list below lets the loop go on.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(RewrittenBy(*entry, c.in, c.key), c.rewritten);
  }
}

}  // namespace
}  // namespace netprot::monkey
