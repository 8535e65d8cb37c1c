/*
 * Holds the constants of one transmission line in three linked forms, per km, ohms over the whole
 * length and per unit, each as texts and values in rectangular and polar parts. An edited cell is
 * parsed, its polar or rectangular partner is recomputed, and Scale carries the result to the
 * other forms. Text that does not read as a number is marked in problems_, and any mark makes
 * Store refuse. Diagram events fill, bind, store or empty the window as lines are clicked,
 * dropped, replaced or deleted. Store writes the per-km values, never the ohm or per-unit ones,
 * and Leave stores before it hides, while Cancel hides without storing.
 */
#include "params/line_window.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/ports/message_button.h"
#include "model/text/deck_number_text.h"
#include "model/text/number_text.h"
#include "model/types/type_help_note.h"
#include "numeric/complex.h"
#include "overcurrent/ampacity.h"
#include "params/family_procedures.h"
#include "params/feeder_quantities.h"
#include "params/param_grid.h"
#include "params/window_kind.h"

namespace netprot {

namespace {

// Floor for length_ after an edit or SetValues, so that dividing by the length stays finite. Fill
// takes the line's own length unfloored, which is why the conversions still test length_ > 0.
constexpr float kShortestLength = 1e-4f;
// Computed rectangular parts below this show as 0.
constexpr float kShownZero = 0.001f;

// The parameters of the per-km rows R1, X1, R0, X0, B.
constexpr std::array<LinePar, kLineRectRows> kRectParameter = {LinePar::R1, LinePar::X1, LinePar::R0, LinePar::X0,
                                                               LinePar::B};
// The label arrays share the row order of kRectParameter: each resistance is followed by its
// reactance, and B stands alone at the end. The pair arithmetic in RectToPolar depends on this
// order.
constexpr std::array<std::string_view, kLineRectRows> kRectLabels = {"R1", "X1", "R0", "X0", "B"};
constexpr std::array<std::string_view, kLineRectRows> kPuRectLabels = {"r1", "x1", "r0", "x0", "b"};
// The literals are split after a hex escape because the escape would otherwise take in the digit
// that follows it as a further hex digit.
constexpr std::array<std::string_view, kLinePolarRows> kPolarLabels = {"|Z1|",
                                                                       "\xD8"
                                                                       "1(\xB0)",
                                                                       "|Z0|",
                                                                       "\xD8"
                                                                       "0(\xB0)"};
constexpr std::array<std::string_view, kLinePolarRows> kPuPolarLabels = {"|z1|",
                                                                         "\xD8"
                                                                         "1(\xB0)",
                                                                         "|z0|",
                                                                         "\xD8"
                                                                         "0(\xB0)"};
constexpr int kLengthEdit = 0, kSplitEdit = 1, kParallelEdit = 2;

// Every form owns two neighbouring columns of the problem sheet, the even one for its rectangular
// grid and the odd one for its polar grid. A form of value 1 has columns 2 and 3.
InputCell GridCell(LineForm form, bool polar, int row) {
  return {InputSheet::LineGrids, 2 * static_cast<int>(form) + (polar ? 1 : 0), row};
}

// The first number of a text, or nothing when the text holds none or the parser counted an error.
// Callers treat an empty result as input to be marked, not as zero.
std::optional<float> FirstNumber(std::string_view text) {
  const ParsedLine line = ParseNumbersLine(text, 1, false);
  if (line.count < 1 || line.errorSum != 0) return std::nullopt;
  return line.value[0];
}

}  // namespace

// Turns the other decimal mark into the one in use, so both keys type a decimal separator: with
// ',' in use a typed '.' becomes ','. Other characters pass unchanged.
char LineWindowKey(char typed, char separator) {
  if (separator == ',' && typed == '.') return ',';
  if (separator == '.' && typed == ',') return '.';
  return typed;
}

// The handlers capture this, so the window must stay at its address as long as the subscriptions
// live.
LineWindow::LineWindow(TCompSet& diagram) : diagram_(diagram) {
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) {
    if (line_.Of(&c)) LetGo(c);
  });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { Forget(); });
  dropped_ = diagram_.Events().lineDropped.Subscribe([this](TComp& line) { LineDropped(line); });
  clicked_ = diagram_.Events().componentClicked.Subscribe([this](TComp& c) {
    if (c.GetName() == kTransmissionLine) LineClicked(c);
  });
  deleting_ = diagram_.Events().componentDeleting.Subscribe([this](TComp& c) {
    if (c.GetName() == kTransmissionLine) LineRemoved(c);
  });
  // What the window held for the line is dropped, not stored over its new values.
  valuesReplaced_ = diagram_.Events().componentValuesReplaced.Subscribe([this](TComp& c) {
    if (!line_.Of(&c)) return;
    Fill(c);
    Notify();
  });
}

