#pragma once

namespace netprot {

class TComp;

// The type procedures of "Recloser relay" and "User defined relay" that reach their
// settings window (the diagram's recloser window, while it lives); settings_procedures.h
// says what each does.
void RecloserRePro(TComp& relay);
// StrtPro: a user-defined relay keeps the curve texts it brings (a new one has none).
void RecloserStrtPro(TComp& relay);
// MouseDw: the window takes the clicked relay, keeps its information lines for Cancel and
// shows it while the kind's box is ticked.
void RecloserMouseDw(TComp& relay);
void RecloserDelPro(TComp& relay);

}  // namespace netprot
