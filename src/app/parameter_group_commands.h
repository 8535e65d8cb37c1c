#pragma once

namespace netprot {

class TCompSet;
class SettingsWindows;
class UserDialogs;

// The main window's commands on the relays' parameter groups: the "G" button, the menu
// item "Parameters changed automatically" (checked at start; while it is checked, breaker
// toggles and edits of the conditions choose the relays' groups again) and "Clear all
// conditions".
class ParameterGroupCommands {
 public:
  // `settings`: the relay-settings windows, for the condition window.
  ParameterGroupCommands(TCompSet& diagram, SettingsWindows& settings, UserDialogs& dialogs)
      : diagram_(diagram), settings_(settings), dialogs_(dialogs) {}

  bool AutoChanges() const { return autoChanges_; }
  // "Parameters changed automatically": the check mark toggles; checked again, "G" runs.
  void AutoParItemClick();
  // "G": every relay in automatic mode takes the group its conditions choose.
  void ParamGroupButClick();
  // Asks "Clear All conditions?"; on Yes the condition window hides and every relay of the
  // six group kinds loses its conditions (and nothing else).
  void ClearAllItemClick();

 private:
  TCompSet& diagram_;
  SettingsWindows& settings_;
  UserDialogs& dialogs_;
  bool autoChanges_ = true;
};

}  // namespace netprot
