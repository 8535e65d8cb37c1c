#include "settings/pgq_window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/component.h"
#include "model/ct_data.h"
#include "model/diagram.h"
#include "model/diagram_events.h"
#include "model/editor_services.h"
#include "model/kind_windows.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/number_text.h"
#include "protection/overcurrent/electromechanical_curves.h"
#include "protection/overcurrent/element_currents.h"
#include "settings/chart_points_file.h"
#include "settings/pgq_names.h"

namespace netprot {

namespace {

using R = SettingsRole;

const SettingsLayout& Layout() { return PgqSettingsLayout(); }
int Row(SettingsRole role) { return SettingsRow(SettingsWindowKind::Pgq, role); }
bool IsRow(int row, SettingsRole role) { return row >= 0 && row == Row(role); }

// Column 0: the captions of the rows; the section titles of rows 0, 9, 18 and 27.
constexpr std::array<std::string_view, kSettingsGridRows> kRowCaptions = {
    "Curve Time Element (51)",
    "  Curve group",
    "  Curve",
    "  Set current ",
    "  Factor OR Start time (if > 3)",
    "  Curve modifiers t\" = B t+C\"",
    "    B = Time multiplier",
    "    C = Time adder (s)",
    "  tx = Min.response time(s)",
    "Definite Time Element (50)",
    "  Pickup Def 1 ",
    "  Delay Def 1[s]",
    "  Pickup Def 2 ",
    "  Delay Def 2 [s]",
    "  Pickup Def 3 ",
    "  Delay Def 3 [s]",
    "  Pickup Def 4 ",
    "  Delay Def 4 [s]",
    "Common",
    "  Max current [A,prim]",
    "  Directional  (0 = no)",
    "  | Z line| (ohms)",
    "  \xD8 line (\xB0)",
    "  Show curve and Act. test",
    "  Line thickness  (0...4)",
    "  Color",
    "  Spare",
    "Activation test",
    "  current [A,prim](calc. time)",
    "  time (calculate current)",
    "  multiples of p.u. current",
};

// The setting unit shown beside the current-valued rows.
constexpr std::array<std::string_view, 3> kModeUnits = {"[A, prim]", "[A, sec]", "[x Inom sec]"};
constexpr std::array<std::string_view, 4> kShowChoices = {"no test", "test", "inv.time", "def.time"};
constexpr std::array<std::string_view, 4> kShowPicker = {"hide", "show complete", "only inv.time", "only def.time"};
constexpr int kColours = 16;
constexpr int kNoGroup = 1000;  // a curve-group cell that is no number is named "?"

bool IsCurrentRow(int row) {
  return IsRow(row, R::SetCurrent) || row == PickupRow(1) || row == PickupRow(2) || row == PickupRow(3) ||
         row == PickupRow(4);
}

bool IsTitleRow(int row) {
  return IsRow(row, R::Header) || IsRow(row, R::ModifierTitle) || IsRow(row, R::DefiniteTitle) ||
         IsRow(row, R::CommonTitle) || IsRow(row, R::TestTitle);
}

// The cell's number rounded; `missing` when it is no number.
int CellInteger(const SettingsGrid& grid, int column, int row, int missing) {
  const ParsedLine parsed = ParseNumbersLine(grid.Text(column, row), 1, false);
  if (parsed.count < 1 || parsed.errorSum != 0) return missing;
  return static_cast<int>(std::lround(parsed.value[0]));
}

float CellNumber(const SettingsGrid& grid, int column, int row, float missing) {
  const ParsedLine parsed = ParseNumbersLine(grid.Text(column, row), 1, false);
  if (parsed.count < 1 || parsed.errorSum != 0) return missing;
  return parsed.value[0];
}

std::string IntegerText(int value) { return FloatToText12(static_cast<float>(value)); }

std::string ElementTitle(int column, int row, const TCompSet* diagram) {
  const bool definite = IsRow(row, R::DefiniteTitle);
  if (column == 1) return definite ? "50P" : "51P ";
  if (column == 2) return definite ? "50G" : "51G ";
  const bool threeI2 = diagram == nullptr || NegativeSequenceFactor(*diagram) == 3.0f;
  return std::string(definite ? "50Q(" : "51Q(") + (threeI2 ? "3*I2)" : "I2)");
}

}  // namespace

PgqWindow::PgqWindow(TCompSet& diagram) : diagram_(diagram), grid_(Layout()) {
  diagram_.FamilyWindows().pgq = this;
  DiagramEvents& events = diagram_.Events();
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) { RelayRemoved(c); });
  freed_ = events.componentsFreed.Subscribe([this] {
    if (Relay() != nullptr) RelayRemoved(*Relay());
  });
}

