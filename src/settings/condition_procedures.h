#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The breakers' mouse-down procedures, which deliver a clicked breaker to the condition
// window (the diagram's, while it lives).
// "Breaker": toggled unless the condition window waits for a pick; reported to the window.
void SwitchMouseDw(TComp& breaker);
// "breaker-2": reported to the window, never toggled.
void SymbolMouseDw(TComp& symbol);

// Gives the table these procedures under their names.
void ProvideConditionProcedures(ProcedureTable& table);

}  // namespace netprot
