#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"
#include "params/base_edits.h"
#include "params/cell_edit_run.h"
#include "params/invalid_inputs.h"
#include "params/line_curve_page.h"
#include "platform/signal.h"
#include "platform/window_view.h"

namespace netprot {

class TComp;
class TCompSet;

// The three forms of a line's impedances: per km, ohms of the whole line, per unit of the
// line's bases.
enum class LineForm { PerKm, Ohms, PerUnit };
inline constexpr int kLineForms = 3;
// Rows of the rectangular grids (R1, X1, R0, X0, B) and of the polar ones.
namespace line_rect {
inline constexpr int R1 = 0, X1 = 1, R0 = 2, X0 = 3, B = 4;
}
namespace line_polar {
inline constexpr int Z1 = 0, Phi1 = 1, Z0 = 2, Phi0 = 3;
}
inline constexpr int kLineRectRows = 5;
inline constexpr int kLinePolarRows = 4;

enum class LinePage { Parameters, DamageCurve };

// The per-km values of a line, as the impedance sum hands them over.
struct LinePerKm {
  float r1 = 0, x1 = 0, r0 = 0, x0 = 0, b = 0, length = 1;
};

// What the line window's rules need of the window on the screen.
using LineWindowView = WindowView;

// `FormKeyPress` of the line window: a '.' typed while the program's decimal separator is
// ',' becomes ',', a ',' typed while it is '.' becomes '.'; every other key stays. The
// window sees only the keys typed while none of its controls has the keyboard.
char LineWindowKey(char typed, char separator);

// The transmission line window: the line's series and zero-sequence impedances and its
// susceptance per km, for the whole line and per unit, each rectangular and polar; the
// earth-return factor; the sections, parallel lines and current limits; and its damage
// curve. The line is written from the values the window holds (not from their shorter
// texts) when the window is left or on OK, never on Cancel, and not while an entry does
// not read as a number.
class LineWindow {
 public:
  explicit LineWindow(TCompSet& diagram);
  ~LineWindow();
  LineWindow(const LineWindow&) = delete;
  LineWindow& operator=(const LineWindow&) = delete;
  void SetView(LineWindowView* view);

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // The editor whose in-place panel the window hides and whose Delete key it passes on;
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }

  // --- binding (the line's type procedures) --------------------------------------------
  void Fill(TComp& line);
  void Bind(TComp& line);
  // The values of a line placed by the user.
  void Defaults();
  void Show();
  bool Visible() const { return shown_; }
  // The line on show while the diagram holds it; none once it left the diagram.
  TComp* Component() const { return line_.In(diagram_); }
  const std::string& Caption() const { return caption_; }
  // Values put in from outside (the impedance sum), as if typed per km.
  void SetValues(const LinePerKm& values);
  // Writes the window into the line; false (nothing written) when an entry does not read.
  bool Store();

  // --- the parameters page -------------------------------------------------------------
  static std::string_view RectLabel(LineForm form, int row);
  static std::string_view PolarLabel(LineForm form, int row);
  const std::string& RectText(LineForm form, int row) const;
  const std::string& PolarText(LineForm form, int row) const;
  float RectValue(LineForm form, int row) const;
  float PolarValue(LineForm form, int row) const;
  void EditRect(LineForm form, int row, std::string_view text);
  void EditPolar(LineForm form, int row, std::string_view text);
  bool RectYellow(LineForm form) const;
  bool PolarYellow(LineForm form) const;
  // The grid last clicked is white, the others grey.
  LineForm ActiveForm() const { return active_; }
  bool ActivePolar() const { return activePolar_; }
  void Activate(LineForm form, bool polar);

  const std::string& LengthText() const { return lengthText_; }
  const std::string& SplitText() const { return splitText_; }
  const std::string& ParallelText() const { return parallelText_; }
  void EditLength(std::string_view text);
  void EditSplit(std::string_view text);
  void EditParallel(std::string_view text);
  bool LengthYellow() const { return problems_.Has({InputSheet::LineEdits, 0, 0}); }
  bool EditYellow(int edit) const { return problems_.Has({InputSheet::LineEdits, edit, 0}); }
  float Length() const { return length_; }

  const std::string& AmpacityText(int col) const;
  void EditAmpacity(int col, std::string_view text);
  bool AmpacityYellow() const { return problems_.Any(InputSheet::LineAmpacity); }

  // "k0 = ..." rectangular and polar.
  const std::string& K0Text() const { return k0_; }
  const std::string& K0PolarText() const { return k0Polar_; }

  // The panels shown below the length: per km, ohms, per unit, current limits.
  bool PanelShown(int panel) const { return panels_[static_cast<std::size_t>(panel)]; }
  void SetPanelShown(int panel, bool shown);
  static constexpr int kAmpacityPanel = 3;

