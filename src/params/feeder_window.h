#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"
#include "params/base_edits.h"
#include "params/cell_edit_run.h"
#include "params/feeder_quantities.h"
#include "params/invalid_inputs.h"
#include "platform/signal.h"
#include "platform/window_view.h"

namespace netprot {

class TComp;
class TCompSet;

inline constexpr std::string_view kCanNotSolveZeroSequence = "Can not solve zero sequence impedance";

// The three pages of the feeder window: the impedances, the fault currents and powers, and
// the three-phase current with the impedance ratios.
enum class FeederPage { Ohms, Power, Ratios };
inline constexpr int kFeederPages = 3;

// Its twelve grids: per page two in ohms and two in per unit.
enum class FeederGrid {
  OhmRect,
  OhmPolar,
  PuRect,
  PuPolar,
  Current,
  Power,
  PuCurrent,
  PuPower,
  Ratio,
  RatioPow,
  PuRatio,
  PuRatioPow,
};
inline constexpr int kFeederGrids = 12;
FeederPage PageOf(FeederGrid grid);
bool IsPerUnitGrid(FeederGrid grid);

// What the feeder window's rules need of the window on the screen.
using FeederWindowView = WindowView;

// The feeder window: a feeder's ten parameters in three equivalent forms, one per page, in
// ohms and in per unit of the feeder's bases. Filling shows the feeder read-only; a second
// click on the same feeder, or the page's check box, makes one page the edited one, whose
// edits recompute the impedances. The feeder is written from the window's values when the
// window is left or on OK, never on Cancel, and not while a warning or an entry that does
// not read as a number is left: the window then stays with its input.
class FeederWindow {
 public:
  // The quantities the Power and Ratios pages show, row by row.
  enum class Quantity {
    Vpp,
    Phi,
    I3,
    PhiI3,
    I1,
    PhiI1,
    Rg,
    Xg,
    S3,
    X1R1,
    S1,
    X0R0,
    Zg,
    PhiZg,
    Z2Z1,
    X0X1,
    R0X0,
    R1X1,
    None
  };

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // The editor whose in-place panel the window hides and whose Delete key it passes on;
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }

  explicit FeederWindow(TCompSet& diagram);
  ~FeederWindow();
  FeederWindow(const FeederWindow&) = delete;
  FeederWindow& operator=(const FeederWindow&) = delete;
  void SetView(FeederWindowView* view);

  // --- binding (what the feeder's type procedures announce) ----------------------------
  // A feeder placed from the palette fills the window and binds it; shown while the
  // "feeders, loads" box is ticked.
  void FeederCreated(TComp& feeder);
  // A click: the window is filled and shown while the box is ticked, and bound in any case;
  // a second click on the feeder it shows makes the page on show edited.
  void FeederClicked(TComp& feeder);
  // Fills every grid from the feeder; the window is read-only afterwards.
  void Fill(TComp& feeder);
  // Binds the window to the feeder; the same feeder again makes the page on show edited.
  void Bind(TComp& feeder);
  void Show();
  bool Visible() const { return shown_; }
  // The feeder on show while the diagram holds it; none once it left the diagram.
  TComp* Component() const { return feeder_.In(diagram_); }
  const std::string& Caption() const { return caption_; }

  // --- pages ----------------------------------------------------------------------------
  FeederPage Page() const { return page_; }
  // Another page comes to the front: it is drawn again from the values.
  void SetPage(FeederPage page);
  std::optional<FeederPage> EditedPage() const { return edited_; }
  bool GridEnabled(FeederGrid grid) const { return edited_ == PageOf(grid); }
  // The check box "Edit and use these parameters" of the page on show.
  void CheckEditBox();

  // --- grids ----------------------------------------------------------------------------
  int Rows(FeederGrid grid) const;
  const std::string& Label(FeederGrid grid, int row) const;
  const std::string& Value(FeederGrid grid, int row) const;
  bool Yellow(FeederGrid grid) const { return problems_.Any(InputSheet::FeederGrids, static_cast<int>(grid)); }
  void EditCell(FeederGrid grid, int row, std::string_view text);

  bool OhmShown() const { return ohmShown_; }
  bool PerUnitShown() const { return perUnitShown_; }
  void SetOhmShown(bool shown);
  void SetPerUnitShown(bool shown);

  // --- bases ----------------------------------------------------------------------------
  const BaseEdits& Bases() const { return bases_; }
  void EnterBase() { bases_.Enter(); }
  void EditBase(BaseEdits::Edit edit, std::string_view text, int keyCode = 0);
  // "A, V, Ohm values": the per-unit values stay, the ohm values follow the new base.
  void KeepPerUnitValues();
  // "per unit values": the ohm values stay.
  void KeepPhysicalValues();
  void CancelBaseChange();

  // --- help -----------------------------------------------------------------------------
  // The page whose help memo is on show (one at a time); none after every hide.
  std::optional<FeederPage> HelpShown() const { return help_; }
  // "Hint" of a page: its help memo shows, the others go; "Hint" again puts it away.
  void Hint(FeederPage page);
  // A release at the memo's "( X )" corner (counted from its top left) puts it away.
  static bool InHelpCloseCorner(int x, int y);
  void CloseHelp();

