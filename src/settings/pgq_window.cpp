#include "settings/pgq_window.h"

#include <algorithm>
#include <cmath>

#include "model/component.h"
#include "model/ct_data.h"
#include "model/diagram.h"
#include "model/diagram_events.h"
#include "model/editor_services.h"
#include "model/kind_windows.h"
#include "model/kinds/relays.h"
#include "model/number_text.h"
#include "protection/overcurrent/electromechanical_curves.h"
#include "protection/overcurrent/element_currents.h"
#include "settings/chart_points_file.h"
#include "settings/condition_window.h"
#include "settings/pgq_names.h"
#include "settings/relay_group_switching.h"
#include "settings/settings_display.h"
#include "settings/settings_equations.h"

namespace netprot {

namespace {

using R = SettingsRole;

const SettingsLayout& Layout() { return PgqSettingsLayout(); }
int Row(SettingsRole role) { return SettingsRow(SettingsWindowKind::Pgq, role); }
bool IsRow(int row, SettingsRole role) { return row >= 0 && row == Row(role); }

constexpr int kColourCount = 16;
constexpr int kNoGroup = 1000;  // a curve-group cell that is no number is named "?"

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

}  // namespace

PgqWindow::PgqWindow(TCompSet& diagram) : diagram_(diagram), grid_(Layout()) {
  diagram_.FamilyWindows().pgq = this;
  DiagramEvents& events = diagram_.Events();
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) { RelayRemoved(c); });
  freed_ = events.componentsFreed.Subscribe([this] {
    if (Relay() != nullptr) RelayRemoved(*Relay());
  });
  applied_ = events.relayGroupsApplied.Subscribe([this](const TComp* relay) { GroupsApplied(relay); });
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
  if (!grid_.Accepts(relay) || !relay.IsInUse() || !LeaveShownRelay()) return;
  const ParamWindowGroup box =
      relay.GetName() == kPgqOvercurrentRelay ? ParamWindowGroup::PgqRelays : ParamWindowGroup::ElectromechanicalRelays;
  // The grid binds only the relay it holds, so that no write-back stores one relay's cells
  // into another.
  if (HasParamWindowGroup(diagram_.Settings().paramWindowGroups, box)) Open(relay);
  ConditionWindowShowsRelay(relay);
}

void PgqWindow::RelayPlaced(TComp& relay) {
  if (!grid_.Accepts(relay) || !LeaveShownRelay()) return;
  Open(relay);
}

bool PgqWindow::LeaveShownRelay() {
  if (!shown_) return true;
  Deactivate();
  return !(shown_ && warning_.raised);
}

void PgqWindow::Open(TComp& relay) {
  Fill(relay);
  shown_ = true;
  view_->SetShown(true);
  Notify();
}

void PgqWindow::Fill(TComp& relay) {
  grid_.Show(relay);
  caption_ = "  " + relay.GetLabel().Caption();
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
    std::string caption(RowCaptionOf(SettingsWindowKind::Pgq, row).text);
    if (SettingsGrid::CurrentValuedRow(Layout(), row) && Relay() != nullptr) {
      const std::string_view unit = SettingUnitText(grid_.UnitModeShown(FeedingCTDataOf(*Relay())));
      if (!unit.empty()) caption += "  " + std::string(unit);
    }
    return caption;
  }
  if (IsRow(row, R::Header) || IsRow(row, R::DefiniteTitle)) return TitleOf(column, row).text;
  if (IsRow(row, R::TestTitle)) return std::string(ShowChoiceText(grid_.Text(column, Row(R::Show))));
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

ElementTitle PgqWindow::TitleOf(int column, int row) const {
  const TCompSet* diagram = Relay() != nullptr ? Relay()->GetipSet() : nullptr;
  const bool threeI2 = diagram == nullptr || NegativeSequenceFactor(*diagram) == 3.0f;
  return ElementTitleOf(SettingsWindowKind::Pgq, column, row, threeI2);
}

bool PgqWindow::TitleRow(int row) const { return RowCaptionOf(SettingsWindowKind::Pgq, row).title; }

std::string PgqWindow::SubscriptAfter(int column, int row) const {
  if (column < 1 || column >= ColumnCount() || !(IsRow(row, R::Header) || IsRow(row, R::DefiniteTitle))) return "";
  return TitleOf(column, row).subscriptAfter;
}

CellContext PgqWindow::Context() const { return Relay() != nullptr ? CellContextOf(*Relay()) : CellContext{}; }

bool PgqWindow::Editable(int column, int row) const {
  return Relay() != nullptr && grid_.MomentaryMode() < 0 && CellEditable(Layout(), column, row, Context());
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
  return ColourNumberOfText(grid_.Text(column, row));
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
  grid_.SetCell(column, row, WithoutRefusedCharacters(text));
  ValueGridKeyUp(grid_, column, row, SettingToPrimaryFactor(Relay()), testDirection_);
  Notify();
  return true;
}

void PgqWindow::RunTest(int column, int row) {
  if (Relay() == nullptr) return;
  ValueGridKeyUp(grid_, column, row, SettingToPrimaryFactor(Relay()), testDirection_);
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
      return {std::begin(kShowPickerLines), std::end(kShowPickerLines)};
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
      EquationsToInfo(column);
      RunTest(column, row);
      break;
    }
    case PgqPicker::Colour:
      grid_.SetCell(column, Row(R::Colour), IntegerText(std::min(k + 1, kColourCount)));
      break;
    case PgqPicker::Show:
      grid_.SetCell(column, Row(R::Show), IntegerText(std::min(k, 3)));
      RunTest(column, Row(R::Show));
      WriteBack(SettingsGrid::WriteBackButton::Apply, SettingsSender::ShowPicker);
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