  // --- bases ----------------------------------------------------------------------------
  const BaseEdits& Bases() const { return bases_; }
  void EnterBase() { bases_.Enter(); }
  void EditBase(BaseEdits::Edit edit, std::string_view text, int keyCode = 0);
  // "Ohm,  /km values": the per-unit values stay.
  void KeepPerUnitValues();
  // "per unit values": the per-km and ohm values stay.
  void KeepPhysicalValues();
  void CancelBaseChange();

  // --- the damage-curve page ------------------------------------------------------------
  LinePage Page() const { return page_; }
  // Another page: leaving the damage-curve page puts its "Hint" up.
  void SetPage(LinePage page);
  // "Hint" of the damage-curve page, a toggle: the note on the curve's rows.
  bool CurveHintShown() const { return curveHint_; }
  void SetCurveHintShown(bool shown);
  const LineCurvePage& Curve() const { return curve_; }
  bool EditCurve(int row, std::string_view text);
  void ChooseCurveColour(int col, int row);
  void SendDamageCurve();
  bool CurveApply();
  bool CurveOk();
  void CurveCancel();

  // --- leaving --------------------------------------------------------------------------
  bool Ok();
  void Cancel();
  // "Hint": the line type's help note; the window stays while it shows.
  void Hint();
  // The Delete key that no input of the window took goes to the diagram while a line is
  // bound.
  void DeleteKey();
  // The window loses the focus: stores and hides as `Leave` does, but stays as it is while
  // the per-unit calculator is on show. False when it keeps its input.
  bool Deactivate();
  // A click on a line (announced by its type procedure): the window is filled and shown
  // while the "transmission lines" box is ticked, and bound in any case.
  void LineClicked(TComp& line);
  // A line is being deleted: the window open on it is written into it and closes; on another
  // line it is left.
  void LineRemoved(TComp& line);
  // A line dropped from the palette takes the window's defaults.
  void LineDropped(TComp& line);

 private:
  struct FormValues {
    std::array<float, kLineRectRows> rect{};
    std::array<float, kLinePolarRows> polar{};
    std::array<std::string, kLineRectRows> rectText{};
    std::array<std::string, kLinePolarRows> polarText{};
    friend bool operator==(const FormValues&, const FormValues&) = default;
  };
  FormValues& F(LineForm form) { return forms_[static_cast<std::size_t>(form)]; }
  const FormValues& F(LineForm form) const { return forms_[static_cast<std::size_t>(form)]; }

  // Everything an edit of an impedance cell can change.
  struct Values {
    std::array<FormValues, kLineForms> forms;
    InvalidInputs problems;
    std::string k0, k0Polar;
    friend bool operator==(const Values&, const Values&) = default;
  };
  Values Saved() const;
  void Restore(const Values& v);
  // A text typed into an impedance cell: its form and the others follow (see `CellEditRun`).
  void TakeCellText(LineForm form, bool polar, int row, std::string_view text);

  bool RectToPolar(LineForm form, int row);
  bool PolarToRect(LineForm form, int row);
  // Every value of one form from another: impedances by `factor`, the susceptance by
  // `bFactor`; angles as they are.
  void Scale(LineForm from, LineForm to, float factor, float bFactor);
  void PerKmEdited();
  void OhmsToPerUnit();
  void PerUnitEdited();
  void FormEdited(LineForm form);
  void ShowK0();
  // Hides the window; after a store, the lines' current limits are checked again and the
  // line drawn again.
  void Hide();
  // The window is left for the diagram or another line: stores and hides unless a copy or
  // cut button is pressed; false (the window kept) while the update panel is on show or an
  // entry does not read, and while the help note is on show unless a line was clicked.
  bool Leave(bool forALine = false);
  void Forget();
  // The bound line leaves the diagram: written first when it is deleted, then forgotten.
  void LetGo(const TComp& line);
  bool Store(TComp& line);
  void Notify();

  TCompSet& diagram_;
  NoWindowView defaultView_;
  LineWindowView* view_ = &defaultView_;
  Subscription removed_;
  Subscription freed_;
  Subscription dropped_;
  Subscription clicked_, deleting_, valuesReplaced_;

  ComponentKey line_;  // found at each use: none once it left the diagram
  std::string caption_;
  bool shown_ = false;
  bool cancelled_ = false;
  LinePage page_ = LinePage::Parameters;
  bool curveHint_ = false;
  LineForm active_ = LineForm::PerKm;
  bool activePolar_ = false;
  std::array<bool, 4> panels_{true, false, false, false};
  std::array<FormValues, kLineForms> forms_;
  CellEditRun<Values> cellRun_;
  float length_ = 1.0f;
  std::string lengthText_ = "1";
  std::string splitText_ = "0.5";
  std::string parallelText_ = "1";
  std::array<std::string, 4> ampacity_{"0", "0", "0", "0"};
  std::string k0_;
  std::string k0Polar_;
  InvalidInputs problems_;
  StoreRefusal refusal_;
  BaseEdits bases_{problems_};
  LineCurvePage curve_{diagram_, problems_};
  ButtonMessages* messages_ = &NoButtonMessages();
  EditorServices* editor_ = &NoEditorServices();
};

}  // namespace netprot
