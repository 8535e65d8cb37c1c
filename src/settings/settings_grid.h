#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/relays/ct_data.h"
#include "settings/settings_layout.h"
#include "settings/settings_texts.h"

namespace netprot {

class RelayChartWindow;

class TComp;
class TCompSet;

// The settings engine of one relay settings window: the value grid's cell texts, the
// texts grid and notes, and their exchange with the shown relay. The relay's parameters
// hold its active group, group g's array what was last stored for group g. One grid per
// window kind: a PGQ grid binds only PGQ and electromechanical relays, a recloser grid only
// recloser and user-defined relays.
//
//   SettingsGrid grid(PgqSettingsLayout());
//   grid.Show(relay);                   // cells from the parameters
//   grid.SetCell(2, 3, "12.5");         // the user edits
//   grid.WriteBack(WriteBackButton::Ok);
//
// What a window calls (the cell rules and texts that depend on the relay's CT are in
// settings_checks.h and ct_display.h):
//   binding      Show(relay) on a click, Unbind() when the relay goes, Relay(), Accepts()
//   value grid   ColumnCount(), RowCount(), Layout().fixedRows, Text(c, r), SetCell(c, r, text);
//                CellEditable(Layout(), c, r, CellContextOf(relay)); MarkedCells() (texts
//                that could not be stored, painted marked); SettingUnitText(UnitModeShown(ct))
//                beside the current-valued rows; settings_display.h: RowCaptionOf,
//                ElementTitleOf, ColourNumberOfText, ShowChoiceText, ShowChoiceAt,
//                ColourNumberAt; curve_names.h for the curve-group and curve cells
//   CT fields    DisplayCTpar(relay) / ClearedCTTexts() (ct_display.h)
//   relay        PrepareSettingRelay(relay) from the start procedure, LoadGroupIntoRelay
//   texts grid   Texts().RowCount(), Texts().Text(r), Texts().SetText(r, text) (refuses ';',
//                0xA3, 0xA4), Texts().Notes() / SetNotes(lines)
//   commit       WriteBack(Ok / Apply / Cancel / None for a loss of focus), then
//                CheckTimeMultipliers(grid) for the warning and RelayHideIf (settings_relay.h)
//                for hiding; RelayWithIT(c) / RelayWithDT(c) for the chart
//   groups       ShownGroup(), GroupCaption(), ChangeGroup("Inc" / "Dec" / "3"),
//                Automatic(), AutoManCaption(), SetAutomatic(on), SaveGroupWhenShown() on show
//   units        ShowMomentary(mode, FeedingCTDataOf(relay)), CancelMomentary(),
//                MomentaryMode(), UnitModeShown(ct)
//   info lines   kept by WriteBack and ChangeGroup; EquationToInfoIf (settings_equations.h)
//                after a curve-group or curve pick
//   test rows    RunActivationTest(grid, c, row, SettingToPrimaryFactor(relay), direction)
class SettingsGrid {
 public:
  using Cell = std::pair<int, int>;  // column, row

  // `chart` (none: no chart) draws the relay again when another group is shown.
  explicit SettingsGrid(const SettingsLayout& layout, RelayChartWindow* chart = nullptr);

  const SettingsLayout& Layout() const { return layout_; }
  int ColumnCount() const { return layout_.valueColumns + 1; }
  int RowCount() const { return kSettingsGridRows; }

  // Whether this grid's window sets relays of the type.
  bool Accepts(const TComp& relay) const;
  // The relay bound while it is in its diagram: the grid keeps the relay's key and its
  // diagram and finds the relay at each use, none once it left the diagram.
  TComp* Relay() const;
  // Whether the grid is bound to the relay, also while the relay leaves the diagram.
  bool Binds(const TComp& relay) const { return relay_.Of(&relay); }
  bool Bound() const { return !relay_.Empty(); }
  // Binds the grid to a relay of its kind and fills it from the relay's parameters; a relay
  // of another kind leaves the grid unbound (false).
  bool Show(TComp& relay);
  void Unbind();

  // A cell's text; "" outside the grid.
  const std::string& Text(int column, int row) const;
  void SetCell(int column, int row, std::string text);

  // The group the grid holds (1..6).
  int ShownGroup() const { return shownGroup_; }
  // The active group the window was shown with.
  int GroupWhenShown() const { return groupWhenShown_; }

  // Fills the stored cells from group g (1..6, which is also written into the parameters)
  // or, for any other g, from the parameters. A curve-group, curve or colour value of 0 is
  // shown as 1 (a relay just placed has all parameters 0). The texts are kept for Cancel.
  void FillFromGroupOrParams(int g);

  enum class WriteBackButton { Ok, Cancel, Apply, None };
  // Stores every stored cell into its parameter and into the shown group's array; Cancel
  // first resets each cell to the text it was filled with. A text that is no number keeps
  // the old value and marks the cell. Then, in automatic mode and unless the last button
  // was Apply (None, a loss of focus, keeps the last button), the group shown when the
  // window was shown returns; the texts grid goes into description set 0, the notes into
  // the relay's description lines, and a PGQ relay's user equations into its information
  // lines. True when a parameter changed.
  bool WriteBack(WriteBackButton button);