PgqWindow::~PgqWindow() {
  if (diagram_.FamilyWindows().pgq == this) diagram_.FamilyWindows().pgq = nullptr;
}

void PgqWindow::SetView(PgqWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

bool PgqWindow::Electromechanical() const {
  return Relay() != nullptr && Relay()->GetName() == kElectromechanicalRelay;
}

// --- the relay ---------------------------------------------------------------------------------

void PgqWindow::RelayClicked(TComp& relay) {
  if (!grid_.Accepts(relay) || !relay.IsInUse()) return;
  // The window on show gives up its relay first, as leaving it would; a warning keeps it.
  if (shown_) {
    Deactivate();
    if (shown_ && warning_.raised) return;
  }
  const ParamWindowGroup box =
      relay.GetName() == kPgqOvercurrentRelay ? ParamWindowGroup::PgqRelays : ParamWindowGroup::ElectromechanicalRelays;
  // The grid binds only the relay it holds, so that no write-back stores one relay's cells
  // into another.
  if (!HasParamWindowGroup(diagram_.Settings().paramWindowGroups, box)) return;
  Fill(relay);
  shown_ = true;
  view_->SetShown(true);
  Notify();
}

void PgqWindow::Fill(TComp& relay) {
  grid_.Show(relay);
  caption_ = "  " + relay.GetLabel().Caption();
  groupCaption_ = GroupCaptionText(grid_.ShownGroup(), 2);
  // The multiples are a calculation aid of the last test.
  for (int column = 1; column <= 3; ++column) grid_.SetCell(column, kTestMultiplesRow, "");
  warning_ = {};
  picker_ = PgqPicker::None;
  actCol_ = 1;
  actRow_ = 2;
  testDirection_ = TestDirection::TimeFromCurrent;
}

void PgqWindow::RelayRemoved(const TComp& relay) {
  if (Relay() != &relay) return;
  grid_.Unbind();
  Hide();
  Notify();
}

// --- the grid ------------------------------------------------------------------------------------

std::string PgqWindow::DisplayText(int column, int row) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return "";
  if (column == 0) {
    std::string caption(kRowCaptions[static_cast<std::size_t>(row)]);
    if (IsCurrentRow(row)) {
      const int mode = Relay() != nullptr ? GetFeedingCTData(*Relay()).settingMode : 0;
      if (mode >= 0 && mode < 3) caption += "  " + std::string(kModeUnits[static_cast<std::size_t>(mode)]);
    }
    return caption;
  }
  if (IsRow(row, R::Header) || IsRow(row, R::DefiniteTitle))
    return ElementTitle(column, row, Relay() != nullptr ? Relay()->GetipSet() : nullptr);
  if (IsRow(row, R::TestTitle)) {
    const int show = CellInteger(grid_, column, Row(R::Show), -1);
    return show >= 0 && show < 4 ? std::string(kShowChoices[static_cast<std::size_t>(show)]) : "";
  }
  if (IsTitleRow(row)) return "";
  if (IsRow(row, R::CurveGroup))
    return PgqGroupCellText(Electromechanical(), CellInteger(grid_, column, row, kNoGroup));
  if (IsRow(row, R::Curve)) {
    if (Relay() == nullptr) return "?";
    return PgqCurveCellText(Electromechanical(), CellInteger(grid_, column, Row(R::CurveGroup), 0),
                            CellInteger(grid_, column, row, 0), diagram_.FileLists().equations);
  }
  return grid_.Text(column, row);
}

CellContext PgqWindow::Context() const {
  CellContext context;
  const TComp* relay = Relay();
  if (relay == nullptr) return context;
  context.electromechanical = Electromechanical();
  const CTData ct = GetFeedingCTData(*relay);
  context.ctDelta = ct.connection == 1 || ct.connection == 2;
  context.ctMode = ct.settingMode;
  const TComp* partner = relay->GetipComp();
  context.sumCT = partner != nullptr && partner->GetName() == kSumCurrentTransformer;
  return context;
}

bool PgqWindow::Editable(int column, int row) const {
  return Relay() != nullptr && CellEditable(Layout(), column, row, Context());
}

