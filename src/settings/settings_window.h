#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ports/editor_services.h"
#include "platform/signal.h"
#include "platform/window_view.h"
#include "settings/activation_rows.h"
#include "settings/ct_display.h"
#include "settings/settings_checks.h"
#include "settings/settings_grid.h"
#include "settings/settings_relay.h"

namespace netprot {

class RelayChartWindow;

class TComp;
class TCompSet;
class SettingsWindows;

// What a settings window's rules need of the window on the screen and of the main
// window's relay-chart button.
class SettingsWindowView : public WindowView {
 public:
  virtual bool Minimised() const = 0;
  // The main window's "Show char. of all clicked relays" is down: the chart follows every
  // write-back and the window stays open.
  virtual bool RelayChartButtonDown() const = 0;
  // The button shows "/": the settings windows stay hidden when a relay is clicked or placed.
  virtual bool RelayChartKeepsWindowsHidden() const = 0;
  // The pointer is over the help note on the main window: leaving the window for the note
  // stores nothing.
  virtual bool PointerInHelpNote() const = 0;
  // The window was filled for the relay it shows: the keyboard starts in the grid on the
  // selected cell, not in the control the last use left it in.
  virtual void StartAtSelectedCell() {}
};

// The pickers that choose a cell's value instead of typing it (the PGQ window's group and
// curve lists, the recloser window's curve codes, the colour and show pickers of both).
enum class SettingsPicker { None, Group, Curve, Colour, Show };

// What the PGQ window and the recloser window share: one settings grid bound to the relay
// it shows, the write-back on OK, Apply, Cancel and on leaving the window with the hiding
// rule, the parameter groups, the texts and notes, the momentary unit, the pickers of the
// colour and the show choice, the relay chart's refreshes, and the group menu's copy and
// condition windows. Edits change only the grid; the relay is written by the write-back.
class SettingsWindow {
 public:
  // `windows`: the settings windows of the diagram; `chart`: the relay chart window, which
  // shows the relay and holds the edition plane.
  SettingsWindow(TCompSet& diagram, SettingsWindows& windows, const SettingsLayout& layout, RelayChartWindow& chart);
  virtual ~SettingsWindow();
  SettingsWindow(const SettingsWindow&) = delete;
  SettingsWindow& operator=(const SettingsWindow&) = delete;

  // None restores the view that shows nothing.
  void SetView(SettingsWindowView* view);
  // The editor whose in-place panel the window hides and whose Delete key it passes on;
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }
  EditorServices& Editor() const { return *editor_; }

  // --- the relay ----------------------------------------------------------------------------
  // A click on a relay of the window's kinds: after a fault the chart shows its curve; a
  // relay in use is bound, and while the main window's box of its kind is ticked the grid
  // is filled from it and the window shown. The condition window serves the relay and,
  // when visible, shows its conditions.
  void RelayClicked(TComp& relay);
  // A relay of the window's kinds was placed from the palette: it is shown at once.
  void RelayPlaced(TComp& relay);
  // The relay left the diagram: a window on it lets it go and hides (the window follows
  // the diagram's removals itself).
  void RelayRemoved(const TComp& relay);
  // A relay of the window's kinds is being deleted: the window lets its relay go and hides.
  void RelayDeleted();
  // A relay's parameters were set elsewhere: a minimised window hides.
  void HideIfMinimised();
  // The relay's values were replaced: a window bound to it fills its grid again from it,
  // keeping the selected cell, so that leaving the window stores no old value.
  void ShowValuesAnew(TComp& relay);
  TComp* Relay() const { return grid_.Relay(); }
  TCompSet& Diagram() const { return diagram_; }
  // The other settings windows of the diagram.
  SettingsWindows& Windows() const { return windows_; }
  // The diagram is still there (the set lives within its life).
  bool DiagramAlive() const { return removed_.Connected(); }
  bool Visible() const { return shown_; }
  // "  " + the relay's label.
  const std::string& Caption() const { return caption_; }

