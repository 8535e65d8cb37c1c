#pragma once

#include "editor/symbol_cell.h"

namespace netprot {

// The twenty switchgear symbols of the "breaker-2" type, drawn upright in the 32 × 32 cell
// with the conductor on columns 15 and 16 from pin 1 at the top to pin 2 at the bottom:
//  1 circuit breaker (filled box closed, hollow box open: the palette picture)
//  2 circuit breaker          3 disconnector          4 disconnector with earthing switch
//  5 load-break switch        6 switch-fuse
//  7-12 the compact forms, drawn within the centre 9..22 so that a horizontal entry keeps
//       them upright between short conductor stubs (filled closed, hollow open):
//  7 circuit breaker (box)    8 withdrawable circuit breaker (box in a frame)
//  9 disconnector (circle)   10 load-break switch (diamond)
// 11 contactor (circle in a frame)   12 recloser (box in a circle)
// 13 fuse-disconnector       14 contactor            15 withdrawable circuit breaker
// 16 disconnecting circuit breaker   17 fuse (blown when open)
// 18 motor-operated disconnector
// 19 draw-out connection and 20 removable link, which have no switching state: their open
//    form is the symbol itself.
// Black on white, in the state colour of the drawn sample (black for the pictures), so
// that the colour models recolour them.
inline constexpr int kBreakerSymbolCount = 20;
void DrawBreakerSymbol(const SymbolCell& cell, int symbol, bool open);

}  // namespace netprot
