/*
 * Holds the texts of a relay's settings cells and moves them between the grid, the relay's current
 * parameters and its six parameter groups. Show binds a relay and fills the cells, SetCell changes
 * only the grid, and WriteBack stores the cells in the parameters and the group shown. savedTexts_
 * and keptOver_ hold what Cancel needs, marked_ the cells whose text could not be read. The free
 * functions at the end read single cells or work on a relay without a grid.
 */
#include "settings/settings_grid.h"

#include <charconv>
#include <cmath>

#include "model/component/component.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/ports/relay_chart_port.h"
#include "model/text/number_text.h"
#include "settings/settings_equations.h"
#include "settings/settings_relay.h"

namespace netprot {

namespace {

constexpr int kSettingGroups = 6;

bool IsGroup(int g) { return g >= 1 && g <= kSettingGroups; }

// A test cell left blank (emptied on show, or a test without result) holds no entry to
// store: its parameter stays, and the cell is not marked.
bool BlankTestCell(int row, std::string_view text) {
  return (row == kTestCurrentRow || row == kTestTimeRow) && text.find_first_not_of(' ') == std::string_view::npos;
}

std::string GroupCaptionText(int g, bool filled) {
  if (g == 1) return filled ? "group  1" : "group 1";
  return "GROUP " + std::to_string(g);
}

void EnsureGroups(TComp& relay) {
  // The code below addresses groups by number up to the full count, so a missing list or one of
  // another size is created anew.
  const ParameterGroupList* list = relay.GetpList();
  if (list == nullptr || static_cast<int>(list->groups.size()) != kParameterGroupCount)
    relay.CreateGroupArrays(GroupArrayLength(relay));
}

}  // namespace

// There is one column more than the value columns, because column 0 is the caption column and
// value columns are indexed from 1 without an offset.
SettingsGrid::SettingsGrid(const SettingsLayout& layout, RelayChartWindow* chart)
    : layout_(layout),
      chart_(chart),
      cells_(static_cast<std::size_t>(layout.valueColumns + 1),
             std::vector<std::string>(static_cast<std::size_t>(kSettingsGridRows))),
      texts_(layout.kind) {}

bool SettingsGrid::Accepts(const TComp& relay) const {
  const std::string_view code = RelayTypeCode(relay.GetName());
  if (layout_.kind == SettingsWindowKind::Pgq) return code == "PQ" || code == "EM";
  return code == "RC" || code == "UD";
}

bool SettingsGrid::Show(TComp& relay) {
  // A refused relay also unbinds the one shown before, so later calls find no relay.
  if (!Accepts(relay)) {
    Unbind();
    return false;
  }
  // Runs while the earlier relay is still bound; once relay_ and diagram_ change, Relay() looks up
  // the new one.
  CancelMomentary();
  relay_ = ComponentKey(&relay);
  diagram_ = relay.GetipSet();
  EnsureGroups(relay);
  marked_.clear();
  // Cleared here but not in RefillFromRelay, so Cancel can still undo typing that was stored
  // around a group load.
  keptOver_.clear();
  FillFromGroupOrParams(0);
  shownGroup_ = ActiveGroupOf(relay, layout_);
  groupWhenShown_ = shownGroup_;
  groupCaption_ = GroupCaptionText(shownGroup_, true);
  automatic_ = relay.GetPar(layout_.automaticParam) != 0.0f;
  lastButton_ = WriteBackButton::None;
  texts_.FromSet(relay, 0);
  texts_.NotesFromRelay(relay);
  return true;
}

// Looked up by key at each call, so callers test for null instead of holding the pointer between
// calls.
TComp* SettingsGrid::Relay() const { return diagram_ != nullptr ? relay_.In(*diagram_) : nullptr; }

void SettingsGrid::Unbind() {
  relay_ = {};
  diagram_ = nullptr;
}

void SettingsGrid::SaveGroupWhenShown() {
  const TComp* relay = Relay();
  groupWhenShown_ = relay != nullptr ? ActiveGroupOf(*relay, layout_) : 1;
}

void SettingsGrid::RefillFromRelay() {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  SaveGroupWhenShown();
  CancelMomentary();
  marked_.clear();
  FillFromGroupOrParams(0);
  shownGroup_ = ActiveGroupOf(*relay, layout_);
  groupCaption_ = GroupCaptionText(shownGroup_, true);
  texts_.FromSet(*relay, 0);
}

void SettingsGrid::KeepTyped() {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  CancelMomentary();
  EnsureGroups(*relay);
  // Must run before StoreCells overwrites the values. Group 0 in the key stands for the relay's
  // own parameter, 1..6 for a group's copy. try_emplace keeps the first value: if a parameter was
  // 5 and typed values 6 and 7 are kept in turn, Cancel still returns to 5.
  ForEachStoredCell([&](int, int, int n) {
    keptOver_.try_emplace({n, 0}, relay->GetPar(n));
    if (IsGroup(shownGroup_)) keptOver_.try_emplace({n, shownGroup_}, relay->GetParOfParGroup(n, shownGroup_));
  });
  StoreCells(*relay, false);
  texts_.ToSet(*relay, 0);
  // Only the texts are left to store; StoreCells already wrote the numbers into the group shown.
  StoreToGroup(shownGroup_, false, true);
}

void SettingsGrid::SetAutomatic(bool on) {
  automatic_ = on;
  TComp* relay = Relay();
  if (relay == nullptr) return;
  relay->PutPar(layout_.automaticParam, on ? 1.0f : 0.0f);
  if (relay->GetipSet() != nullptr) relay->GetipSet()->WriteGroupIndex(*relay);
}

const std::string& SettingsGrid::Text(int column, int row) const {
  static const std::string kNone;
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount()) return kNone;
  return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

void SettingsGrid::SetCell(int column, int row, std::string text) {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount()) return;
  cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = std::move(text);
  // A new text is unmarked until the next store judges it. savedTexts_ stays as it was, so that
  // Cancel can bring the old text back.
  marked_.erase({column, row});
}

