/*
 * Lets the relays choose their parameter groups again, on request or after a breaker switches, and
 * clears the conditions behind that choice. The automatic flag lives in the diagram's settings,
 * and the button, the menu item and the breaker event share one method for applying groups. The
 * diagram is marked modified only when the call doing the work returns true.
 */
#include "app/parameter_group_commands.h"

#include "model/diagram/diagram.h"
#include "model/diagram/group_conditions.h"
#include "platform/ports.h"
#include "settings/condition_window.h"
#include "settings/relay_group_switching.h"
#include "settings/settings_windows.h"

namespace netprot {

ParameterGroupCommands::ParameterGroupCommands(TCompSet& diagram, SettingsWindows& settings, UserDialogs& dialogs)
    : diagram_(diagram), settings_(settings), dialogs_(dialogs) {
  switched_ = diagram_.Events().breakerSwitched.Subscribe([this] {
    if (AutoChanges()) ParamGroupButClick();
  });
}

bool ParameterGroupCommands::AutoChanges() const { return diagram_.Settings().autoParameterGroups; }

void ParameterGroupCommands::AutoParItemClick() {
  // A reference, so the toggle below changes the diagram's own setting.
  bool& automatic = diagram_.Settings().autoParameterGroups;
  automatic = !automatic;
  if (automatic) ParamGroupButClick();
}

void ParameterGroupCommands::ParamGroupButClick() {
  if (ApplyAllRelayGroups(diagram_)) diagram_.SetModified(true);
}

void ParameterGroupCommands::ClearAllItemClick() {
  // Any answer but Yes returns before the window or the conditions are touched.
  if (dialogs_.Warn("Clear All conditions?", DialogButtons::YesCancel) != DialogAnswer::Yes) return;
  // The window goes first: it never shows conditions that are gone.
  if (ConditionWindow* conditions = settings_.conditions) conditions->Hide();
  if (ClearAllConditions(diagram_)) diagram_.SetModified(true);
}

}  // namespace netprot
