#include "overcurrent/ct_unlink.h"

#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/relays/relay_names.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "model/types/procedure_table.h"

namespace netprot {

namespace {

constexpr int kSecondaryPin = 3;
// Weight pairs: the transformer's own, then those of at most ten members.
constexpr int kWeightPairs = 11;
constexpr char kMemberSeparator = '$';

// The '$'-terminated member text without the first item naming the transformer.
std::string WithoutMember(const std::string& text, const std::string& id) {
  std::string rebuilt;
  bool dropped = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(kMemberSeparator, start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    if (!dropped && item == id)
      dropped = true;
    else
      rebuilt += item + kMemberSeparator;
    start = end + 1;
  }
  return rebuilt;
}

// Member `member`'s weight pair goes; the later pairs move up one and the last becomes 1∠0.
void DropWeightPair(TComp& summing, int member) {
  for (int pair = member + 1; pair < kWeightPairs; ++pair) {
    const int to = SummingMemberWeightSlot(pair - 1), from = SummingMemberWeightSlot(pair);
    summing.PutPar(to, summing.GetPar(from));
    summing.PutPar(to + 1, summing.GetPar(from + 1));
  }
  const int last = SummingMemberWeightSlot(kWeightPairs - 1);
  summing.PutPar(last, 1.0f);
  summing.PutPar(last + 1, 0.0f);
}

void DropFromSumming(TComp& summing, const TComp& ct) {
  ParameterGroupList* list = summing.GetpList();
  if (list == nullptr || list->components.size() <= 1) return;
  std::vector<CompHandle>& members = list->components;
  for (std::size_t i = members.size() - 1; i >= 1; --i) {
    if (members[i] != &ct) continue;
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
    summing.PutDescr(0, DescrSlot::Q2, WithoutMember(summing.GetDescr(0, DescrSlot::Q2), ct.GetID()));
    DropWeightPair(summing, static_cast<int>(i));
    break;
  }
  if (members.size() <= 1)
    if (const Telcomp* type = summing.GetipMod()) summing.SetPicture(type->Picture());
}

}  // namespace

void UnlinkCTFromRelays(TComp& ct) {
  const int secondary = PinNode(ct, kSecondaryPin);
  std::vector<CompHandle> summing;
  for (const CompHandle c : ct.GetipSet()->Lists().components) {
    if (c == &ct) continue;
    const std::string& name = c->GetName();
    // A plain relay on the secondary terminal's node (a numbered one: an unconnected pin
    // says nothing) or linked to the transformer; any other relay linked to it.
    const bool onSecondary = IsOvercurrentRelay(*c) && secondary < -1 && PinNode(*c, 1) == secondary;
    if (IsAnyRelayName(name) && (onSecondary || c->GetipComp() == &ct)) c->PutipComp(nullptr);
    if (name == kSummingCurrentTransformer) summing.push_back(c);
  }
  for (const CompHandle s : summing) DropFromSumming(*s, ct);
}

void ProvideOvercurrentProcedures(ProcedureTable& table) { table.Provide("CTDelPro", UnlinkCTFromRelays); }

}  // namespace netprot
