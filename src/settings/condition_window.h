#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"
#include "model/diagram/group_conditions.h"
#include "platform/geometry.h"
#include "platform/signal.h"
#include "platform/window_view.h"

namespace netprot {

class TComp;
class TCompSet;
class SettingsWindows;

// What the condition window's rules need of the window on the screen.
using ConditionWindowView = WindowView;

inline constexpr std::string_view kConditionWindowCaption = "Parameter group conditions";
// Where "Hint" shows the main window's help memo on the conditions.
inline constexpr Rect kParamGroupMemoBounds{400, 100, 850, 400};

// The controls of one condition slot.
struct ConditionSlotControls {
  std::string breakerLabel;  // the breaker field, empty for none
  bool closed = true;        // "closed" checked, else "open"
  bool active = false;       // "Active"
  bool selectDown = false;   // the "select" button is down
};

// Where the window puts its group boxes and buttons: one group alone at the top, or all
// six one below the other 4 pixels apart; the buttons 8 pixels below the last box shown,
// and the window as high as the buttons' top + the OK button's height + 34.
struct ConditionLayout {
  std::array<bool, kConditionGroups> boxVisible{};
  std::array<int, kConditionGroups> boxTop{};
  int buttonsTop = 0;
  int height = 0;
};
// `group` 1..6: that group alone; any other: all six.
ConditionLayout LayOutConditionBoxes(int group, int boxHeight, int buttonHeight);

// The parameter group condition window (`TConditionForm`): the breaker conditions of one
// relay's six parameter groups and the AND/OR join of each group's two halves. A breaker is
// picked for a slot by pressing the slot's "select" and clicking the breaker in the
// diagram (the breakers' mouse-down procedures report it). Edits of the position, the
// active flag and the join go into the relay's conditions at once and, while
// "Parameters changed automatically" is checked, choose its group again; "cancel" puts
// back what the relay had when the window was shown.
//
//   ConditionWindow window(diagram, settingsWindows);  // enters itself in the set
//   window.SetConditionRelay(&relay);  // the relay windows tell it their relay
//   window.ShowConditionGroup(2);
//   window.SelectClicked(2, 1);        // then a click on a breaker: ReportBreaker
class ConditionWindow {
 public:
  // Enters itself in the diagram's settings windows while it lives.
  ConditionWindow(TCompSet& diagram, SettingsWindows& windows);
  ~ConditionWindow();
  ConditionWindow(const ConditionWindow&) = delete;
  ConditionWindow& operator=(const ConditionWindow&) = delete;

  // None restores the view that shows nothing.
  void SetView(ConditionWindowView* view);

  // --- the relay --------------------------------------------------------------------------
  // The relay the window serves. While the window is visible another relay fills it at
  // once (as RefreshConditionForm does): it never shows one relay's conditions while it
  // edits another's. A relay leaving the diagram leaves the window, which hides. The window
  // keeps the relay's key and finds the relay in the diagram at each use: none once it
  // left the diagram.
  void SetConditionRelay(TComp* relay);
  TComp* GetConditionRelay() const { return relay_.In(diagram_); }
  // Whether the window serves the relay, also while it is being deleted.
  bool Serves(const TComp& relay) const { return relay_.Of(&relay); }

  // --- showing ------------------------------------------------------------------------------
  // Group g (1..6) alone, filled from the relay, shown in front; nothing for another g.
  void ShowConditionGroup(int g);
  // All six groups, filled from the relay; shown when hidden.
  void ShowAllConditionGroups();
  // While visible: shown again as it is laid out (all six, or its group) and captioned
  // with the relay. The relay windows call it after switching to another relay.
  void RefreshConditionForm();
  bool Visible() const { return visible_; }
  // The window became the active one: captioned with the relay's label.
  void Activated();
  // Hidden (also by its frame): every "select" up, no pick pending, the help memo hidden.
  void Hide();
  const std::string& Caption() const { return caption_; }
  // The group shown alone, 0 while all six are.
  int ShownGroup() const { return shownGroup_; }
  bool BoxVisible(int g) const { return g >= 1 && g <= kConditionGroups && (shownGroup_ == 0 || shownGroup_ == g); }

