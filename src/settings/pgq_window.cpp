/*
 * Gives the shared settings window the behaviour of relays with PGQ or electromechanical curves.
 * The grid's cell texts are the shared state: display, pickers, dial and curve points all read
 * numbers from them, and the relay's name decides which curve family those numbers mean. An edit
 * made here follows one path: set the cell, run the test for it, then notify. User equations are
 * copied to the relay's information lines when a picker changes a curve and when a parameter group
 * is left.
 */
#include "settings/pgq_window.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/kinds/relays.h"
#include "model/ports/editor_services.h"
#include "model/ports/relay_chart_port.h"
#include "model/relays/ct_data.h"
#include "model/text/number_text.h"
#include "model/types/type_help_note.h"
#include "overcurrent/electromechanical_curves.h"
#include "overcurrent/element_currents.h"
#include "settings/chart_points_file.h"
#include "settings/pgq_names.h"
#include "settings/settings_display.h"
#include "settings/settings_equations.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

using R = SettingsRole;

const SettingsLayout& Layout() { return PgqSettingsLayout(); }
int Row(SettingsRole role) { return SettingsRow(SettingsWindowKind::Pgq, role); }
// A negative row matches no role, whatever row number the layout gives for that role.
bool IsRow(int row, SettingsRole role) { return row >= 0 && row == Row(role); }

constexpr int kNoGroup = 1000;  // a curve-group cell that is no number is named "?"

// Counts the header as a title row, while Grey leaves it out of its own list of titles.
bool IsTitleRow(int row) {
  return IsRow(row, R::Header) || IsRow(row, R::ModifierTitle) || IsRow(row, R::DefiniteTitle) ||
         IsRow(row, R::CommonTitle) || IsRow(row, R::TestTitle);
}

}  // namespace

PgqWindow::PgqWindow(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart)
    : SettingsWindow(diagram, windows, Layout(), chart) {
  Windows().pgq = this;
  // A click on the free diagram puts the help note of the relay's type away.
  freeArea_ = diagram.Events().freeAreaClicked.Subscribe([this] { HideTypeHelpNote(Diagram(), Relay()); });
}

PgqWindow::~PgqWindow() {
  // The diagram is checked first, so the set is not touched once the diagram is gone. The
  // comparison with this keeps a window that has since taken the place registered.
  if (DiagramAlive() && Windows().pgq == this) Windows().pgq = nullptr;
}

void PgqWindow::SetView(PgqWindowView* view) {
  // Kept beside the base class's pointer because HelpWindowShown exists on the derived view alone;
  // with null, no help window counts as shown.
  pgqView_ = view;
  SettingsWindow::SetView(view);
}

bool PgqWindow::Electromechanical() const {
  return Relay() != nullptr && Relay()->GetName() == kElectromechanicalRelay;
}

ParamWindowGroup PgqWindow::BoxOf(const TComp& relay) const {
  // A relay with any name but the PGQ one falls under the electromechanical box.
  return relay.GetName() == kPgqOvercurrentRelay ? ParamWindowGroup::PgqRelays
                                                 : ParamWindowGroup::ElectromechanicalRelays;
}

// --- the grid ------------------------------------------------------------------------------------

std::string PgqWindow::DisplayText(int column, int row) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return "";
  const SettingsGrid& grid = Grid();
  if (column == 0) {
    std::string caption(RowCaptionOf(SettingsWindowKind::Pgq, row).text);
    // The unit depends on the relay's CT data, so without a relay the caption stands alone.
    if (SettingsGrid::CurrentValuedRow(Layout(), row) && Relay() != nullptr) {
      const std::string_view unit = SettingUnitText(grid.UnitModeShown(FeedingCTDataOf(*Relay())));
      if (!unit.empty()) caption += "  " + std::string(unit);
    }
    return caption;
  }
  // The title rows that do have text are handled before the general title test, which would blank
  // them.
  if (IsRow(row, R::Header) || IsRow(row, R::DefiniteTitle)) return TitleOf(column, row).text;
  if (IsRow(row, R::TestTitle)) return std::string(ShowChoiceText(grid.Text(column, Row(R::Show))));
  if (IsTitleRow(row)) return "";
  if (IsRow(row, R::CurveGroup)) return PgqGroupCellText(Electromechanical(), CellInteger(grid, column, row, kNoGroup));
  if (IsRow(row, R::Curve)) {
    if (Relay() == nullptr) return "?";
    // The curve number means something only together with the group in the same column, so both
    // cells are read; a cell that is no number counts as 0.
    return PgqCurveCellText(Electromechanical(), CellInteger(grid, column, Row(R::CurveGroup), 0),
                            CellInteger(grid, column, row, 0), Diagram().FileLists().equations);
  }
  return grid.Text(column, row);
}

