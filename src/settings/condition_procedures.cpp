#include "settings/condition_procedures.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/kind_windows.h"
#include "model/types/picture_procedures.h"
#include "model/types/procedure_table.h"
#include "settings/condition_window.h"

namespace netprot {

namespace {

ConditionWindow* Window(const TComp& breaker) {
  return breaker.GetipSet() != nullptr ? breaker.GetipSet()->FamilyWindows().conditions : nullptr;
}

}  // namespace

void SwitchMouseDw(TComp& breaker) {
  ConditionWindow* window = Window(breaker);
  if (window == nullptr || !window->HintShown()) ToggleBreaker(breaker);
  if (window != nullptr) window->ReportBreaker(breaker);
}

void SymbolMouseDw(TComp& symbol) {
  if (ConditionWindow* window = Window(symbol)) window->ReportBreaker(symbol);
}

void ProvideConditionProcedures(ProcedureTable& table) {
  table.Provide("SwitchMouseDw", SwitchMouseDw);
  table.Provide("SymbolMouseDw", SymbolMouseDw);
}

}  // namespace netprot
