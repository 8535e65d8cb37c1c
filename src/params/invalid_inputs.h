#pragma once

#include <compare>
#include <map>
#include <string>
#include <string_view>

namespace netprot {

class ButtonMessages;

// The grids and edit boxes of the parameter window whose input is checked.
enum class InputSheet {
  Parameters,     // the parameter grid
  Bases,          // the per-unit base grid
  Impedances,     // the two-winding impedance sheet
  FanPower,       // its fan-cooled power box
  NoLoadCurrent,  // its no-load current box
  ThreeWinding,   // the three-winding impedance sheet
  ForcedPowers,   // its forced-cooled powers
  UserPowers,     // its user-defined base powers
  Ampacity,
  DamageCurves,
  LoadModes,      // the load's "Power in other ways" grid
  MachineBase,    // the machine-base grid of generators and motors
  Scenarios,      // the scenario window's parameter grid
  ScenarioModes,  // its mode grid
  ScalingFactor,  // the loads window's global load factor
  FeederGrids,    // the feeder window's twelve grids (the column names the grid)
  LineGrids,      // the line window's six impedance grids (the column names the grid)
  LineEdits,      // its length, section and parallel-lines edits
  LineAmpacity,
  LineCurve,     // its damage-curve page
  CoupledLines,  // the coupled-line windows
};

struct InputCell {
  InputSheet sheet = InputSheet::Parameters;
  int col = 0;
  int row = 0;
  friend auto operator<=>(const InputCell&, const InputCell&) = default;
};

// The inputs of the window that are not valid (shown yellow), each with its reason. While
// any is left, the window stores nothing into its component: the user corrects it or
// cancels.
class InvalidInputs {
 public:
  void Mark(InputCell cell, std::string reason) { problems_[cell] = std::move(reason); }
  void Clear(InputCell cell) { problems_.erase(cell); }
  // Every mark of the sheet in rows first..last.
  void ClearRows(InputSheet sheet, int first, int last);
  void ClearSheet(InputSheet sheet);
  void ClearAll() { problems_.clear(); }

  bool Any() const { return !problems_.empty(); }
  bool Any(InputSheet sheet) const;
  bool Any(InputSheet sheet, int col) const;
  bool Has(InputCell cell) const { return problems_.contains(cell); }
  // The reason of the first mark (by sheet, column, row); empty when none.
  std::string FirstReason() const;

  friend bool operator==(const InvalidInputs&, const InvalidInputs&) = default;

 private:
  std::map<InputCell, std::string> problems_;
};

// The reasons, named after the row or box.
std::string NotANumber(std::string_view name);
std::string Negative(std::string_view name);
std::string NotPositive(std::string_view name);
std::string BelowResistance(std::string_view name);
std::string AngleOutOfRange(std::string_view name);
// What the message button says when the window keeps its input back.
std::string NothingStoredMessage(std::string_view reason);

// The "Nothing stored" message of a window: it asks for a correction or Cancel, so it goes
// once the window is cancelled or has stored (a message shown since stays).
class StoreRefusal {
 public:
  void Show(ButtonMessages& messages, std::string_view reason);
  void Withdraw(ButtonMessages& messages);

 private:
  std::string shown_;
};
// What it says when a text parameter is typed with the list separator.
inline constexpr std::string_view kSemicolonRefused = "A text parameter cannot hold ';': it separates the stored texts";

}  // namespace netprot
