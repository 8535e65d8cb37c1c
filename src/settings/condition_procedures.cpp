#include "settings/condition_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/types/picture_procedures.h"
#include "model/types/procedure_table.h"

namespace netprot {

// A breaker toggles unless the condition window waits for a breaker to pick; then the click
// is announced (the condition window takes the pick).
void SwitchMouseDw(TComp& breaker) {
  TCompSet& diagram = *breaker.GetipSet();
  if (!diagram.Editing().breakerPickPending) ToggleBreaker(breaker);
  diagram.Events().componentClicked.Notify(breaker);
}

void SymbolMouseDw(TComp& symbol) { symbol.GetipSet()->Events().componentClicked.Notify(symbol); }

void ProvideConditionProcedures(ProcedureTable& table) {
  table.Provide("SwitchMouseDw", SwitchMouseDw);
  table.Provide("SymbolMouseDw", SymbolMouseDw);
}

}  // namespace netprot