ElementTitle PgqWindow::TitleOf(int column, int row) const {
  const TCompSet* diagram = Relay() != nullptr ? Relay()->GetipSet() : nullptr;
  // Without a relay or its diagram the titles are those for a factor of 3.
  const bool threeI2 = diagram == nullptr || NegativeSequenceFactor(*diagram) == 3.0f;
  return ElementTitleOf(SettingsWindowKind::Pgq, column, row, threeI2);
}

int PgqWindow::TitleElement(int column, int row) const {
  // The column number serves as the element number; 0 means that the cell is no element title.
  return column > 0 && (IsRow(row, R::Header) || IsRow(row, R::DefiniteTitle)) ? column : 0;
}

std::string PgqWindow::SubscriptAfter(int column, int row) const {
  if (column < 1 || column >= ColumnCount() || !(IsRow(row, R::Header) || IsRow(row, R::DefiniteTitle))) return "";
  return TitleOf(column, row).subscriptAfter;
}

bool PgqWindow::Grey(int column, int row) const {
  if (column < 1 || column >= ColumnCount() || row < 1 || row >= RowCount()) return false;
  if (IsRow(row, R::ModifierTitle) || IsRow(row, R::DefiniteTitle) || IsRow(row, R::CommonTitle) ||
      IsRow(row, R::TestTitle))
    return true;
  // The line's impedance and angle are entered once, in column 1.
  if ((IsRow(row, R::LineImpedance) || IsRow(row, R::LineAngle)) && column > 1) return true;
  if (TestCellOutsidePlane(column, row)) return true;
  const CellContext context = Context();
  // Together with the next test this can grey the whole row: a delta CT with a mode other than 0
  // takes column 2, and a summation CT takes the other columns.
  if (column == 2 && context.ctDelta && context.ctMode != 0) return true;
  return context.sumCT && column != 2;
}

bool PgqWindow::QueryMark(int column, int row) const {
  // PGQ relays leave here, before their group and curve numbers could be looked up as maker and
  // model.
  if (!Electromechanical() || column < 1 || column >= ColumnCount() || !IsRow(row, R::PgqTimeMultiplier)) return false;
  float entered[3] = {0, 0, 0};
  const SettingsRole roles[3] = {R::CurveGroup, R::Curve, R::PgqTimeMultiplier};
  for (int k = 0; k < 3; ++k) {
    const NumberCheck check = CheckNumberText(Grid().Text(column, Row(roles[k])));
    // One cell that is no number is enough to drop the mark, since there is then no choice to
    // compare.
    if (check.code != 0) return false;
    entered[k] = ConvertNumberText(check.normalised);
  }
  // Returns the maker, model and dial the curves really use for these entries; a difference in one
  // of the three sets the mark.
  const EMCurveChoice used = EMCurveSelect(entered[0], entered[1], entered[2]);
  // The dial steps are computed in single precision: a dial on a step reads as that step.
  const auto differs = [](float a, float b) { return std::fabs(a - b) > 1e-5f * std::max(1.0f, std::fabs(b)); };
  // The tolerance is 1e-5 for used values up to 1 and grows with them above that, for example 1e-4
  // at 10.
  return differs(entered[0], static_cast<float>(used.family)) || differs(entered[1], static_cast<float>(used.model)) ||
         differs(entered[2], used.dial);
}

// --- the electromechanical dial ------------------------------------------------------------------

bool PgqWindow::DialSpinShown() const {
  return Electromechanical() && !TextsShown() && IsRow(SelectedRow(), R::PgqTimeMultiplier);
}

void PgqWindow::StepTimeDial(int direction) {
  if (!Electromechanical()) return;
  SettingsGrid& grid = MutableGrid();
  const int column = SelectedColumn();
  const int dialRow = Row(R::PgqTimeMultiplier);
  // A fallback far outside any dial or catalogue number, so that an entered 0 is not mistaken for
  // a missing value.
  constexpr float kMissing = -1e30f;
  const float maker = CellNumber(grid, column, Row(R::CurveGroup), kMissing);
  const float model = CellNumber(grid, column, Row(R::Curve), kMissing);
  const float entered = CellNumber(grid, column, dialRow, kMissing);
  if (maker == kMissing || model == kMissing || entered == kMissing) return;
  const EMCurveChoice choice = EMCurveSelect(maker, model, entered);
  const CatalogueSteps steps = CatalogueSettingSteps(choice.family);
  const float lowest = steps.lowestDial;
  // The first setting is the lowest dial itself, hence one step fewer than settings: 20 settings
  // of 0.5 from 0.5 end at 19 * 0.5 + 0.5 = 10. Rounding to hundredths removes single-precision
  // drift before the comparison with the dial.
  const float highest = std::round(((steps.dialCount - 1) * steps.step + lowest) * 100.0f) / 100.0f;
  // Starts from the dial in use, not the one entered, so a step from an odd entry counts from the
  // setting the curve was using.
  float dial = choice.dial;
  // Outside the range, a step towards it lands on the nearest end; at an end, a step outwards
  // stays there.
  if (direction > 0)
    dial = dial < lowest ? lowest : (dial >= highest ? highest : dial + steps.step);
  else
    dial = dial > highest ? highest : (dial > lowest ? dial - steps.step : lowest);
  // Exactly two decimals with the user's separator.
  const long hundredths = std::lround(dial * 100.0f);
  std::string digits = FormatFixed(static_cast<double>(hundredths), 0, 0);
  // Three digits at least, so that one is left before the separator: a dial of 0.05 is 5
  // hundredths, padded to "005" and written "0.05" with a point.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, GetDecimalSeparator());
  grid.SetCell(column, dialRow, std::move(digits));
  // Runs after the cell is set, because the test is for the new dial.
  RunTest(column, dialRow);
  Notify();
}

