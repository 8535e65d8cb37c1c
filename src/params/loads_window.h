#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/window_view.h"

namespace netprot {

class TCompSet;
class ScenarioWindow;

// What the loads window's rules need of the window on the screen.
using LoadsWindowView = WindowView;

// The loads window ("Load scenario and multiplier"): which scenario every load of the
// diagram uses, the four scenario descriptions and the global load factor. A scenario
// button takes effect at once; OK stores the factor and the descriptions; Cancel goes
// back to the scenario in use when the window was shown.
class LoadsWindow {
 public:
  static constexpr int kScenarios = 4;  // none, A, B, C

  explicit LoadsWindow(TCompSet& diagram);
  void SetView(LoadsWindowView* view);
  // The scenario window marks the scenario in use.
  void SetScenarioWindow(ScenarioWindow* scenarios) { scenarios_ = scenarios; }

  // The main window's "Load scenario and multiplier": filled from the diagram and shown.
  void Show();
  bool Visible() const { return shown_; }

  // 0 none, 1..3 scenario A..C.
  int Scenario() const;
  void ChooseScenario(int scenario);

  const std::string& Description(int k) const { return descriptions_[static_cast<std::size_t>(Index(k))]; }
  void EditDescription(int k, std::string_view text);
  const std::string& ScalingText() const { return scaling_; }
  void EditScaling(std::string_view text);
  bool ScalingYellow() const { return scalingYellow_; }

  // OK: false (window kept, factor yellow) while the factor is not a number.
  bool Ok();
  void Cancel();
  // The title bar's close: the window goes as it is; the scenario chosen stays, the factor and
  // the descriptions typed are not stored.
  void Close();

 private:
  static int Index(int k) { return k < 0 || k >= kScenarios ? 0 : k; }
  void ScenarioChanged();
  void Hide();

  TCompSet& diagram_;
  NoWindowView defaultView_;
  LoadsWindowView* view_ = &defaultView_;
  ScenarioWindow* scenarios_ = nullptr;
  bool shown_ = false;
  int shownScenario_ = 0;
  std::array<std::string, kScenarios> descriptions_{};
  std::string scaling_;
  bool scalingYellow_ = false;
};

}  // namespace netprot