  // Stores the cells into group g's array (1..6) by the write-back's rule for bad texts,
  // and the texts grid into description set g; either alone by the flags.
  void StoreToGroup(int g, bool params = true, bool texts = true);
  // Fills the cells and texts again from the group shown (a user-defined relay's point
  // tables too), after that group was changed from outside.
  void ReloadShownGroup();
  // Shows group `next` (1..6; anything else changes nothing): the cells and texts go into
  // the group being left, the relay's active group becomes `next`, and the grids show its
  // values and texts.
  void DisplayGroup(int next);
  // "Inc"/"inc" the next group (after 6 comes 1), "Dec"/"dec" the one before, or a group
  // number; any other text changes nothing.
  void ChangeGroup(std::string_view text);

  // The cells whose text could not be stored, since they were last edited.
  const std::set<Cell>& MarkedCells() const { return marked_; }

  // The "Group" menu's caption: "group  1" (two blanks) when filled from the relay,
  // "group 1" after a change, "GROUP g" for the other groups.
  const std::string& GroupCaption() const { return groupCaption_; }
  // The active group becomes the group the window returns to in automatic mode.
  void SaveGroupWhenShown();
  // Before the relay's group is loaded from outside: what was typed (cells and texts) goes
  // into the relay and into the group shown, by the write-back's rule for bad texts; a
  // momentary unit is cancelled first. The relay's active group is the group shown.
  void KeepTyped();
  // After the relay's group was loaded from outside: SaveGroupWhenShown, then the cells,
  // the group shown and its caption, and the texts grid from the relay as Show fills them
  // (the notes stay). Nothing without a relay.
  void RefillFromRelay();

  // Automatic group change ("A") or manual ("M"), as the relay's parameter says when shown.
  // In automatic mode a write-back other than Apply returns to the group the window was
  // shown with.
  bool Automatic() const { return automatic_; }
  std::string_view AutoManCaption() const { return automatic_ ? "A" : "M"; }
  // Sets the relay's automatic parameter (1 or 0) and redraws its group mark.
  void SetAutomatic(bool on);

  // The texts grid and notes, filled with the grid and written back with it.
  SettingsTexts& Texts() { return texts_; }
  const SettingsTexts& Texts() const { return texts_; }

  // Momentary display: the current-valued cells (set current and the four pickups) of every
  // value column shown in unit `mode` (0 primary amperes, 1 secondary amperes, 2 multiples
  // of the rated secondary current) instead of the CT's setting unit; a text that is no
  // number shows "?". A mode equal to the CT's cancels. While it is on, the write-back
  // stores no cell. False when the mode was not taken.
  bool ShowMomentary(int mode, const CTData& ct);
  // Puts back the texts the cells had before; nothing while no mode is on.
  void CancelMomentary();
  // -1 while off.
  int MomentaryMode() const { return momentaryMode_; }
  // The unit the caption column shows for the current-valued rows.
  int UnitModeShown(const CTData& ct) const { return momentaryMode_ >= 0 ? momentaryMode_ : ct.settingMode; }
  // The column's show cell asks for the curve ("1" or "2") / the definite-time stages ("1"
  // or "3"); true for a column outside the value columns.
  bool RelayWithIT(int column) const;
  bool RelayWithDT(int column) const;

  // The rows whose cells hold currents in the CT's setting unit.
  static bool CurrentValuedRow(const SettingsLayout& layout, int row);

 private:
  // The write-back's store of the cells into the parameters and the shown group.
  bool StoreCells(TComp& relay, bool cancel);
  void EquationsToInfo();
  // Reads a stored cell; false when its text is no number.
  bool ReadCell(int column, int row, float& value) const;
  template <typename Store>
  void ForEachStoredCell(Store store) const;

  const SettingsLayout& layout_;
  RelayChartWindow* chart_;
  std::vector<std::vector<std::string>> cells_;  // [column][row]
  std::map<int, std::string> savedTexts_;        // by parameter number, for Cancel
  // The relay's values that storing the typing before a group load overwrote since the
  // show, by (parameter number, group; 0 for the parameter itself): Cancel puts them back.
  std::map<std::pair<int, int>, float> keptOver_;
  std::set<Cell> marked_;
  ComponentKey relay_;
  // The diagram of the relay bound; none while unbound.
  const TCompSet* diagram_ = nullptr;
  int shownGroup_ = 1;
  int groupWhenShown_ = 1;
  std::string groupCaption_ = "group  1";
  bool automatic_ = false;
  WriteBackButton lastButton_ = WriteBackButton::None;
  SettingsTexts texts_;
  int momentaryMode_ = -1;
  std::map<Cell, std::string> momentarySaved_;
};

// A cell's number (rounded for CellInteger); `missing` when its text is no number.
int CellInteger(const SettingsGrid& grid, int column, int row, int missing);
float CellNumber(const SettingsGrid& grid, int column, int row, float missing);
// A whole number as a cell shows it.
std::string IntegerCellText(int value);

// Switching the edition plane to `plane`: the test cells (rows 28-30) of the plane's
// columns start again from "0" (the other plane's are greyed and locked, CellEditable).
void ResetTestCellsOfPlane(SettingsGrid& grid, EditionPlane plane);

// The layout of the window that sets relays of the type; null for any other type.
const SettingsLayout* SettingsLayoutOf(std::string_view typeName);

// Loads group g (1..6) into the relay without a window: its array into the stored
// parameters (a group never stored holds zeros), its description texts into set 0, the
// active group := g, and the group mark redrawn. Nothing for another g or a relay of no
// settings window.
void LoadGroupIntoRelay(TComp& relay, int g);

// The relay's active group as the grid reads it: 1 outside 1..6.
int ActiveGroupOf(const TComp& relay, const SettingsLayout& layout);

}  // namespace netprot
