#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"
#include "model/ports/distance_windows.h"
#include "model/ports/message_button.h"
#include "platform/signal.h"
#include "protection/distance/cancel_backups.h"
#include "protection/distance/distance_grid.h"
#include "protection/distance/distance_groups.h"
#include "protection/distance/distance_settings.h"
#include "protection/distance/impedance_lines.h"
#include "protection/distance/overlay_geometry.h"
#include "protection/distance/view_geometry.h"
#include "protection/distance/view_relays.h"

namespace netprot {

class TComp;
class TCompSet;

// The controls whose action ends the editing of a distance window's grid.
enum class DistanceControl { None, Ok, Cancel, Apply, Hint, Other };
// The control that ended the editing; `None` stands for no control at all.
struct GridSender {
  DistanceControl control = DistanceControl::None;
  bool ofThisWindow = false;  // one of this window's own controls
};

// What the window knows when it loses the focus.
struct DeactivateState {
  bool askingToSave = false;      // the program asks whether to save before closing
  bool cursorInHelpMemo = false;  // the mouse lies on the relay type's help memo
  bool copyMode = false;          // the main window's copy button is down
  bool ohmImagesShown = false;    // the green relay-position squares were shown
  // The focus goes to the parameter-group condition window (opened from this window's
  // menu, or clicked into): it stays.
  bool toConditionWindow = false;
  // The focus goes to a window this one opened and owns (its help): the window stays and
  // what was typed is stored, as when the window stays for fault results.
  bool toOwnedWindow = false;
  // Whether a grid row lies in the part of the grid the window shows.
  std::function<bool(int row)> rowVisible;
};
// What the window does after it.
struct DeactivateOutcome {
  bool acted = false;  // false: the window is left as it is
  bool hideOhmImages = false;
  bool hideConditionWindow = false;
  bool hideParamPanel = false;
  // OK and Cancel are done with the window, whether the R-X diagram shows or not.
  bool closeWindow = false;
  std::optional<int> currentRow;  // the grid row to select
  bool groupRestored = false;     // the saved group came back: redraw the relay
  bool restored = false;          // Cancel gave the relays their values back: show them again
};

// What the model asks of the procedures and windows built around it.
struct DistanceHooks {
  // The relay's recalculation after its settings changed.
  std::function<void(TComp&)> calculateAndHide;
  // Automatic group change switched on: the relay's conditions choose its group.
  std::function<void(TComp&)> refreshRelayGroup;
  // The milliseconds part of the clock (the change marker); the system clock when unset.
  std::function<int()> milliseconds;
  // Where a grid value that is no number is reported (the main window's message button).
  ButtonMessages* messages = &NoButtonMessages();
};

// The thickness panel's cells: one row per digit, one column per pen width 0..4.
inline constexpr int kThicknessCellWidth = 16;
inline constexpr int kThicknessCellHeight = 12;
inline constexpr int kThicknessCellGap = 4;

// The window buttons as the relay records them.
inline constexpr int kDistanceOkAction = 1;
inline constexpr int kDistanceCancelAction = 2;
inline constexpr int kDistanceApplyAction = 3;

inline constexpr std::string_view kGroupWarning = "Warning: Parameter group reset in Auto-mode (OK)";
inline constexpr int kGroupWarningWidth = 320;

// The model of one distance window (`TDist`): the relay whose parameters the grid shows,
// the transfer between grid and relay, the parameter groups, the option bits and the
// pen-thickness code. The window shows its state (captions, button states, warning) and
// calls its operations; it keeps no relay of its own. The model keeps its relays' keys and
// finds them in the diagram at each use: a relay that left the diagram is no relay.
class TDist {
 public:
  // `gridRows` 0: one row per parameter of the kind.
  TDist(const TCompSet& diagram, DistanceKind kind, int gridRows = 0);

  DistanceKind Kind() const { return grid_.Kind(); }
  DistanceGrid& Grid() { return grid_; }
  const DistanceGrid& Grid() const { return grid_; }
  DistanceHooks& Hooks() { return hooks_; }

  // --- relays --------------------------------------------------------------------------
  TComp* GetActRel() const { return active_.In(diagram_); }
  void SaveActRelay(const TComp* relay) { active_ = ComponentKey(relay); }
  // The relay the grid was last filled from (the grid's tag).
  TComp* GridRelay() const { return gridRelay_.In(diagram_); }
  // The relay of this window's kind clicked last; its label heads the window's caption.
  TComp* GetThisRel() const { return thisRel_.In(diagram_); }
  void SaveLatestRelayOfThisType(const TComp* relay) { thisRel_ = ComponentKey(relay); }
  // A component leaving the diagram: a relay is no longer the active one, the grid's or
  // one of the view's; a branch leaves its impedance line. A relay being deleted stays in
  // the view until its delete procedure has run: the procedure decides from the view as
  // it was what the window shows next.
  void Forget(const TComp& component);
  // Every component was destroyed: no relay, no view relays, no impedance lines.
  void ForgetAll();

