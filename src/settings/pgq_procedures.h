#pragma once

namespace netprot {

class TComp;

// The type procedures of "PGQ Overcurrent relay" and "Electromechanical relay"; they
// announce what their settings window (the PGQ window, through SettingsWindows) follows;
// settings_procedures.h says what each does.
void PQRelayRePro(TComp& relay);
void PQRelayStrtPro(TComp& relay);
// MouseDw: announced; the window takes the clicked relay and shows it while the kind's box
// is ticked.
void PQRelayMouseDw(TComp& relay);
void PQRelayDelPro(TComp& relay);

}  // namespace netprot
