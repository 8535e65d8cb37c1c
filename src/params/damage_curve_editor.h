#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"
#include "model/diagram/point_table.h"
#include "model/kinds/transformers.h"
#include "platform/signal.h"

namespace netprot {

class ParameterWindows;
class TComp;
class TCompSet;
class UserDialogs;

// The points of a transformer's user-defined damage curve k (its text parameter k):
// `kDamagePoints` pairs of a current in per unit of the rated current and a time in seconds,
// each word followed by a blank. An empty text is no curve; a missing word reads as "0".
// The "Oil/Air" parameter of curve k (11 k + 14).
constexpr int DamageOilAirParameter(int k) { return 11 * k + 14; }

// The damage-curve editor: one for the whole run, bound to one transformer and one curve
// at a time. The curve in the transformer changes only by OK, apply and cancel. Its
// target stays the transformer it was opened for, whatever the parameter window shows
// meanwhile; a transformer that leaves the diagram closes it.
class DamageCurveEditor {
 public:
  DamageCurveEditor(TCompSet& diagram, const ParameterWindows& live);
  DamageCurveEditor(const DamageCurveEditor&) = delete;
  DamageCurveEditor& operator=(const DamageCurveEditor&) = delete;

  // "usr data k" of the parameter window: the curve found now is kept for cancel.
  void Open(TComp& transformer, int k);
  bool Visible() const { return shown_; }
  // Opened, closed or bound anew: the window on the screen follows.
  Signal<> shownChanged;
  // The transformer on show while the diagram holds it; none once it left the diagram.
  TComp* Component() const { return transformer_.In(diagram_); }
  int Curve() const { return curve_; }

  // --- the grid ----------------------------------------------------------------------------
  // Row 0 the headings, column 0 the row numbers, column 3 the numbers 26..50.
  std::string Cell(int row, int col) const;
  static bool Editable(int row, int col) { return row >= 1 && row < kDamageGridRows && PointTable::IsPointColumn(col); }
  const PointTable& Points() const { return points_; }
  bool Yellow() const { return yellow_; }
  int SelectedRow() const { return selRow_; }
  int SelectedCol() const { return selCol_; }
  // A cell chosen: a cell left with an entry that is no number gets its text back.
  void SelectCell(int row, int col);
  // The selected cell's text after a key; the grid turns yellow while it is no number.
  void EditCell(std::string_view text);

  // The curve text the grid gives: a blank cell stores "0"; false when a cell is no
  // number (the grid turns yellow, nothing is stored).
  bool CurveText(std::string& text);
  bool Ok();
  bool Apply();
  // The text found at opening goes back into the transformer.
  void Cancel();
  // Hidden without storing (the transformer left, the user points were switched off).
  void Dismiss();

  // --- buttons ------------------------------------------------------------------------------
  // "Stdr": after "Really clear the data?", the standard curve of oil or air.
  void Standard(UserDialogs& dialogs);
  // "*Inom" held: the current columns in amperes; released (also on leaving the button or
  // the window losing the focus) the per-unit texts come back exactly.
  void InomDown();
  void InomUp();
  bool InomHeld() const { return inomHeld_; }
  float RatedCurrent() const;
  void Copy();
  void Paste();
  // The point tools at the selected cell.
  void InsertRow();
  void DeleteRow();
  void FlipRows();
  void SwapColumns();
  bool Clear(UserDialogs& dialogs);
  // A file that cannot be read, or is refused, is reported and leaves the points.
  bool ReadFile(const std::filesystem::path& path, UserDialogs& dialogs);
  // "Save As": false, with the reason told, when nothing was written.
  bool WriteFile(const std::filesystem::path& path, UserDialogs& dialogs) const;

 private:
  void Load(const TComp& transformer);
  void Store(std::string_view text);
  void RefreshChart();

  TCompSet& diagram_;
  const ParameterWindows& live_;
  Subscription removed_;
  Subscription freed_;
  ComponentKey transformer_;  // found at each use: none once it left the diagram
  int curve_ = 1;
  bool shown_ = false;
  std::string found_;  // the text at opening, for cancel
  PointTable points_{kDamageGridRows};
  int selRow_ = 1, selCol_ = 1;
  std::string selText_ = "0";  // the selected cell's last good text
  bool yellow_ = false;
  std::array<std::string, 4 * (kDamageGridRows - 1)> copied_;
  bool inomHeld_ = false;
  std::array<std::string, 2 * (kDamageGridRows - 1)> perUnitTexts_;
};

}  // namespace netprot