template <typename Store>
void SettingsGrid::ForEachStoredCell(Store store) const {
  for (int row = layout_.fixedRows; row <= kLastStoredRow; ++row)
    for (int column = 1; column <= layout_.valueColumns; ++column)
      store(column, row, CellParameterNumber(layout_, column, row));
}

void SettingsGrid::FillFromGroupOrParams(int g) {
  TComp* shown = Relay();
  if (shown == nullptr) return;
  TComp& relay = *shown;
  const int curveGroupRow = SettingsRow(layout_.kind, SettingsRole::CurveGroup);
  const int curveRow = SettingsRow(layout_.kind, SettingsRole::Curve);
  const int colourRow = SettingsRow(layout_.kind, SettingsRole::Colour);
  ForEachStoredCell([&](int column, int row, int n) {
    float value = relay.GetPar(n);
    // Loading from a group also makes its values the relay's current parameters; with g = 0 the
    // parameters are only read.
    if (IsGroup(g)) {
      value = relay.GetParOfParGroup(n, g);
      relay.PutPar(n, value);
    }
    // A 0 is shown as 1 in these rows; the parameter itself keeps 0 until the cells are stored.
    if (value == 0.0f && (row == curveGroupRow || row == curveRow || row == colourRow)) value = 1.0f;
    std::string text = FloatToText12(value);
    savedTexts_[n] = text;
    cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = std::move(text);
  });
}

bool SettingsGrid::ReadCell(int column, int row, float& value) const {
  // On failure value is left untouched, and the caller decides what a missing number means.
  const ParsedLine parsed = ParseNumbersLine(Text(column, row), 1, false);
  if (parsed.count < 1 || parsed.errorSum != 0) return false;
  value = parsed.value[0];
  return true;
}