  // --- the grid ------------------------------------------------------------------------------
  const SettingsGrid& Grid() const { return grid_; }
  // The engine the copy window copies with.
  SettingsGrid& Engine() { return grid_; }
  int ColumnCount() const { return grid_.ColumnCount(); }
  int RowCount() const { return grid_.RowCount(); }
  // The text a cell shows: the row captions (with the setting unit of the current-valued
  // rows), the titles, the names of the chosen curves, else the cell's own text.
  virtual std::string DisplayText(int column, int row) const = 0;
  // A section title in column 0 (drawn bold).
  bool TitleRow(int row) const;
  // The element (1 P, 2 G, 3 Q) whose colour a title cell of a value column is written in,
  // bold; 0 for any other cell.
  virtual int TitleElement(int column, int row) const = 0;
  // An element title draws a subscript "2" in the gap after this text; "" for none.
  virtual std::string SubscriptAfter(int /*column*/, int /*row*/) const { return ""; }
  // Painted in the button-face colour: section titles, the followers of the line impedance,
  // cells the CT locks.
  virtual bool Grey(int column, int row) const = 0;
  // A red "?" over the cell: the relay uses other settings than the cell's.
  virtual bool QueryMark(int /*column*/, int /*row*/) const { return false; }
  bool Editable(int column, int row) const;
  // The cell holds a text that could not be stored.
  bool Marked(int column, int row) const;
  // The colour number a colour cell is painted with (1..16), 0 for none.
  int CellColour(int column, int row) const;
  // The user selects a cell: it may open a picker.
  void SelectCell(int column, int row);
  int SelectedColumn() const { return actCol_; }
  int SelectedRow() const { return actRow_; }
  // Set when the window is filled for a relay: the group and curve pickers stay shut until
  // the pointer moves over the grid or a key is pressed in it, so that the cell the window
  // starts at opens no picker by itself.
  bool PanelsSuppressed() const { return panelsSuppressed_; }
  void PointerMovedOverGrid() { panelsSuppressed_ = false; }
  virtual void KeyPressedInGrid(bool /*upKey*/) { panelsSuppressed_ = false; }
  // "Highlight selected cell": a selected cell shows highlighted; unchecked, selecting an
  // editable cell opens its editor at once.
  bool HighlightSelectedCell() const { return highlight_; }
  void SetHighlightSelectedCell(bool on);
  bool EditorOpensOnSelect() const;
  // The user typed a text into an editable cell (and released the key): ';', 0xA3 and
  // 0xA4 are dropped; the line impedance of column 1 goes into every column; the
  // activation test runs again. False when the cell cannot be edited.
  bool EditCell(int column, int row, std::string_view text);
  // A key released in an editable cell: the '.' (kKeyPeriod) or ',' key (kKeyComma) that is
  // not the key of the program's separator turns every '.' and ',' of the cell into the
  // separator (a cell of one character or none becomes empty), and the grid takes the cell
  // as on Enter. The cell's new text; none when the key changes nothing.
  std::optional<std::string> DecimalKeyReleased(int column, int row, int key);

  // --- pickers -------------------------------------------------------------------------------
  SettingsPicker OpenPicker() const { return picker_; }
  int PickerColumn() const { return pickerColumn_; }
  // The picker's line k (from 0) is chosen: the show choice k, the colour number k + 1, or
  // the window's own group or curve choice; the picker closes. A refused line changes
  // nothing and the picker stays.
  void ChoosePickerLine(int k);
  // The show picker's "hide" while the time-difference window compares the element of the
  // picker's column: drawn silver and refused.
  bool CannotHideCurve() const;
  bool PickerLineRefused(int k) const { return picker_ == SettingsPicker::Show && k == 0 && CannotHideCurve(); }
  void ClosePicker();

