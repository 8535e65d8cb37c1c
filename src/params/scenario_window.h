#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"
#include "model/ports/message_button.h"
#include "params/cell_edit_run.h"
#include "params/grid_cells.h"
#include "params/invalid_inputs.h"
#include "params/load_modes.h"
#include "params/param_grid.h"
#include "platform/signal.h"
#include "platform/window_view.h"

namespace netprot {

class TComp;
class TCompSet;

// What the scenario window's rules need of the window on the screen.
using ScenarioWindowView = WindowView;

// The scenario window: the three scenario sets A, B and C of one balanced load, each in
// physical units (columns 1..3) and per unit (columns 4..6) of the parameter window's bases,
// and each also in the load input mode of the window. The load is written only by OK, from
// the numbers its cells read; a cell that reads no number keeps OK from storing.
class ScenarioWindow {
 public:
  static constexpr int kSets = 3;
  static constexpr int kCols = 1 + 2 * kSets;
  static constexpr int kParamRows = 5;  // row 0 the headings, rows 1..4 the load's parameters

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }

  ScenarioWindow(TCompSet& diagram, const ParamGrid& parameterGrid);
  void SetView(ScenarioWindowView* view);
  // Called when the active scenario is shown anew (the parameter window's label).
  void OnActiveScenarioShown(std::function<void()> listener) { activeShown_ = std::move(listener); }

  // The parameter window's "Scenarios": binds the window to the load and shows it.
  void Open(TComp& load, const GridCells& modeNames);
  bool Visible() const { return shown_; }
  // The load on show while the diagram holds it; none once it left the diagram.
  TComp* Component() const { return load_.In(diagram_); }
  const std::string& Caption() const { return caption_; }

  const TextGrid& ParamCells() const { return params_; }
  const TextGrid& ModeCells() const { return modes_; }
  bool ParamYellow() const { return problems_.Any(InputSheet::Scenarios); }
  bool ModeYellow() const { return problems_.Any(InputSheet::ScenarioModes); }
  // A typed cell of the parameter grid (columns 1..6, rows 1..4).
  void EditParam(int col, int row, std::string_view text);
  // A typed cell of the mode grid (columns 1..6, rows 0..1).
  void EditMode(int col, int row, std::string_view text);

  LoadInputMode Mode() const { return convert_.Mode(); }
  // The window has no "S, cos" mode.
  void ChooseMode(LoadInputMode mode);

  // "copy param": the load's parameters as the parameter window shows them into set s.
  bool CopyEnabled() const { return copyEnabled_; }
  void SetCopyEnabled(bool enabled);
  void CopyParameters(int set);

  // The scenario in use: 0 none, 1..3 A..C.
  int ActiveSet() const;
  void ShowActiveScenario();

  // The parameter window's bases changed: the sets keep their per-unit values or their
  // physical ones, and the mode grid follows.
  void BasesChanged(bool perUnitKept);

  // OK: stores the three sets into the load and hides; false (window kept) while a cell
  // does not read as a number.
  bool Ok();
  void Cancel();

 private:
  // The factor that turns row r's physical value into per unit; 0 when the row is the same
  // in both units.
  float PerUnitFactor(int row) const;
  void ConvertParamCell(int col, int row);
  void RefillModes();
  // A typed cell's text worked out by `work`, or the values it left before put back (see
  // `CellEditRun`).
  template <typename Work>
  void TakeCellText(InputCell cell, const std::string& shown, std::string_view text, Work work);
  void Hide();
  void Notify();

  TCompSet& diagram_;
  const ParamGrid& source_;
  NoWindowView defaultView_;
  ScenarioWindowView* view_ = &defaultView_;
  std::function<void()> activeShown_;
  Subscription removed_;
  Subscription freed_;
  ComponentKey load_;  // found at each use: none once it left the diagram
  std::string caption_;
  TextGrid params_{kCols, kParamRows};
  TextGrid modes_{kCols, 2};
  InvalidInputs problems_;
  // Everything an edit of a cell can change.
  struct Values {
    TextGrid params;
    TextGrid modes;
    InvalidInputs problems;
    friend bool operator==(const Values&, const Values&) = default;
  };
  CellEditRun<Values> cellRun_;
  StoreRefusal refusal_;
  TLoadParam convert_;
  bool shown_ = false;
  bool copyEnabled_ = false;
  ButtonMessages* messages_ = &NoButtonMessages();
};

}  // namespace netprot
