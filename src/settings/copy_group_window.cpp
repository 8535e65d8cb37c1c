/*
 * Copies one relay's shown parameter group into a chosen target group and holds what the target
 * had, so that the last copy can be undone. Open binds the relay by key, the setters record the
 * target and the two choices, and Ok acts on them: through the grid if a settings window shows the
 * relay, else through the distance windows for a distance relay. A successful copy records the
 * target and what was copied, and Cancel reads that record to choose between undoing and hiding. A
 * relay that leaves the diagram is dropped together with its undo record.
 */
#include "settings/copy_group_window.h"

#include "model/component/component_kinds.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/ports/distance_windows.h"
#include "model/ports/relay_chart_port.h"
#include "settings/settings_windows.h"
#include "settings/pgq_window.h"
#include "settings/recloser_window.h"
#include "settings/settings_equations.h"
#include "settings/settings_relay.h"

namespace netprot {

namespace {

constexpr std::string_view kHelpLines[] = {
    "Copy parameters of the group that is ",
    "visible to the group selected with the ",
    "radio-buttons",
    "",
    "What to copy: Copy parameters or ",
    "texts or both (Not applicable to the ",
    "distance relays)",
    "",
    "OK          carry out the copying",
    "Close      close the window",
    "Cancel    \"undo\" the copying, or",
    "  close the window, if nothing copied",
    "Hint         show this Help-text",
};

// Groups count from 1, so the initial target 0 is refused and Ok without a chosen radio button
// ends in "error".
bool IsCopyTarget(int g) { return g >= 1 && g <= kParameterGroupCount; }

// PGQ, recloser and user-defined relays keep six information lines per group.
bool KeepsInfoLines(const TComp& relay) { return relay.GetName() != kElectromechanicalRelay; }

// The relay takes its twelve texts in two calls: elements 0 to 8 go in as one block of nine,
// elements 9 to 11 as the last three.
void PutDescriptionSet(TComp& relay, int set, const DescriptionSet& texts) {
  relay.PutDescriptions123(set, std::span<const std::string, 9>(texts.data(), 9));
  relay.PutDescriptions4(set, {texts[9], texts[10], texts[11]});
}

}  // namespace

CopyGroupWindow::CopyGroupWindow(TCompSet& diagram, SettingsWindows& windows, DistanceWindows& distance,
                                 RelayChartWindow& chart)
    : diagram_(diagram), windows_(windows), distance_(distance), chart_(chart) {
  windows_.copyGroup = this;
  DiagramEvents& events = diagram_.Events();
  // Both handlers capture this, so the window has to stay at one address while subscribed.
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) { RelayRemoved(c); });
  // This event names no component, so a bound relay is let go whichever one it was.
  freed_ = events.componentsFreed.Subscribe([this] {
    if (!relay_.Empty()) Forget();
  });
}

CopyGroupWindow::~CopyGroupWindow() {
  // The set lives within its diagram's life.
  if (removed_.Connected() && windows_.copyGroup == this) windows_.copyGroup = nullptr;
}

// Null falls back to the default view, so view_ always points to a view and its callers need no
// test.
void CopyGroupWindow::SetView(CopyGroupWindowView* view) { view_ = view != nullptr ? view : &defaultView_; }

std::span<const std::string_view> CopyGroupWindow::HelpLines() { return kHelpLines; }

void CopyGroupWindow::Open(TComp& relay, bool whatToCopyShown) {
  // What was copied for another relay is not undone into this one.
  if (!relay_.Of(&relay)) {
    // These flags decide whether Cancel undoes anything. Opening the same relay again skips this
    // block, so its last copy can still be undone.
    paramsCopied_ = false;
    textsCopied_ = false;
    savedInfoLines_.clear();
  }
  relay_ = ComponentKey(&relay);
  whatToCopyShown_ = whatToCopyShown || whatToCopyShown_;
  // The view hears SetShown only when the window goes from hidden to shown; opening it while
  // visible just refreshes it.
  if (!shown_) {
    shown_ = true;
    view_->SetShown(true);
  }
  Notify();
}

