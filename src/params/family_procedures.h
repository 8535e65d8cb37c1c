#pragma once

namespace netprot {

class TComp;
class ProcedureTable;

// The type procedures that bind the feeder, the transmission line and the coupled lines to
// their windows. "Placed" means dropped from the palette (not read, pasted or brought back).

// StrtPro: a placed feeder fills the feeder window and binds it; shown while the "feeders,
// loads" box is ticked.
void FeedStrtPro(TComp& feeder);
// MouseDw: the window is filled and shown while the box is ticked, and bound in any case;
// a second click on the feeder it shows makes the page on show edited.
void FeedMouseDw(TComp& feeder);
// DelPro: the window closes on its own feeder, and is left on another.
void FeederDelPro(TComp& feeder);

// MouseDw: the line window is filled and shown while the "transmission lines" box is
// ticked, and bound in any case; then the distance windows collecting impedance lines add it,
// and the line goes into the impedance sum (or the sum into the line) when its tools are down.
void LineMouseDw(TComp& line);
// MouseDw of "Capacitor": the shunt capacitor calculator copies it while its copy button
// is down.
void CapMouseDw(TComp& capacitor);
// MouseDw of the transformers but the three-winding one: the component phasor window takes
// its windings, then the impedance sum its share of the click (a transformer summed at
// once, or asked for its zero-sequence impedance first); then, but for the ideal YD
// transformer, the distance windows collecting impedance lines add it.
void AddTransformerPhasors(TComp& transformer);
// DelPro: as the feeder's; the chart loses the line's damage curve.
void TrLineDelPro(TComp& line);

// The coupled lines ("Mutual impedance" of eight pin groups).
// StrtPro: a placed component gets two lines of unit data, then its windows.
void MutualStrtPro(TComp& component);
// MouseDw: "Line impedances" filled and shown, "Mutual impedances" filled, while the
// "transmission lines" box is ticked.
void MutualMouseDw(TComp& component);
void MutualDelPro(TComp& component);
// RePro: the symbol as wide (vertical variant) or as high (horizontal) as its lines need.
void MutualReProV(TComp& component);
void MutualReProH(TComp& component);
// CrePro: the symbol's width, which tells the horizontal variant (32) from the vertical.
void MutualCreProV(TComp& component);
void MutualCreProH(TComp& component);

// Gives the table these procedures under their names.
void ProvideFamilyWindowProcedures(ProcedureTable& table);

}  // namespace netprot
