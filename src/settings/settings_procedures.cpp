#include "settings/settings_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/ports/kind_windows.h"
#include "model/relays/ct_data_record.h"
#include "settings/condition_window.h"
#include "settings/pgq_procedures.h"
#include "settings/recloser_procedures.h"
#include "settings/settings_relay.h"
#include "settings/settings_window.h"

namespace netprot {

void StartSettingRelay(TComp& relay, SettingsWindow* window) {
  PrepareSettingRelay(relay);
  TCompSet& diagram = *relay.GetipSet();
  if (ConditionWindow* conditions = diagram.FamilyWindows().conditions) conditions->SetConditionRelay(&relay);
  const EditingState& editing = diagram.Editing();
  // A relay read or pasted leaves the window as it is: it shows, and stores into, only the
  // relay it was filled from.
  if (!editing.paletteDrop || editing.undeleteRunning || window == nullptr) return;
  window->RelayPlaced(relay);
}

void HideMinimisedSettingsWindow(SettingsWindow* window) {
  if (window != nullptr) window->HideIfMinimised();
}

void DeleteSettingRelay(TComp& relay, SettingsWindow* window) {
  TCompSet& diagram = *relay.GetipSet();
  diagram.Events().componentDeleting.Notify(relay);
  if (window != nullptr) window->RelayDeleted();
  ClearCTTexts(relay.GetipComp());
}

std::span<const ProcedureRegistration> SettingRelayProcedures() {
  static constexpr SlotProcedures kPgq{
      .RePro = PQRelayRePro, .StrtPro = PQRelayStrtPro, .MouseDw = PQRelayMouseDw, .DelPro = PQRelayDelPro};
  static constexpr SlotProcedures kRecloser{
      .RePro = RecloserRePro, .StrtPro = RecloserStrtPro, .MouseDw = RecloserMouseDw, .DelPro = RecloserDelPro};
  static constexpr ProcedureRegistration kRegistrations[] = {
      {ForType(kPgqOvercurrentRelay), kPgq},
      {ForType(kElectromechanicalRelay), kPgq},
      {ForType(kRecloserRelay), kRecloser},
      {ForType(kUserDefinedRelay), kRecloser},
  };
  return kRegistrations;
}

}  // namespace netprot
