#include "settings/ct_window_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/ports/kind_windows.h"
#include "model/relays/ct_data.h"
#include "model/relays/ct_data_record.h"
#include "model/types/procedure_table.h"
#include "overcurrent/ct_unlink.h"
#include "settings/ct_window.h"
#include "settings/summing_ct_window.h"

namespace netprot {

namespace {

constexpr const char* kCTCaption = "Current Transf. ";
constexpr const char* kSummingCaption = "Special Curr. Transf. ";

KindWindows& Windows(const TComp& c) { return c.GetipSet()->FamilyWindows(); }

bool PlacedByUser(const TComp& c) {
  const EditingState& editing = c.GetipSet()->Editing();
  return editing.paletteDrop && !editing.undeleteRunning;
}

void ShowInCTWindow(TComp& ct, const char* caption) {
  CTWindow* window = Windows(ct).ct;
  if (window == nullptr) return;
  window->CTParamToGrids(ct);
  window->SetCaption(caption + ct.GetLabel().Caption());
}

}  // namespace

void CTStrtPro(TComp& ct) {
  TCompSet& diagram = *ct.GetipSet();
  diagram.ModelProcedures().Host().CreateResultBox(ct);
  ClearCTTexts(&ct);
  CTWindow* window = Windows(ct).ct;
  if (window != nullptr) window->SetCTComp(&ct);
  RepairNameplate(ct, 0);
  if (window != nullptr && PlacedByUser(ct)) ShowInCTWindow(ct, kCTCaption);
  EnsureCTDataRecord(ct);
}

void CTRePro(TComp& ct) {
  if (CTWindow* window = Windows(ct).ct) window->Hide();
}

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
  CTRePro(ct);
}

void CurrTrafoMouseDw(TComp& ct) {
  // The current phasor window takes it first.
  ct.GetipSet()->Events().componentClicked.Notify(ct);
  ShowInCTWindow(ct, kCTCaption);
  SummingCTWindow* summing = Windows(ct).summingCT;
  if (summing != nullptr && summing->Visible()) summing->AddCTToSumming(ct);
}

void SummingCTStrtPro(TComp& summing) {
  TCompSet& diagram = *summing.GetipSet();
  diagram.ModelProcedures().Host().CreateResultBox(summing);
  ClearCTTexts(&summing);
  const bool placed = PlacedByUser(summing);
  if (SummingCTWindow* window = Windows(summing).summingCT) window->Created(summing, placed);
  if (CTWindow* window = Windows(summing).ct) {
    window->SetCTComp(&summing);
    if (placed) {
      ShowInCTWindow(summing, kSummingCaption);
    } else {
      window->SetCaption(kSummingCaption);
    }
  }
  EnsureCTDataRecord(summing);
}

void SummingCTMouseDw(TComp& summing) {
  if (SummingCTWindow* window = Windows(summing).summingCT) window->MouseDown(summing);
  ShowInCTWindow(summing, kSummingCaption);
}

void ProvideCTWindowProcedures(ProcedureTable& table) {
  table.Provide("CTStrtPro", CTStrtPro);
  table.Provide("CTRePro", CTRePro);
  table.Provide("CTDelPro", CTDelPro);
  table.Provide("CurrTrafoMouseDw", CurrTrafoMouseDw);
  table.Provide("SummingCTStrtPro", SummingCTStrtPro);
  table.Provide("SummingCTMouseDw", SummingCTMouseDw);
}

}  // namespace netprot