LineWindow::~LineWindow() = default;

// A null view brings back the built-in one, so the calls through view_ need no null test.
void LineWindow::SetView(LineWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

void LineWindow::Notify() { view_->Changed(); }

void LineWindow::Forget() {
  // The key is emptied before Hide, so that Hide finds no line here to work on when the component
  // has gone.
  line_ = {};
  problems_.ClearAll();
  if (shown_) Hide();
  Notify();
}

// --- texts and values -------------------------------------------------------------------------

std::string_view LineWindow::RectLabel(LineForm form, int row) {
  if (row < 0 || row >= kLineRectRows) return {};
  return (form == LineForm::PerUnit ? kPuRectLabels : kRectLabels)[static_cast<std::size_t>(row)];
}

std::string_view LineWindow::PolarLabel(LineForm form, int row) {
  if (row < 0 || row >= kLinePolarRows) return {};
  return (form == LineForm::PerUnit ? kPuPolarLabels : kPolarLabels)[static_cast<std::size_t>(row)];
}

const std::string& LineWindow::RectText(LineForm form, int row) const {
  // The result is a reference, so the empty text for a row out of range must outlive the call.
  static const std::string kNone;
  return row >= 0 && row < kLineRectRows ? F(form).rectText[static_cast<std::size_t>(row)] : kNone;
}

const std::string& LineWindow::PolarText(LineForm form, int row) const {
  static const std::string kNone;
  return row >= 0 && row < kLinePolarRows ? F(form).polarText[static_cast<std::size_t>(row)] : kNone;
}

float LineWindow::RectValue(LineForm form, int row) const {
  return row >= 0 && row < kLineRectRows ? F(form).rect[static_cast<std::size_t>(row)] : 0.0f;
}

float LineWindow::PolarValue(LineForm form, int row) const {
  return row >= 0 && row < kLinePolarRows ? F(form).polar[static_cast<std::size_t>(row)] : 0.0f;
}

bool LineWindow::RectYellow(LineForm form) const {
  // The whole grid turns yellow for one bad cell: only the column of the key is used, and the row
  // passed to GridCell does not matter.
  return problems_.Any(InputSheet::LineGrids, GridCell(form, false, 0).col);
}

bool LineWindow::PolarYellow(LineForm form) const {
  return problems_.Any(InputSheet::LineGrids, GridCell(form, true, 0).col);
}

const std::string& LineWindow::AmpacityText(int col) const {
  static const std::string kNone;
  return col >= 0 && col < kAmpacityLimits ? ampacity_[static_cast<std::size_t>(col)] : kNone;
}

// --- conversions ---------------------------------------------------------------------------

bool LineWindow::RectToPolar(LineForm form, int row) {
  FormValues& f = F(form);
  // B has no polar partner, so it is parsed alone and leaves the polar cells untouched.
  if (row == line_rect::B) {
    const std::optional<float> b = FirstNumber(f.rectText[line_rect::B]);
    if (!b) {
      problems_.Mark(GridCell(form, false, row), NotANumber(RectLabel(form, row)));
      return false;
    }
    problems_.Clear(GridCell(form, false, row));
    f.rect[line_rect::B] = *b;
    return true;
  }
  // Rounds down to the first row of the pair: rows 2 and 3 both give 2. The polar grid keeps
  // magnitude and angle at the same two indices.
  const int r = row / 2 * 2;
  const std::optional<float> resistance = FirstNumber(f.rectText[static_cast<std::size_t>(r)]);
  const std::optional<float> reactance = FirstNumber(f.rectText[static_cast<std::size_t>(r + 1)]);
  // Both texts must read before any value changes, so a half-typed cell leaves the last good pair
  // in place. The mark goes on the edited row, but its reason names the row that failed, the
  // resistance first when both do.
  if (!resistance || !reactance) {
    problems_.Mark(GridCell(form, false, row), NotANumber(RectLabel(form, resistance ? r + 1 : r)));
    return false;
  }
  // The mark may sit on either row of the pair, depending on which one was edited, so both are
  // cleared.
  problems_.Clear(GridCell(form, false, r));
  problems_.Clear(GridCell(form, false, r + 1));
  f.rect[static_cast<std::size_t>(r)] = *resistance;
  f.rect[static_cast<std::size_t>(r + 1)] = *reactance;
  // A resistance of 3 and a reactance of 4 give a magnitude of 5 and an angle of about 53.13
  // degrees.
  const TComplex z{*resistance, *reactance};
  f.polar[static_cast<std::size_t>(r)] = static_cast<float>(ComplexAbs(z));
  f.polar[static_cast<std::size_t>(r + 1)] = Degrees(z);
  f.polarText[static_cast<std::size_t>(r)] = ShortText(f.polar[static_cast<std::size_t>(r)]);
  f.polarText[static_cast<std::size_t>(r + 1)] = ShortText(f.polar[static_cast<std::size_t>(r + 1)]);
  return true;
}

// The reverse of RectToPolar for one magnitude and angle pair, with the same rule that nothing
// changes unless both texts read. The polar cells keep what was typed, even where the rectangular
// parts are limited below.
bool LineWindow::PolarToRect(LineForm form, int row) {
  FormValues& f = F(form);
  const int p = row / 2 * 2;
  const std::optional<float> magnitude = FirstNumber(f.polarText[static_cast<std::size_t>(p)]);
  const std::optional<float> angle = FirstNumber(f.polarText[static_cast<std::size_t>(p + 1)]);
  if (!magnitude || !angle) {
    problems_.Mark(GridCell(form, true, row), NotANumber(PolarLabel(form, magnitude ? p + 1 : p)));
    return false;
  }
  problems_.Clear(GridCell(form, true, p));
  problems_.Clear(GridCell(form, true, p + 1));
  f.polar[static_cast<std::size_t>(p)] = *magnitude;
  f.polar[static_cast<std::size_t>(p + 1)] = *angle;
  // A magnitude of 2 at 120 degrees gives the parts -1 and about 1.732; the first is then held as
  // 0 and shown as "0".
  const float parts[2] = {*magnitude * std::cos(Radians(*angle)), *magnitude * std::sin(Radians(*angle))};
  for (int k = 0; k < 2; ++k) {
    // A line has no negative resistance or reactance; small parts keep every digit.
    const std::size_t r = static_cast<std::size_t>(p + k);
    // Value and text can differ here: a part of 0.0005 is shown as "0" while rect keeps 0.0005,
    // and for the per-km form it is the value that Store writes.
    f.rect[r] = std::max(parts[k], 0.0f);
    f.rectText[r] = parts[k] < kShownZero ? std::string("0") : ShortText(parts[k]);
  }
  return true;
}

// Computes every value and text of one form from another. B has its own factor because a
// susceptance scales inversely to an impedance when the base changes, though both grow with
// length. The source form is only read, so the cell being typed in keeps its text.
void LineWindow::Scale(LineForm from, LineForm to, float factor, float bFactor) {
  const FormValues& s = F(from);
  FormValues& t = F(to);
  for (int i = 0; i < kLineRectRows; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    t.rect[k] = (i == line_rect::B ? bFactor : factor) * s.rect[k];
    t.rectText[k] = ShortText(t.rect[k]);
  }
  // Only magnitudes scale. The angle, one index further on, is copied with its text, which holds
  // because the factors are positive.
  for (int p : {line_polar::Z1, line_polar::Z0}) {
    const std::size_t k = static_cast<std::size_t>(p);
    t.polar[k] = factor * s.polar[k];
    t.polarText[k] = ShortText(t.polar[k]);
    t.polar[k + 1] = s.polar[k + 1];
    t.polarText[k + 1] = s.polarText[k + 1];
  }
  // Both grids of the target have just been overwritten, so marks on their former texts no longer
  // apply.
  for (int col : {2 * static_cast<int>(to), 2 * static_cast<int>(to) + 1})
    for (int row = 0; row < kLineRectRows; ++row) problems_.Clear({InputSheet::LineGrids, col, row});
}

// With a Zbase of 100, 10 ohms become 0.1 per unit and a susceptance of 1e-4 becomes 0.01. Without
// usable bases the ohm numbers are copied as they are.
void LineWindow::OhmsToPerUnit() {
  if (bases_.Usable())
    Scale(LineForm::Ohms, LineForm::PerUnit, 1 / bases_.Zbase(), bases_.Zbase());
  else
    Scale(LineForm::Ohms, LineForm::PerUnit, 1, 1);
}

// Ohms must come first, since both the per-unit form and k0 are computed from them.
void LineWindow::PerKmEdited() {
  Scale(LineForm::PerKm, LineForm::Ohms, length_, length_);
  OhmsToPerUnit();
  ShowK0();
}

// Takes the per-unit form as given and derives the other two. With Zbase 100 and length 2, a
// resistance of 0.1 gives 10 ohms and 5 ohms per km, and a susceptance of 0.01 gives 1e-4 in all
// and 5e-5 per km. Without usable bases nothing changes. k0 is left to the caller.
void LineWindow::PerUnitEdited() {
  if (!bases_.Usable()) return;
  const float zb = bases_.Zbase();
  Scale(LineForm::PerUnit, LineForm::Ohms, zb, 1 / zb);
  if (length_ > 0)
    Scale(LineForm::PerUnit, LineForm::PerKm, zb / length_, 1 / (zb * length_));
  else
    Scale(LineForm::PerUnit, LineForm::PerKm, zb, 1 / zb);
}

void LineWindow::ShowK0() {
  const FormValues& ohms = F(LineForm::Ohms);
  const TComplex z1{ohms.rect[line_rect::R1], ohms.rect[line_rect::X1]};
  const TComplex z0{ohms.rect[line_rect::R0], ohms.rect[line_rect::X0]};
  // The earth-return factor (z0 - z1) / (3 z1). With z1 = 1 + 1j and z0 = 4 + 4j it is 1; with
  // equal impedances, as in the defaults, it is 0. Length cancels out of the ratio.
  const TComplex k0 = ComplexDiv(ComplexSub(z0, z1), ComplexScale(z1, 3));
  // Only a positive or zero imaginary part needs a written plus, as a negative one brings its own
  // minus.
  k0_ = "k0 = " + FloatToDeck6Signed(k0.re) + (k0.im >= 0 ? " +" : " ") + FloatToDeck6Signed(k0.im) + " j";
  k0Polar_ =
      "k0 = " + FloatToDeck6Signed(static_cast<float>(ComplexAbs(k0))) + " > " + FloatToText2Dec(Degrees(k0)) + "\xB0";
}

// --- filling and binding ---------------------------------------------------------------------

void LineWindow::Fill(TComp& line) {
  // Any typing run belongs to the values being replaced, so it ends before they go.
  cellRun_.End();
  line_ = ComponentKey(&line);
  problems_.ClearAll();
  FormValues& km = F(LineForm::PerKm);
  for (int i = 0; i < kLineRectRows; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    km.rect[k] = line.GetPar(kRectParameter[k]);
    km.rectText[k] = FloatToText12(km.rect[k]);
  }
  length_ = line.GetPar(LinePar::Length);
  lengthText_ = FloatToText12(length_);
  splitText_ = FloatToText12(line.GetPar(LinePar::S1));
  // A stored count of zero or less is shown as 1, and a later Store writes that 1 into the line.
  const float parallel = line.GetPar(LinePar::Parall);
  parallelText_ = FloatToText12(parallel > 0 ? parallel : 1.0f);
  // RectToPolar reads the cell texts, so these had to be set first. One row stands for its pair,
  // and B needs no conversion.
  RectToPolar(LineForm::PerKm, line_rect::R1);
  RectToPolar(LineForm::PerKm, line_rect::R0);
  Scale(LineForm::PerKm, LineForm::Ohms, length_, length_);
  // The bases must be loaded before OhmsToPerUnit, which divides by their Zbase.
  bases_.Load(line);
  OhmsToPerUnit();
  for (int col = 0; col < kAmpacityLimits; ++col)
    ampacity_[static_cast<std::size_t>(col)] = FloatToText12(line.GetPar(Slot(LinePar::A1) + col));
  curve_.Fill(line);
  ShowK0();
  cancelled_ = false;
  Notify();
}

void LineWindow::Bind(TComp& line) {
  // Only ties the window to the line and takes its caption. The values come from Fill or Defaults,
  // neither of which sets the caption.
  line_ = ComponentKey(&line);
  caption_ = line.GetLabel().Caption();
  Notify();
}

void LineWindow::Defaults() {
  cellRun_.End();
  problems_.ClearAll();
  length_ = 1.0f;
  lengthText_ = "1";
  splitText_ = std::string("0") + GetDecimalSeparator() + "5";
  parallelText_ = "1";
  bases_.SetDefaults();
  FormValues& km = F(LineForm::PerKm);
  km.rect = {1, 1, 1, 1, 1e-6f};
  km.rectText = {"1", "1", "1", "1", "1e-6"};
  for (int p : {line_polar::Z1, line_polar::Z0}) {
    // The polar form of 1 + 1j, matching the rectangular defaults set above.
    km.polar[static_cast<std::size_t>(p)] = std::sqrt(2.0f);
    km.polar[static_cast<std::size_t>(p + 1)] = 45.0f;
    km.polarText[static_cast<std::size_t>(p)] = ShortText(std::sqrt(2.0f));
    km.polarText[static_cast<std::size_t>(p + 1)] = ShortText(45.0f);
  }
  F(LineForm::Ohms) = km;
  F(LineForm::PerUnit) = km;
  ampacity_ = {"0", "0", "0", "0"};
  // The curve page takes its name from the bound line, so Bind has to run before Defaults; without
  // a line the name is empty.
  const TComp* line = Component();
  curve_.Defaults(line != nullptr ? line->GetLabel().Caption() : std::string());
  ShowK0();
  Notify();
}

void LineWindow::Show() {
  if (Component() == nullptr) return;
  if (!shown_) {
    shown_ = true;
    view_->SetShown(true);
  }
  Notify();
}

// Takes a ready set of per-km constants as if all cells had been typed at once. The length edit
// shows the given length, while length_ is kept at or above kShortestLength for the conversions.
void LineWindow::SetValues(const LinePerKm& v) {
  cellRun_.End();
  FormValues& km = F(LineForm::PerKm);
  km.rect = {v.r1, v.x1, v.r0, v.x0, v.b};
  for (int i = 0; i < kLineRectRows; ++i)
    km.rectText[static_cast<std::size_t>(i)] = FloatToText12(km.rect[static_cast<std::size_t>(i)]);
  RectToPolar(LineForm::PerKm, line_rect::R1);
  RectToPolar(LineForm::PerKm, line_rect::R0);
  lengthText_ = FloatToText12(v.length);
  length_ = std::max(v.length, kShortestLength);
  problems_.Clear({InputSheet::LineEdits, kLengthEdit, 0});
  PerKmEdited();
  Notify();
}

// --- editing -----------------------------------------------------------------------------------

void LineWindow::Activate(LineForm form, bool polar) {
  active_ = form;
  activePolar_ = polar;
  Notify();
}

// One form's values changed: the other forms follow it.
void LineWindow::FormEdited(LineForm form) {
  // The per-km and per-unit branches each leave out the form that was edited. PerKmEdited shows k0
  // itself, hence the early return.
  if (form == LineForm::PerKm) {
    PerKmEdited();
    return;
  }
  if (form == LineForm::Ohms) {
    // Ohms are spread over the length: 4 ohms over length 2 give 2 per km, and B is divided in the
    // same way. A length of 0 leaves the numbers as they are.
    Scale(LineForm::Ohms, LineForm::PerKm, length_ > 0 ? 1 / length_ : 1, length_ > 0 ? 1 / length_ : 1);
    OhmsToPerUnit();
  } else {
    PerUnitEdited();
  }
  ShowK0();
}

void LineWindow::TakeCellText(LineForm form, bool polar, int row, std::string_view text) {
  const std::size_t k = static_cast<std::size_t>(row);
  std::string& cell = polar ? F(form).polarText[k] : F(form).rectText[k];
  cellRun_.Type(
      GridCell(form, polar, row), cell, text, [this] { return Saved(); }, [this](const Values& v) { Restore(v); },
      [&] {
        // The conversions read the stored cell, not the argument, so the text goes in first. The
        // other forms follow only when the pair reads; otherwise they keep their last good values.
        cell = std::string(text);
        if (polar ? PolarToRect(form, row) : RectToPolar(form, row)) FormEdited(form);
      });
  Notify();
}

void LineWindow::EditRect(LineForm form, int row, std::string_view text) {
  if (Component() == nullptr || row < 0 || row >= kLineRectRows) return;
  Activate(form, false);
  TakeCellText(form, false, row, text);
}

void LineWindow::EditPolar(LineForm form, int row, std::string_view text) {
  if (Component() == nullptr || row < 0 || row >= kLinePolarRows) return;
  Activate(form, true);
  TakeCellText(form, true, row, text);
}

// The state a cell run can put back. The length and the bases are not part of it, so EditLength
// and EditBase end the run first; otherwise a restore could bring back forms computed from the
// former length or bases.
LineWindow::Values LineWindow::Saved() const { return {forms_, problems_, k0_, k0Polar_}; }

void LineWindow::Restore(const Values& v) {
  forms_ = v.forms;
  problems_ = v.problems;
  k0_ = v.k0;
  k0Polar_ = v.k0Polar;
}

void LineWindow::EditLength(std::string_view text) {
  cellRun_.End();
  lengthText_ = std::string(text);
  const InputCell cell{InputSheet::LineEdits, kLengthEdit, 0};
  const std::optional<float> length = FirstNumber(text);
  // Unreadable text stays in the edit with a mark, and length_ and all forms keep the previous
  // length.
  if (!length) {
    problems_.Mark(cell, NotANumber("Length"));
    Notify();
    return;
  }
  problems_.Clear(cell);
  // The conversions need a length; the edit keeps what was typed.
  length_ = std::max(*length, kShortestLength);
  PerKmEdited();
  Notify();
}

void LineWindow::EditSplit(std::string_view text) {
  splitText_ = std::string(text);
  const InputCell cell{InputSheet::LineEdits, kSplitEdit, 0};
  if (FirstNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell, NotANumber("s1"));
  Notify();
}

void LineWindow::EditParallel(std::string_view text) {
  parallelText_ = std::string(text);
  const InputCell cell{InputSheet::LineEdits, kParallelEdit, 0};
  if (FirstNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell, NotANumber("parall"));
  Notify();
}

void LineWindow::EditAmpacity(int col, std::string_view text) {
  if (col < 0 || col >= kAmpacityLimits) return;
  ampacity_[static_cast<std::size_t>(col)] = std::string(text);
  const InputCell cell{InputSheet::LineAmpacity, col, 0};
  if (FirstNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell, NotANumber("A" + std::to_string(col + 1)));
  Notify();
}

void LineWindow::SetPanelShown(int panel, bool shown) {
  // kAmpacityPanel is itself a valid index, the highest one.
  if (panel < 0 || panel > kAmpacityPanel) return;
  panels_[static_cast<std::size_t>(panel)] = shown;
  Notify();
}

// --- bases -------------------------------------------------------------------------------------

void LineWindow::EditBase(BaseEdits::Edit edit, std::string_view text, int keyCode) {
  cellRun_.End();
  // Goes out before the edit is taken, and only for a key on which the base edits act.
  if (BaseEdits::KeyActs(keyCode, text)) diagram_.Events().perUnitCalculatorDismissed.Notify();
  bases_.EditBase(edit, text, keyCode);
  Notify();
}

// After a base change the ohm and per-km values stay and the per-unit form is recomputed. With
// Zbase now 50, 10 ohms read 0.2 per unit.
void LineWindow::KeepPhysicalValues() {
  cellRun_.End();
  if (!bases_.UpdateChoiceEnabled()) return;
  OhmsToPerUnit();
  bases_.ChoiceMade();
  Notify();
}

void LineWindow::KeepPerUnitValues() {
  cellRun_.End();
  if (!bases_.UpdateChoiceEnabled()) return;
  PerUnitEdited();
  ShowK0();
  bases_.ChoiceMade();
  Notify();
}

void LineWindow::CancelBaseChange() {
  bases_.CancelChange();
  Notify();
}

// --- the damage-curve page -------------------------------------------------------------------

void LineWindow::SetPage(LinePage page) {
  page_ = page;
  if (page != LinePage::DamageCurve) curveHint_ = false;
  Notify();
}

void LineWindow::SetCurveHintShown(bool shown) {
  // The hint belongs to the damage-curve page; a request to show it from another page turns it
  // off.
  curveHint_ = shown && page_ == LinePage::DamageCurve;
  Notify();
}

bool LineWindow::EditCurve(int row, std::string_view text) {
  const bool accepted = curve_.EditRow(row, text);
  if (!accepted && row == line_curve_row::Name) messages_->Show(kSemicolonRefused);
  Notify();
  // Every change on the page ends with the chart drawn again.
  if (accepted) diagram_.Events().chartCurvesChanged.Notify();
  return accepted;
}

void LineWindow::ChooseCurveColour(int col, int row) {
  curve_.ChooseColour(col, row);
  Notify();
  diagram_.Events().chartCurvesChanged.Notify();
}

void LineWindow::SendDamageCurve() {
  TComp* line = Component();
  if (line == nullptr) return;
  curve_.Send(*line);
  Notify();
}

bool LineWindow::CurveApply() {
  TComp* line = Component();
  if (line == nullptr) return false;
  if (!curve_.Store(*line)) {
    refusal_.Show(*messages_, problems_.FirstReason());
    Notify();
    return false;
  }
  // problems_ also holds marks from the line's other inputs, so storing the curve alone withdraws
  // the refusal only when no mark is left.
  if (!problems_.Any()) refusal_.Withdraw(*messages_);
  diagram_.Events().chartCurvesChanged.Notify();
  cancelled_ = false;
  Notify();
  return true;
}

bool LineWindow::CurveOk() {
  // Stores the whole window, not just the curve page. A refusal leaves it open and the chart is
  // not told.
  if (!Ok()) return false;
  diagram_.Events().chartCurvesChanged.Notify();
  return true;
}

void LineWindow::CurveCancel() {
  if (TComp* line = Component()) curve_.Restore(*line);
  Cancel();
}

// --- storing and leaving -----------------------------------------------------------------------

bool LineWindow::Store() {
  TComp* line = Component();
  return line != nullptr && Store(*line);
}

// Checks everything before it writes the constants, and marks all unreadable edits in one pass, so
// the user sees each of them while the message gives the first reason. The length comes from its
// text, not from length_: a typed 0 is stored as 0, although the conversions used kShortestLength.
bool LineWindow::Store(TComp& c) {
  const std::optional<float> length = FirstNumber(lengthText_);
  const std::optional<float> split = FirstNumber(splitText_);
  const std::optional<float> parallel = FirstNumber(parallelText_);
  if (!length) problems_.Mark({InputSheet::LineEdits, kLengthEdit, 0}, NotANumber("Length"));
  if (!split) problems_.Mark({InputSheet::LineEdits, kSplitEdit, 0}, NotANumber("s1"));
  if (!parallel) problems_.Mark({InputSheet::LineEdits, kParallelEdit, 0}, NotANumber("parall"));
  std::array<float, kAmpacityLimits> limits{};
  for (int col = 0; col < kAmpacityLimits; ++col) {
    const std::optional<float> limit = FirstNumber(ampacity_[static_cast<std::size_t>(col)]);
    if (limit)
      limits[static_cast<std::size_t>(col)] = *limit;
    else
      problems_.Mark({InputSheet::LineAmpacity, col, 0}, NotANumber("A" + std::to_string(col + 1)));
  }
  // The curve page writes into the line itself, so it is reached only when nothing is marked.
  if (problems_.Any() || !curve_.Store(c)) {
    refusal_.Show(*messages_, problems_.FirstReason());
    Notify();
    return false;
  }
  refusal_.Withdraw(*messages_);
  bool modified = false;
  // Writes only values that differ, so that storing an unchanged window does not mark the diagram
  // as modified.
  const auto put = [&](int i, float value) {
    if (c.GetPar(i) == value) return;
    c.PutPar(i, value);
    modified = true;
  };
  // The values themselves, not their texts of five digits.
  const FormValues& km = F(LineForm::PerKm);
  for (int i = 0; i < kLineRectRows; ++i)
    put(Slot(kRectParameter[static_cast<std::size_t>(i)]), km.rect[static_cast<std::size_t>(i)]);
  put(Slot(LinePar::Length), *length);
  put(Slot(LinePar::S1), *split);
  put(Slot(LinePar::Parall), *parallel);
  const PerUnitBases& b = bases_.Bases();
  const TComp::PerUnitBases stored = c.GetVPref();
  if (stored.voltage != b.vbase || stored.power != b.sbase) {
    c.PutVPref(b.vbase, b.sbase);
    modified = true;
  }
  for (int col = 0; col < kAmpacityLimits; ++col) put(Slot(LinePar::A1) + col, limits[static_cast<std::size_t>(col)]);
  if (modified) diagram_.SetModified(true);
  return true;
}

// Does not store: Ok and Leave do that before they call it. It sends no change notice either,
// which is left to the callers.
void LineWindow::Hide() {
  shown_ = false;
  view_->SetShown(false);
  if (!diagram_.Editing().closing && !cancelled_) {
    // Whatever the menu item says: closing the window marks the lines over their limits.
    for (CompHandle c : diagram_.Lists().components)
      if (c->IsInUse() && IsTransmissionLine(*c)) CheckAmpacity(*c, true);
    editor_->HideParamPanel();
    if (TComp* line = Component()) line->GetRePro()(*line);
  }
  // A cancel counts for one hide only; the next one checks the lines again.
  cancelled_ = false;
}

bool LineWindow::Ok() {
  // A refused store keeps the window open. When the line has gone there is nothing to store and
  // the window just hides.
  if (TComp* line = Component(); line != nullptr && !Store(*line)) return false;
  Hide();
  Notify();
  return true;
}

void LineWindow::Cancel() {
  // Must be set before Hide, which reads it to skip the ampacity check and the line's own
  // procedure, and then resets it.
  cancelled_ = true;
  problems_.ClearAll();
  refusal_.Withdraw(*messages_);
  Hide();
  // The hide itself leaves the in-place panel alone after a cancel.
  if (!diagram_.Editing().closing) editor_->HideParamPanel();
  Notify();
}

void LineWindow::Hint() { ShowTypeHelpNote(diagram_, Component(), kParameterHelpNoteBounds); }

void LineWindow::DeleteKey() {
  if (Component() != nullptr) PassDeleteKeyToDiagram(diagram_, *editor_);
}

bool LineWindow::Deactivate() {
  // The per-unit calculator opened from the window is used beside it.
  if (shown_ && diagram_.Editing().perUnitCalculatorShown) return false;
  return Leave();
}

// True means the caller may go on, false that the window stays with its line. A window that is not
// shown, a closing diagram and the copy or cut flag return true without storing. An open
// base-update panel blocks, since its choice is still pending, and so does a refused Store.
bool LineWindow::Leave(bool forALine) {
  if (!shown_ || diagram_.Editing().closing || diagram_.Editing().overCopyCutFlag) return true;
  // The note is read beside the window, but a click on a line asks for that line.
  if (bases_.UpdatePanelShown() || (!forALine && TypeHelpNoteShown(Component()))) return false;
  if (TComp* line = Component(); line != nullptr && !Store(*line)) return false;
  Hide();
  Notify();
  return true;
}

void LineWindow::LineClicked(TComp& line) {
  // When the open window cannot be left, the click changes nothing and the former line keeps its
  // input.
  if (Visible() && !Leave(true)) return;
  // Fill comes before Show, which does nothing without a line. With the box unticked the line is
  // still bound, but the window is neither filled nor opened.
  if (ParamWindowBoxTicked(line, ParamWindowGroup::Lines)) {
    Fill(line);
    Show();
  }
  Bind(line);
}

// Deleting the window's own line lets go of it. Deleting another one only leaves the window, which
// stores its line as usual.
void LineWindow::LineRemoved(TComp& line) {
  if (line_.Of(&line)) {
    LetGo(line);
    return;
  }
  Leave();
  Notify();
}

void LineWindow::LetGo(const TComp& line) {
  // A line being deleted is kept for undo: the open window goes into it first, so that the
  // undo brings the line back with what was typed.
  if (shown_ && !diagram_.Editing().closing)
    if (TComp* kept = line_.KeptForUndo(diagram_); kept == &line) Store(*kept);
  Forget();
}

void LineWindow::LineDropped(TComp& line) {
  const bool box = HasParamWindowGroup(diagram_.Settings().paramWindowGroups, ParamWindowGroup::Lines);
  // A window that keeps another line's input is not taken over: the new line gets its
  // values from a window of its own.
  if (shown_ && !line_.Of(&line) && !Leave()) {
    // Lives only for this block and is never shown: it puts the defaults into the new line, while
    // the open window keeps its own line and texts.
    LineWindow fresh(diagram_);
    fresh.SetEditor(*editor_);
    fresh.Bind(line);
    fresh.Defaults();
    fresh.Store();
    return;
  }
  // Bind, Defaults and Store must run in this order: the defaults need the line's caption, and
  // Store writes what Defaults has set. The values are stored whether or not the window is shown.
  Bind(line);
  Defaults();
  if (box) Show();
  Store();
  ShowK0();
  Notify();
}

}  // namespace netprot
