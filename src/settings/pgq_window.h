#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signal.h"
#include "platform/text_file.h"
#include "settings/activation_test.h"
#include "settings/ct_display.h"
#include "settings/settings_checks.h"
#include "settings/settings_display.h"
#include "settings/settings_grid.h"
#include "settings/settings_relay.h"

namespace netprot {

class TComp;
class TCompSet;

// What the PGQ window's rules need of the window on the screen.
class PgqWindowView {
 public:
  virtual ~PgqWindowView() = default;
  virtual void SetShown(bool /*shown*/) {}
  // Anything the window shows may have changed.
  virtual void Changed() {}
  // The PGQ help window is on show: leaving the window for it stores nothing.
  virtual bool HelpWindowShown() const { return false; }
};

// The pickers that choose a cell's value instead of typing it.
enum class PgqPicker { None, Group, Curve, Colour, Show };

// The settings window of "PGQ Overcurrent relay" and "Electromechanical relay" components
// ("PGQ-relay"): the relay's three elements P, G, Q in one settings grid, the pickers of
// curve group, curve, colour and show choice, the parameter groups, the write-back on OK,
// Apply, Cancel and on leaving the window, the time-multiplier warning, and the curve
// points of an element saved to a text file. Edits change only the grid; the relay is
// written by the grid's write-back.
//
//   PgqWindow window(diagram);     // enters itself in diagram.FamilyWindows()
//   window.RelayClicked(relay);    // bound, filled and shown while its box is ticked
//   window.EditCell(1, 3, "200");  // set current of P
//   window.Ok();
class PgqWindow {
 public:
  explicit PgqWindow(TCompSet& diagram);
  ~PgqWindow();
  PgqWindow(const PgqWindow&) = delete;
  PgqWindow& operator=(const PgqWindow&) = delete;

  // None restores the view that shows nothing.
  void SetView(PgqWindowView* view);

  // --- the relay ----------------------------------------------------------------------------
  // A click on a relay of the window's kinds: a relay in use is bound; while the main
  // window's box of its kind is ticked the grid is filled from it and the window shown.
  // The condition window serves the relay and, when visible, shows its conditions.
  void RelayClicked(TComp& relay);
  // A relay of the window's kinds was placed from the palette: it is shown at once (the
  // start procedure gave it to the condition window).
  void RelayPlaced(TComp& relay);
  // The relay left the diagram: a window on it lets it go and hides (the window follows
  // the diagram's removals itself).
  void RelayRemoved(const TComp& relay);
  TComp* Relay() const { return grid_.Relay(); }
  bool Visible() const { return shown_; }
  // "  " + the relay's label.
  const std::string& Caption() const { return caption_; }
  bool Electromechanical() const;

  // --- the grid ------------------------------------------------------------------------------
  const SettingsGrid& Grid() const { return grid_; }
  int ColumnCount() const { return grid_.ColumnCount(); }
  int RowCount() const { return grid_.RowCount(); }
  // The text a cell shows: the row captions (with the setting unit of the current-valued
  // rows) and element titles, the curve-group and curve names, the show choice in the
  // activation-test title row, else the cell's own text.
  std::string DisplayText(int column, int row) const;
  // A section title in column 0 (drawn bold).
  bool TitleRow(int row) const;
  // An element title draws a subscript "2" in the gap after this text; "" for none.
  std::string SubscriptAfter(int column, int row) const;
  bool Editable(int column, int row) const;
  // Painted in the button-face colour: titles, the followers of the line impedance, cells
  // the CT locks.
  bool Grey(int column, int row) const;
  // The cell holds a text that could not be stored.
  bool Marked(int column, int row) const;
  // The colour number a colour cell is painted with (1..16), 0 for none.
  int CellColour(int column, int row) const;

  // The user selects a cell: it may open a picker.
  void SelectCell(int column, int row);
  int SelectedColumn() const { return actCol_; }
  int SelectedRow() const { return actRow_; }
  // The user typed a text into an editable cell (and released the key): ';', 0xA3 and
  // 0xA4 are dropped; the line impedance of column 1 goes into every column; the
  // activation test runs again. False when the cell cannot be edited.
  bool EditCell(int column, int row, std::string_view text);

