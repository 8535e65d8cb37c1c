/*
 * Carries a changed transformer into what depends on it: the relays it feeds, the group mark
 * written on it and the summing transformers holding it. The three functions don't call each
 * other, so the caller picks those its change needs.
 */
#include "settings/ct_window_updates.h"

#include <vector>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/relays/relay_ct_links.h"
#include "model/relays/relay_names.h"
#include "overcurrent/relay_results.h"
#include "settings/summing_ct_window.h"
#include "settings/summing_ct_window_sums.h"

namespace netprot {

void UpdateRelaysOfCT(TComp& ct) {
  TCompSet& diagram = *ct.GetipSet();
  for (const CompHandle c : diagram.Lists().components) {
    const std::string& name = c->GetName();
    const bool plain = name == kRelay || IsInverseTimeRelayType(name);
    if (!(plain || IsSettingRelayName(name)) || c->GetipComp() != &ct) continue;
    RelayCurrFromCT(*c);
    if (plain) PolarToRelay(*c, &ct);
    // Notified last, so that listeners run after the relay's currents and polar values are
    // renewed.
    diagram.Events().results.Notify(ResultEvent::ComponentResults, c);
  }
}

void WriteRelayGroupToCT(TComp* ct, TComp* relay) {
  if (ct == nullptr) return;
  TCompSet& diagram = *ct->GetipSet();
  if (relay == nullptr) relay = diagram.MarkingRelay(*ct);
  if (relay == nullptr) relay = diagram.FindRelay(*ct);
  const GroupIndexParam group = relay != nullptr ? GetGroupIndexParam(*relay) : GroupIndexParam{};
  // A given relay with group number 0 blanks the mark; the two lookups above replace only a null
  // relay.
  if (relay == nullptr || group.number == 0) {
    diagram.WriteIndexToCurrTrafo(nullptr, ct, ' ', 0);
    return;
  }
  diagram.WriteIndexToCurrTrafo(relay, ct, group.modeLetter, group.number);
}

void UpdateSummingCTsOf(TComp& ct, SummingCTWindow* window) {
  std::vector<CompHandle> summing;
  if (ct.GetName() == kSummingCurrentTransformer) {
    summing.push_back(&ct);
  } else if (const ParameterGroupList* list = ct.GetpList()) {
    for (const CompHandle s : list->components)
      if (s != nullptr && s->GetName() == kSummingCurrentTransformer) summing.push_back(s);
  }
  // The handles were gathered first, so the transformer's list is no longer being walked when the
  // sums run.
  for (const CompHandle s : summing) {
    if (window != nullptr) window->DrawConnections();
    UpdateSummingCT(*s);
  }
}

}  // namespace netprot