bool SettingsGrid::WriteBack(WriteBackButton button) {
  TComp* shown = Relay();
  if (shown == nullptr) return false;
  // None leaves the last button standing, so a plain write-back follows the rule of the button
  // before it.
  if (button != WriteBackButton::None) lastButton_ = button;
  TComp& relay = *shown;
  bool changed = false;
  // With momentaryMode_ at 0 or above the cells are not stored, only the texts, notes and equation
  // lines.
  if (momentaryMode_ < 0) {
    changed = StoreCells(relay, button == WriteBackButton::Cancel);
    // An automatic relay goes back to the group it was shown with: opened on group 2 and stepped
    // to 4, it has group 4 stored and then group 2 loaded. After Apply the group shown stays.
    if (lastButton_ != WriteBackButton::Apply && automatic_ && shownGroup_ != groupWhenShown_)
      ChangeGroup(std::to_string(groupWhenShown_));
  }
  texts_.ToSet(relay, 0);
  texts_.NotesToRelay(relay);
  EquationsToInfo();
  return changed;
}

bool SettingsGrid::StoreCells(TComp& relay, bool cancel) {
  EnsureGroups(relay);
  const int g = shownGroup_;
  if (cancel) {
    // What a group load stored of the typing goes back; the group shown fills as it was.
    for (const auto& [at, value] : keptOver_) {
      const auto [n, group] = at;
      if (group == 0) {
        relay.PutPar(n, value);
        continue;
      }
      relay.PutParOfParGroup(n, group, value);
      // Keeps savedTexts_ in step, because the loop below refills the cells from it and stores
      // them again.
      if (group == g) savedTexts_[n] = FloatToText12(value);
    }
    keptOver_.clear();
  }
  relay.PutPar(layout_.activeGroupParam, static_cast<float>(g));
  bool changed = false;
  ForEachStoredCell([&](int column, int row, int n) {
    auto& text = cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    // Cancel still passes through the parse and store below, which is how the relay gets the saved
    // values back.
    if (cancel) {
      const auto saved = savedTexts_.find(n);
      if (saved != savedTexts_.end()) text = saved->second;
    }
    float value = 0.0f;
    if (BlankTestCell(row, text)) return;
    // An unreadable text leaves the parameter and the group value as they are, and the mark
    // records the cell that was skipped.
    if (!ReadCell(column, row, value)) {
      marked_.insert({column, row});
      return;
    }
    marked_.erase({column, row});
    if (value != relay.GetPar(n)) changed = true;
    relay.PutPar(n, value);
    relay.PutParOfParGroup(n, g, value);
  });
  if (changed && relay.GetipSet() != nullptr) relay.GetipSet()->SetModified(true);
  return changed;
}

void SettingsGrid::StoreToGroup(int g, bool params, bool texts) {
  TComp* relay = Relay();
  if (relay == nullptr || !IsGroup(g)) return;
  EnsureGroups(*relay);
  if (texts) texts_.ToSet(*relay, g);
  if (!params) return;
  // Unlike StoreCells, this leaves the relay's current parameters and the diagram's modified state
  // alone.
  ForEachStoredCell([&](int column, int row, int n) {
    float value = 0.0f;
    if (BlankTestCell(row, Text(column, row))) return;
    if (!ReadCell(column, row, value)) {
      marked_.insert({column, row});
      return;
    }
    relay->PutParOfParGroup(n, g, value);
  });
}

void SettingsGrid::DisplayGroup(int next) {
  TComp* relay = Relay();
  if (relay == nullptr || !IsGroup(next)) return;
  CancelMomentary();
  groupCaption_ = GroupCaptionText(next, false);
  relay->PutPar(layout_.activeGroupParam, static_cast<float>(next));
  // The cells still hold the old group here; storing after shownGroup_ moves on would put its
  // numbers into the next group.
  StoreToGroup(shownGroup_);
  shownGroup_ = next;
  ReloadShownGroup();
  if (TCompSet* diagram = relay->GetipSet()) {
    if (chart_ != nullptr) chart_->ShowRelayCurveIfVisible(*relay);
    diagram->WriteGroupIndex(*relay);
  }
}

void SettingsGrid::ReloadShownGroup() {
  TComp* relay = Relay();
  if (relay == nullptr) return;
  marked_.clear();
  FillFromGroupOrParams(shownGroup_);
  texts_.FromSet(*relay, shownGroup_);
  UserTablesFromGroupTexts(*relay, shownGroup_);
}

