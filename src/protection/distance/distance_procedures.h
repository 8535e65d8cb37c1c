#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/kinds/distance_relays.h"
#include "platform/signal.h"

namespace netprot {

class DistanceModels;
class ProcedureTable;
class TComp;
class TCompSet;
class TDist;

// What the distance relays' type procedures ask of a distance window; the window
// implements it and holds no relay of its own.
class DistanceWindowPort {
 public:
  virtual ~DistanceWindowPort() = default;
  virtual bool Shown() const = 0;
  virtual bool MultiRelayDown() const = 0;
  virtual bool SavePanelShown() const = 0;
  virtual bool RelayButtonsHidden() const = 0;
  virtual void SetShown(bool shown) = 0;
  virtual void ShowTitle(std::string_view title) = 0;
  // The notes memos: the lines given, or emptied (and hidden).
  virtual void ShowNotes(const std::vector<std::string>& lines) = 0;
  virtual void HideNotes() = 0;
  // The grid, captions and buttons again from the model.
  virtual void ShowGrid() = 0;
  // After a fault calculation the window takes its remembered width and, with `redraw`,
  // draws the R-X diagram (tagged); otherwise it is as wide as the grid and the R-X image
  // is emptied.
  virtual void ShowDiagram(bool faultShown, bool redraw, std::string_view tag) = 0;
  // A relay clicked in multi-relay mode joins the list (the user may choose its origin).
  virtual void AddClickedRelay(TComp& relay) = 0;
  virtual void RunActivationTest() = 0;
  // The window comes in front of the program's windows (it waits for a click in it).
  virtual void ComeInFront() = 0;
  // A cell still open for typing gives its text to the grid.
  virtual void CommitTyped() = 0;
};

// What they ask of the main window and the settings windows.
class DistanceMainPort {
 public:
  virtual ~DistanceMainPort() = default;
  // The program asks whether to save the diagram before it closes.
  virtual bool AskingToSave() const = 0;
  // The "distance relays" check box of the main window.
  virtual bool DistanceRelaysChecked() const = 0;
  // "Hide distance relay graphs" is down.
  virtual bool DistanceGraphsHidden() const = 0;
  // The relay-chart button keeps its windows hidden (its caption is "/").
  virtual bool RelayChartsHidden() const = 0;
  virtual bool CopyGroupShown() const = 0;
  // The parameter-group condition window shows the relay's conditions (opened from the
  // group menu of the relay's window, over it).
  virtual bool ConditionWindowServes(const TComp& relay) const = 0;
  // The impedance-marker window.
  virtual void HideMarkerWindow() = 0;
  // The parameter-group condition window: refreshed after a click, hidden when it shows a
  // relay being deleted, given the relay just made.
  virtual void RefreshConditionWindow(TComp& relay) = 0;
  virtual void HideConditionWindowOf(const TComp& relay) = 0;
  virtual void SetConditionRelay(TComp& relay) = 0;
};

// The mho window shows the relays of the mho palette entry's type; any other distance
// relay goes to the polygon window.
bool IsMhoRelay(const TComp& relay);
DistanceKind WindowKindOf(const TComp& relay);

// The type procedures of both distance relay kinds, over the two windows' models.
class DistanceRelayProcedures {
 public:
  // Answers what the diagram tells of its distance relays for its life.
  DistanceRelayProcedures(TCompSet& diagram, DistanceModels& models);
  DistanceRelayProcedures(const DistanceRelayProcedures&) = delete;
  DistanceRelayProcedures& operator=(const DistanceRelayProcedures&) = delete;
  ~DistanceRelayProcedures();

  void SetWindow(DistanceKind kind, DistanceWindowPort* window);
  void SetMain(DistanceMainPort* main);

  // A relay clicked (`ParameterShow`).
  void ParameterShow(TComp& relay) { Show(relay, true); }
  // A window shows one of its relays again ("cancel" of the green squares, a relay button, a
  // recalled view, a relay deleted): as a click, but the other window collecting relays is
  // not offered it.
  void ShowAgain(TComp& relay) { Show(relay, false); }
  // A relay's values were replaced: the window whose active relay it is shows them.
  void ShowValuesAnew(TComp& relay);
  // A relay created, read or pasted (`DistanceShow`); one just placed from the palette
  // also shows its new settings.
  void DistanceShow(TComp& relay);
  // A relay's settings changed (`CalculateAndHide`).
  void CalculateAndHide(TComp& relay);
  // A relay deleted (`DistDelPro`).
  void DistDelPro(TComp& relay);
  // A relay made: the diagram's count of distance relays grows (`DistCrePro`).
  void DistCrePro(TComp& /*relay*/) { ++distanceRelays_; }
  int DistanceRelayCount() const { return distanceRelays_; }

  // The window of the kind is asked whether a changed shown relay keeps the old impedance
  // lines: set by a click on another relay than the first shown while lines exist outside
  // multi-relay mode.
  bool ChangedShownRelay(DistanceKind kind) const;
  void ClearChangedShownRelay(DistanceKind kind);

 private:
  void Show(TComp& relay, bool clicked);
  DistanceWindowPort& Window(DistanceKind kind);
  // The window shown; it remembers the active relay's group, which leaving it in automatic
  // mode returns to.
  void ShowWindow(DistanceKind kind);
  // Groups were loaded from the relays' conditions (for the relay given, or every relay):
  // a shown window fills its grid again from its relay and remembers the new group, so that
  // its next store does not write the old group's values back; its diagram follows.
  void GroupsApplied(const TComp* relay);
  // Groups are about to be loaded from the relays' conditions: a shown window stores what
  // was typed for its relay, into the relay and its group, as leaving the window does.
  void KeepTyped(const TComp* relay);
  bool FaultShown() const;
  bool CheckSame(DistanceKind kind, TComp& relay);
  // The equation of the relays changed: a shown window with a relay in use draws it in the
  // plane now chosen; both windows run their activation test.
  void EquationChanged();
  // A line's or transformer's parameters changed: the shown windows lay themselves out
  // again, which moves the impedance lines chained from it and the relays at their ends.
  void BranchChanged();

  class NoWindow;
  class NoMain;
  TCompSet& diagram_;
  DistanceModels& models_;
  DistanceMainPort* main_;
  std::array<DistanceWindowPort*, 2> windows_{};
  std::array<bool, 2> changedShown_{};
  int distanceRelays_ = 0;
  Subscription applying_;
  Subscription applied_;
  Subscription equation_;
  Subscription branch_;
  std::array<Subscription, 6> told_;
};

// The procedures under the names the palette binds them by; each announces on the relay's
// diagram what happened to the relay.
void ProvideDistanceProcedures(ProcedureTable& table);

}  // namespace netprot