  // --- the R-X view ----------------------------------------------------------------------
  ViewGeometry& View() { return view_; }
  const ViewGeometry& View() const { return view_; }
  ImpedanceLines& Lines() { return lines_; }
  const ImpedanceLines& Lines() const { return lines_; }
  ViewRelays& Relays() { return relays_; }
  const ViewRelays& Relays() const { return relays_; }
  // Where the last drawing put the first relay's marker and R-X line labels.
  LabelTables& Labels() { return labels_; }
  const LabelTables& Labels() const { return labels_; }
  // The axis labels' positions of the relay last clicked (its description Q2).
  const AxisLabels& OhmCoord() const { return ohmCoord_; }
  void PutOhmCoord(const AxisLabels& labels) { ohmCoord_ = labels; }

  // The plane the window shows: that of its first relay (`TComp::IsGroundRel`); with no
  // relay shown, the residual plane only when the distance relay mode reads "grnd".
  bool IsGround(std::string_view planeMode) const;

  // --- what the window shows -----------------------------------------------------------
  bool ReverseDown() const { return reverseDown_; }
  bool ZDown() const { return zDown_; }
  // Changes whenever a relay or group is loaded into the grid.
  const std::string& ChangeMarker() const { return changeMarker_; }
  const std::string& GroupCaption() const { return groupCaption_; }
  const std::string& AutoManCaption() const { return autoManCaption_; }
  bool WarningShown() const { return warningShown_; }

  // --- grid and relay ------------------------------------------------------------------
  // Fills the grid from the relay (a grid with fewer rows than the relay has parameters is
  // left alone); a group index outside 1..6 becomes 1. A relay the window takes the first
  // time since it was shown, or since OK, leaves its values for Cancel.
  void FromCompToGrid(TComp& relay);
  // The auto/manual caption from the relay's mode, then the grid from the relay.
  void ShowParametersEtc(TComp& relay);
  // Writes the grid into the active relay. A grid that does not hold the active relay (none
  // is active) is written nowhere: one relay's settings never go into another. True when
  // the relay took a value or a name it did not hold.
  bool FromGridToParam();
  // Before the grid shows another relay while the window stays (a relay button, a green
  // square, the first relay shown again): what the user typed for the relay the grid shows
  // goes into it and its group, as leaving the window stores it; with a fault on show the
  // relay is recalculated. True when the relay changed.
  bool KeepTypedSettings();
  // A parameter the program wrote into the relay the grid shows (a name label placed by a
  // drawing or by the mouse): its cell takes the text too, and Cancel keeps it. The window
  // hears the row (`gridRowChanged`).
  void ShowParameterText(int slot, std::string text);
  Signal<int> gridRowChanged;
  // The window loses the focus: Cancel gives every relay the window took since it was
  // closed, or since OK or Cancel, its values back, Hint writes nothing, any other sender writes the
  // grid back; OK confirms what was stored, Apply does not. A control's action withdraws the places
  // offered for a clicked relay; the window merely left (no control) keeps the offer.
  DeactivateOutcome FormDeactivate(const GridSender& sender, const DeactivateState& state);
  // The window was closed, not merely left (leaving it hides it while the relays keep what
  // Cancel returns to): a later Cancel returns to the relay the grid shows as it is now, and
  // to no other.
  void WindowClosed() { backups_.StartWith(GridShowsActive()); }
  // The relay's values were replaced from outside the window: Cancel returns to the new ones.
  void ValuesReplaced(TComp& relay);
  // The conditions chose the relay's group (every relay's, for none): Cancel keeps the choice.
  void GroupsLoaded(const TComp* relay);
  // OK, Cancel and Apply record themselves in the active relay (1, 2, 3).
  void RecordButton(DistanceControl control);

  // --- options -------------------------------------------------------------------------
  // The reverse button from option bit 1 of the active relay (of the grid without one).
  void SetPolarizedButton();
  // The reverse button pressed or released: option bit 1 of the grid follows it.
  void PolarizedButtonClick(bool down);

  // --- thickness -----------------------------------------------------------------------
  // True while the phase plane (21) is drawn: its thickness row is used, else the
  // residual plane's.
  void SetPhaseGround(bool phasePlane) { phasePlane_ = phasePlane; }
  bool PhasePlane() const { return phasePlane_; }
  // The digits of the drawn plane's thickness row of the relay (none: the active relay, or
  // the first relay shown).
  ThicknessDigits GetAndDecodeThickness(const TComp* relay) const;
  // The code into the active relay's thickness parameter and the grid cell.
  void EncodeThickness(const ThicknessDigits& digits);
  // A click on the thickness panel: its row picks the digit, its column the pen width.
  void ThicknessImageMouseUp(int x, int y);