void CopyGroupWindow::ChooseGroup(int group) {
  // Stored unchecked: the copy methods test the range when Ok runs.
  target_ = group;
  Notify();
}

void CopyGroupWindow::SetCopyParameters(bool on) {
  copyParameters_ = on;
  Notify();
}

void CopyGroupWindow::SetCopyTexts(bool on) {
  copyTexts_ = on;
  Notify();
}

void CopyGroupWindow::SetHintShown(bool shown) {
  hintShown_ = shown;
  Notify();
}

SettingsWindow* CopyGroupWindow::SettingsWindowOf(const TComp& relay) const { return windows_.WindowOf(relay); }

// The settings window is asked for first, so the distance path runs only for a relay without one.
// A relay that has left the diagram, or one that fits neither path, leaves copied false and gives
// "error".
void CopyGroupWindow::Ok() {
  bool copied = false;
  if (TComp* relay = Relay()) {
    if (SettingsWindow* window = SettingsWindowOf(*relay))
      copied = CopyOvercurrentRelayParamGroup(*relay, *window);
    else if (IsDistanceRelay(relay->GetName()))
      copied = CopyDistanceRelayParamGroup(*relay);
  }
  okCaption_ = copied ? "copied" : "error";
  okFailed_ = !copied;
  view_->StartCaptionTimer();
  Notify();
}

void CopyGroupWindow::CaptionTimerFired() {
  okCaption_ = "OK";
  okFailed_ = false;
  Notify();
}

// The grid as shown, unsaved edits and all, goes into group m of the relay the grid shows;
// what group m held is kept for Cancel.
bool CopyGroupWindow::CopyOvercurrentRelayParamGroup(TComp& relay, SettingsWindow& window) {
  SettingsGrid& engine = window.Engine();
  const int m = target_;
  // The grid must be showing this very relay, the target must be 1 to 6, and at least one box must
  // be ticked. Refusal comes before any saved value is touched, so the undo of an earlier copy
  // survives a failed one.
  if (engine.Relay() != &relay || !IsCopyTarget(m) || !(copyParameters_ || copyTexts_)) return false;
  const bool userDefined = relay.GetName() == kUserDefinedRelay;
  const int shown = engine.ShownGroup();
  savedValues_.clear();
  if (copyParameters_) {
    // Parameter n lands at index n - 1; UndoOvercurrent adds the 1 again.
    for (int n = 1; n <= GroupArrayLength(relay); ++n) savedValues_.push_back(relay.GetParOfParGroup(n, m));
    if (userDefined)
      for (int k = 1; k <= kUserCurveTables; ++k)
        savedCurveTexts_[static_cast<std::size_t>(k - 1)] = relay.GetUserCurveText(m, k);
  }
  if (copyTexts_) savedDescriptions_ = relay.GetDescriptions(m);
  // Overwrites group m, so the saving above has to be finished by now.
  engine.StoreToGroup(m, copyParameters_, copyTexts_);
  // The curve texts come from the relay's own shown group, not through the grid call above.
  if (userDefined && copyParameters_)
    for (int k = 1; k <= kUserCurveTables; ++k) relay.PutUserCurveText(m, k, relay.GetUserCurveText(shown, k));
  // The information lines travel with the group whichever box is ticked. With group 2 shown and
  // target 4, the lines of group 4 are saved and then replaced by those of group 2.
  if (KeepsInfoLines(relay)) {
    savedInfoLines_.clear();
    std::vector<std::string> lines;
    for (int c = 1; c <= kUserCurveTables; ++c) {
      savedInfoLines_.push_back(relay.GetInfoLine(InfoLineIndex(m, c)));
      lines.push_back(relay.GetInfoLine(InfoLineIndex(shown, c)));
    }
    // A second loop, so that every source line is read before the first one is replaced.
    for (int c = 1; c <= kUserCurveTables; ++c)
      relay.ReplaceInfoLine(InfoLineIndex(m, c), lines[static_cast<std::size_t>(c - 1)]);
  }
  // Recorded only after success. The flags keep the boxes as they were at the copy, so ticking or
  // clearing a box afterwards does not change what Cancel restores.
  lastCopied_ = m;
  paramsCopied_ = copyParameters_;
  textsCopied_ = copyTexts_;
  return true;
}

