#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The breakers' mouse-down procedures, which announce a clicked breaker; the condition
// window (when there is one) takes it for the slot it waits to fill.
// "Breaker": toggled unless the condition window waits for a pick; announced.
void SwitchMouseDw(TComp& breaker);
// "breaker-2": announced, never toggled.
void SymbolMouseDw(TComp& symbol);

// Gives the table these procedures under their names.
void ProvideConditionProcedures(ProcedureTable& table);

}  // namespace netprot