  // --- the electromechanical dial ------------------------------------------------------------
  // The spin button beside the selected time-dial cell of an electromechanical relay.
  bool DialSpinShown() const;
  // One step of the maker's dial up (+1) or down (-1), held inside its settings; nothing
  // while maker, model or dial of the column is no number.
  void StepTimeDial(int direction);

  // --- pickers -------------------------------------------------------------------------------
  PgqPicker OpenPicker() const { return picker_; }
  int PickerColumn() const { return pickerColumn_; }
  // The lines of the open picker (colour: none).
  std::vector<std::string> PickerTexts() const;
  // The picker's line k (from 0) is chosen: the cell takes k + 1 (show choice: k; colour:
  // the colour number k + 1) and the picker closes.
  void ChoosePickerLine(int k);
  void ClosePicker();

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
  // The automatic group change item: "A" or "M"; a click toggles it. Switched to "A", the
  // relay's conditions choose its group at once (RefreshRelayGroup).
  std::string_view AutoManCaption() const { return grid_.AutoManCaption(); }
  void ToggleAutomatic();
  // In automatic mode a group chosen by hand is reset when the window is left: "<" and ">"
  // say so in place of the CT fields until the user clicks the warning.
  bool AutoModeWarningShown() const { return autoModeWarning_; }
  void HideAutoModeWarning();
  void PreviousGroup();  // "<"
  void NextGroup();      // ">"

  // --- buttons and leaving --------------------------------------------------------------------
  // The grid into the relay, then the window hides unless a time-multiplier warning stands
  // (Apply keeps it open). Cancel first puts back every text the grid was filled with.
  void Ok();
  void Apply();
  void Cancel();
  // The window loses the focus: as OK, but nothing at all while the help window or the
  // condition window is shown.
  void Deactivate();
  // Hides the window without storing anything.
  void Dismiss();
  const TimeMultiplierWarning& Warning() const { return warning_; }
  // The warning's "OK" under "Close": the window hides; under "Do Not Close": it stays.
  void CloseAfterWarning();
  void KeepAfterWarning();

  // --- curve points ---------------------------------------------------------------------------
  // The lines "Save As" writes for the selected column; nothing for a column outside 1..3
  // or a relay that is not a PGQ relay.
  std::optional<std::vector<std::string>> ChartPointLines() const;
  // Writes them (CR LF) through a temporary file renamed over `path`.
  FileWriteResult SaveChartPoints(const std::filesystem::path& path) const;

 private:
  void Fill(TComp& relay);
  // Stores and lets go the relay on show, as leaving the window would; false while a
  // warning keeps it.
  bool LeaveShownRelay();
  void Open(TComp& relay);
  void WriteBack(SettingsGrid::WriteBackButton button, SettingsSender sender);
  void Hide();
  void Notify();
  CellContext Context() const;
  void RunTest(int column, int row);
  void ChangeGroup(std::string_view step);
  void EquationsToInfo(int column);
  void FollowHidingRule(SettingsSender sender);
  // The relays' conditions loaded groups (of this relay, or of all for none): the visible
  // window fills again from its relay.
  void GroupsApplied(const TComp* relay);
  ElementTitle TitleOf(int column, int row) const;

  TCompSet& diagram_;
  PgqWindowView defaultView_;
  PgqWindowView* view_ = &defaultView_;
  SettingsGrid grid_;
  bool shown_ = false;
  std::string caption_;
  int actCol_ = 1;
  int actRow_ = 2;
  PgqPicker picker_ = PgqPicker::None;
  int pickerColumn_ = 1;
  TestDirection testDirection_ = TestDirection::TimeFromCurrent;
  TimeMultiplierWarning warning_;
  SettingsGrid::WriteBackButton lastButton_ = SettingsGrid::WriteBackButton::None;
  bool textsShown_ = false;
  bool autoModeWarning_ = false;
  Subscription removed_;
  Subscription freed_;
  Subscription applied_;
};

}  // namespace netprot
