#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"
#include "settings/settings_display.h"
#include "settings/settings_window.h"

namespace netprot {

class TComp;
class TCompSet;

// What the PGQ window's rules need of the window on the screen.
class PgqWindowView : public SettingsWindowView {
 public:
  // The PGQ help window is on show: leaving the window for it stores nothing.
  virtual bool HelpWindowShown() const = 0;
};

using PgqPicker = SettingsPicker;

// The settings window of "PGQ Overcurrent relay" and "Electromechanical relay" components
// ("PGQ-relay"): the relay's three elements P, G, Q in one settings grid, the pickers of
// curve group, curve, colour and show choice, the electromechanical dial, and the curve
// points of an element saved to a text file; the rest is every settings window's
// (SettingsWindow).
//
//   PgqWindow window(diagram, settingsWindows, chart);  // enters itself in the set
//   window.RelayClicked(relay);    // bound, filled and shown while its box is ticked
//   window.EditCell(1, 3, "200");  // set current of P
//   window.Ok();
class PgqWindow final : public SettingsWindow {
 public:
  // Enters itself in the diagram's settings windows while it lives.
  PgqWindow(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart);
  ~PgqWindow() override;
  // Only Up in the top rows lets the pickers open again.
  void KeyPressedInGrid(bool upKey) override {
    if (upKey && SelectedRow() <= 1) SettingsWindow::KeyPressedInGrid(upKey);
  }

  // None restores the view that shows nothing.
  void SetView(PgqWindowView* view);

  bool Electromechanical() const;

  // --- the grid ------------------------------------------------------------------------------
  // The curve-group and curve cells show their names, the activation-test title row the
  // show choice.
  std::string DisplayText(int column, int row) const override;
  int TitleElement(int column, int row) const override;
  std::string SubscriptAfter(int column, int row) const override;
  bool Grey(int column, int row) const override;
  // The time-dial cell of an electromechanical element whose maker, model and dial are
  // numbers the curves do not take as they stand (another maker, model or dial step is used).
  bool QueryMark(int column, int row) const override;

  // --- the electromechanical dial ------------------------------------------------------------
  // The spin button in the selected time-dial cell of an electromechanical relay, while the
  // settings grid shows (not the texts).
  bool DialSpinShown() const;
  // One step of the maker's dial up (+1) or down (-1), held inside its settings; nothing
  // while maker, model or dial of the column is no number.
  void StepTimeDial(int direction);

  // --- pickers -------------------------------------------------------------------------------
  // The lines of the open picker (colour: none).
  std::vector<std::string> PickerTexts() const;

  // --- curve points ---------------------------------------------------------------------------
  // The lines "Save As" writes for the selected column; nothing for a column outside 1..3
  // or a relay that is not a PGQ relay.
  std::optional<std::vector<std::string>> ChartPointLines() const;
  // Writes them (CR LF) through a temporary file renamed over `path`.
  FileWriteResult SaveChartPoints(const std::filesystem::path& path) const;

 private:
  ParamWindowGroup BoxOf(const TComp& relay) const override;
  bool HelperWindowInUse() const override { return pgqView_ != nullptr && pgqView_->HelpWindowShown(); }
  SettingsPicker PickerAt(int column, int row) const override;
  void ChooseOwnPickerLine(SettingsPicker picker, int column, int k) override;
  TimeMultiplierWarning CheckAfterWriteBack() const override;
  void LeavingGroup() override;
  void EquationsToInfo(int column);
  ElementTitle TitleOf(int column, int row) const;

  PgqWindowView* pgqView_ = nullptr;
  Subscription freeArea_;
};

}  // namespace netprot
