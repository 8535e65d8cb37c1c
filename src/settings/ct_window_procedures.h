#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The type procedures that bind the current transformers to their windows. "Placed"
// means dropped from the palette (not read, pasted or brought back).

// StrtPro of "Current Transformer" and "Sum Current Transformer": result box, cleared
// activation texts, repaired rated currents and ratio, its record; a placed one fills the
// window.
void CTStrtPro(TComp& ct);
// RePro: the window is hidden without a write-back.
void CTRePro(TComp& ct);
// DelPro: the transformer leaves its relays and summing transformers, and the windows.
void CTDelPro(TComp& ct);
// MouseDw of "Current Transformer": the phasor windows take it, the window shows it;
// while the summing window is shown, the transformer joins its grid.
void CurrTrafoMouseDw(TComp& ct);
// The "Summing Current Transformer".
void SummingCTStrtPro(TComp& summing);
void SummingCTMouseDw(TComp& summing);

// Gives the table these procedures under their names (after the overcurrent protection's:
// the deletion here includes its unlinking).
void ProvideCTWindowProcedures(ProcedureTable& table);

}  // namespace netprot