  // --- the edition plane ---------------------------------------------------------------------
  // The plane the relay chart and both settings windows edit in; the chart holds it.
  EditionPlane Plane() const;
  // The plane menu works while the relay-chart button is down and then names the plane;
  // otherwise it reads "Edition plane", but for the recloser window's "EDITION PLANE" until
  // the button is first used.
  bool PlaneMenuEnabled() const { return view_->RelayChartButtonDown(); }
  // The main window's relay-chart button went down or up: the plane menu follows at once.
  void RelayChartButtonChanged();
  // The PGQ window's plane menu hides while the chart shows a relay's phase currents after
  // a fault (the chart edits in the phase plane then).
  bool PlaneMenuShown() const { return planeMenuShown_; }
  std::string_view PlaneMenuCaption() const;
  // The user chose "PhasePlane" or "Negative Sequence Plane": nothing when it is the plane
  // already; otherwise the chart and both settings windows switch, each starting the test
  // cells of the plane from "0", and the relay shown goes into the chart.
  void ChoosePlane(EditionPlane plane);
  // The test cells (rows 28-30) of the plane not edited in, greyed and locked while the
  // relay-chart button is down.
  bool TestCellOutsidePlane(int column, int row) const;

  // --- texts, notes and the CT --------------------------------------------------------------
  // "Texts": the texts grid is shown instead of the settings grid.
  bool TextsShown() const { return textsShown_; }
  void SetTextsShown(bool shown);
  const SettingsTexts& Texts() const { return grid_.Texts(); }
  void EditText(int row, std::string_view text);
  void SetNotes(std::vector<std::string> lines);
  // The CT fields of the relay shown (every field "-" without one).
  CTDisplayTexts CTTexts() const;

  // --- momentary display unit -----------------------------------------------------------------
  // "A prim", "A sec", "x Inom" (0, 1, 2): the current-valued cells shown in that unit
  // until cancelled; the grid cannot be edited meanwhile and the write-back stores no cell.
  // The CT's own unit cancels.
  void ShowMomentary(int mode);
  void CancelMomentary();
  int MomentaryMode() const { return grid_.MomentaryMode(); }

  // --- parameter groups ---------------------------------------------------------------------
  // The "Group" menu's caption.
  const std::string& GroupCaption() const { return grid_.GroupCaption(); }
  int ShownGroup() const { return grid_.ShownGroup(); }
  // The automatic group change item: "A" or "M"; a click toggles it, and switching to "A"
  // lets the relay's conditions choose its group at once.
  std::string_view AutoManCaption() const { return grid_.AutoManCaption(); }
  void ToggleAutomatic();
  // In automatic mode a group chosen by hand is reset when the window is left: "<" and ">"
  // say so in place of the CT fields until the user clicks the warning.
  bool AutoModeWarningShown() const { return autoModeWarning_; }
  void HideAutoModeWarning();
  void PreviousGroup();  // "<"
  void NextGroup();      // ">"
  // "Copy": the copy-group window, on the relay shown. (The menu's condition items open
  // the condition window on the relay it serves, which this window gave it.)
  void CopyGroup();
  // The copy window changed the group the grid shows: the grid was refilled.
  void GroupReloaded();

  // --- buttons and leaving --------------------------------------------------------------------
  // The grid into the relay, then the window hides unless a time-multiplier warning stands
  // or the relay-chart button is down (Apply keeps it open). Cancel first puts back every
  // text the grid was filled with. The chart follows the relay when it shows.
  void Ok();
  void Apply();
  void Cancel();
  // The window loses the focus: as OK, but nothing at all while another window the
  // settings open is in use (the condition window, the window's own helpers, the relay
  // type's help note under the pointer).
  void Deactivate();
  // "Hint": the help note of the relay's type (none without a relay).
  void Hint() const;
  // Hides the window without storing anything.
  void Dismiss();
  const TimeMultiplierWarning& Warning() const { return warning_; }
  // The warning's "OK" under "Close": the window hides; under "Do Not Close": it stays.
  void CloseAfterWarning();
  void KeepAfterWarning();