// The grid of the distance window showing the relay goes into the relay and its group
// shown; group m takes that group's text.
bool CopyGroupWindow::CopyDistanceRelayParamGroup(TComp& relay) {
  const int m = target_;
  if (!IsCopyTarget(m)) return false;
  // The result is the number of the group the distance window shows; without one there is no
  // source and the copy fails.
  const std::optional<int> shown = distance_.StoreShownGroup(relay);
  if (!shown) return false;
  savedGroupString_ = relay.GetStringPar(m);
  relay.PutStringPar(m, relay.GetStringPar(*shown));
  lastCopied_ = m;
  paramsCopied_ = true;
  return true;
}

void CopyGroupWindow::Cancel() {
  // There is one level of undo: the first Cancel after a copy restores the group, and a second
  // finds both flags cleared and hides the window.
  if (!paramsCopied_ && !textsCopied_) {
    Hide();
    Notify();
    return;
  }
  if (TComp* relay = Relay()) {
    if (SettingsWindow* window = SettingsWindowOf(*relay))
      UndoOvercurrent(*relay, *window);
    else if (IsDistanceRelay(relay->GetName()))
      UndoDistance(*relay);
  }
  paramsCopied_ = false;
  textsCopied_ = false;
  Notify();
}

// Writes the saved values back into the group last copied into, then refreshes the grid and chart
// if they are concerned. The target chosen now plays no part, so picking another radio button
// after the copy does no harm.
void CopyGroupWindow::UndoOvercurrent(TComp& relay, SettingsWindow& window) {
  const int g = lastCopied_;
  if (!IsCopyTarget(g)) return;
  if (paramsCopied_) {
    for (std::size_t i = 0; i < savedValues_.size(); ++i)
      relay.PutParOfParGroup(static_cast<int>(i) + 1, g, savedValues_[i]);
    if (relay.GetName() == kUserDefinedRelay)
      for (int k = 1; k <= kUserCurveTables; ++k)
        relay.PutUserCurveText(g, k, savedCurveTexts_[static_cast<std::size_t>(k - 1)]);
  }
  // The size test skips the step when no full set of lines is held, as after Open has switched
  // relays.
  if (KeepsInfoLines(relay) && savedInfoLines_.size() == kUserCurveTables)
    for (int c = 1; c <= kUserCurveTables; ++c)
      relay.ReplaceInfoLine(InfoLineIndex(g, c), savedInfoLines_[static_cast<std::size_t>(c - 1)]);
  if (textsCopied_) PutDescriptionSet(relay, g, savedDescriptions_);
  SettingsGrid& engine = window.Engine();
  // A grid on another relay or group shows nothing the undo changed, so it is left as it is.
  if (engine.Relay() != &relay || engine.ShownGroup() != g) return;
  engine.ReloadShownGroup();
  window.GroupReloaded();
  chart_.ShowRelayCurveIfVisible(relay);
}

void CopyGroupWindow::UndoDistance(TComp& relay) {
  if (!IsCopyTarget(lastCopied_)) return;
  relay.PutStringPar(lastCopied_, savedGroupString_);
  distance_.ReloadShownGroup(relay);
}

// Unlike Cancel, this leaves the copied values in the relay and gives up the chance to undo them.
void CopyGroupWindow::Close() {
  Hide();
  paramsCopied_ = false;
  textsCopied_ = false;
  Notify();
}

void CopyGroupWindow::Hide() {
  savedValues_.clear();
  if (!shown_) return;
  shown_ = false;
  view_->SetShown(false);
}

void CopyGroupWindow::RelayRemoved(const TComp& relay) {
  if (relay_.Of(&relay)) Forget();
}

void CopyGroupWindow::Forget() {
  // The key is cleared before the view is told, so a view that asks for Relay() while redrawing
  // gets none.
  relay_ = {};
  paramsCopied_ = false;
  textsCopied_ = false;
  Hide();
  Notify();
}

void CopyGroupWindow::Notify() { view_->Changed(); }

}  // namespace netprot
