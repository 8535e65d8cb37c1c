/*
 * Keeps the state and rules of the parameter group condition window apart from its drawing, which
 * a view does when told of changes. Filling copies a relay's conditions into slot controls, and
 * clicks write changes back to the relay's TGroupChanger at once, so a snapshot taken on showing
 * is what makes cancelling possible. A breaker pick spans two events: SelectClicked remembers the
 * slot and raises a flag in the diagram, and ReportBreaker completes it. The relay is held by key
 * and looked up at each use, and diagram events clear it when it goes.
 */
#include "settings/condition_window.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_events.h"
#include "settings/settings_windows.h"
#include "settings/relay_group_switching.h"

namespace netprot {

namespace {

constexpr int kBoxGap = 4;
constexpr int kButtonsBelowBoxes = 8;
constexpr int kHeightBelowButtons = 34;

bool ValidGroup(int g) { return g >= 1 && g <= kConditionGroups; }
bool ValidSlot(int g, int s) { return ValidGroup(g) && s >= 1 && s <= kConditionSlots; }
// Slots lie group after group: with four slots to a group, group 2 slot 3 has index 6. Nothing is
// checked here, so g and s must already be valid.
std::size_t SlotIndexOf(int g, int s) { return static_cast<std::size_t>((g - 1) * kConditionSlots + s - 1); }

}  // namespace

// With boxes 100 high and a button of 25, all six groups have tops 0, 104 up to 520, so the
// buttons start at 628 and the height is 687. One group alone gives 108 and 167.
ConditionLayout LayOutConditionBoxes(int group, int boxHeight, int buttonHeight) {
  ConditionLayout layout;
  int last = 0;
  for (int g = 1; g <= kConditionGroups; ++g) {
    const auto i = static_cast<std::size_t>(g - 1);
    if (ValidGroup(group)) {
      layout.boxVisible[i] = g == group;
      layout.boxTop[i] = 0;
    } else {
      layout.boxVisible[i] = true;
      layout.boxTop[i] = (g - 1) * (boxHeight + kBoxGap);
    }
    // Hidden boxes must not count here, or a single group would leave a gap above the buttons.
    if (layout.boxVisible[i]) last = layout.boxTop[i] + boxHeight;
  }
  layout.buttonsTop = last + kButtonsBelowBoxes;
  layout.height = layout.buttonsTop + buttonHeight + kHeightBelowButtons;
  return layout;
}

ConditionWindow::ConditionWindow(TCompSet& diagram, SettingsWindows& windows) : diagram_(diagram), windows_(windows) {
  windows_.conditions = this;
  DiagramEvents& events = diagram_.Events();
  // The label goes into the slot's field whichever relay got the breaker, as the window
  // shows it until it is filled again.
  added_ = events.conditionBreakerAdded.Subscribe([this](int g, int s, const TComp& breaker) {
    if (!ValidSlot(g, s)) return;
    SlotAt(g, s).breakerLabel = breaker.GetLabel().Caption();
    Notify();
  });
  // The key is compared instead of looking the relay up, since the relay is already on its way
  // out. It is cleared before Hide, so nothing that follows can reach it.
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) {
    if (!relay_.Of(&c)) return;
    relay_ = {};
    if (visible_) Hide();
  });
  // Here every component is gone, so the snapshot goes too; its conditions refer to breakers by
  // pointer.
  freed_ = events.componentsFreed.Subscribe([this] {
    relay_ = {};
    backup_ = {};
    backupOf_ = {};
    if (visible_) Hide();
  });
}

ConditionWindow::~ConditionWindow() {
  // The set lives within its diagram's life.
  if (!removed_.Connected()) return;
  // Another window may have entered itself since, and its entry must stay.
  if (windows_.conditions == this) windows_.conditions = nullptr;
  if (hintShown_) diagram_.Editing().breakerPickPending = false;
}

void ConditionWindow::SetHintShown(bool shown) {
  hintShown_ = shown;
  // The diagram's flag makes a click on a breaker pick instead of toggle, so it has to change
  // together with the hint. Set the hint only through here.
  if (removed_.Connected()) diagram_.Editing().breakerPickPending = shown;
}

