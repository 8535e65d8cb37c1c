#pragma once

// Settings windows with no window on the screen: each view supplies every function of its
// port, shows nothing and reads as not minimised, the chart button up and no help shown.
// Test views derive from them and record what their test looks at.

#include "settings/copy_group_window.h"
#include "settings/ct_window.h"
#include "settings/pgq_window.h"
#include "settings/settings_window.h"

namespace netprot::testing {

template <class View>
class SilentSettingsViewOf : public View {
 public:
  void SetShown(bool /*shown*/) override {}
  void Changed() override {}
  bool Minimised() const override { return false; }
  bool RelayChartButtonDown() const override { return false; }
  bool RelayChartKeepsWindowsHidden() const override { return false; }
  bool PointerInHelpNote() const override { return false; }
};
using SilentSettingsView = SilentSettingsViewOf<SettingsWindowView>;

class SilentPgqView : public SilentSettingsViewOf<PgqWindowView> {
 public:
  bool HelpWindowShown() const override { return false; }
};

class SilentCopyGroupView : public CopyGroupWindowView {
 public:
  void SetShown(bool /*shown*/) override {}
  void Changed() override {}
  void StartCaptionTimer() override {}
};

class SilentCTView : public CTWindowView {
 public:
  void SetShown(bool /*shown*/) override {}
  void Changed() override {}
  bool PointerInHelpNote() const override { return false; }
  bool FocusInOwnedWindow() const override { return false; }
  void ShowNameplatePage() override {}
};

}  // namespace netprot::testing