bool PgqWindow::Grey(int column, int row) const {
  if (column < 1 || column >= ColumnCount() || row < 1 || row >= RowCount()) return false;
  if (IsRow(row, R::ModifierTitle) || IsRow(row, R::DefiniteTitle) || IsRow(row, R::CommonTitle) ||
      IsRow(row, R::TestTitle))
    return true;
  if ((IsRow(row, R::LineImpedance) || IsRow(row, R::LineAngle)) && column > 1) return true;
  const CellContext context = Context();
  if (column == 2 && context.ctDelta && context.ctMode != 0) return true;
  return context.sumCT && column != 2;
}

bool PgqWindow::Marked(int column, int row) const { return grid_.MarkedCells().contains({column, row}); }

int PgqWindow::CellColour(int column, int row) const {
  if (column < 1 || !IsRow(row, R::Colour)) return 0;
  const std::string& text = grid_.Text(column, row);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  if (text.size() > 2) return kColours;
  return std::clamp(std::stoi(text), 1, kColours);
}

void PgqWindow::SelectCell(int column, int row) {
  if (column < 1 || column >= ColumnCount() || row < 0 || row >= RowCount()) return;
  actCol_ = column;
  actRow_ = row;
  picker_ = PgqPicker::None;
  if (Relay() != nullptr) {
    if (IsRow(row, R::CurveGroup)) picker_ = PgqPicker::Group;
    if (IsRow(row, R::Curve)) picker_ = PgqPicker::Curve;
    if (IsRow(row, R::Colour)) picker_ = PgqPicker::Colour;
    if (IsRow(row, R::Show)) picker_ = PgqPicker::Show;
  }
  pickerColumn_ = column;
  Notify();
}

bool PgqWindow::EditCell(int column, int row, std::string_view text) {
  if (!Editable(column, row)) return false;
  std::string clean = WithoutRefusedCharacters(text);
  // The line impedance is entered once, in the first column.
  if (IsRow(row, R::LineImpedance) || IsRow(row, R::LineAngle))
    for (int other = 2; other < ColumnCount(); ++other) grid_.SetCell(other, row, clean);
  grid_.SetCell(column, row, std::move(clean));
  RunTest(column, row);
  Notify();
  return true;
}

void PgqWindow::RunTest(int column, int row) {
  if (Relay() == nullptr) return;
  RunActivationTest(grid_, column, row, SettingToPrimaryFactor(Relay()), testDirection_);
}

// --- the electromechanical dial ------------------------------------------------------------------

bool PgqWindow::DialSpinShown() const { return Electromechanical() && IsRow(actRow_, R::PgqTimeMultiplier); }

void PgqWindow::StepTimeDial(int direction) {
  if (!Electromechanical()) return;
  const int column = actCol_;
  const int dialRow = Row(R::PgqTimeMultiplier);
  constexpr float kMissing = -1e30f;
  const float maker = CellNumber(grid_, column, Row(R::CurveGroup), kMissing);
  const float model = CellNumber(grid_, column, Row(R::Curve), kMissing);
  const float entered = CellNumber(grid_, column, dialRow, kMissing);
  if (maker == kMissing || model == kMissing || entered == kMissing) return;
  const EMCurveChoice choice = EMCurveSelect(maker, model, entered);
  const CatalogueSteps steps = CatalogueSettingSteps(choice.family);
  const float lowest = steps.lowestDial;
  const float highest = std::round(((steps.dialCount - 1) * steps.step + lowest) * 100.0f) / 100.0f;
  float dial = choice.dial;
  if (direction > 0)
    dial = dial < lowest ? lowest : (dial >= highest ? highest : dial + steps.step);
  else
    dial = dial > highest ? highest : (dial > lowest ? dial - steps.step : lowest);
  // Exactly two decimals with the user's separator.
  const long hundredths = std::lround(dial * 100.0f);
  std::string digits = FormatFixed(static_cast<double>(hundredths), 0, 0);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  digits.insert(digits.size() - 2, 1, GetDecimalSeparator());
  grid_.SetCell(column, dialRow, std::move(digits));
  RunTest(column, dialRow);
  Notify();
}

// --- pickers --------------------------------------------------------------------------------------

std::vector<std::string> PgqWindow::PickerTexts() const {
  const bool em = Electromechanical();
  switch (picker_) {
    case PgqPicker::Group:
      return PgqGroupPickerLines(em);
    case PgqPicker::Curve:
      return PgqCurvePickerLines(em, CellInteger(grid_, pickerColumn_, Row(R::CurveGroup), 1),
                                 diagram_.FileLists().equations);
    case PgqPicker::Show:
      return {kShowPicker.begin(), kShowPicker.end()};
    case PgqPicker::Colour:
    case PgqPicker::None:
      break;
  }
  return {};
}