 protected:
  // The main window's box that opens the window for the relay's kind.
  virtual ParamWindowGroup BoxOf(const TComp& relay) const = 0;
  // The window's helpers in use keep it from storing when it loses the focus.
  virtual bool HelperWindowInUse() const = 0;
  // The window's own pickers (group, curve) at a cell, and their choices.
  virtual SettingsPicker PickerAt(int column, int row) const;
  virtual void ChooseOwnPickerLine(SettingsPicker picker, int column, int k) = 0;
  // After the grid was filled from a relay, and after a cell was selected.
  virtual void Filled() {}
  // After the grid was filled again with its relay's replaced values.
  virtual void ValuesShownAnew(TComp& /*relay*/) {}
  virtual void CellSelected(int /*column*/, int /*row*/) {}
  // The warning a write-back raises (PGQ relays' time multipliers).
  virtual TimeMultiplierWarning CheckAfterWriteBack() const { return {}; }
  // Before the grid leaves the group it shows.
  virtual void LeavingGroup() {}
  // Before "<", ">" and "Copy" act on a shown relay.
  virtual void GroupCommandStarting() {}
  // After OK and Cancel, whether the window hid or stays.
  virtual void ButtonDone() {}
  // Before Cancel puts back the texts the grid was filled with.
  virtual void Cancelling() {}
  // The window hides (or is hidden already).
  virtual void Hiding() {}

  SettingsWindowView& View() const { return *view_; }
  const RelayChartWindow& Chart() const { return chart_; }
  SettingsGrid& MutableGrid() { return grid_; }
  CellContext Context() const;
  void RunTest(int column, int row);
  void WriteBack(SettingsGrid::WriteBackButton button, SettingsSender sender);
  void Notify();
  void SetPicker(SettingsPicker picker) { picker_ = picker; }

 private:
  void Fill(TComp& relay);
  // Stores and lets go the relay on show, as leaving the window would; false while a
  // warning keeps it.
  bool LeaveShownRelay();
  void Open(TComp& relay);
  void Hide();
  void ChangeGroup(std::string_view step);
  void FollowHidingRule(SettingsSender sender);
  void RefreshChart();
  bool CopyWindowVisible() const;
  // The relays' conditions load groups (of this relay, or of all for none): the visible
  // window stores what was typed into its relay before, and fills again from it after.
  bool ShowsGroupRelay(const TComp* relay) const;
  void GroupsApplied(const TComp* relay);
  void PlaneChosen(EditionPlane plane);

  TCompSet& diagram_;
  SettingsWindows& windows_;
  RelayChartWindow& chart_;
  EditorServices* editor_ = &NoEditorServices();
  // No window on the screen: shown nowhere, not minimised, the chart button up, no help
  // note.
  class NoView final : public SettingsWindowView {
   public:
    void SetShown(bool) override {}
    void Changed() override {}
    bool Minimised() const override { return false; }
    bool RelayChartButtonDown() const override { return false; }
    bool RelayChartKeepsWindowsHidden() const override { return false; }
    bool PointerInHelpNote() const override { return false; }
  };
  NoView defaultView_;
  SettingsWindowView* view_ = &defaultView_;
  SettingsGrid grid_;
  bool shown_ = false;
  std::string caption_;
  int actCol_ = 1;
  int actRow_ = 2;
  SettingsPicker picker_ = SettingsPicker::None;
  int pickerColumn_ = 1;
  bool panelsSuppressed_ = false;
  TimeMultiplierWarning warning_;
  SettingsGrid::WriteBackButton lastButton_ = SettingsGrid::WriteBackButton::None;
  bool textsShown_ = false;
  bool autoModeWarning_ = false;
  bool highlight_ = false;
  bool planeMenuShown_ = true;
  bool chartButtonUsed_ = false;
  Subscription removed_;
  Subscription freed_;
  Subscription applying_;
  Subscription applied_;
  Subscription planeChosen_;
  Subscription planeMenus_;
};

}  // namespace netprot