  // --- warnings -------------------------------------------------------------------------
  bool WarningShown() const { return !warning_.empty(); }
  const std::string& Warning() const { return warning_; }
  // The warning memo's line.
  std::string WarningLine() const { return "(X) " + warning_; }

  const FeederRecord& Values() const { return values_; }
  const FeederDerived& Derived() const { return derived_; }

  // --- leaving --------------------------------------------------------------------------
  // OK: stores and hides; false (window kept) when an entry does not read as a number.
  // While a warning shows the window goes and the feeder keeps its parameters.
  bool Ok();
  void Cancel();
  // The window loses the focus: stores and hides as `Leave` does, but stays as it is while
  // the per-unit calculator is on show. False when it keeps its input.
  bool Deactivate();
  // The Delete key that no input of the window took goes to the diagram while a feeder is
  // bound.
  void DeleteKey();
  // A feeder is being deleted: the window open on it is written into it and closes; on another
  // feeder it is left.
  void FeederRemoved(const TComp& feeder);

 private:
  struct GridCells {
    std::vector<std::string> labels;
    std::vector<std::string> values;
    friend bool operator==(const GridCells&, const GridCells&) = default;
  };

  GridCells& Cells(FeederGrid grid) { return grids_[static_cast<std::size_t>(grid)]; }
  const GridCells& Cells(FeederGrid grid) const { return grids_[static_cast<std::size_t>(grid)]; }
  void Put(FeederGrid grid, int row, std::string_view text);
  float& V(int i) { return values_[static_cast<std::size_t>(i)]; }
  float& D(int i) { return derived_[static_cast<std::size_t>(i)]; }
  float Zb() const { return bases_.Zbase(); }
  float Ib() const;

  // The Ohms page.
  void FillOhmRect();
  void FillPolarPair(int k);
  void FillOhmPerUnit();
  void EditOhmsPage(FeederGrid grid, int row, float v, std::string_view text);
  void PolarEdited(bool perUnit, int p, float v, std::string_view text);
  void ImpedanceToGrids(int rRow);

  // The Power and Ratios pages.
  static Quantity QuantityOf(FeederGrid grid, int row);
  static bool StoredBy(FeederPage page, Quantity q);
  float ValueOf(Quantity q) const;
  float PerUnitOf(Quantity q, float value) const;
  float PhysicalOf(Quantity q, float value) const;
  void Refresh(Quantity q);
  void FillPage(FeederPage page);
  // The edited value in ohms, with the same row of the other grid of the pair.
  float ToOhms(FeederGrid grid, int row, float v, std::string_view text);
  void EditPowerPage(FeederGrid grid, int row, float v, std::string_view text);
  void EditRatioPage(FeederGrid grid, int row, float v, std::string_view text);
  void CurrentFromThreePhase(float i3, float theta3);
  void SecondEqualsFirst();
  void ZeroFromLoop(float i1, float theta1);
  void ReportSolve(const ZeroSequenceSolution& solution);
  void ApplyRatioImpedances(float c, float z);
  void EarthingEdited(float magnitude, float angle);

  // A typed text worked out by the rules of its page.
  void WorkCell(FeederGrid grid, int row, std::string_view text);

  void ShowWarning(std::string_view text);
  void ClearWarnings();
  bool Store(TComp& feeder);
  // The window is left for the diagram or another feeder: stores and hides unless a copy or
  // cut button is pressed; false when it keeps its input.
  bool Leave();
  void Hide();
  void Forget();
  // The bound feeder leaves the diagram: written first when it is deleted, then forgotten.
  void LetGo(const TComp& feeder);
  void Notify();

  TCompSet& diagram_;
  NoWindowView defaultView_;
  FeederWindowView* view_ = &defaultView_;
  Subscription removed_;
  Subscription freed_;
  Subscription started_, clicked_, deleting_, valuesReplaced_;

  // Found at each use: none once they left the diagram.
  ComponentKey feeder_;
  ComponentKey previous_;
  std::string caption_;
  bool shown_ = false;
  bool cancelled_ = false;
  FeederPage page_ = FeederPage::Ohms;
  std::optional<FeederPage> edited_;
  bool ohmShown_ = true;
  bool perUnitShown_ = false;
  std::optional<FeederPage> help_;

  FeederRecord values_{};
  FeederDerived derived_ = InitialFeederDerived();
  std::array<GridCells, kFeederGrids> grids_;
  InvalidInputs problems_;
  StoreRefusal refusal_;
  BaseEdits bases_{problems_};
  std::string warning_;
  // A zero-sequence solve failed and left its 1-ohm stand-ins in R0 and X0: the warning
  // stays until they are computed again.
  bool zeroUnsolved_ = false;
  // Everything an edit of a cell can change.
  struct EditValues {
    FeederRecord values;
    FeederDerived derived;
    std::array<GridCells, kFeederGrids> grids;
    InvalidInputs problems;
    std::string warning;
    bool zeroUnsolved = false;
    friend bool operator==(const EditValues&, const EditValues&) = default;
  };
  EditValues Saved() const;
  void Restore(const EditValues& v);
  CellEditRun<EditValues> cellRun_;
  ButtonMessages* messages_ = &NoButtonMessages();
  EditorServices* editor_ = &NoEditorServices();
};

}  // namespace netprot
