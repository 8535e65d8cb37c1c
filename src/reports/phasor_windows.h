#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/picture_files.h"
#include "platform/signal.h"
#include "reports/phasor_grid.h"

namespace netprot {

class TCompSet;
class ProcedureTable;

// What a click on a table cell brings up beside it: the Show box of a phasor's shown flag,
// the "Delete" button of a header row, the colour swatches of a phasor's colour.
enum class PhasorCellControl { None, ShowBox, DeleteButton, ColourPanel };
struct PhasorCellSelection {
  PhasorCellControl control = PhasorCellControl::None;
  bool shown = false;  // the Show box's check mark
};

// The formats the export offers in a view (0 phase, 1 sequence, 2 both): bitmap, JPEG and,
// with one picture on show, that picture as a vector drawing in the metafile's place.
std::span<const PictureFilter> PhasorExportFilters(std::uint8_t viewMode);

// The heights, in pixels as the screen shows them (a window's with its frame), from which a
// view's choice sizes the window.
struct PhasorWindowHeights {
  int window = 0;
  std::array<int, 2> pictures{};  // the phase and the sequence picture
  std::array<int, 2> readouts{};  // the read-out lines under them
  int screen = 0;
  int mainWindow = 0;
};

// The scale buttons of a picture: "R" back to the automatic scale, "<" and ">" one step.
enum class PhasorScaleButton { Reset, Decrease, Increase };

// What the three phasor windows share: a phase grid and a sequence grid over one diagram,
// the main window's button that lets clicks add components, the titles over the two
// pictures, their scale buttons, and the forgetting of components that leave the diagram.
// The Qt windows only show and wire these.
class PhasorWindowCore {
 public:
  // `clickHint`: how components get into the table; `button`: the hint of the main
  // window's button that lets clicks add them; `smallestScales`: the outer circle of the
  // phase and of the sequence picture below which "<" does nothing.
  PhasorWindowCore(TCompSet& diagram, std::string unit, std::string clickHint, std::string button,
                   std::array<float, 2> smallestScales);
  virtual ~PhasorWindowCore() = default;
  PhasorWindowCore(const PhasorWindowCore&) = delete;
  PhasorWindowCore& operator=(const PhasorWindowCore&) = delete;

  // Recomputes every slot from the diagram's results.
  virtual void Refresh() = 0;
  // Empties both tables and hides the window.
  void RemoveAll();
  // Hides the window; the main window's button is released.
  void Hide();
  void Show();
  bool Visible() const { return visible_; }
  // The main window's button went down (the window shows) or up.
  void SetButtonDown(bool down);
  // What the phase read-out says while the table is empty: the window's own hint (until the
  // pointer first moves over the empty phase picture, the one it was made with), or, with
  // the main window's button up (clicks add nothing then), that the button comes first.
  // Empty once a component is in the table.
  std::string EmptyTableHint() const;
  // The pointer moved over the phase picture: the read-out's hint from now on, empty once a
  // component is in the table.
  std::string PointerOverPhasePicture();
  // The "Delete" button on the header row: that slot leaves both tables.
  virtual void DeleteSlot(int headerRow);

  // A click on a cell of either grid: that grid becomes the active one, on which the Show
  // box, the "Delete" button and the swatches act, and the cell says which of them it
  // brings up.
  PhasorCellSelection SelectCell(TPhasorGrid& grid, int col, int row);
  // The Show box pressed: the selected phasor is hidden, or shown again.
  void ToggleShown();
  // A swatch picked (colour number 1..16): the selected phasor's colour.
  void ChooseColour(int number);
  // The "Delete" button: the slot of the header row selected last.
  void DeleteSelected() { DeleteSlot(selectedHeader_); }
  TPhasorGrid& ActiveGrid() const { return *active_; }
  // A scale button of the phase (0) or the sequence (1) picture; the picture is drawn again.
  void PressScaleButton(int picture, PhasorScaleButton button);
  // The view chosen (0 phase, 1 sequence, 2 both) becomes both grids' view mode; gives the
  // window's new height: the picture shown with its read-out and 48 for the phase or the
  // sequence view; for both, from one picture, twice the height less 44 while the height is
  // under half the reference height, else the reference height; unchanged from both.
  int ChooseView(std::uint8_t mode, const PhasorWindowHeights& now);
  // The titles over the phase and the sequence picture, as the window's options set them
  // last.
  const std::string& PhaseTitle() const { return titles_[0]; }
  const std::string& SequenceTitle() const { return titles_[1]; }