  // --- controls -----------------------------------------------------------------------------
  // Slot s (1..4) of group g (1..6); a cleared slot out of range.
  const ConditionSlotControls& Slot(int g, int s) const;
  // The AND/OR button of group g: down ("OR") or up ("AND").
  bool OrDown(int g) const;
  std::string_view AndOrCaption(int g) const { return OrDown(g) ? "OR" : "AND"; }
  // "Click a breaker in the diagram!": shown while a pick is pending.
  bool HintShown() const { return hintShown_; }
  // The main window's help memo on the conditions.
  bool MemoShown() const { return memoShown_; }

  // --- events -------------------------------------------------------------------------------
  // "select" of (g, s): down, and the others of the group up; or up when it was down. The
  // pick pending is (g, s) while it is down.
  void SelectClicked(int g, int s);
  // A breaker was clicked in the diagram: with the pending pick's "select" down it goes
  // into that slot of the relay's conditions (made when the relay has none) with the
  // slot's position and flag, and the group's join follows its button; in any case that
  // "select" goes up and no pick is pending.
  void ReportBreaker(TComp& breaker);
  // "Active", "closed"/"open" and AND/OR: the control as clicked; a relay with conditions
  // takes the change and its group is chosen again.
  void ActiveClicked(int g, int s, bool checked);
  void PositionClicked(int g, int s, bool closed);
  void AndOrClicked(int g, bool down);
  // "clear": a relay with conditions loses the slot and the slot's controls are reset;
  // nothing without conditions. "ClearAll": every slot of the groups shown.
  void ClearClicked(int g, int s);
  void ClearAllClicked();
  // "OK" hides the window, keeping the edits; "cancel" puts back the slots and joins the
  // relay's conditions had when the window was shown or took that relay, hides it and
  // chooses the relay's group again.
  void Ok();
  void Cancel();
  // "Hint": the help memo; closed by its own corner.
  void HintClicked();
  void CloseMemo();

 private:
  ConditionSlotControls& SlotAt(int g, int s);
  void Fill(int g);
  void Show();
  void BackUp();
  void SetCaption();
  void Notify();
  void RefreshGroup();

  // The hint shows while a slot waits for a breaker; the diagram's clicks on breakers
  // pick instead of toggling meanwhile.
  void SetHintShown(bool shown);

  TCompSet& diagram_;
  SettingsWindows& windows_;
  NoWindowView defaultView_;
  ConditionWindowView* view_ = &defaultView_;
  ComponentKey relay_;
  bool visible_ = false;
  int shownGroup_ = 1;
  std::string caption_{kConditionWindowCaption};
  std::array<ConditionSlotControls, kConditionSlots * kConditionGroups> slots_{};
  std::array<bool, kConditionGroups> orDown_{};
  int pickGroup_ = 1;
  int pickSlot_ = 1;
  bool hintShown_ = false;
  bool memoShown_ = false;
  GroupConditionSet backup_;
  ComponentKey backupOf_;  // the relay the backup was taken from
  Subscription added_;
  Subscription removed_;
  Subscription freed_;
};

// What the relay windows ask of the condition window of the settings windows (nothing
// while there is none).
// The window shows the relay: the condition window serves it and, when visible, shows its
// conditions again (RefreshConditionForm).
void ConditionWindowShowsRelay(SettingsWindows& windows, TComp& relay);
// "Group1 conditions" .. "Group6 conditions" (group 1..6) and "All conditions" (group 0) of
// a relay window's "Group" menu, for the relay the condition window serves; nothing for
// another group.
void OpenConditionWindow(SettingsWindows& windows, int group);
// While the condition window is visible a relay window writes nothing back when it loses
// the focus.
bool ConditionWindowVisible(const SettingsWindows& windows);

}  // namespace netprot