// --- pickers --------------------------------------------------------------------------------------

SettingsPicker PgqWindow::PickerAt(int column, int row) const {
  // These two rows have pickers of this window's own; the other rows are left to the base class.
  if (IsRow(row, R::CurveGroup)) return SettingsPicker::Group;
  if (IsRow(row, R::Curve)) return SettingsPicker::Curve;
  return SettingsWindow::PickerAt(column, row);
}

std::vector<std::string> PgqWindow::PickerTexts() const {
  const bool em = Electromechanical();
  switch (OpenPicker()) {
    case SettingsPicker::Group:
      return PgqGroupPickerLines(em);
    case SettingsPicker::Curve:
      // The curves on offer depend on the group in the picker's column; a group cell that is no
      // number counts as group 1.
      return PgqCurvePickerLines(em, CellInteger(Grid(), PickerColumn(), Row(R::CurveGroup), 1),
                                 Diagram().FileLists().equations);
    case SettingsPicker::Show:
      return {std::begin(kShowPickerLines), std::end(kShowPickerLines)};
    case SettingsPicker::Colour:
    case SettingsPicker::None:
      break;
  }
  return {};
}

void PgqWindow::ChooseOwnPickerLine(SettingsPicker picker, int column, int k) {
  const int row = Row(picker == SettingsPicker::Group ? R::CurveGroup : R::Curve);
  // Picker lines count from 0 and the cell's numbers from 1, so the first line stores "1".
  MutableGrid().SetCell(column, row, IntegerCellText(k + 1));
  // Must follow SetCell, as it reads the group and curve back from the grid.
  EquationsToInfo(column);
  RunTest(column, row);
  Notify();
}

// --- parameter groups and write-back ----------------------------------------------------------------

void PgqWindow::LeavingGroup() {
  // Covers all element columns while the grid still names the group being left, since the
  // equations are stored under the group shown.
  for (int column = 1; column < ColumnCount(); ++column) EquationsToInfo(column);
}

// The user equation a PGQ element's curve group and curve name, into the relay's
// information lines of the group shown.
void PgqWindow::EquationsToInfo(int column) {
  TComp* relay = Relay();
  // The numbers of an electromechanical relay are makers and models, which must not be taken for
  // user equations.
  if (relay == nullptr || Electromechanical()) return;
  EquationToInfoIf(*relay, Grid().ShownGroup(), column, CellNumber(Grid(), column, Row(R::CurveGroup), 0.0f),
                   CellNumber(Grid(), column, Row(R::Curve), 0.0f));
}

TimeMultiplierWarning PgqWindow::CheckAfterWriteBack() const {
  // The time multiplier check applies to PGQ relays; a dial gets an empty warning.
  return Electromechanical() ? TimeMultiplierWarning{} : CheckTimeMultipliers(Grid());
}

// --- curve points ------------------------------------------------------------------------------------

std::optional<std::vector<std::string>> PgqWindow::ChartPointLines() const {
  const TComp* relay = Relay();
  const int column = SelectedColumn();
  // The column is the element number, so the caption column and columns past the last element have
  // no curve.
  if (relay == nullptr || column < 1 || column > kPgqElements) return std::nullopt;
  // Electromechanical points come from the grid's cells alone, with 1 for a cell that is no
  // number; PGQ points are computed from the relay and the chart's lower time limit.
  if (Electromechanical())
    return EMCurvePointLines(CellNumber(Grid(), column, Row(R::CurveGroup), 1.0f),
                             CellNumber(Grid(), column, Row(R::Curve), 1.0f),
                             CellNumber(Grid(), column, Row(R::PgqTimeMultiplier), 1.0f));
  // The namespace is needed: inside the class the plain name finds this member function, which
  // hides the free one.
  return netprot::ChartPointLines(PgqCurveChartPoints(*relay, column, Chart().CurveTimeBottomExponent()));
}

FileWriteResult PgqWindow::SaveChartPoints(const std::filesystem::path& path) const {
  const std::optional<std::vector<std::string>> lines = ChartPointLines();
  // Returns before the path is used, so a column without a curve leaves an existing file as it
  // was.
  if (!lines) return {false, "no curve points for the selected column"};
  return WriteChartPointFile(path, *lines);
}

}  // namespace netprot