void PgqWindow::ChangeGroup(std::string_view step) {
  if (Relay() == nullptr) return;
  for (int column = 1; column < ColumnCount(); ++column) EquationsToInfo(column);
  grid_.ChangeGroup(step);
  autoModeWarning_ = grid_.Automatic();
  Notify();
}

void PgqWindow::PreviousGroup() { ChangeGroup("Dec"); }
void PgqWindow::NextGroup() { ChangeGroup("Inc"); }

void PgqWindow::ToggleAutomatic() {
  if (Relay() == nullptr) return;
  grid_.SetAutomatic(!grid_.Automatic());
  if (grid_.Automatic())
    RefreshRelayGroup(*Relay());
  else
    autoModeWarning_ = false;
  Notify();
}

void PgqWindow::GroupsApplied(const TComp* relay) {
  if (!shown_ || Relay() == nullptr || (relay != nullptr && relay != Relay())) return;
  grid_.RefillFromRelay();
  Notify();
}

void PgqWindow::HideAutoModeWarning() {
  autoModeWarning_ = false;
  Notify();
}

// The user equation a PGQ element's curve group and curve name, into the relay's
// information lines of the group shown.
void PgqWindow::EquationsToInfo(int column) {
  TComp* relay = Relay();
  if (relay == nullptr || Electromechanical()) return;
  EquationToInfoIf(*relay, grid_.ShownGroup(), column, CellNumber(grid_, column, Row(R::CurveGroup), 0.0f),
                   CellNumber(grid_, column, Row(R::Curve), 0.0f));
}

// --- texts, notes and the CT -------------------------------------------------------------------

void PgqWindow::SetTextsShown(bool shown) {
  textsShown_ = shown;
  picker_ = PgqPicker::None;
  Notify();
}

void PgqWindow::EditText(int row, std::string_view text) {
  grid_.Texts().SetText(row, text);
  Notify();
}

void PgqWindow::SetNotes(std::vector<std::string> lines) { grid_.Texts().SetNotes(std::move(lines)); }

CTDisplayTexts PgqWindow::CTTexts() const { return Relay() != nullptr ? DisplayCTpar(*Relay()) : ClearedCTTexts(); }

// --- momentary display unit ----------------------------------------------------------------------

void PgqWindow::ShowMomentary(int mode) {
  if (Relay() == nullptr) return;
  grid_.ShowMomentary(mode, FeedingCTDataOf(*Relay()));
  picker_ = PgqPicker::None;
  Notify();
}

void PgqWindow::CancelMomentary() {
  grid_.CancelMomentary();
  Notify();
}

// --- buttons and leaving ------------------------------------------------------------------------------

void PgqWindow::WriteBack(SettingsGrid::WriteBackButton button, SettingsSender sender) {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  if (button != SettingsGrid::WriteBackButton::None) lastButton_ = button;
  grid_.WriteBack(button);
  // The diagram's in-place edit panel closes with every write-back but Apply's.
  if (sender != SettingsSender::ApplyButton && sender != SettingsSender::ShowPicker) diagram_.Editor().HideParamPanel();
  autoModeWarning_ = false;
  warning_ = Electromechanical() ? TimeMultiplierWarning{} : CheckTimeMultipliers(grid_);
  picker_ = PgqPicker::None;
  // A warning keeps the window open until the user closes it.
  if (!warning_.raised) FollowHidingRule(sender);
  Notify();
}

void PgqWindow::FollowHidingRule(SettingsSender sender) {
  const HideDecision decision = RelayHideIf(sender, lastButton_, false);
  if (decision.unbind) grid_.Unbind();
  if (decision.hide) Hide();
}

void PgqWindow::Ok() { WriteBack(SettingsGrid::WriteBackButton::Ok, SettingsSender::OkButton); }
void PgqWindow::Apply() { WriteBack(SettingsGrid::WriteBackButton::Apply, SettingsSender::ApplyButton); }
void PgqWindow::Cancel() { WriteBack(SettingsGrid::WriteBackButton::Cancel, SettingsSender::CancelButton); }

void PgqWindow::Deactivate() {
  if (!shown_ || view_->HelpWindowShown()) return;
  const EditingState& editing = diagram_.Editing();
  if (editing.closing || editing.overCopyCutFlag) return;
  // The condition window opened from this one takes the focus: the relay stays on show.
  if (ConditionWindowVisible(diagram_)) return;
  WriteBack(SettingsGrid::WriteBackButton::None, SettingsSender::Other);
}

void PgqWindow::Dismiss() {
  if (!shown_) return;
  Hide();
  Notify();
}

void PgqWindow::CloseAfterWarning() {
  warning_ = {};
  FollowHidingRule(SettingsSender::Other);
  Notify();
}

void PgqWindow::KeepAfterWarning() {
  warning_ = {};
  Notify();
}

void PgqWindow::Hide() {
  picker_ = PgqPicker::None;
  autoModeWarning_ = false;
  grid_.CancelMomentary();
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