void SettingsGrid::ChangeGroup(std::string_view text) {
  if (Relay() == nullptr) return;
  // Runs while shownGroup_ still names the old group, since the information lines are chosen by
  // it.
  EquationsToInfo();
  int next = 0;
  if (text == "Inc" || text == "inc")
    next = shownGroup_ % kSettingGroups + 1;
  else if (text == "Dec" || text == "dec")
    next = shownGroup_ == 1 ? kSettingGroups : shownGroup_ - 1;
  else if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), next);
           error != std::errc() || end != text.data() + text.size())
    next = 0;
  // Text that does not parse whole, such as "3x", arrives as 0, and DisplayGroup ignores numbers
  // outside 1..6.
  DisplayGroup(next);
}

bool SettingsGrid::RelayWithIT(int column) const {
  if (column < 1 || column > layout_.valueColumns) return true;
  const std::string& show = Text(column, kShowRow);
  // Compared as text, not as a number: "1" and "2" count here, "1" and "3" in RelayWithDT, and
  // "1.0" in neither.
  return show == "1" || show == "2";
}

bool SettingsGrid::RelayWithDT(int column) const {
  if (column < 1 || column > layout_.valueColumns) return true;
  const std::string& show = Text(column, kShowRow);
  return show == "1" || show == "3";
}

void SettingsGrid::EquationsToInfo() {
  TComp* relay = Relay();
  if (relay == nullptr || RelayTypeCode(relay->GetName()) != "PQ") return;
  const int curveGroupRow = SettingsRow(layout_.kind, SettingsRole::CurveGroup);
  const int curveRow = SettingsRow(layout_.kind, SettingsRole::Curve);
  for (int column = 1; column <= layout_.valueColumns; ++column) {
    float curveGroup = 0.0f, curve = 0.0f;
    // Curve group 0 names no user equation, so EquationToInfoIf blanks the two lines instead of
    // leaving an old equation there.
    if (!ReadCell(column, curveGroupRow, curveGroup) || !ReadCell(column, curveRow, curve)) curveGroup = 0.0f;
    EquationToInfoIf(*relay, shownGroup_, column, curveGroup, curve);
  }
}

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

std::string IntegerCellText(int value) { return FloatToText12(static_cast<float>(value)); }

void ResetTestCellsOfPlane(SettingsGrid& grid, EditionPlane plane) {
  const SettingsLayout& layout = grid.Layout();
  for (int column = 1; column <= layout.valueColumns; ++column) {
    if (!ColumnInPlane(layout.kind, column, plane)) continue;
    // A "0" rather than a blank: in the current and time rows a blank is skipped by the store and
    // would leave the old parameter in place.
    for (int row = kTestCurrentRow; row <= kTestMultiplesRow; ++row) grid.SetCell(column, row, "0");
  }
}

const SettingsLayout* SettingsLayoutOf(std::string_view typeName) {
  const std::string_view code = RelayTypeCode(typeName);
  if (code == "PQ" || code == "EM") return &PgqSettingsLayout();
  if (code == "RC" || code == "UD") return &RecloserSettingsLayout();
  return nullptr;
}

void LoadGroupIntoRelay(TComp& relay, int g) {
  const SettingsLayout* layout = SettingsLayoutOf(relay.GetName());
  if (layout == nullptr || !IsGroup(g)) return;
  // The values go straight to the relay; a grid showing it keeps its old cells until
  // RefillFromRelay.
  for (int n = 1; n <= layout->LastStoredParam(); ++n) relay.PutPar(n, relay.GetParOfParGroup(n, g));
  relay.CopyDescriptions(g, 0);
  UserTablesFromGroupTexts(relay, g);
  relay.PutPar(layout->activeGroupParam, static_cast<float>(g));
  if (relay.GetipSet() != nullptr) relay.GetipSet()->WriteGroupIndex(relay);
}

int ActiveGroupOf(const TComp& relay, const SettingsLayout& layout) {
  const long g = std::lround(relay.GetPar(layout.activeGroupParam));
  // A stored 0 or 7 is read as group 1, so callers can use the result as a group number unchecked.
  return IsGroup(static_cast<int>(g)) ? static_cast<int>(g) : 1;
}

}  // namespace netprot
