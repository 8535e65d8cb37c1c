/*
 * Works on relays outside the settings grid: it gives a new relay its boxes, lines and group
 * arrays, unpacks curve texts into point tables, reads cell values and decides when a window lets
 * its relay go. The group arrays leave out a user-defined relay's point tables, so
 * UserTablesFromGroupTexts rebuilds those tables in the relay's parameters from the texts of one
 * group.
 */
#include "settings/settings_relay.h"

#include <string_view>
#include <vector>

#include "model/component/component.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/text/number_text.h"
#include "model/types/model_type_procedures.h"
#include "overcurrent/user_point_table.h"
#include "settings/settings_equations.h"

namespace netprot {

namespace {

// The blank-separated words of a text that are numbers, up to the first that is not.
std::vector<float> LeadingNumbers(std::string_view text) {
  std::vector<float> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    // An empty word means that just blanks were left, so the text is at its end. As an example,
    // "1.5 2 x 3" gives 1.5 and 2.
    if (start == i) break;
    float value = 0.0f;
    if (ReadNumberAt(text.substr(start, i - start), 1, value).code != 0) break;
    numbers.push_back(value);
  }
  return numbers;
}

}  // namespace

int GroupArrayLength(const TComp& relay) {
  return relay.GetName() == kUserDefinedRelay ? relay.GetNpar() - kUserRelayCurveParams : relay.GetNpar();
}

void PrepareSettingRelay(TComp& relay) {
  const std::string_view code = RelayTypeCode(relay.GetName());
  if (code == "other") return;
  CreateResultBoxIf(relay);
  relay.CreateDescr();
  if (code != "EM") EnsureInfoLines(relay);
  const ParameterGroupList* list = relay.GetpList();
  // A list with any other number of groups counts as missing and is created anew; a complete one
  // keeps its values.
  if (list == nullptr || static_cast<int>(list->groups.size()) != kParameterGroupCount)
    relay.CreateGroupArrays(GroupArrayLength(relay));
  if (relay.GetipSet() != nullptr) relay.GetipSet()->WriteGroupIndex(relay);
}

void UserTablesFromGroupTexts(TComp& relay, int g) {
  if (relay.GetName() != kUserDefinedRelay || g < 1 || g > kParameterGroupCount) return;
  for (int k = 1; k <= kUserCurveTables; ++k) {
    const std::vector<float> numbers = LeadingNumbers(relay.GetUserCurveText(g, k));
    for (int point = 1; point <= kUserTablePoints; ++point) {
      const int slot = UserCurveTableSlot(k) + 2 * point - 2;
      if (slot + 1 > relay.GetNpar()) break;
      const auto at = static_cast<std::size_t>(2 * point - 2);
      // A point needs both its numbers: "5 1 8" gives point 1 as 5, 1, and the unpaired 8 is
      // dropped, leaving point 2 at 0, 0.
      const bool read = at + 1 < numbers.size();
      relay.PutPar(slot, read ? numbers[at] : 0.0f);
      relay.PutPar(slot + 1, read ? numbers[at + 1] : 0.0f);
    }
  }
}

float GetPQParam(const TComp& relay, int g, int row, int element) {
  if (g < 1 || g > kParameterGroupCount) return 1.0f;
  return relay.GetParOfParGroup(CellParameterNumber(PgqSettingsLayout(), element, row), g);
}

HideDecision RelayHideIf(SettingsSender sender, SettingsGrid::WriteBackButton lastButton, bool copyWindowVisible) {
  HideDecision decision;
  if (copyWindowVisible) return decision;
  const bool keeps = sender == SettingsSender::ApplyButton || sender == SettingsSender::ShowPicker ||
                     sender == SettingsSender::CurvePanel;
  if (keeps) return decision;
  // Leaving the window after Apply shows the difference: the sender is Other and the last button
  // is still Apply, so the window hides but stays bound to its relay.
  decision.unbind = lastButton != SettingsGrid::WriteBackButton::Apply;
  decision.hide = sender != SettingsSender::None;
  return decision;
}

}  // namespace netprot
