#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"
#include "model/ports/parameter_windows.h"
#include "params/capacitor_panel.h"
#include "params/cell_edit_run.h"
#include "params/damage_curve_editor.h"
#include "params/damage_curve_sheet.h"
#include "params/invalid_inputs.h"
#include "params/load_panel.h"
#include "params/machine_base.h"
#include "params/param_grid.h"
#include "params/scenario_window.h"
#include "params/trafo2w_sheet.h"
#include "params/trafo3w_sheet.h"
#include "params/window_kind.h"
#include "platform/signal.h"
#include "platform/window_view.h"

namespace netprot {

class TCompSet;
class TComp;

// The sheets of the window: the parameter grid, the impedances in percent ("Z(%)", two-
// and three-winding transformers) and the damage curves (two-winding transformers).
enum class ParamSheet { Main, Impedances, DamageCurves };

// What the window's rules need of the window on the screen.
class ParameterWindowView : public WindowView {
 public:
  // The type's help note is on show and the pointer lies in it.
  virtual bool PointerInHelpNote() const = 0;
  // The grid's current cell after the window was filled for a component (column, row).
  virtual void SelectCell(int col, int row) = 0;
};

// The parameter window of the component last clicked: its grid of names, physical and
// per-unit values, the kind's sheets, and when the values go into the component. Edits
// change only the window; the component is written on OK and when the window is left
// (`Deactivate`), never after Cancel, never while the program closes, and not
// while any input of the window is not valid: then the message button says why and the
// window keeps its input until the user corrects it or cancels.
class ParameterWindow final : public ParameterWindows {
 public:
  explicit ParameterWindow(TCompSet& diagram);
  ~ParameterWindow() override;
  ParameterWindow(const ParameterWindow&) = delete;
  ParameterWindow& operator=(const ParameterWindow&) = delete;

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) {
    messages_ = &messages;
    scenarios_.SetMessages(messages);
  }
  // The editor whose in-place panel the window hides and whose Delete key it passes on;
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }

  // None restores the view that shows nothing.
  void SetView(ParameterWindowView* view);

  // --- ParameterWindows ----------------------------------------------------------------
  void Bind(TComp& component) override;
  bool Visible() const override { return shown_; }
  void Show() override;
  void Dismiss() override;
  float LiveParam(const TComp& component, int i) const override;
  std::string LiveTextParam(const TComp& component, int i) const override;

  // A three-winding transformer placed from the palette is shown; one clicked is bound, and
  // shown while its box is ticked (its type procedures announce both).
  void ThreeWindingCreated(TComp& transformer);
  void ThreeWindingClicked(TComp& transformer);

  // --- what it shows ---------------------------------------------------------------------
  // The component on show while the diagram holds it; none once it left the diagram.
  TComp* Component() const { return component_.In(diagram_); }
  ParamWindowKind Kind() const { return kind_; }
  int ParameterCount() const { return count_; }
  int BasicCount() const { return basic_; }
  const std::string& Caption() const { return caption_; }
  const ParamGrid& Grid() const { return grid_; }
  // The parameter of a grid row and back (the three-winding transformer has its own order).
  int RowOf(int parameter) const;
  int ParameterOfRow(int row) const;
  // Rows 1..B are shown; the others are edited on the sheets.
  bool RowShown(int row) const { return row >= 1 && row <= basic_; }
  bool VerticalScrollBar() const { return basic_ > 20; }
  bool IsTextRow(int row) const;
  bool Yellow(InputSheet sheet) const { return problems_.Any(sheet); }
  bool HasInvalidInput() const { return problems_.Any(); }

  // --- the parameter grid --------------------------------------------------------------------
  bool Editable(int col, int row) const;
  // The Down key does nothing while the selected row is the last basic row or below it, so
  // that the caret never enters the hidden rows.
  bool SwallowsDownKey(int selectedRow) const { return selectedRow >= basic_; }
  // The top row the grid scrolls back to when the mouse moves over it: row 8 while its top
  // row lies beyond row 8, else none (it stays).
  std::optional<int> TopRowOnMouseMove(int topRow) const;
  // The cell's text after a key: the other column follows, and the kind's sheets. False when
  // the text is refused (a text with ';'); the cell keeps its text then.
  bool EditCell(int col, int row, std::string_view text);
  bool PhysicalShown() const { return physicalShown_; }
  bool PerUnitShown() const { return perUnitShown_; }
  void SetPhysicalShown(bool shown);
  void SetPerUnitShown(bool shown);

  // --- bases and their change ------------------------------------------------------------
  bool BasePanelShown() const { return perUnitShown_ && sheet_ != ParamSheet::Impedances; }
  const std::string& BaseText(int row) const { return baseTexts_[row == 0 ? 0 : 1]; }
  std::string BaseImpedanceText() const;
  void EnterBaseGrid();
  void EditBase(int row, std::string_view text);
  // A base change waits for the user's choice of which column keeps its numbers.
  bool UpdatePending() const { return updatePending_; }
  bool UpdateChoiceEnabled() const { return updatePending_ && !problems_.Any(InputSheet::Bases); }
  void KeepPerUnitValues();   // "A, V, Ohm values": the physical column follows
  void KeepPhysicalValues();  // "per unit values": the per-unit column follows
  void CancelBaseChange();

  // --- sheets --------------------------------------------------------------------------------
  ParamSheet Sheet() const { return sheet_; }
  bool SheetAvailable(ParamSheet sheet) const;
  void SetSheet(ParamSheet sheet);
  bool HasAmpacity() const { return FirstAmpacityRow(kind_) > 0; }
  bool AmpacityShown() const { return ampacityShown_; }
  void SetAmpacityShown(bool shown);
  const std::string& AmpacityCell(int col) const;
  void EditAmpacity(int col, std::string_view text);

  TwoWindingSheet& TwoWinding() { return twoWinding_; }
  const TwoWindingSheet& TwoWinding() const { return twoWinding_; }
  ThreeWindingSheet& ThreeWinding() { return threeWinding_; }
  const ThreeWindingSheet& ThreeWinding() const { return threeWinding_; }
  DamageCurveSheet& Curves() { return curves_; }
  const DamageCurveSheet& Curves() const { return curves_; }
  // The sheets' own edits, so that the window shows what changed.
  void EditImpedance(int row, std::string_view text);
  void EditThreeWinding(int row, std::string_view text);
  void EditForcedPower(int col, std::string_view text);
  void EditUserPower(int col, std::string_view text);
  bool EditCurve(int k, int r, std::string_view text);
  void ShowDamageCurve(int k);
  void ChooseCurveAir(int k, bool air);
  void ChooseCurveUserPoints(int k, bool user);
  void ChooseCurveColour(int k, int x, int y);
  CurveDataTexts CurveDataPanel() const;
  // "usr data k": the damage-curve editor takes curve k of the component on show.
  void OpenUserCurve(int k);
  DamageCurveEditor& CurveEditor() { return curveEditor_; }
  const DamageCurveEditor& CurveEditor() const { return curveEditor_; }
  // Tells the window's screen that a sheet changed through its own methods.
  void SheetChanged() { Notify(); }

  // The three-winding transformer's connection (YYY or YYD) and phase shift selectors.
  // Each lies over the value cells of its row: the first value column shown, and both while
  // both are shown, so that no raw code ("1", "0") shows beside it.
  struct SelectorCells {
    int col = kPhysicalCol;
    int span = 1;
    friend bool operator==(const SelectorCells&, const SelectorCells&) = default;
  };
  // They are the three-winding transformer's only, and only while the window shows it.
  bool SelectorsShown() const { return shown_ && kind_ == ParamWindowKind::ThreeWindingTransformer; }
  SelectorCells SelectorPlace() const {
    if (!physicalShown_) return {kPerUnitCol, 1};
    return {kPhysicalCol, perUnitShown_ ? 2 : 1};
  }
  bool Yyd() const;
  void ChooseConnection(bool yyd);
  bool PhaseShiftSelectable() const { return Yyd(); }
  bool PlusThirty() const;
  void ChoosePhaseShift(bool plusThirty);

  // --- loads, capacitors and machines -------------------------------------------------------
  LoadPanel& Loads() { return loads_; }
  const LoadPanel& Loads() const { return loads_; }
  bool IsLoad() const { return kind_ == ParamWindowKind::BalancedLoad || kind_ == ParamWindowKind::UnsymmetricalLoad; }
  void ChooseLoadMode(LoadInputMode mode);
  void EditLoadMode(int col, int row, std::string_view text);
  void ClickLeadingBox(int phase, bool checked);
  // "Scenarios" (balanced loads): the scenario window opens for the load on show.
  void OpenScenarios();
  ScenarioWindow& Scenarios() { return scenarios_; }
  const ScenarioWindow& Scenarios() const { return scenarios_; }
  // The scenario in use, "A", "B", "C" or "N".
  std::string ScenarioLetter() const;

  const CapacitorPanel& Capacitor() const { return capacitor_; }

  // "Z(°/1)": generators and synchronous motors in their own base; one of it and "PU" at
  // most is down.
  bool MachineBaseAvailable() const {
    return kind_ == ParamWindowKind::Generator || kind_ == ParamWindowKind::SynchMotor;
  }
  bool MachineBaseShown() const { return machineBaseShown_ && MachineBaseAvailable(); }
  // "PU" is closed while the machine base shows the per-unit values.
  bool PerUnitSelectable() const { return !MachineBaseShown(); }
  void SetMachineBaseShown(bool shown);
  const MachineBase& Machine() const { return machine_; }
  void EditMachineBase(int row, std::string_view text);

  // --- buttons --------------------------------------------------------------------------------
  bool OkEnabled() const { return !updatePending_; }
  // OK: stores and hides; false (window kept) when its input is not valid.
  bool Ok();
  // Apply (the curve sheet): the damage-curve editor takes its points and the chart draws
  // the curves again; nothing else is stored. False when the editor's grid does not read.
  bool Apply();
  void Cancel();
  // The window is left (the user went elsewhere): stores and hides, in the order of the
  // checks of `Deactivate`. False when the window keeps its input.
  bool Deactivate();
  // "Hint": the type's help note.
  void Hint();
  // The Delete key that no input of the window took: the diagram deletes its selection and
  // the window goes without storing.
  void DeleteKey();
  bool CanClose() const { return !updatePending_; }
  // A right click on the grid: every row's name, two blanks and its value.
  std::vector<std::string> RowListing() const;

 private:
  void Fill(TComp& component);
  void FormShow();
  void Hide();
  void Hide(const TComp* component);
  bool Store(TComp& component);
  void AfterStore(TComp& component);
  void KindRowEdited(int row);
  bool SkippedRow(int row) const;
  // A text typed into a cell of any of the window's grids, which shows `shown`: `work`
  // works it out from the values as they were before the cell's run of edits (see
  // `CellEditRun`), or does not run when the text is the cell's text from before it.
  template <typename Work>
  void TakeCellText(InputCell cell, const std::string& shown, std::string_view text, Work work);
  void Notify();
  // The component on show left the diagram (the one going, or none when all went).
  void Forget(const TComp* gone);

  // No window on the screen: nothing shown, no help note.
  class NoView final : public ParameterWindowView {
   public:
    void SetShown(bool) override {}
    void Changed() override {}
    bool PointerInHelpNote() const override { return false; }
    void SelectCell(int, int) override {}
  };

  TCompSet& diagram_;
  NoView defaultView_;
  ParameterWindowView* view_ = &defaultView_;
  Subscription removed_;
  Subscription freed_;
  Subscription started_, clicked_, valuesReplaced_;

  ComponentKey component_;  // found at each use: none once it left the diagram
  ParamWindowKind kind_ = ParamWindowKind::Other;
  ParamWindowKind lastKind_ = ParamWindowKind::Other;
  int count_ = 0;
  int basic_ = 0;
  std::string caption_;
  ParamGrid grid_;
  std::vector<std::string> filled_;  // column 1 as filled: rows left as they are store nothing
  InvalidInputs problems_;
  StoreRefusal refusal_;
  TwoWindingSheet twoWinding_{grid_, problems_};
  ThreeWindingSheet threeWinding_{grid_, problems_};
  DamageCurveSheet curves_{grid_, problems_};
  LoadPanel loads_{grid_, problems_};
  CapacitorPanel capacitor_{grid_};
  MachineBase machine_{grid_, problems_};
  DamageCurveEditor curveEditor_{diagram_, *this};
  ScenarioWindow scenarios_{diagram_, grid_};
  bool machineBaseShown_ = false;
  bool reopenScenarios_ = false;  // the scenario window was open when the window moved on

  bool shown_ = false;
  bool fresh_ = false;  // filled by Bind, not shown yet
  bool cancelled_ = false;
  bool physicalShown_ = true;
  bool perUnitShown_ = true;
  bool ampacityShown_ = false;
  ParamSheet sheet_ = ParamSheet::Main;

  std::array<std::string, 2> baseTexts_{};
  bool updatePending_ = false;
  struct SavedBases {
    PerUnitBases bases;
    std::array<std::string, 2> texts;
    friend bool operator==(const SavedBases&, const SavedBases&) = default;
  } saved_;

  // Everything an edit of a cell can change, the grid's and every sheet's.
  struct Values {
    ParamGrid grid;
    InvalidInputs problems;
    TwoWindingSheet::Values twoWinding;
    ThreeWindingSheet::Values threeWinding;
    LoadPanel::Values loads;
    MachineBase::Values machine;
    CapacitorPanel::Values capacitor;
    std::array<std::string, 2> baseTexts;
    bool updatePending = false;
    SavedBases saved;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values Saved() const;
  void Restore(const Values& v);
  CellEditRun<Values> cellRun_;
  ButtonMessages* messages_ = &NoButtonMessages();
  EditorServices* editor_ = &NoEditorServices();
};

}  // namespace netprot
