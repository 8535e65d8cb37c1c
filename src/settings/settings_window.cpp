/*
 * Carries a relay through a settings window: a click or a placement fills the grid from it, edits
 * and pickers alter the grid, and WriteBack stores the grid in the relay and then settles whether
 * the window stays. Before another relay is shown, LeaveShownRelay goes through the same
 * write-back, and a raised warning stops the change. Diagram events keep the window in step when
 * relays vanish, groups load or the plane changes. Virtual hooks let each kind of window add its
 * own steps around these paths.
 */
#include "settings/settings_window.h"

#include <algorithm>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "model/ports/relay_chart_port.h"
#include "model/results/calculation_codes.h"
#include "model/text/grid_helpers.h"
#include "model/text/number_text.h"
#include "model/types/type_help_note.h"
#include "settings/condition_window.h"
#include "settings/copy_group_window.h"
#include "settings/relay_group_switching.h"
#include "settings/settings_display.h"
#include "settings/settings_windows.h"

namespace netprot {

namespace {

constexpr int kColourCount = 16;
// The time and multiples of the last test go when a relay is shown (the first three
// columns); the stored test time keeps its value until a test fills the cell again.
constexpr int kClearedTestColumns = 3;

}  // namespace

SettingsWindow::SettingsWindow(TCompSet& diagram, SettingsWindows& windows, const SettingsLayout& layout,
                               RelayChartWindow& chart)
    : diagram_(diagram), windows_(windows), chart_(chart), grid_(layout, &chart) {
  DiagramEvents& events = diagram_.Events();
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) { RelayRemoved(c); });
  // The event names no component, so the bound relay cannot be compared with what was freed; any
  // binding is dropped rather than kept on a relay that may be gone.
  freed_ = events.componentsFreed.Subscribe([this] {
    if (grid_.Bound()) RelayDeleted();
  });
  // This runs before the groups load and GroupsApplied after: typed cells have to be kept first,
  // because the refill that follows overwrites the grid.
  applying_ = events.relayGroupsApplying.Subscribe([this](const TComp* relay) {
    if (ShowsGroupRelay(relay)) grid_.KeepTyped();
  });
  applied_ = events.relayGroupsApplied.Subscribe([this](const TComp* relay) { GroupsApplied(relay); });
  planeChosen_ = events.editionPlaneChosen.Subscribe([this](EditionPlane plane) { PlaneChosen(plane); });
  // A recloser window does not subscribe, so its planeMenuShown_ keeps its initial true.
  if (layout.kind == SettingsWindowKind::Pgq)
    planeMenus_ = events.planeMenusShown.Subscribe([this](bool shown) {
      planeMenuShown_ = shown;
      Notify();
    });
}

SettingsWindow::~SettingsWindow() = default;

