/*
 * Runs the editing of one component's parameters, from reading them into a text grid to writing
 * them back. Fill copies the values, FormShow sets the bases and starts the panel of the
 * component's kind, and typed values then live in the grid and the panels until Store. Checked
 * edits pass through TakeCellText, which can save and restore the window's values, and bad input
 * is recorded in problems_. Store refuses while that list holds anything; after a successful one,
 * AfterStore updates what depends on the component. A base change stays pending, and blocks
 * Deactivate, until one of the two value columns is kept or the change is cancelled.
 */
#include "params/param_window.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/ports/message_button.h"
#include "model/results/calculation_codes.h"
#include "model/results/tap_display.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "overcurrent/ampacity.h"
#include "params/family_procedures.h"
#include "params/trafo3w_procedures.h"
#include "params/trafo3w_tables.h"

namespace netprot {

namespace {

// LiveTextParam answers with this for a parameter number outside the grid.
constexpr char kTextRefused[] = "test!";
constexpr Rect kHelpNoteBounds{100, 200, 480, 630};

bool AnyOf(int row, std::initializer_list<int> rows) {
  for (int r : rows)
    if (r == row) return true;
  return false;
}

}  // namespace

ParameterWindow::ParameterWindow(TCompSet& diagram) : diagram_(diagram) {
  // Gives the grid its header row before any component is bound.
  grid_.Reset(0);
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) {
    if (component_.Of(&c)) Forget(&c);
  });
  // This event names no component, so whatever the window holds is forgotten.
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { Forget(nullptr); });
  started_ = diagram_.Events().componentStarted.Subscribe([this](TComp& c) {
    if (c.GetName() == kThreeWindingTransformer) ThreeWindingCreated(c);
  });
  clicked_ = diagram_.Events().componentClicked.Subscribe([this](TComp& c) {
    if (c.GetName() == kThreeWindingTransformer) ThreeWindingClicked(c);
  });
  // What the window held for the component is dropped, not stored over its new values.
  valuesReplaced_ = diagram_.Events().componentValuesReplaced.Subscribe([this](TComp& c) {
    if (!component_.Of(&c)) return;
    // Fill sets fresh_, so the Show that follows runs FormShow again even though the window is
    // already up.
    Fill(c);
    if (shown_) Show();
  });
  scenarios_.OnActiveScenarioShown([this] { Notify(); });
}

ParameterWindow::~ParameterWindow() = default;

