#pragma once

#include "platform/signal.h"

namespace netprot {

class TCompSet;
class SettingsWindows;
class UserDialogs;

// The main window's commands on the relays' parameter groups: the "G" button, the menu
// item "Parameters changed automatically" (checked at start, kept by the diagram; while it
// is checked, a breaker switched and edits of the conditions choose the relays' groups
// again) and "Clear all conditions".
class ParameterGroupCommands {
 public:
  // `settings`: the relay-settings windows, for the condition window. Answers the breakers
  // the diagram switches for its life.
  ParameterGroupCommands(TCompSet& diagram, SettingsWindows& settings, UserDialogs& dialogs);

  bool AutoChanges() const;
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
  Subscription switched_;
};

}  // namespace netprot
