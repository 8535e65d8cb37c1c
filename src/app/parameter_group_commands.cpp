#include "app/parameter_group_commands.h"

#include "model/diagram/diagram.h"
#include "model/diagram/group_conditions.h"
#include "settings/settings_windows.h"
#include "platform/ports.h"
#include "settings/condition_window.h"
#include "settings/relay_group_switching.h"

namespace netprot {

void ParameterGroupCommands::AutoParItemClick() {
  autoChanges_ = !autoChanges_;
  if (autoChanges_) ParamGroupButClick();
}

void ParameterGroupCommands::ParamGroupButClick() {
  if (ApplyAllRelayGroups(diagram_)) diagram_.SetModified(true);
}

void ParameterGroupCommands::ClearAllItemClick() {
  if (dialogs_.Confirm("Clear All conditions?", DialogButtons::YesCancel) != DialogAnswer::Yes) return;
  // The window goes first: it never shows conditions that are gone.
  if (ConditionWindow* conditions = settings_.conditions) conditions->Hide();
  if (ClearAllConditions(diagram_)) diagram_.SetModified(true);
}

}  // namespace netprot