void ParameterWindow::SetView(ParameterWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

void ParameterWindow::Notify() { view_->Changed(); }

void ParameterWindow::Forget(const TComp* gone) {
  // Cleared first, which is why the component is handed to Hide as an argument. With a null
  // argument Hide leaves the help note alone.
  component_ = {};
  problems_.ClearAll();
  updatePending_ = false;
  if (shown_) Hide(gone);
  Notify();
}

int ParameterWindow::RowOf(int parameter) const {
  // A three-winding transformer shows its parameters in rows of another order; for the other
  // kinds, row and parameter number are the same. ParameterOfRow is the way back, and code that
  // mixes the two numbers must go through one of them.
  return kind_ == ParamWindowKind::ThreeWindingTransformer ? ThreeWindingRowOf(parameter) : parameter;
}

int ParameterWindow::ParameterOfRow(int row) const {
  return kind_ == ParamWindowKind::ThreeWindingTransformer ? ThreeWindingParameterOfRow(row) : row;
}

bool ParameterWindow::IsTextRow(int row) const {
  const TComp* c = Component();
  return c != nullptr && c->IsTextPar(ParameterOfRow(row));
}

// --- binding and showing -------------------------------------------------------------------

void ParameterWindow::ThreeWindingCreated(TComp& c) {
  if (!PlacedFromPalette(c)) return;
  Bind(c);
  Show();
  // A new transformer is named by its kind; a click names it by its label.
  caption_ = std::string(kThreeWindingCaption);
  Notify();
}

void ParameterWindow::ThreeWindingClicked(TComp& c) {
  Bind(c);
  if (ParamWindowBoxTicked(c, ParamWindowGroup::ThreeWindingTransformers)) Show();
}

void ParameterWindow::Bind(TComp& c) {
  // The window is left for the new component first; input that is not valid keeps it.
  if (shown_ && !Deactivate()) return;
  // The scenario window hands its sets to its load, and opens again for a load shown next.
  if (scenarios_.Visible()) {
    if (!scenarios_.Ok()) return;
    // FormShow reads this flag, opens the scenarios only if the new component is a balanced load,
    // and clears it in either case.
    reopenScenarios_ = true;
  }
  Fill(c);
}

// Fills names and physical values only. The per-unit column stays empty until FormShow, which
// first puts the component's bases into the grid.
void ParameterWindow::Fill(TComp& c) {
  component_ = ComponentKey(&c);
  kind_ = KindOf(c);
  count_ = c.GetNpar();
  grid_.Reset(count_);
  grid_.SetThreeWinding(kind_ == ParamWindowKind::ThreeWindingTransformer);
  if (kind_ == ParamWindowKind::ThreeWindingTransformer) {
    for (const ThreeWindingRow& r : ThreeWindingRows()) grid_.SetCell(kNameCol, r.row, r.name);
    for (int i = 1; i <= count_; ++i) grid_.SetCell(kPhysicalCol, RowOf(i), FloatToEngText(c.GetPar(i)));
    // Without a YYY connection the tertiary earthing has no value. The placeholder makes
    // SkippedRow true for these rows, so that Store leaves the stored impedance as it is.
    if (grid_.Cell(kPhysicalCol, kConnectionRow) != kYYYText)
      for (int row : kTertiaryEarthingRows) grid_.SetCell(kPhysicalCol, row, kNoValueText);
  } else {
    // The names come as one string of words in parameter order. pos carries the place after the
    // last word from one pass to the next, so the loop must not skip a parameter, not even a text
    // one.
    const std::string names = c.GetipMod() != nullptr ? c.GetipMod()->ParNam() : std::string();
    int pos = 1;
    for (int i = 1; i <= count_; ++i) {
      NextWordResult name = NextWord(names, pos);
      pos = name.next;
      grid_.SetCell(kNameCol, i, name.word);
      grid_.SetCell(kPhysicalCol, i, c.IsTextPar(i) ? c.GetTextPar(i) : FloatToEngText(c.GetPar(i)));
    }
  }
  problems_.ClearAll();
  // Tells Show that the panels and the per-unit column do not match this component yet.
  fresh_ = true;
  Notify();
}

void ParameterWindow::Show() {
  if (Component() == nullptr) return;
  // A window that kept its input for its own component shows it as it is.
  if (fresh_) FormShow();
  fresh_ = false;
  if (!shown_) {
    shown_ = true;
    view_->SetShown(true);
  }
  Notify();
}

void ParameterWindow::FormShow() {
  TComp& c = *Component();
  // Lets Deactivate store again after an earlier Cancel.
  cancelled_ = false;
  updatePending_ = false;
  kind_ = KindOf(c);
  // Only the first basic_ parameters take part in per-unit filling and base changes. The limit to
  // count_ keeps those loops within the grid's rows.
  basic_ = std::min(c.GetnBasPar(), count_);
  grid_.SetCell(kPhysicalCol, 0, kind_ == ParamWindowKind::Capacitor ? kCapacitorHeader : kPhysicalHeader);
  grid_.SetFrequency(diagram_.Calculation().frequency);

  // Only two-winding transformers keep the impedance or curve sheet from one to the next.
  const bool twoWinding = kind_ == ParamWindowKind::TwoWindingTransformer;
  // lastKind_ still names the component shown before, since it is renewed only further down.
  // Impedances carried over from a three-winding transformer therefore fall back to the main
  // sheet.
  if (!twoWinding || (sheet_ == ParamSheet::Impedances && lastKind_ == ParamWindowKind::ThreeWindingTransformer))
    sheet_ = ParamSheet::Main;

  const TComp::PerUnitBases bases = c.GetVPref();
  // The bases, like the frequency above, must be in the grid before ToPerUnitRow is called below.
  grid_.Bases() = {bases.power, bases.voltage};
  baseTexts_ = {FloatToEngText(bases.power), FloatToEngText(bases.voltage)};
  caption_ = c.GetLabel().Caption();

  // Converts the stored number instead of the cell text, so the formatting of the physical column
  // does not affect the per-unit one.
  for (int i = 1; i <= basic_; ++i)
    if (!c.IsTextPar(i)) grid_.ToPerUnitRow(RowOf(i), c.GetPar(i));
  if (kind_ == ParamWindowKind::ThreeWindingTransformer) {
    // Only YYY has the tertiary earthing impedance.
    if (grid_.Cell(kPhysicalCol, kConnectionRow) != kYYYText)
      for (int row : kTertiaryEarthingRows) grid_.SetCell(kPerUnitCol, row, kNoValueText);
    threeWinding_.Show(c);
  } else if (twoWinding) {
    twoWinding_.Show(c);
  } else if (MachineBaseAvailable()) {
    machine_.Show(c);
  } else if (IsLoad()) {
    loads_.Show(kind_ == ParamWindowKind::UnsymmetricalLoad);
  }
  // Only a synchronous motor keeps its own base on show from one component to the next.
  if (kind_ != ParamWindowKind::SynchMotor) machineBaseShown_ = false;
  if (machineBaseShown_) machine_.FillFromGrid();
  // Comes after loads_.Show, because OpenScenarios hands over the mode grid that it fills.
  if (kind_ == ParamWindowKind::BalancedLoad) {
    scenarios_.SetCopyEnabled(true);
    if (reopenScenarios_) OpenScenarios();
  }
  reopenScenarios_ = false;
  // Store skips a row whose text still equals this snapshot. It is taken before capacitor_.Show,
  // so a reactive power text that changes there differs from the snapshot and gets stored.
  filled_.assign(static_cast<std::size_t>(grid_.RowCount()), {});
  for (int row = 0; row < grid_.RowCount(); ++row)
    filled_[static_cast<std::size_t>(row)] = grid_.Cell(kPhysicalCol, row);
  // The reactive power follows from the capacitance and the voltage: stored as shown.
  if (kind_ == ParamWindowKind::Capacitor) capacitor_.Show(diagram_.Calculation().frequency);
  lastKind_ = kind_;
  // The caret starts on the first value, on the last row for a generator or synchronous motor.
  view_->SelectCell(kPhysicalCol, MachineBaseAvailable() ? count_ : 1);
}

void ParameterWindow::Hide() { Hide(Component()); }

void ParameterWindow::Hide(const TComp* component) {
  // Cleared before the view is told, so a Deactivate that comes in from there returns at once.
  shown_ = false;
  view_->SetShown(false);
  // While the diagram is closing, only the window itself goes; the panels, the note and the editor
  // are left alone.
  if (diagram_.Editing().closing) return;
  scenarios_.SetCopyEnabled(false);
  if (component != nullptr && component->GetipMod() != nullptr)
    if (HelpNote* note = component->GetipMod()->GetpHelp()) note->visible = false;
  // The in-place panel of the same component would store its older values.
  editor_->HideParamPanel();
}

void ParameterWindow::Dismiss() {
  // Gives up the typed input without storing it. Marks and the pending base change go with it, so
  // neither can hold back a later component.
  problems_.ClearAll();
  refusal_.Withdraw(*messages_);
  updatePending_ = false;
  if (shown_) Hide();
  Notify();
}

// --- live values ----------------------------------------------------------------------------

float ParameterWindow::LiveParam(const TComp& c, int i) const {
  // Typed values count only for the bound component while the window is up; otherwise the stored
  // value is the answer.
  if (!shown_ || !component_.Of(&c)) return StoredParam(c, i);
  // Parameter numbers start at 1, as row 0 is the header. A number out of range and a cell that
  // does not read both give 1.
  if (i < 1 || i >= grid_.RowCount()) return 1.0f;
  return grid_.Number(kPhysicalCol, RowOf(i)).value_or(1.0f);
}

std::string ParameterWindow::LiveTextParam(const TComp& c, int i) const {
  if (!shown_ || !component_.Of(&c)) return StoredTextParam(c, i);
  if (i < 1 || i >= grid_.RowCount()) return kTextRefused;
  return grid_.Cell(kPhysicalCol, RowOf(i));
}

// --- the parameter grid -----------------------------------------------------------------------

std::optional<int> ParameterWindow::TopRowOnMouseMove(int topRow) const {
  constexpr int kLowestTopRow = 8;
  // A top row of 12 is brought back to 8, while 5 gives no value and so asks for no scrolling.
  if (topRow > kLowestTopRow) return kLowestTopRow;
  return std::nullopt;
}

bool ParameterWindow::Editable(int col, int row) const {
  // With the machine base on show no parameter cell takes typing; input then comes through
  // EditMachineBase.
  if (Component() == nullptr || !RowShown(row) || MachineBaseShown()) return false;
  if (kind_ == ParamWindowKind::ThreeWindingTransformer) {
    // The connection and the phase shift have their selectors.
    if (row == kConnectionRow || row == kPhaseShiftRow) return false;
    // The tertiary earthing takes typing only with YYY; otherwise its cells hold the placeholder.
    if (AnyOf(row, {kTertiaryEarthingRows[0], kTertiaryEarthingRows[1]}) && (col == kPhysicalCol || col == kPerUnitCol))
      return grid_.Cell(kPhysicalCol, kConnectionRow) == kYYYText;
  }
  if (col == kPhysicalCol) return physicalShown_;
  if (col == kPerUnitCol) return perUnitShown_ && !IsTextRow(row);
  return false;
}

bool ParameterWindow::EditCell(int col, int row, std::string_view text) {
  if (!Editable(col, row)) return false;
  // A text row has no per-unit value and nothing to check as a number, so it is written directly,
  // without TakeCellText. A refused text leaves the cell as it was.
  if (IsTextRow(row)) {
    if (text.find(';') != std::string_view::npos) {
      messages_->Show(kSemicolonRefused);
      Notify();
      return false;
    }
    grid_.SetCell(kPhysicalCol, row, text);
    Notify();
    return true;
  }
  TakeCellText({InputSheet::Parameters, col, row}, grid_.Cell(col, row), text, [&] {
    grid_.SetCell(col, row, text);
    // Both columns share one mark per row, at column 0. A bad physical value is therefore cleared
    // by typing a good per-unit one, which rewrites the physical cell as well.
    const InputCell cell{InputSheet::Parameters, 0, row};
    const std::optional<float> value = ReadCellNumber(text);
    if (!value) {
      problems_.Mark(cell, NotANumber(grid_.Cell(kNameCol, row)));
      return;
    }
    problems_.Clear(cell);
    if (col == kPhysicalCol)
      grid_.ToPerUnitRow(row, *value);
    else
      grid_.ToPhysicalRow(row, *value);
    // Runs after both columns hold the new value, and not at all when the text is no number, so
    // the panels keep their last good state.
    KindRowEdited(row);
  });
  Notify();
  return true;
}

template <typename Work>
void ParameterWindow::TakeCellText(InputCell cell, const std::string& shown, std::string_view text, Work work) {
  // cellRun_ gets the cell's present text, the new text and the means to save and restore the
  // window around work. Whatever work changes must be covered by Saved and Restore, or a restore
  // would leave the window half changed.
  cellRun_.Type(
      cell, shown, text, [this] { return Saved(); }, [this](const Values& v) { Restore(v); }, work);
}

ParameterWindow::Values ParameterWindow::Saved() const {
  return {grid_,
          problems_,
          twoWinding_.Saved(),
          threeWinding_.Saved(),
          loads_.Saved(),
          machine_.Saved(),
          capacitor_.Saved(),
          baseTexts_,
          updatePending_,
          saved_};
}

void ParameterWindow::Restore(const Values& v) {
  // Overwrites the grid and the problem list in place; the objects themselves stay, as LoadPanel
  // and MachineBase work through references.
  grid_ = v.grid;
  problems_ = v.problems;
  twoWinding_.Restore(v.twoWinding);
  threeWinding_.Restore(v.threeWinding);
  loads_.Restore(v.loads);
  machine_.Restore(v.machine);
  capacitor_.Restore(v.capacitor);
  baseTexts_ = v.baseTexts;
  updatePending_ = v.updatePending;
  saved_ = v.saved;
}

void ParameterWindow::KindRowEdited(int row) {
  // Each kind has its own derived values to renew. For a machine only Vn and the nominal power
  // matter, since its base is made of these two.
  if (kind_ == ParamWindowKind::TwoWindingTransformer)
    twoWinding_.ParamRowEdited(row);
  else if (kind_ == ParamWindowKind::ThreeWindingTransformer)
    threeWinding_.ParamRowEdited(row);
  else if (kind_ == ParamWindowKind::Capacitor)
    capacitor_.RowEdited(row);
  else if (IsLoad())
    loads_.ParamRowEdited();
  else if (MachineBaseAvailable() && (row == Slot(GeneratorPar::Vn) || row == machine_.NominalPowerRow()))
    machine_.BaseFromGrid();
}

void ParameterWindow::SetPhysicalShown(bool shown) {
  physicalShown_ = shown;
  Notify();
}

void ParameterWindow::SetPerUnitShown(bool shown) {
  perUnitShown_ = shown;
  // The per-unit column and the machine base exclude each other; showing one turns the other off.
  if (shown) machineBaseShown_ = false;
  Notify();
}

void ParameterWindow::SetMachineBaseShown(bool shown) {
  if (!MachineBaseAvailable()) return;
  machineBaseShown_ = shown;
  if (shown) {
    perUnitShown_ = false;
    // Edits in the parameter grid renew the machine's base but not its cells, so the cells are
    // worked out again on showing.
    machine_.FillFromGrid();
  }
  Notify();
}

void ParameterWindow::EditMachineBase(int row, std::string_view text) {
  if (!MachineBaseShown()) return;
  TakeCellText({InputSheet::MachineBase, 0, row}, machine_.Cell(row), text, [&] {
    machine_.EditRow(row, text);
    // EditRow has written the value into the parameter grid by now, so the base can be read from
    // there. After bad input the grid still holds the former value, and so does the base.
    if (row == Slot(GeneratorPar::Vn) || row == machine_.NominalPowerRow()) machine_.BaseFromGrid();
  });
  Notify();
}

// --- loads --------------------------------------------------------------------------------------

void ParameterWindow::ChooseLoadMode(LoadInputMode mode) {
  if (!IsLoad()) return;
  loads_.ChooseMode(mode);
  Notify();
}

void ParameterWindow::EditLoadMode(int col, int row, std::string_view text) {
  if (!IsLoad()) return;
  TakeCellText({InputSheet::LoadModes, col, row}, loads_.ModeGrid().Cell(col, row), text,
               [&] { loads_.EditModeCell(col, row, text); });
  Notify();
}

void ParameterWindow::ClickLeadingBox(int phase, bool checked) {
  if (kind_ != ParamWindowKind::UnsymmetricalLoad) return;
  loads_.ClickLead(phase, checked);
  Notify();
}

void ParameterWindow::OpenScenarios() {
  TComp* c = Component();
  if (c == nullptr || kind_ != ParamWindowKind::BalancedLoad) return;
  scenarios_.Open(*c, loads_.ModeGrid());
  Notify();
}

std::string ParameterWindow::ScenarioLetter() const {
  const char letter = diagram_.Settings().loadScenario;
  // Any letter other than A, B or C counts as no scenario and shows as N.
  return std::string(1, letter == 'A' || letter == 'B' || letter == 'C' ? letter : 'N');
}

// --- bases -------------------------------------------------------------------------------------

std::string ParameterWindow::BaseImpedanceText() const { return FloatToShortText(grid_.Bases().Zbase(), false); }

void ParameterWindow::EnterBaseGrid() {
  // saved_ is what CancelBaseChange goes back to. While a change is pending it must keep the bases
  // from before that change.
  if (updatePending_) return;
  saved_ = {grid_.Bases(), baseTexts_};
}

void ParameterWindow::EditBase(int row, std::string_view text) {
  if (Component() == nullptr) return;
  // Row 0 is the power; any other row is taken as the voltage.
  const int k = row == 0 ? 0 : 1;
  const InputCell cell{InputSheet::Bases, 0, k};
  TakeCellText(cell, baseTexts_[static_cast<std::size_t>(k)], text, [&] {
    // Only the first edit of a run saves the bases. A later one finds a change pending or a base
    // marked as bad, and must not replace the saved state with a half-edited one.
    if (!updatePending_ && !problems_.Any(InputSheet::Bases)) saved_ = {grid_.Bases(), baseTexts_};
    baseTexts_[static_cast<std::size_t>(k)] = std::string(text);
    const ParsedLine line = ParseNumbersLine(text, 1, false);
    // The text stays as typed, but the base keeps its value and this edit makes no change pending.
    if (line.count < 1 || line.errorSum != 0) {
      problems_.Mark(cell, NotANumber(k == 0 ? "base MVA" : "base kV"));
      return;
    }
    problems_.Clear(cell);
    if (k == 0)
      grid_.Bases().sbase = LiftBasePower(line.value[0]);
    else
      grid_.Bases().vbase = LiftBaseVoltage(line.value[0]);
    // The two value columns no longer agree under the new base. KeepPerUnitValues or
    // KeepPhysicalValues settles which one is converted, or CancelBaseChange takes the base back.
    updatePending_ = true;
  });
  Notify();
}

bool ParameterWindow::SkippedRow(int row) const {
  // Such a row holds the placeholder instead of a number. Base changes pass over it and Store
  // writes nothing for it.
  return kind_ == ParamWindowKind::ThreeWindingTransformer &&
         AnyOf(row, {kTertiaryEarthingRows[0], kTertiaryEarthingRows[1]}) &&
         grid_.Cell(kPhysicalCol, row) == kNoValueText;
}

void ParameterWindow::KeepPerUnitValues() {
  if (!UpdateChoiceEnabled()) return;
  // A per-unit cell that does not read is passed over and keeps its physical text.
  for (int row = 1; row <= basic_; ++row)
    if (!IsTextRow(row) && !SkippedRow(row))
      if (const std::optional<float> pu = grid_.Number(kPerUnitCol, row)) grid_.ToPhysicalRow(row, *pu);
  // The panels are told only after all rows are converted, so that they do not work with a mix of
  // old and new values.
  if (kind_ == ParamWindowKind::TwoWindingTransformer)
    for (int row : {Slot(TwoWindingPar::V1), twoWinding_.NominalPowerRow(), Slot(TwoWindingPar::X)})
      twoWinding_.ParamRowEdited(row);
  else if (kind_ == ParamWindowKind::ThreeWindingTransformer)
    for (int row = 1; row <= 3; ++row) threeWinding_.ParamRowEdited(row);
  else if (IsLoad())
    loads_.BasesChanged(true);
  if (kind_ == ParamWindowKind::BalancedLoad) scenarios_.BasesChanged(true);
  updatePending_ = false;
  Notify();
}

void ParameterWindow::KeepPhysicalValues() {
  if (!UpdateChoiceEnabled()) return;
  // The reverse of KeepPerUnitValues. The physical column does not move here, so the transformer
  // panels are not told.
  for (int row = 1; row <= basic_; ++row)
    if (!IsTextRow(row) && !SkippedRow(row))
      if (const std::optional<float> v = grid_.Number(kPhysicalCol, row)) grid_.ToPerUnitRow(row, *v);
  if (IsLoad()) loads_.BasesChanged(false);
  if (kind_ == ParamWindowKind::BalancedLoad) scenarios_.BasesChanged(false);
  updatePending_ = false;
  Notify();
}

void ParameterWindow::CancelBaseChange() {
  // Putting the bases and their texts back is enough, because EditBase itself converts no row of
  // the grid.
  grid_.Bases() = saved_.bases;
  baseTexts_ = saved_.texts;
  problems_.ClearSheet(InputSheet::Bases);
  updatePending_ = false;
  Notify();
}

// --- sheets ---------------------------------------------------------------------------------------

bool ParameterWindow::SheetAvailable(ParamSheet sheet) const {
  switch (sheet) {
    case ParamSheet::Main:
      return true;
    case ParamSheet::Impedances:
      return kind_ == ParamWindowKind::TwoWindingTransformer || kind_ == ParamWindowKind::ThreeWindingTransformer;
    case ParamSheet::DamageCurves:
      return kind_ == ParamWindowKind::TwoWindingTransformer;
  }
  return false;
}

void ParameterWindow::SetSheet(ParamSheet sheet) {
  if (!SheetAvailable(sheet) || Component() == nullptr) return;
  sheet_ = sheet;
  if (sheet == ParamSheet::Impedances && kind_ == ParamWindowKind::ThreeWindingTransformer)
    threeWinding_.Refresh();
  else if (sheet == ParamSheet::Impedances)
    twoWinding_.ParamRowEdited(Slot(TwoWindingPar::X));
  Notify();
}

void ParameterWindow::SetAmpacityShown(bool shown) {
  ampacityShown_ = shown;
  Notify();
}

const std::string& ParameterWindow::AmpacityCell(int col) const {
  static const std::string kNone;
  const int first = FirstAmpacityRow(kind_);
  // The limits lie in consecutive rows: with a first row of 8, column 2 is row 10. A first row of
  // 0 or less means that the kind has none.
  return first > 0 && col >= 0 && col < kAmpacityLimits ? grid_.Cell(kPhysicalCol, first + col) : kNone;
}

void ParameterWindow::EditAmpacity(int col, std::string_view text) {
  const int first = FirstAmpacityRow(kind_);
  if (first <= 0 || col < 0 || col >= kAmpacityLimits) return;
  const int row = first + col;
  // The mark belongs to the ampacity sheet and is counted by limit, although the text itself goes
  // into the parameter grid. Column 0 is reported as "A1".
  const InputCell cell{InputSheet::Ampacity, col, 0};
  TakeCellText(cell, grid_.Cell(kPhysicalCol, row), text, [&] {
    grid_.SetCell(kPhysicalCol, row, text);
    const ParsedLine line = ParseNumbersLine(text, 1, false);
    if (line.count < 1 || line.errorSum != 0) {
      problems_.Mark(cell, NotANumber("A" + std::to_string(col + 1)));
    } else {
      problems_.Clear(cell);
      grid_.ToPerUnitRow(row, line.value[0]);
    }
  });
  Notify();
}

void ParameterWindow::EditImpedance(int row, std::string_view text) {
  if (!twoWinding_.IsInput(row)) return;
  TakeCellText({InputSheet::Impedances, 1, row}, twoWinding_.Cell(row), text, [&] { twoWinding_.EditRow(row, text); });
  Notify();
}

void ParameterWindow::EditThreeWinding(int row, std::string_view text) {
  if (!threeWinding_.IsInput(row)) return;
  TakeCellText({InputSheet::ThreeWinding, 1, row}, threeWinding_.Cell(row), text,
               [&] { threeWinding_.EditRow(row, text); });
  Notify();
}

void ParameterWindow::EditForcedPower(int col, std::string_view text) {
  if (col < 0 || col > 2) return;
  TakeCellText({InputSheet::ForcedPowers, col, 0}, threeWinding_.ForcedPowerCell(col), text,
               [&] { threeWinding_.EditForcedPower(col, text); });
  Notify();
}

void ParameterWindow::EditUserPower(int col, std::string_view text) {
  if (col < 0 || col > 1) return;
  TakeCellText({InputSheet::UserPowers, col, 0}, threeWinding_.UserPowerCell(col), text,
               [&] { threeWinding_.EditUserPower(col, text); });
  Notify();
}

bool ParameterWindow::EditCurve(int k, int r, std::string_view text) {
  const bool accepted = curves_.EditCell(k, r, text);
  // A refusal is explained only for the name row; in other rows the return value alone tells it.
  if (!accepted && r == curve_row::Name) messages_->Show(kSemicolonRefused);
  Notify();
  return accepted;
}

void ParameterWindow::ShowDamageCurve(int k) {
  TComp* c = Component();
  if (c == nullptr || kind_ != ParamWindowKind::TwoWindingTransformer) return;
  curves_.ShowDamageCurve(*c, k);
  Notify();
}

void ParameterWindow::ChooseCurveAir(int k, bool air) {
  curves_.ChooseAir(k, air);
  Notify();
}

void ParameterWindow::ChooseCurveUserPoints(int k, bool user) {
  TComp* c = Component();
  if (c == nullptr) return;
  curves_.ChooseUserPoints(*c, k, user);
  // Without user points the curve has nothing left for the point editor to edit.
  if (!user) curveEditor_.Dismiss();
  Notify();
}

void ParameterWindow::OpenUserCurve(int k) {
  TComp* c = Component();
  if (c == nullptr || k < 1 || k > kDamageCurves) return;
  curveEditor_.Open(*c, k);
  Notify();
}

void ParameterWindow::ChooseCurveColour(int k, int x, int y) {
  curves_.ChooseColour(k, x, y);
  Notify();
}

CurveDataTexts ParameterWindow::CurveDataPanel() const {
  const TComp* c = Component();
  if (c == nullptr) return CurveData(1, 1, "");
  // Voltage and power are read live, so the panel follows typed values before they are stored.
  return CurveData(LiveParam(*c, Slot(TwoWindingPar::V1)), LiveTrafoVAn(*this, *c), twoWinding_.Cell(imped_row::Z1));
}

bool ParameterWindow::Yyd() const {
  return kind_ == ParamWindowKind::ThreeWindingTransformer && grid_.Cell(kPhysicalCol, kConnectionRow) == kYYDText;
}

// Compares the text, so anything but "0" counts as the shifted position; ChoosePhaseShift writes
// "1" or "0".
bool ParameterWindow::PlusThirty() const { return grid_.Cell(kPhysicalCol, kPhaseShiftRow) != "0"; }

void ParameterWindow::ChooseConnection(bool yyd) {
  TComp* c = Component();
  if (c == nullptr || kind_ != ParamWindowKind::ThreeWindingTransformer) return;
  if (yyd) {
    grid_.SetCell(kPhysicalCol, kConnectionRow, kYYDText);
    // The earthing texts are replaced by placeholders, and their marks must go too, or Store would
    // refuse because of values that no longer exist. The component keeps its stored impedance.
    for (int row : kTertiaryEarthingRows) {
      grid_.SetCell(kPhysicalCol, row, kNoValueText);
      grid_.SetCell(kPerUnitCol, row, kNoValueText);
      problems_.Clear({InputSheet::Parameters, 0, row});
    }
  } else {
    // Only a real change to YYY brings the stored values back; choosing YYY again keeps what was
    // typed in these rows.
    if (grid_.Cell(kPhysicalCol, kConnectionRow) != kYYYText) {
      for (int row : kTertiaryEarthingRows) grid_.PutPhysical(row, c->GetPar(ParameterOfRow(row)));
      for (ThreeWindingPar ratio : {ThreeWindingPar::Z0Z1_13, ThreeWindingPar::Z0Z1_23}) {
        const std::string text = FloatToEngText(c->GetPar(ratio));
        grid_.SetCell(kPhysicalCol, RowOf(Slot(ratio)), text);
        grid_.SetCell(kPerUnitCol, RowOf(Slot(ratio)), text);
      }
    }
    grid_.SetCell(kPhysicalCol, kConnectionRow, kYYYText);
  }
  // The new connection shows before it is stored, which is why Cancel makes the same call with the
  // stored type.
  ShowThreeWindingConnection(*c, yyd);
  Notify();
}

void ParameterWindow::ChoosePhaseShift(bool plusThirty) {
  if (!PhaseShiftSelectable()) return;
  grid_.SetCell(kPhysicalCol, kPhaseShiftRow, plusThirty ? "1" : "0");
  Notify();
}

// --- storing ---------------------------------------------------------------------------------------

bool ParameterWindow::Store(TComp& c) {
  // Checks every row before the first one is written, so that a refusal leaves the component
  // wholly unchanged.
  if (!problems_.Any()) {
    // A number cell that does not read stores nothing at all.
    for (int i = 1; i <= count_; ++i) {
      const int row = RowOf(i);
      if (c.IsTextPar(i) || SkippedRow(row) || grid_.Number(kPhysicalCol, row)) continue;
      const std::string& name = grid_.Cell(kNameCol, row);
      problems_.Mark({InputSheet::Parameters, 0, row},
                     NotANumber(name.empty() ? "parameter " + std::to_string(i) : name));
      // One mark is enough to refuse, and the first bad row in parameter order gives the reason.
      break;
    }
  }
  if (problems_.Any()) {
    refusal_.Show(*messages_, problems_.FirstReason());
    Notify();
    return false;
  }
  refusal_.Withdraw(*messages_);
  bool modified = false;
  for (int i = 1; i <= count_; ++i) {
    const int row = RowOf(i);
    const std::string& text = grid_.Cell(kPhysicalCol, row);
    // A row the user left as filled stores nothing: the parameter keeps every digit.
    if (static_cast<std::size_t>(row) < filled_.size() && filled_[static_cast<std::size_t>(row)] == text) continue;
    if (c.IsTextPar(i)) {
      if (c.GetTextPar(i) != text) {
        c.PutTextPar(i, text);
        modified = true;
      }
      continue;
    }
    if (SkippedRow(row)) continue;
    // The value is present here: the check above has marked any number row that does not read, and
    // the method has then returned.
    const float value = *grid_.Number(kPhysicalCol, row);
    // Only a different value is written and counts as a change, so typing the same number again
    // does not mark the diagram as modified.
    if (c.GetPar(i) != value) {
      c.PutPar(i, value);
      modified = true;
    }
  }
  const PerUnitBases& bases = grid_.Bases();
  const TComp::PerUnitBases stored = c.GetVPref();
  if (stored.voltage != bases.vbase || stored.power != bases.sbase) {
    c.PutVPref(bases.vbase, bases.sbase);
    modified = true;
  }
  if (modified) diagram_.SetModified(true);
  // The shown texts become the new snapshot, so a further store while the window stays up compares
  // with what was stored last.
  for (int row = 0; row < grid_.RowCount() && static_cast<std::size_t>(row) < filled_.size(); ++row)
    filled_[static_cast<std::size_t>(row)] = grid_.Cell(kPhysicalCol, row);
  return true;
}

void ParameterWindow::AfterStore(TComp& c) {
  // An in-place panel still open on the component holds the values from before.
  if (diagram_.Editing().panelComponent == &c) editor_->HideParamPanel();
  CheckAmpacity(c, AmpageCheckOn(diagram_));
  const int applOp = diagram_.Calculation().applOp;
  // Only these two calculations work with tap changers, so the tap position is renewed only after
  // one of them.
  if (applOp == ApplOpCode::LoadFlowWithTapChangers || applOp == ApplOpCode::OutputVoltagesWithTapChangers)
    ShowTapPosition(c);
  // Calls the component's own procedure, after the store so that it finds the new values.
  c.GetRePro()(c);
  // The chart follows only if it shows the damage curves of this transformer.
  if (diagram_.FileLists().damageCurveTransformer == &c) diagram_.Events().chartCurvesChanged.Notify();
}

// True means that the window may be left. False keeps it, either for a base change still to be
// settled or for input that Store refuses.
bool ParameterWindow::Deactivate() {
  if (!shown_ || diagram_.Editing().closing) return true;
  if (updatePending_) return false;
  // The editor of the curve points keeps this window as it is while it is open.
  if (view_->PointerInHelpNote() || cancelled_ || curveEditor_.Visible()) return true;
  if (TComp* c = Component()) {
    if (!Store(*c)) return false;
    AfterStore(*c);
  }
  // The scenario window of the load keeps its parameter window up.
  if (!diagram_.Editing().overCopyCutFlag && !scenarios_.Visible() && shown_) Hide();
  Notify();
  return true;
}

bool ParameterWindow::Ok() {
  if (!OkEnabled()) return false;
  // Closed before storing, so the point editor does not outlive its window, not even when the
  // store is refused.
  curveEditor_.Dismiss();
  if (TComp* c = Component()) {
    if (!Store(*c)) return false;
    AfterStore(*c);
  }
  Hide();
  Notify();
  return true;
}

bool ParameterWindow::Apply() {
  TComp* c = Component();
  if (c == nullptr) return false;
  // The editor takes its points while it shows a user curve of the component (and redraws
  // the owner's curves then); the settings in the grid wait for the write-back, so that
  // Cancel still undoes them.
  const bool editorShowsUserCurve =
      curveEditor_.Visible() && curveEditor_.Component() == c && curves_.UserPoints(curveEditor_.Curve());
  if (editorShowsUserCurve) {
    // Points that the editor does not accept end the call before the view is notified.
    if (!curveEditor_.Apply()) return false;
  } else if (diagram_.FileLists().damageCurveTransformer == c) {
    RefreshDamageCurveChart(*c);
  }
  Notify();
  return true;
}

void ParameterWindow::Cancel() {
  // A pending base change must be settled first, by CancelBaseChange or by keeping one of the
  // columns.
  if (updatePending_) return;
  if (curveEditor_.Visible()) curveEditor_.Cancel();
  // From here until the next FormShow, Deactivate lets the window go without storing.
  cancelled_ = true;
  problems_.ClearAll();
  refusal_.Withdraw(*messages_);
  Hide();
  // Type 1 stands for YYY and any other stored value is shown as YYD, which undoes a connection
  // chosen but not stored.
  if (TComp* c = Component(); c != nullptr && kind_ == ParamWindowKind::ThreeWindingTransformer)
    ShowThreeWindingConnection(*c, c->GetPar(ThreeWindingPar::Type) != 1.0f);
  // Sent after Hide, because LiveParam gives the stored values again only once shown_ is false.
  diagram_.Events().chartCurvesChanged.Notify();
  Notify();
}

void ParameterWindow::DeleteKey() {
  // When the diagram takes the key, the window goes without storing its input.
  if (PassDeleteKeyToDiagram(diagram_, *editor_)) Dismiss();
}

void ParameterWindow::Hint() {
  const TComp* c = Component();
  if (c == nullptr || c->GetipMod() == nullptr) return;
  if (const HelpNote* note = c->GetipMod()->GetpHelp())
    diagram_.Events().helpNoteRequested.Notify(*note, kHelpNoteBounds);
}

std::vector<std::string> ParameterWindow::RowListing() const {
  std::vector<std::string> lines;
  // Starts at row 0, so the header line is part of the listing.
  for (int row = 0; row < grid_.RowCount(); ++row)
    lines.push_back(grid_.Cell(kNameCol, row) + "  " + grid_.Cell(kPhysicalCol, row));
  return lines;
}

}  // namespace netprot
