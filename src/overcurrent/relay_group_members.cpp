/*
 * Works out which relays trip together with a given relay and evaluates them again from currents
 * already stored. The members are found first, then loaded into a TRelGroup and ordered, and only
 * then is the group evaluated and the diagram told. The group is a local object, so what lasts is
 * what it writes into the diagram's components.
 */
#include "overcurrent/relay_group_members.h"

#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"

namespace netprot {

namespace {

bool IsGroupRelay(const TComp& c) { return c.GetName() == kRelay || IsInverseTimeRelayType(c.GetName()); }
bool IsGroupTransformer(const TComp& c) {
  const std::string& n = c.GetName();
  return n == kCurrentTransformer || n == kSummingCurrentTransformer || n == kSumCurrentTransformer;
}

RelayGroupKind KindOfRelay(const TComp& relay) {
  const std::string& n = relay.GetName();
  if (n == kPgqOvercurrentRelay || n == kElectromechanicalRelay) return RelayGroupKind::Pgq;
  if (n == kRecloserRelay || n == kUserDefinedRelay) return RelayGroupKind::Recloser;
  return RelayGroupKind::Plain;
}

}  // namespace

RelayGroupMembers FindRelaysOfGroup(TComp& relay) {
  RelayGroupMembers m;
  m.kind = KindOfRelay(relay);
  if (m.kind != RelayGroupKind::Plain) {
    // The relay fills all five slots itself, so relays stays empty and the transformer comes from
    // the relay's own link instead of a search by node.
    m.count = 5;
    m.transformer = relay.GetipComp();
    return m;
  }
  const int node = PinNode(relay, 1);
  // Node -1 must not be matched, or relays that all report -1 would end up in one group.
  if (node == -1 || relay.GetipSet() == nullptr) return m;
  for (CompHandle c : relay.GetipSet()->Lists().components) {
    if (IsGroupRelay(*c) && PinNode(*c, 1) == node) m.relays.push_back(c);
    // Relays meet the node with pin 1, transformers with pin 3. If several transformers share the
    // node, the first in component order is kept.
    if (m.transformer == nullptr && IsGroupTransformer(*c) && PinNode(*c, 3) == node) m.transformer = c;
  }
  m.count = static_cast<int>(m.relays.size());
  return m;
}

TRelGroup BuildRelayGroup(TComp& relay, const RelayGroupMembers& m) {
  // Needs a relay that belongs to a diagram. FindRelaysOfGroup checks this for plain relays alone,
  // so RecalcRelayActivationTime tests it beforehand.
  TRelGroup group(*relay.GetipSet(), m.count, m.kind);
  if (m.kind != RelayGroupKind::Plain) {
    for (int k = 0; k < m.count; ++k) group.AddRelay(&relay);
    group.ActCurrents();
  } else {
    for (TComp* r : m.relays) group.AddRelay(r);
    group.SortActCurrents();
  }
  return group;
}

bool RecalcRelayActivationTime(TComp& relay) {
  if (relay.GetipSet() == nullptr) return false;
  const RelayGroupMembers m = FindRelaysOfGroup(relay);
  if (m.count < 1) return false;
  TRelGroup group = BuildRelayGroup(relay, m);
  // The labels go where the evaluation put them; the transformers stay as the calculation
  // linked them (its transformer set is gone, the relays keep their links).
  group.FindRightmost();
  group.FindControlNode();
  group.FindAndShowActTime();
  // The labels and the transformers' times changed: the diagram shows them again.
  relay.GetipSet()->Events().results.Notify(ResultEvent::CurrentTransformerBoxes, nullptr);
  return true;
}

void RecalcActivationTimeAfterFault(TComp& relay) {
  const TCompSet* diagram = relay.GetipSet();
  if (diagram == nullptr || !RelayFaultResultsShown(diagram->Calculation())) return;
  RecalcRelayActivationTime(relay);
}

}  // namespace netprot
