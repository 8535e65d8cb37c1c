#pragma once

namespace netprot {

class TComp;

// The type procedures of "Recloser relay" and "User defined relay"; they announce what
// their settings window (the recloser window, through SettingsWindows) follows;
// settings_procedures.h says what each does.
void RecloserRePro(TComp& relay);
// StrtPro: a user-defined relay keeps the curve texts it brings (a new one has none).
void RecloserStrtPro(TComp& relay);
// MouseDw: announced; the window takes the clicked relay, keeps its information lines for
// Cancel and shows it while the kind's box is ticked.
void RecloserMouseDw(TComp& relay);
void RecloserDelPro(TComp& relay);

}  // namespace netprot