// Null selects the default view, so view_ is never null and the other methods call it without a
// check.
void SettingsWindow::SetView(SettingsWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

bool SettingsWindow::CopyWindowVisible() const {
  const CopyGroupWindow* copy = windows_.copyGroup;
  return copy != nullptr && copy->Visible();
}

// --- the relay ---------------------------------------------------------------------------------

void SettingsWindow::RelayClicked(TComp& relay) {
  // The chart is served first, even if a warning then keeps the old relay on show. The old relay
  // must be stored before Open refills the grid. The condition window gets the new relay whether
  // or not the box for its kind is ticked.
  if (!grid_.Accepts(relay) || !relay.IsInUse()) return;
  if (RelayFaultResultsShown(diagram_.Calculation())) chart_.ShowRelayCurve(relay);
  if (!LeaveShownRelay()) return;
  // The grid binds only the relay it holds, so that no write-back stores one relay's cells
  // into another.
  if (HasParamWindowGroup(diagram_.Settings().paramWindowGroups, BoxOf(relay))) Open(relay);
  ConditionWindowShowsRelay(windows_, relay);
}

void SettingsWindow::RelayPlaced(TComp& relay) {
  if (!grid_.Accepts(relay) || !LeaveShownRelay()) return;
  Open(relay);
}

// Returns true when the window may take another relay. A window that is still shown does not block
// the change by itself, as it stays open while the relay-chart button is down; a raised warning
// does.
bool SettingsWindow::LeaveShownRelay() {
  if (!shown_) return true;
  Deactivate();
  return !(shown_ && warning_.raised);
}

// The relay is bound and the grid filled even when the chart keeps the windows hidden; just the
// showing is skipped. The keyboard start comes after Notify, when the view has been told of the
// new contents.
void SettingsWindow::Open(TComp& relay) {
  Fill(relay);
  panelsSuppressed_ = true;
  if (!view_->RelayChartKeepsWindowsHidden()) {
    shown_ = true;
    view_->SetShown(true);
  }
  Notify();
  view_->StartAtSelectedCell();
}

// Show comes first, since it fills the cells that the loop then blanks. A warning or picker left
// from the previous relay is dropped, and the selection returns to column 1, row 2.
void SettingsWindow::Fill(TComp& relay) {
  grid_.Show(relay);
  caption_ = "  " + relay.GetLabel().Caption();
  for (int column = 1; column <= kClearedTestColumns; ++column)
    for (int row : {kTestTimeRow, kTestMultiplesRow}) grid_.SetCell(column, row, "");
  warning_ = {};
  picker_ = SettingsPicker::None;
  actCol_ = 1;
  actRow_ = 2;
  Filled();
}

void SettingsWindow::ShowValuesAnew(TComp& relay) {
  if (!grid_.Binds(relay)) return;
  // Fill resets the selection, so the cell is saved here and put back afterwards.
  const int column = actCol_;
  const int row = actRow_;
  Fill(relay);
  actCol_ = column;
  actRow_ = row;
  ValuesShownAnew(relay);
  Notify();
}

void SettingsWindow::RelayRemoved(const TComp& relay) {
  if (grid_.Binds(relay)) RelayDeleted();
}

// Nothing is written back. The relay is unbound before Hide, so the Hiding hook already finds no
// relay.
void SettingsWindow::RelayDeleted() {
  grid_.Unbind();
  Hide();
  Notify();
}

void SettingsWindow::HideIfMinimised() {
  if (view_->Minimised()) Dismiss();
}

// --- the grid ------------------------------------------------------------------------------------

CellContext SettingsWindow::Context() const {
  CellContext context = Relay() != nullptr ? CellContextOf(*Relay()) : CellContext{};
  context.relayCurvesShown = view_->RelayChartButtonDown();
  // Any plane but the negative-sequence one counts as the phase plane here, EditionPlane::None
  // included.
  context.phasePlane = Plane() != EditionPlane::NegativeSequence;
  return context;
}

bool SettingsWindow::TitleRow(int row) const { return RowCaptionOf(grid_.Layout().kind, row).title; }

// A momentary mode below 0 means that no temporary unit is on; modes 0 to 2 lock every cell.
bool SettingsWindow::Editable(int column, int row) const {
  return Relay() != nullptr && grid_.MomentaryMode() < 0 && CellEditable(grid_.Layout(), column, row, Context());
}

bool SettingsWindow::Marked(int column, int row) const { return grid_.MarkedCells().contains({column, row}); }

int SettingsWindow::CellColour(int column, int row) const {
  if (column < 1 || row < 0 || row != SettingsRow(grid_.Layout().kind, SettingsRole::Colour)) return 0;
  return ColourNumberOfText(grid_.Text(column, row));
}

SettingsPicker SettingsWindow::PickerAt(int /*column*/, int row) const {
  const SettingsWindowKind kind = grid_.Layout().kind;
  if (row == SettingsRow(kind, SettingsRole::Colour)) return SettingsPicker::Colour;
  if (row == SettingsRow(kind, SettingsRole::Show)) return SettingsPicker::Show;
  return SettingsPicker::None;
}

// A position outside the grid leaves the selection and any open picker as they were. The column is
// remembered in pickerColumn_ because the later choice passes just a line number.
void SettingsWindow::SelectCell(int column, int row) {
  if (column < 1 || column >= ColumnCount() || row < 0 || row >= RowCount()) return;
  actCol_ = column;
  actRow_ = row;
  picker_ = Relay() != nullptr ? PickerAt(column, row) : SettingsPicker::None;
  if (panelsSuppressed_ && (picker_ == SettingsPicker::Group || picker_ == SettingsPicker::Curve))
    picker_ = SettingsPicker::None;
  pickerColumn_ = column;
  CellSelected(column, row);
  Notify();
}

void SettingsWindow::SetHighlightSelectedCell(bool on) {
  highlight_ = on;
  Notify();
}

bool SettingsWindow::EditorOpensOnSelect() const { return !highlight_ && Editable(actCol_, actRow_); }

// The test runs on the filtered text already in the grid, so its result follows the typing before
// anything is stored in the relay.
bool SettingsWindow::EditCell(int column, int row, std::string_view text) {
  if (!Editable(column, row)) return false;
  grid_.SetCell(column, row, WithoutRefusedCharacters(text));
  RunTest(column, row);
  Notify();
  return true;
}

std::optional<std::string> SettingsWindow::DecimalKeyReleased(int column, int row, int key) {
  if (!Editable(column, row)) return std::nullopt;
  const DecimalKeyResult result = GridDecimalKey(grid_.Text(column, row), key, GetDecimalSeparator());
  if (!result.rewrite) return std::nullopt;
  grid_.SetCell(column, row, result.text);
  RunTest(column, row);
  Notify();
  return result.text;
}

// The test direction comes from the set of windows, not from this window.
void SettingsWindow::RunTest(int column, int row) {
  if (Relay() == nullptr) return;
  ValueGridKeyUp(grid_, column, row, SettingToPrimaryFactor(Relay()), windows_.testDirection);
}

// --- pickers --------------------------------------------------------------------------------------

bool SettingsWindow::CannotHideCurve() const {
  const TComp* relay = Relay();
  return relay != nullptr && chart_.TimeDifferenceCompares(*relay, pickerColumn_);
}

// A refused line returns before any change, so the picker stays open. Otherwise picker and column
// are copied before the picker closes, and a negative k closes it without a choice.
void SettingsWindow::ChoosePickerLine(int k) {
  if (PickerLineRefused(k)) return;
  const SettingsPicker picker = picker_;
  const int column = pickerColumn_;
  picker_ = SettingsPicker::None;
  if (Relay() == nullptr || k < 0) {
    Notify();
    return;
  }
  const SettingsWindowKind kind = grid_.Layout().kind;
  switch (picker) {
    case SettingsPicker::Colour:
      grid_.SetCell(column, SettingsRow(kind, SettingsRole::Colour), IntegerCellText(std::min(k + 1, kColourCount)));
      break;
    // Unlike a colour, a show choice is stored in the relay at once. WriteBack ends with its own
    // Notify, hence the return.
    case SettingsPicker::Show: {
      const int row = SettingsRow(kind, SettingsRole::Show);
      grid_.SetCell(column, row, IntegerCellText(std::min(k, 3)));
      RunTest(column, row);
      WriteBack(SettingsGrid::WriteBackButton::Apply, SettingsSender::ShowPicker);
      return;
    }
    // No Notify follows here, so an override that changes what is displayed has to call it.
    case SettingsPicker::Group:
    case SettingsPicker::Curve:
      ChooseOwnPickerLine(picker, column, k);
      return;
    case SettingsPicker::None:
      break;
  }
  Notify();
}

void SettingsWindow::ClosePicker() {
  picker_ = SettingsPicker::None;
  Notify();
}

// --- the edition plane -------------------------------------------------------------------------------

EditionPlane SettingsWindow::Plane() const { return chart_.Plane(); }

std::string_view SettingsWindow::PlaneMenuCaption() const {
  const SettingsWindowKind kind = grid_.Layout().kind;
  if (PlaneMenuEnabled()) return EditionPlaneCaption(kind, Plane());
  return kind == SettingsWindowKind::Recloser && !chartButtonUsed_ ? "EDITION PLANE" : "Edition plane";
}

void SettingsWindow::RelayChartButtonChanged() {
  chartButtonUsed_ = true;
  Notify();
}

void SettingsWindow::ChoosePlane(EditionPlane plane) {
  if (plane == EditionPlane::None || plane == Plane()) return;
  chart_.SelectPlane(plane);
  // Without a chart window there is no plane to share.
  if (Plane() != plane) return;
  // This window subscribes to the same event, so its own test cells are reset through PlaneChosen
  // too. The chart has switched by then, and the relay is drawn last.
  diagram_.Events().editionPlaneChosen.Notify(plane);
  if (TComp* relay = Relay()) chart_.ShowRelayCurve(*relay);
}

void SettingsWindow::PlaneChosen(EditionPlane plane) {
  ResetTestCellsOfPlane(grid_, plane);
  Notify();
}

bool SettingsWindow::TestCellOutsidePlane(int column, int row) const {
  return column >= 1 && column < ColumnCount() && row >= kTestCurrentRow && row <= kTestMultiplesRow &&
         view_->RelayChartButtonDown() && !ColumnInPlane(grid_.Layout().kind, column, Plane());
}

// --- parameter groups -------------------------------------------------------------------------------

void SettingsWindow::ChangeGroup(std::string_view step) {
  if (Relay() == nullptr) return;
  // Both hooks run while the grid still shows the old group; after grid_.ChangeGroup its cells
  // would belong to the new one.
  GroupCommandStarting();
  LeavingGroup();
  grid_.ChangeGroup(step);
  autoModeWarning_ = grid_.Automatic();
  Notify();
}

void SettingsWindow::PreviousGroup() { ChangeGroup("Dec"); }
void SettingsWindow::NextGroup() { ChangeGroup("Inc"); }

// Turning automatic mode on leaves the warning as it is; it is raised by a change of group by
// hand. Turning the mode off clears it, as a group chosen by hand then stays.
void SettingsWindow::ToggleAutomatic() {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  grid_.SetAutomatic(!grid_.Automatic());
  if (grid_.Automatic())
    RefreshRelayGroup(*relay);
  else
    autoModeWarning_ = false;
  Notify();
}

void SettingsWindow::HideAutoModeWarning() {
  autoModeWarning_ = false;
  Notify();
}

void SettingsWindow::CopyGroup() {
  CopyGroupWindow* copy = windows_.copyGroup;
  if (copy == nullptr || Relay() == nullptr) return;
  GroupCommandStarting();
  // The hook may have let the relay go, so the binding is tested again before it is dereferenced.
  if (Relay() != nullptr) copy->Open(*Relay(), true);
}

void SettingsWindow::GroupReloaded() { Notify(); }

// A null relay stands for all relays, so it matches whichever one is shown.
bool SettingsWindow::ShowsGroupRelay(const TComp* relay) const {
  return shown_ && Relay() != nullptr && (relay == nullptr || relay == Relay());
}

void SettingsWindow::GroupsApplied(const TComp* relay) {
  if (!ShowsGroupRelay(relay)) return;
  grid_.RefillFromRelay();
  Notify();
}

// --- texts, notes and the CT -------------------------------------------------------------------

void SettingsWindow::SetTextsShown(bool shown) {
  textsShown_ = shown;
  picker_ = SettingsPicker::None;
  Notify();
}

void SettingsWindow::EditText(int row, std::string_view text) {
  grid_.Texts().SetText(row, text);
  Notify();
}

void SettingsWindow::SetNotes(std::vector<std::string> lines) { grid_.Texts().SetNotes(std::move(lines)); }

CTDisplayTexts SettingsWindow::CTTexts() const {
  return Relay() != nullptr ? DisplayCTpar(*Relay()) : ClearedCTTexts();
}

// --- momentary display unit ----------------------------------------------------------------------

void SettingsWindow::ShowMomentary(int mode) {
  if (Relay() == nullptr) return;
  grid_.ShowMomentary(mode, FeedingCTDataOf(*Relay()));
  picker_ = SettingsPicker::None;
  Notify();
}

void SettingsWindow::CancelMomentary() {
  grid_.CancelMomentary();
  Notify();
}

// --- buttons and leaving ------------------------------------------------------------------------------

void SettingsWindow::WriteBack(SettingsGrid::WriteBackButton button, SettingsSender sender) {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  // Leaving the window passes None and keeps the earlier button. After Apply the relay therefore
  // stays bound when the window hides on losing the focus.
  if (button != SettingsGrid::WriteBackButton::None) lastButton_ = button;
  grid_.WriteBack(button);
  const bool chartButtonDown = view_->RelayChartButtonDown();
  // The diagram's in-place edit panel closes with every write-back but Apply's.
  if (sender != SettingsSender::ApplyButton && sender != SettingsSender::ShowPicker &&
      sender != SettingsSender::CurvePanel && !chartButtonDown)
    editor_->HideParamPanel();
  autoModeWarning_ = false;
  warning_ = CheckAfterWriteBack();
  picker_ = SettingsPicker::None;
  // The window stays while the chart shows every clicked relay, for the relays the chart
  // draws: one linked to no CT is not in it, and its window follows the hiding rule. A
  // warning keeps the window open until the user closes it.
  if (chartButtonDown && ChartDrawsRelay(*relay))
    RefreshChart();
  else if (!warning_.raised)
    FollowHidingRule(sender);
  Notify();
}

// The pointer is taken before Unbind, so that the chart can still redraw the relay the window has
// just let go.
void SettingsWindow::FollowHidingRule(SettingsSender sender) {
  TComp* relay = Relay();
  const HideDecision decision = RelayHideIf(sender, lastButton_, CopyWindowVisible());
  if (decision.unbind) grid_.Unbind();
  if (decision.hide) Hide();
  if (relay != nullptr) chart_.ShowRelayCurveIfVisible(*relay);
}

void SettingsWindow::RefreshChart() {
  if (TComp* relay = Relay()) chart_.ShowRelayCurveIfVisible(*relay);
}

// ButtonDone runs even when no relay was bound, whereas Cancel returns before its hooks in that
// case.
void SettingsWindow::Ok() {
  WriteBack(SettingsGrid::WriteBackButton::Ok, SettingsSender::OkButton);
  ButtonDone();
}
void SettingsWindow::Apply() { WriteBack(SettingsGrid::WriteBackButton::Apply, SettingsSender::ApplyButton); }
void SettingsWindow::Cancel() {
  if (Relay() == nullptr) return;
  Cancelling();
  // Cancel is a write-back too: the relay is stored with the texts put back, which also undoes an
  // earlier Apply made since the grid was filled.
  WriteBack(SettingsGrid::WriteBackButton::Cancel, SettingsSender::CancelButton);
  ButtonDone();
}

// Each early return leaves both the relay and the typed cells untouched, so the user can come back
// and go on editing. The write-back names no button, which preserves lastButton_ for the hiding
// rule.
void SettingsWindow::Deactivate() {
  if (!shown_ || HelperWindowInUse()) return;
  const EditingState& editing = diagram_.Editing();
  if (editing.closing || editing.overCopyCutFlag) return;
  // The condition window opened from this one takes the focus: the relay stays on show.
  if (ConditionWindowVisible(windows_)) return;
  // A press on the relay type's help note leaves the window for the note only.
  if (TypeHelpNoteShown(Relay()) && view_->PointerInHelpNote()) return;
  WriteBack(SettingsGrid::WriteBackButton::None, SettingsSender::Other);
}

void SettingsWindow::Hint() const { ShowTypeHelpNote(diagram_, Relay(), kSettingsHelpNoteBounds); }

// The relay stays bound and the typed cells stay in the grid, unlike in RelayDeleted.
void SettingsWindow::Dismiss() {
  if (!shown_) return;
  Hide();
  Notify();
}

// The values were stored by the write-back that raised the warning, so just the postponed hiding
// is done now. It may still be held back by a visible copy-group window.
void SettingsWindow::CloseAfterWarning() {
  warning_ = {};
  FollowHidingRule(SettingsSender::Other);
  Notify();
}

void SettingsWindow::KeepAfterWarning() {
  warning_ = {};
  Notify();
}

// The hook and the resets run even for a hidden window, which can be bound and hold a momentary
// unit. shown_ is cleared before the view is told, so a loss of focus caused by the hiding finds
// Deactivate with nothing to do.
void SettingsWindow::Hide() {
  Hiding();
  picker_ = SettingsPicker::None;
  autoModeWarning_ = false;
  grid_.CancelMomentary();
  if (!shown_) return;
  shown_ = false;
  if (CopyGroupWindow* copy = windows_.copyGroup) copy->Hide();
  view_->SetShown(false);
}

void SettingsWindow::Notify() { view_->Changed(); }

}  // namespace netprot
