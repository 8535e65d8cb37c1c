#include "settings/ct_window_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/relays/ct_data.h"
#include "model/relays/ct_data_record.h"
#include "model/types/model_type_procedures.h"
#include "model/types/procedure_table.h"
#include "overcurrent/ct_unlink.h"
#include "settings/ct_window.h"

namespace netprot {

namespace {

DiagramEvents& Events(const TComp& c) { return c.GetipSet()->Events(); }

constexpr int kCTNumbers = 10;

}  // namespace

void CTStrtPro(TComp& ct) {
  TCompSet& diagram = *ct.GetipSet();
  // The transformers are numbered 0..9 and round again in the order they are started.
  int& next = diagram.Counters().nextCTNumber;
  const int number = next;
  next = (next + 1) % kCTNumbers;
  CreateResultBox(ct);
  ClearCTTexts(&ct);
  RepairNameplate(ct, 0);
  // The current-transformer window takes it (and shows one placed from the palette).
  diagram.Events().componentStarted.Notify(ct);
  if (TCTData* record = EnsureCTDataRecord(ct)) record->PutCTNumber(number);
}

// The current-transformer window hides.
void CTRePro(TComp& ct) { Events(ct).componentRecalculated.Notify(ct); }

void CTDelPro(TComp& ct) {
  UnlinkCTFromRelays(ct);
  if (ct.GetName() == kSummingCurrentTransformer) {
    if (const ParameterGroupList* list = ct.GetpList()) {
      for (std::size_t i = 1; i < list->components.size(); ++i) {
        const CompHandle member = list->components[i];
        ParameterGroupList* own = member != nullptr ? member->GetpList() : nullptr;
        if (own == nullptr) continue;
        std::erase(own->components, &ct);
        if (own->components.empty()) member->FreeList();
      }
    }
  }
  // The current-transformer window hides.
  Events(ct).componentDeleting.Notify(ct);
}

// The current phasor window takes it first, then the current-transformer window shows it
// and a visible summing window adds it.
void CurrTrafoMouseDw(TComp& ct) { Events(ct).componentClicked.Notify(ct); }

void SummingCTStrtPro(TComp& summing) {
  TCompSet& diagram = *summing.GetipSet();
  CreateResultBox(summing);
  ClearCTTexts(&summing);
  // The summing and current-transformer windows take it.
  diagram.Events().componentStarted.Notify(summing);
  EnsureCTDataRecord(summing);
}

void SummingCTMouseDw(TComp& summing) { Events(summing).componentClicked.Notify(summing); }

void ProvideCTWindowProcedures(ProcedureTable& table) {
  table.Provide("CTStrtPro", CTStrtPro);
  table.Provide("CTRePro", CTRePro);
  table.Provide("CTDelPro", CTDelPro);
  table.Provide("CurrTrafoMouseDw", CurrTrafoMouseDw);
  table.Provide("SummingCTStrtPro", SummingCTStrtPro);
  table.Provide("SummingCTMouseDw", SummingCTMouseDw);
}

}  // namespace netprot
