/*
 * Links the diagram file to the relay settings: it forwards equation building and group loading,
 * and collects equations from the PGQ overcurrent relays in component order.
 */
#include "settings/settings_file_owners.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "overcurrent/user_equation.h"
#include "settings/relay_group_switching.h"
#include "settings/settings_equations.h"

namespace netprot {

std::unique_ptr<TPQEquation> SettingsFileOwners::BuildEquation(const TextList& lines) const {
  return BuildUserEquation(lines);
}

void SettingsFileOwners::ApplyAllRelayGroups(TCompSet& diagram) {
  // The qualifier reaches the free function; the bare name would find this method. The diagram
  // counts as modified only when a group was loaded.
  if (netprot::ApplyAllRelayGroups(diagram)) diagram.SetModified(true);
}

void SettingsFileOwners::CollectEquations(const TCompSet& diagram, std::vector<TextList>& lists) {
  for (const CompHandle c : diagram.Lists().components)
    if (c->GetName() == kPgqOvercurrentRelay) CollectPQEquations(*c, lists);
}

}  // namespace netprot
