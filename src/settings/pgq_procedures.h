#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The type procedures of "PGQ Overcurrent relay" and "Electromechanical relay" that reach
// their settings window (the diagram's PGQ window, while it lives).
// MouseDw: the window takes the clicked relay and shows it while the kind's box is ticked.
void PQRelayMouseDw(TComp& relay);

// Gives the table these procedures under their names.
void ProvidePgqWindowProcedures(ProcedureTable& table);

}  // namespace netprot
