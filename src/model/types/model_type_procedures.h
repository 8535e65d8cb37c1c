#pragma once

#include <span>

namespace netprot {

class TComp;
class TCompSet;
struct ProcedureRegistration;

// The life-cycle procedures the diagram model gives component types, by slot; the other
// slots belong to the equations, results, windows and exports of each type.

// The types and palette images these procedures are registered for.
std::span<const ProcedureRegistration> ModelTypeProcedures();

// The diagram's count of unsymmetrical loads, counted again and shown: the in-use loads of the
// component list. Every change of the list or of a load's in-use state recounts, so that no
// sequence of deletes, restores, merges and in-use changes lets the count drift.
void RecountUnsymmLoads(TCompSet& diagram);

// --- RePro: after a parameter or state change -------------------------------------------
void TrafoYYRePro(TComp& component);
void TrafoYDRePro(TComp& component);
void TrafoDYRePro(TComp& component);
void TrafoDDRePro(TComp& component);
void LineRePro(TComp& component);
void AutoTrafoRePro(TComp& component);
void LoadRePro(TComp& component);
void ImpedReProD(TComp& component);
void ImpedReProR(TComp& component);
void ImpedReProU(TComp& component);
void ImpedReProL(TComp& component);
void ASMotReProD(TComp& component);
void ASMotReProU(TComp& component);
void ASMotReProL(TComp& component);
void ASMotReProR(TComp& component);
void ShortRePro(TComp& component);  // also the start procedure of "Short Circuit"
void GrImpedRePro(TComp& component);
void BusRePro(TComp& component);
void TextRePro(TComp& component);

// --- StrtPro: once a component is made --------------------------------------------------
void WireStrtPro(TComp& component);
void LineStrtPro(TComp& component);
void SymbolStrtPro(TComp& component);
void SwitchStrtPro(TComp& component);
void CreateResultBoxIf(TComp& component);
void GenStrtPro(TComp& component);
void CapStrtPro(TComp& component);
void LoadStrtPro(TComp& component);
void TrafoYYStrtPro(TComp& component);
void TrafoYDStrtPro(TComp& component);
void TrafoDDStrtPro(TComp& component);
void YDidealStrtPro(TComp& component);
void AutoTrafoStrtPro(TComp& component);
void UnsymmStrtPro(TComp& component);
void TextStrtPro(TComp& component);

// --- MouseDw: a click on the component ----------------------------------------------------
void SumCTMouseDw(TComp& component);
void TextMouseDw(TComp& component);

// --- DelPro: the component is deleted ------------------------------------------------------
void ASMotDelPro(TComp& component);
// A "breaker-2": the symbol picker hides; the symbol leaves the relays' conditions.
void SymbolDelPro(TComp& component);
void UnsymmDelPro(TComp& component);
void UnlinkComp(TComp& component);

// --- CrePro: the component is being made ---------------------------------------------------
// Its coloured wire follows the diagram's horizontal / vertical wire type.
void SetWireH(TComp& component);
void SetWireV(TComp& component);

// Creates the component's result image beside its symbol when it has none.
void CreateResultBox(TComp& component);

}  // namespace netprot