  TPhasorGrid phase;
  TPhasorGrid sequence;
  // The main window's button: down, clicked components enter the tables.
  bool buttonDown = false;
  // Told when the window is shown or hidden (the Qt window follows; hiding releases the
  // main window's button).
  std::function<void(bool)> visibilityChanged;
  // Told after the tables changed, so that the pictures are drawn again.
  std::function<void()> redraw;
  // Told when a clicked component is offered to the tables, whether it enters them or is
  // there already: the window starts afresh for it.
  std::function<void()> filled;

 protected:
  // Adds the component's slot to the phase grid and, when accepted, to the sequence grid.
  bool AddSlot(TComp& component, PhasorKind phaseKind, std::string_view tag, const PhasorValues& values);
  void SetTitles(std::string phaseTitle, std::string sequenceTitle);
  void SetSequenceTitle(std::string title);
  void Redraw();
  // The reference height of the view of both pictures is the screen's less 32 (else the
  // main window's).
  void MeasureBothViewOnScreen() { bothOnScreen_ = true; }
  // The read-out's hint as the window is made, until the pointer passes the empty picture.
  void SetFirstHint(std::string hint) { firstHint_ = std::move(hint); }
  TCompSet& diagram_;

 private:
  void Forget(const TComp& component);
  std::array<std::string, 2> titles_;
  std::array<float, 2> smallestScales_;
  std::string clickHint_;
  std::string firstHint_ = clickHint_;
  bool pointerPassed_ = false;
  std::string button_;
  bool visible_ = false;
  bool bothOnScreen_ = false;
  TPhasorGrid* active_ = &phase;
  int selectedRow_ = 0;
  int selectedHeader_ = 0;
  Subscription removed_, freed_, results_, cleared_;
};

// "Current Phasors": the phase and sequence currents of up to six current transformers.
class CurrentPhasorWindow : public PhasorWindowCore {
 public:
  explicit CurrentPhasorWindow(TCompSet& diagram);
  void Refresh() override;
  // The CT's six values as the window shows them (primary or secondary amperes).
  PhasorValues Values(const TComp& ct) const;
  void CurrTrafoMouseDw(TComp& ct);
  void RemoveCTphasor(TComp& ct);
  void SetNoMult(bool checked);
  void SetSecondary(bool secondary);
  bool Secondary() const { return secondary_; }
  bool NoMult() const { return noMult_; }
  // The CT's primary currents go to the differential-protection calculator on a click.
  std::function<void(const PhasorValues&)> sendCurrents;

 private:
  bool noMult_ = true;
  bool secondary_ = false;
  Subscription time_;
};

// "Component phasors": the currents of the windings of clicked transformers.
class ComponentPhasorWindow : public PhasorWindowCore {
 public:
  explicit ComponentPhasorWindow(TCompSet& diagram);
  void Refresh() override;
  void DeleteSlot(int headerRow) override;
  // The six values of winding k; sets the phase grid's phase-to-neutral flag.
  PhasorValues TransformerPhasorValues(const TComp& transformer, int winding);
  void AddTransformerPhasors(TComp& transformer);
  // Every slot of the transformer leaves both tables.
  void RemoveTransformerPhasors(const TComp& transformer);
  void SetWindingCurrents(bool down);
  void SetNormalised(bool down);
  void SetNoMult(bool checked);
  void SetShowLabels(bool shown);
  bool WindingCurrents() const { return winding_; }
  bool Normalised() const { return normalised_; }
  bool NoMult() const { return noMult_; }

 private:
  bool winding_ = false;
  bool normalised_ = false;
  bool noMult_ = true;
};

// "Voltage phasors": the phase or line voltages of up to six buses and voltmeters.
class VoltagePhasorWindow : public PhasorWindowCore {
 public:
  explicit VoltagePhasorWindow(TCompSet& diagram);
  void Refresh() override;
  void AddBusPhasors(TComp& bus);
  void RemoveBusphasor(TComp& bus);
  void SetPhasePhase(bool phasePhase);

 private:
  Subscription time_;
};

// The three windows follow the clicks on, and deletions of, the components they show, as
// those components' type procedures announce them: a current transformer's click goes to
// the current window, a transformer's to the component window, a bus's or voltmeter's to
// the voltage window.
class PhasorWindowSet {
 public:
  explicit PhasorWindowSet(TCompSet& diagram);
  PhasorWindowSet(const PhasorWindowSet&) = delete;
  PhasorWindowSet& operator=(const PhasorWindowSet&) = delete;

  CurrentPhasorWindow currents;
  ComponentPhasorWindow components;
  VoltagePhasorWindow voltages;

 private:
  void Clicked(TComp& c);
  void Deleting(TComp& c);

  Subscription clicked_, deleting_;
};

// The bus and voltmeter procedures under their names; they announce the click and the
// deletion (the transformers' and current transformers' procedures, which announce theirs,
// belong to the parameter and settings windows).
void ProvidePhasorProcedures(ProcedureTable& table);

}  // namespace netprot
