#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The type procedures of the current transformers. What concerns their windows they
// announce (made, changed, clicked, being deleted); the windows follow through
// SettingsWindows and the phasor windows. "Placed" means dropped from the palette (not
// read, pasted or brought back).

// StrtPro of "Current Transformer" and "Sum Current Transformer": result box, cleared
// activation texts, repaired rated currents and ratio, announced (the window takes it, a
// placed one fills it), its record.
void CTStrtPro(TComp& ct);
// RePro: announced; the window is hidden without a write-back.
void CTRePro(TComp& ct);
// DelPro: the transformer leaves its relays and summing transformers; announced, it leaves
// the windows.
void CTDelPro(TComp& ct);
// MouseDw of "Current Transformer": announced; the phasor windows take it, the window shows
// it, and while the summing window is shown the transformer joins its grid.
void CurrTrafoMouseDw(TComp& ct);
// The "Summing Current Transformer": as above, announced to the summing window too.
void SummingCTStrtPro(TComp& summing);
void SummingCTMouseDw(TComp& summing);

// Gives the table these procedures under their names (after the overcurrent protection's:
// the deletion here includes its unlinking).
void ProvideCTWindowProcedures(ProcedureTable& table);

}  // namespace netprot
