#include "settings/settings_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/relays/ct_data_record.h"
#include "settings/pgq_procedures.h"
#include "settings/recloser_procedures.h"
#include "settings/settings_relay.h"

namespace netprot {

void StartSettingRelay(TComp& relay) {
  PrepareSettingRelay(relay);
  // The condition window serves it; its settings window opens on one placed from the palette.
  relay.GetipSet()->Events().componentStarted.Notify(relay);
}

void DeleteSettingRelay(TComp& relay) {
  TCompSet& diagram = *relay.GetipSet();
  // The relay chart and its settings window let it go.
  diagram.Events().componentDeleting.Notify(relay);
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