  // --- parameter groups ------------------------------------------------------------------
  int GetGroupIndexRow() const;
  // The rounded group-index parameter of the active relay (0 without one).
  int GetGroupIndex() const;
  void PutGroupIndex(int g);
  // The group the menu caption shows.
  int ParamGroupIndex() const;
  void ShowGroupCaption(int g) { groupCaption_ = GroupCaptionText(g); }
  void PutAMcaption(std::string_view letter) { autoManCaption_ = letter; }
  // Remembers the active relay's group; leaving the window in automatic mode returns to it.
  void SaveParSetIndex() { savedGroup_ = GetGroupIndex(); }
  int SavedGroupIndex() const { return savedGroup_; }
  // The grid's texts become the active relay's group shown by the menu caption.
  void FromGridToParamGroup();
  // The grid shows stored group g of the active relay ("0" everywhere for a group never
  // stored); nothing for g outside 1..6.
  void FromParamGroupToGrid(int g);
  void FromParamGroupToComp(int g, TComp& relay);
  // "inc"/"dec" or a group number: the grid goes into the current group, the new group
  // into the grid and the relay. False, and nothing changed, for a group outside 1..6 or
  // without an active relay.
  bool ChangeParamGroup(std::string_view command);
  // In automatic mode a manual group change shows the warning, about the active relay: the
  // grid filled from another relay (clicked, recalled, shown again) takes it away.
  void SetWarning();
  void HideWarning() { warningShown_ = false; }
  // Switches the active relay between automatic (2) and manual (0) group change.
  void AutoManMenuClick();
  // The group shown was put back into the grid and the relay from outside the window (the
  // copy-group window's undo): the window shows and draws it again.
  Signal<> groupReloaded;

 private:
  // The active relay while the grid holds its settings (or one of its groups); else none.
  TComp* GridShowsActive() const { return gridRelay_ == active_ ? GetActRel() : nullptr; }
  // Writes the grid into the relay. True when the relay took a value or a name it did not
  // hold.
  bool StoreGrid(TComp& relay);
  // Cancel: the relays taken get their values back and are recalculated; the grid shows
  // the active relay's again.
  void RestoreBackups(TComp* active, DeactivateOutcome& outcome);
  void RefreshButtons();
  void MarkChange();

  const TCompSet& diagram_;
  DistanceGrid grid_;
  DistanceHooks hooks_;
  ViewGeometry view_;
  ImpedanceLines lines_;
  ViewRelays relays_;
  LabelTables labels_;
  AxisLabels ohmCoord_;
  ComponentKey active_;
  ComponentKey gridRelay_;
  ComponentKey thisRel_;
  bool reverseDown_ = false;
  bool zDown_ = false;
  bool phasePlane_ = true;
  bool warningShown_ = false;
  ComponentKey warningRelay_;
  CancelBackups backups_;
  std::string changeMarker_;
  std::string groupCaption_ = "Group 1";
  std::string autoManCaption_ = "M";
  int savedGroup_ = 1;
};

// The two distance windows' models. A component leaving the diagram is forgotten by both;
// a line or transformer clicked on the diagram is passed on to the windows
// (`branchClicked`). The copy-group window reaches the group the windows show through them.
// A click on the free diagram hides the help notes of both active relays' types.
class DistanceModels final : public DistanceWindows {
 public:
  explicit DistanceModels(TCompSet& diagram);
  DistanceModels(const DistanceModels&) = delete;
  DistanceModels& operator=(const DistanceModels&) = delete;
  ~DistanceModels() override;

  // The windows' R-X diagrams add the branch while they collect impedance lines;
  // `windingPair` chooses the windings of a three-winding transformer (0: asked for).
  void BranchClicked(TComp& branch, int windingPair) { branchClicked.Notify(branch, windingPair); }
  Signal<TComp&, int> branchClicked;
  // Hears the diagram's clicks after every listener there is now: the composition calls it
  // once the windows are made, so that the windows editing a clicked branch (the line and
  // parameter windows store their input, the phasor windows and the impedance sum take it)
  // come before the R-X diagrams read its impedance or ask for its windings.
  void TakeClicksLast();
  std::optional<int> StoreShownGroup(TComp& relay) override;
  void ReloadShownGroup(TComp& relay) override;
  TDist& Of(DistanceKind kind) { return kind == DistanceKind::Mho ? mho : polygon; }
  // The window's model whose active relay is `relay`, if any.
  TDist* Showing(const TComp& relay);

  TDist mho;
  TDist polygon;

 private:
  TCompSet& diagram_;
  Subscription removed_;
  Subscription hidden_;
  Subscription freed_;
  Subscription clicked_;
  Subscription groupChosen_;
  Subscription freeArea_;
};

}  // namespace netprot