// Null selects the built-in view, so view_ is never null and can be called without a check.
void ConditionWindow::SetView(ConditionWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

const ConditionSlotControls& ConditionWindow::Slot(int g, int s) const {
  static const ConditionSlotControls kCleared;
  return ValidSlot(g, s) ? slots_[SlotIndexOf(g, s)] : kCleared;
}

// Does no range check, unlike Slot. Callers test with ValidSlot first or use the pick position,
// which starts at 1, 1 and is only ever set to a valid slot.
ConditionSlotControls& ConditionWindow::SlotAt(int g, int s) { return slots_[SlotIndexOf(g, s)]; }

bool ConditionWindow::OrDown(int g) const { return ValidGroup(g) && orDown_[static_cast<std::size_t>(g - 1)]; }

// --- showing ---------------------------------------------------------------------------------

void ConditionWindow::Fill(int g) {
  const TComp* relay = GetConditionRelay();
  const TGroupChanger* changer = relay != nullptr ? relay->GroupChanger() : nullptr;
  for (int s = 1; s <= kConditionSlots; ++s) {
    ConditionSlotControls& slot = SlotAt(g, s);
    // A relay without conditions, or no relay, shows the same defaults as a cleared slot.
    // selectDown is left alone here, so refilling does not cancel a pick.
    if (changer == nullptr) {
      slot.breakerLabel.clear();
      slot.active = false;
      slot.closed = true;
      continue;
    }
    // Cond takes the slot before the group, the reverse of this class's own methods.
    const GroupCondition& condition = changer->Cond(s, g);
    slot.breakerLabel = condition.breaker != nullptr ? condition.breaker->GetLabel().Caption() : "";
    slot.active = condition.active;
    slot.closed = condition.closed;
  }
  orDown_[static_cast<std::size_t>(g - 1)] = changer != nullptr && changer->OrGroup(g);
}

void ConditionWindow::SetConditionRelay(TComp* relay) {
  // Must be worked out before relay_ is overwritten. Setting the same relay again therefore does
  // not refill the controls.
  const bool other = !relay_.Of(relay);
  relay_ = ComponentKey(relay);
  if (other && visible_) RefreshConditionForm();
}

// Taken when the window shows and again whenever it takes another relay, so that "cancel"
// puts back what the relay on show had and nothing of a relay served before.
void ConditionWindow::BackUp() {
  // Showing the same relay again while visible must keep the first snapshot; a new one would
  // contain the edits that cancelling has to undo.
  if (visible_ && backupOf_ == relay_) return;
  backupOf_ = relay_;
  const TComp* relay = GetConditionRelay();
  const TGroupChanger* changer = relay != nullptr ? relay->GroupChanger() : nullptr;
  // A relay without conditions is backed up as a default set, so cancelling also undoes conditions
  // that a pick created in the meantime.
  backup_ = changer != nullptr ? changer->Conditions() : GroupConditionSet{};
}

void ConditionWindow::Show() {
  // Has to run while visible_ still has its old value. If the flag were set first, reopening for
  // the same relay would keep the snapshot from the previous showing.
  BackUp();
  visible_ = true;
  view_->SetShown(true);
}

void ConditionWindow::ShowConditionGroup(int g) {
  if (!ValidGroup(g)) return;
  shownGroup_ = g;
  Fill(g);
  Show();
  Notify();
}

void ConditionWindow::ShowAllConditionGroups() {
  shownGroup_ = 0;
  for (int g = 1; g <= kConditionGroups; ++g) Fill(g);
  Show();
  Notify();
}

void ConditionWindow::RefreshConditionForm() {
  if (!visible_) return;
  if (shownGroup_ == 0)
    ShowAllConditionGroups();
  else
    ShowConditionGroup(shownGroup_);
  SetCaption();
  // The show methods have already notified the view, but before the caption changed, so it is told
  // once more.
  Notify();
}

void ConditionWindow::SetCaption() {
  // Without a relay the previous caption stays.
  if (const TComp* relay = GetConditionRelay())
    caption_ = std::string(kConditionWindowCaption) + "  " + relay->GetLabel().Caption();
}

void ConditionWindow::Activated() {
  SetCaption();
  Notify();
}

void ConditionWindow::Hide() {
  for (ConditionSlotControls& slot : slots_) slot.selectDown = false;
  SetHintShown(false);
  memoShown_ = false;
  // The flag drops before the view is called, so a view that calls Hide again from SetShown is not
  // told to hide a second time. The relay stays set, which Cancel relies on.
  const bool wasVisible = visible_;
  visible_ = false;
  if (wasVisible) view_->SetShown(false);
  Notify();
}

void ConditionWindow::Notify() { view_->Changed(); }

// --- events -----------------------------------------------------------------------------------

void ConditionWindow::SelectClicked(int g, int s) {
  if (!ValidSlot(g, s)) return;
  ConditionSlotControls& slot = SlotAt(g, s);
  // Read before the loop raises the group's buttons, or a second click on a pressed button would
  // press it again instead of releasing it.
  const bool down = !slot.selectDown;
  for (int other = 1; other <= kConditionSlots; ++other) SlotAt(g, other).selectDown = false;
  slot.selectDown = down;
  pickGroup_ = g;
  pickSlot_ = s;
  SetHintShown(down);
  Notify();
}

void ConditionWindow::ReportBreaker(TComp& breaker) {
  ConditionSlotControls& slot = SlotAt(pickGroup_, pickSlot_);
  TComp* relay = GetConditionRelay();
  // The button decides, not the hint: a breaker reported while the remembered slot's button is up
  // changes no conditions.
  if (slot.selectDown && relay != nullptr) {
    // GetGroupChanger supplies the conditions even if the relay had none, whereas the click
    // handlers use GroupChanger and skip a null one.
    TGroupChanger& changer = GetGroupChanger(*relay);
    changer.AddBreaker(breaker, pickSlot_, pickGroup_, slot.closed, slot.active);
    // The AND/OR button may have been clicked while the relay had no conditions to store it in, so
    // its state is passed on now.
    changer.SetOrGroup(pickGroup_, OrDown(pickGroup_));
  }
  slot.selectDown = false;
  SetHintShown(false);
  Notify();
}

void ConditionWindow::RefreshGroup() {
  if (TComp* relay = GetConditionRelay()) RefreshRelayGroup(*relay);
}

// The control takes the click even when the relay has no conditions, so a later pick can hand the
// flag to AddBreaker. PositionClicked and AndOrClicked work the same way.
void ConditionWindow::ActiveClicked(int g, int s, bool checked) {
  if (!ValidSlot(g, s)) return;
  SlotAt(g, s).active = checked;
  TComp* relay = GetConditionRelay();
  if (TGroupChanger* changer = relay != nullptr ? relay->GroupChanger() : nullptr) {
    changer->SetActive(s, g, checked);
    // Comes after the change is stored, so that the group is chosen from the new conditions.
    RefreshGroup();
  }
  Notify();
}

void ConditionWindow::PositionClicked(int g, int s, bool closed) {
  if (!ValidSlot(g, s)) return;
  SlotAt(g, s).closed = closed;
  TComp* relay = GetConditionRelay();
  if (TGroupChanger* changer = relay != nullptr ? relay->GroupChanger() : nullptr) {
    changer->SetClosed(s, g, closed);
    RefreshGroup();
  }
  Notify();
}

void ConditionWindow::AndOrClicked(int g, bool down) {
  if (!ValidGroup(g)) return;
  orDown_[static_cast<std::size_t>(g - 1)] = down;
  TComp* relay = GetConditionRelay();
  if (TGroupChanger* changer = relay != nullptr ? relay->GroupChanger() : nullptr) {
    changer->SetOrGroup(g, down);
    RefreshGroup();
  }
  Notify();
}

void ConditionWindow::ClearClicked(int g, int s) {
  TComp* relay = GetConditionRelay();
  TGroupChanger* changer = relay != nullptr ? relay->GroupChanger() : nullptr;
  // Without conditions the slot's controls stay as they are, including a flag or position set
  // ahead of a pick.
  if (!ValidSlot(g, s) || changer == nullptr) return;
  changer->ClearBreaker(g, s);
  ConditionSlotControls& slot = SlotAt(g, s);
  slot.active = false;
  slot.closed = true;
  slot.breakerLabel.clear();
  Notify();
}

void ConditionWindow::ClearAllClicked() {
  for (int g = 1; g <= kConditionGroups; ++g)
    if (BoxVisible(g))
      for (int s = 1; s <= kConditionSlots; ++s) ClearClicked(g, s);
}

void ConditionWindow::Ok() { Hide(); }

void ConditionWindow::Cancel() {
  TComp* relay = GetConditionRelay();
  TGroupChanger* changer = relay != nullptr ? relay->GroupChanger() : nullptr;
  // The key check keeps a snapshot from being written into a relay it was not taken from.
  if (changer != nullptr && backupOf_.Of(relay)) changer->RestoreConditions(backup_);
  Hide();
  // Runs after the restore, so the relay's group follows the restored conditions and not the
  // discarded edits.
  RefreshGroup();
}

void ConditionWindow::HintClicked() {
  memoShown_ = true;
  Notify();
}

void ConditionWindow::CloseMemo() {
  memoShown_ = false;
  Notify();
}

// --- the relay windows' requests ----------------------------------------------------------------

void ConditionWindowShowsRelay(SettingsWindows& windows, TComp& relay) {
  ConditionWindow* window = windows.conditions;
  if (window == nullptr) return;
  // When visible, a different relay is already shown by this call; the refresh after it also
  // covers the same relay whose conditions may have changed. The repeat does no harm to the
  // snapshot, because BackUp returns early.
  window->SetConditionRelay(&relay);
  window->RefreshConditionForm();
}

void OpenConditionWindow(SettingsWindows& windows, int group) {
  ConditionWindow* window = windows.conditions;
  if (window == nullptr) return;
  // Only 0 means all groups here. Other values outside 1..6 are ignored by ShowConditionGroup,
  // whereas LayOutConditionBoxes treats them as all six.
  if (group == 0)
    window->ShowAllConditionGroups();
  else
    window->ShowConditionGroup(group);
}

bool ConditionWindowVisible(const SettingsWindows& windows) {
  const ConditionWindow* window = windows.conditions;
  return window != nullptr && window->Visible();
}

}  // namespace netprot