void PgqWindow::ChoosePickerLine(int k) {
  const PgqPicker picker = picker_;
  const int column = pickerColumn_;
  picker_ = PgqPicker::None;
  if (Relay() == nullptr || k < 0) {
    Notify();
    return;
  }
  switch (picker) {
    case PgqPicker::Group:
    case PgqPicker::Curve: {
      const int row = Row(picker == PgqPicker::Group ? R::CurveGroup : R::Curve);
      grid_.SetCell(column, row, IntegerText(k + 1));
      RunTest(column, row);
      break;
    }
    case PgqPicker::Colour:
      grid_.SetCell(column, Row(R::Colour), IntegerText(std::min(k + 1, kColours)));
      break;
    case PgqPicker::Show:
      grid_.SetCell(column, Row(R::Show), IntegerText(std::min(k, 3)));
      RunTest(column, Row(R::Show));
      Apply();
      return;
    case PgqPicker::None:
      break;
  }
  Notify();
}

void PgqWindow::ClosePicker() {
  picker_ = PgqPicker::None;
  Notify();
}

// --- parameter groups -------------------------------------------------------------------------------

std::string PgqWindow::GroupCaptionText(int group, int blanksForGroup1) {
  if (group == 1) return "group" + std::string(static_cast<std::size_t>(blanksForGroup1), ' ') + "1";
  return "GROUP " + IntegerText(group);
}

void PgqWindow::ChangeGroup(std::string_view step) {
  if (Relay() == nullptr) return;
  grid_.ChangeGroup(step);
  groupCaption_ = GroupCaptionText(grid_.ShownGroup(), 1);
  Notify();
}

void PgqWindow::PreviousGroup() { ChangeGroup("Dec"); }
void PgqWindow::NextGroup() { ChangeGroup("Inc"); }

// --- buttons and leaving ------------------------------------------------------------------------------

void PgqWindow::WriteBack(SettingsGrid::WriteBackButton button) {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  lastButton_ = button;
  grid_.WriteBack(button);
  warning_ = Electromechanical() ? TimeMultiplierWarning{} : CheckTimeMultipliers(grid_);
  picker_ = PgqPicker::None;
  // A warning keeps the window open until the user closes it; Apply keeps it anyway.
  if (!warning_.raised && button != SettingsGrid::WriteBackButton::Apply) {
    grid_.Unbind();
    Hide();
  }
  Notify();
}

void PgqWindow::Ok() { WriteBack(SettingsGrid::WriteBackButton::Ok); }
void PgqWindow::Apply() { WriteBack(SettingsGrid::WriteBackButton::Apply); }
void PgqWindow::Cancel() { WriteBack(SettingsGrid::WriteBackButton::Cancel); }

void PgqWindow::Deactivate() {
  if (!shown_ || view_->HelpWindowShown()) return;
  const EditingState& editing = diagram_.Editing();
  if (editing.closing || editing.overCopyCutFlag) return;
  WriteBack(SettingsGrid::WriteBackButton::None);
}

void PgqWindow::Dismiss() {
  if (!shown_) return;
  Hide();
  Notify();
}

void PgqWindow::CloseAfterWarning() {
  warning_ = {};
  if (lastButton_ != SettingsGrid::WriteBackButton::Apply) grid_.Unbind();
  Hide();
  Notify();
}

void PgqWindow::KeepAfterWarning() {
  warning_ = {};
  Notify();
}

void PgqWindow::Hide() {
  picker_ = PgqPicker::None;
  if (!shown_) return;
  shown_ = false;
  view_->SetShown(false);
}

void PgqWindow::Notify() { view_->Changed(); }

// --- curve points ------------------------------------------------------------------------------------

std::optional<std::vector<std::string>> PgqWindow::ChartPointLines() const {
  const TComp* relay = Relay();
  if (relay == nullptr || actCol_ < 1 || actCol_ > kPgqElements) return std::nullopt;
  if (Electromechanical())
    return EMCurvePointLines(CellNumber(grid_, actCol_, Row(R::CurveGroup), 1.0f),
                             CellNumber(grid_, actCol_, Row(R::Curve), 1.0f),
                             CellNumber(grid_, actCol_, Row(R::PgqTimeMultiplier), 0.5f));
  return netprot::ChartPointLines(PgqCurveChartPoints(*relay, actCol_));
}

FileWriteResult PgqWindow::SaveChartPoints(const std::filesystem::path& path) const {
  const std::optional<std::vector<std::string>> lines = ChartPointLines();
  if (!lines) return {false, "no curve points for the selected column"};
  return WriteChartPointFile(path, *lines);
}

}  // namespace netprot
