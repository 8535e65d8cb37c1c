#include "settings/settings_relay.h"

#include "model/component.h"
#include "model/diagram.h"
#include "model/kinds/relays.h"
#include "model/model_type_procedures.h"
#include "model/parameter_groups.h"

namespace netprot {

namespace {

constexpr int kInfoLines = 36;

}  // namespace

int GroupArrayLength(const TComp& relay) {
  return relay.GetName() == kUserDefinedRelay ? relay.GetNpar() - kUserRelayCurveParams : relay.GetNpar();
}

void PrepareSettingRelay(TComp& relay) {
  const std::string_view code = RelayTypeCode(relay.GetName());
  if (code == "other") return;
  CreateResultBoxIf(relay);
  relay.CreateDescr();
  if (code != "EM") {
    relay.CreateAdinfo();
    const auto* lines = relay.pAdInfo();
    for (int i = lines != nullptr ? static_cast<int>(lines->size()) : kInfoLines; i < kInfoLines; ++i)
      relay.AddInfoLine(" ");
  }
  const ParameterGroupList* list = relay.GetpList();
  if (list == nullptr || static_cast<int>(list->groups.size()) != kParameterGroupCount)
    relay.CreateGroupArrays(GroupArrayLength(relay));
  if (relay.GetipSet() != nullptr) relay.GetipSet()->WriteGroupIndex(relay);
}

HideDecision RelayHideIf(SettingsSender sender, SettingsGrid::WriteBackButton lastButton, bool copyWindowVisible) {
  HideDecision decision;
  if (copyWindowVisible) return decision;
  const bool keeps = sender == SettingsSender::ApplyButton || sender == SettingsSender::ShowPicker ||
                     sender == SettingsSender::CurvePanel;
  if (keeps) return decision;
  decision.unbind = lastButton != SettingsGrid::WriteBackButton::Apply;
  decision.hide = sender != SettingsSender::None;
  return decision;
}

}  // namespace netprot
