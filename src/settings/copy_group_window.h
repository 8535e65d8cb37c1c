#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/component_key.h"
#include "platform/signal.h"
#include "platform/window_view.h"

namespace netprot {

class DistanceWindows;
class RelayChartWindow;
class TCompSet;
class SettingsWindows;
class SettingsWindow;

// What the copy window's rules need of the window on the screen.
class CopyGroupWindowView : public WindowView {
 public:
  // The OK button changed its caption: it returns to "OK" after the time below.
  virtual void StartCaptionTimer() = 0;
};

// The copy-group window ("Copy group"): copies the parameter group a relay's settings
// window shows (with its unsaved edits) into another of the relay's six groups, and undoes
// the last copy. PGQ, electromechanical, recloser and user-defined relays copy through
// their settings window's grid, parameters or texts or both; mho and polygonal distance
// relays through their window's grid, always the parameters.
//
//   CopyGroupWindow copy(diagram, settingsWindows, distance, chart);  // enters itself in the set
//   copy.Open(relay, true);         // "Copy" of the relay's settings window
//   copy.ChooseGroup(4);
//   copy.Ok();                      // OkCaption() "copied", or "error"
//   copy.Cancel();                  // group 4 as it was
class CopyGroupWindow {
 public:
  // Enters itself in the diagram's settings windows while it lives. `distance`: the distance
  // windows, through which a distance relay's shown group is copied; `chart`: the relay
  // chart, which draws a relay whose group was put back.
  CopyGroupWindow(TCompSet& diagram, SettingsWindows& windows, DistanceWindows& distance, RelayChartWindow& chart);
  ~CopyGroupWindow();
  CopyGroupWindow(const CopyGroupWindow&) = delete;
  CopyGroupWindow& operator=(const CopyGroupWindow&) = delete;

  // None restores the view that shows nothing.
  void SetView(CopyGroupWindowView* view);

  // Shown with the relay as its tag; the overcurrent settings windows also show "What to
  // copy" and its two boxes.
  void Open(TComp& relay, bool whatToCopyShown);
  bool Visible() const { return shown_; }
  // The relay while it is in the diagram (the window keeps its key); none after it left.
  TComp* Relay() const { return relay_.In(diagram_); }
  bool WhatToCopyShown() const { return whatToCopyShown_; }

  // The radio buttons "Group 1" .. "Group 6"; 0 until one is chosen.
  void ChooseGroup(int group);
  int TargetGroup() const { return target_; }
  // "Copy parameters", "Copy texts" (both checked at first).
  bool CopyParameters() const { return copyParameters_; }
  bool CopyTexts() const { return copyTexts_; }
  void SetCopyParameters(bool on);
  void SetCopyTexts(bool on);

  // OK: the group shown goes into the target group. The button reads "copied" (black) or
  // "error" (red) until the caption timer fires, then "OK" (blue) again.
  void Ok();
  const std::string& OkCaption() const { return okCaption_; }
  bool OkFailed() const { return okFailed_; }
  void CaptionTimerFired();
  static constexpr int kCaptionMilliseconds = 800;

  // Cancel ("undo"): the group last copied into as it was, its window refilled when it
  // shows that group; with nothing copied the window hides.
  void Cancel();
  // Close: hides and forgets what was copied.
  void Close();
  // Hides the window; the saved values of the last copy go.
  void Hide();
  // The relay left the diagram: a window on it hides and forgets it.
  void RelayRemoved(const TComp& relay);

  // "Hint": the help text while the button is down.
  bool HintShown() const { return hintShown_; }
  void SetHintShown(bool shown);
  static std::span<const std::string_view> HelpLines();

 private:
  bool CopyOvercurrentRelayParamGroup(TComp& relay, SettingsWindow& window);
  bool CopyDistanceRelayParamGroup(TComp& relay);
  void UndoOvercurrent(TComp& relay, SettingsWindow& window);
  void UndoDistance(TComp& relay);
  SettingsWindow* SettingsWindowOf(const TComp& relay) const;
  // Lets the relay go: nothing copied to undo, the window hidden.
  void Forget();
  void Notify();

  TCompSet& diagram_;
  SettingsWindows& windows_;
  DistanceWindows& distance_;
  RelayChartWindow& chart_;
  // No window on the screen: nothing shown, no caption to restore.
  class NoView final : public CopyGroupWindowView {
   public:
    void SetShown(bool) override {}
    void Changed() override {}
    void StartCaptionTimer() override {}
  };
  NoView defaultView_;
  CopyGroupWindowView* view_ = &defaultView_;
  bool shown_ = false;
  ComponentKey relay_;
  bool whatToCopyShown_ = false;
  int target_ = 0;
  bool copyParameters_ = true;
  bool copyTexts_ = true;
  std::string okCaption_ = "OK";
  bool okFailed_ = false;
  bool hintShown_ = false;

  // The undo copy of the last group copied into.
  int lastCopied_ = 0;
  bool paramsCopied_ = false;
  bool textsCopied_ = false;
  std::vector<float> savedValues_;
  std::array<std::string, 6> savedCurveTexts_;
  std::vector<std::string> savedInfoLines_;
  DescriptionSet savedDescriptions_;
  std::string savedGroupString_;
  Subscription removed_;
  Subscription freed_;
};

}  // namespace netprot
