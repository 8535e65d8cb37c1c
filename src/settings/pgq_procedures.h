#pragma once

namespace netprot {

class TComp;

// The type procedures of "PGQ Overcurrent relay" and "Electromechanical relay" that reach
// their settings window (the diagram's PGQ window, while it lives); settings_procedures.h
// says what each does.
void PQRelayRePro(TComp& relay);
void PQRelayStrtPro(TComp& relay);
// MouseDw: the window takes the clicked relay and shows it while the kind's box is ticked.
void PQRelayMouseDw(TComp& relay);
void PQRelayDelPro(TComp& relay);

}  // namespace netprot
