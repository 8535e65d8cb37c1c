#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The type procedures of "PGQ Overcurrent relay" and "Electromechanical relay" that reach
// their settings window (the diagram's PGQ window, while it lives).
// StrtPro: the relay is prepared for its groups and texts; one placed from the palette is
// shown in the window at once.
void PQRelayStrtPro(TComp& relay);
// MouseDw: the window takes the clicked relay and shows it while the kind's box is ticked.
void PQRelayMouseDw(TComp& relay);

// Gives the table these procedures under their names (the start procedure over the
// engine's, which the table must have been given before).
void ProvidePgqWindowProcedures(ProcedureTable& table);

}  // namespace netprot
