#pragma once

namespace netprot {

class TComp;
class ProcedureTable;
enum class ParamWindowGroup;

// The type procedures of the feeder, the transmission line, the capacitor, the two-winding
// transformers and the coupled lines. They announce the component's moment (created,
// clicked, deleting) on its diagram; the windows that follow these families subscribe
// (the feeder, line and coupled-line windows, the impedance sum, the capacitor calculator,
// the phasor windows).

// StrtPro, MouseDw, DelPro of the feeder: announced.
void FeedStrtPro(TComp& feeder);
void FeedMouseDw(TComp& feeder);
void FeederDelPro(TComp& feeder);

// MouseDw: the line's data to the companion program; then the click announced (the
// distance windows collecting impedance lines add it, among others).
void LineMouseDw(TComp& line);
// MouseDw of "Capacitor": announced.
void CapMouseDw(TComp& capacitor);
// MouseDw of the transformers but the three-winding one: announced (but for the ideal YD
// transformer, the distance windows collecting impedance lines add it).
void AddTransformerPhasors(TComp& transformer);
// DelPro: announced; then the chart loses the line's damage curve.
void TrLineDelPro(TComp& line);

// The coupled lines ("Mutual impedance" of eight pin groups).
// StrtPro: a placed component gets two lines of unit data; then it is announced.
void MutualStrtPro(TComp& component);
// MouseDw, DelPro: announced.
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

// What the windows following these families ask of a component's moment.
// Placed: dropped from the palette (not read, pasted or brought back).
bool PlacedFromPalette(const TComp& component);
// The "show param. windows" box of the group is ticked.
bool ParamWindowBoxTicked(const TComp& component, ParamWindowGroup group);
// The coupled lines of eight pin groups (not the two-line mutual impedance).
bool IsCoupledLines(const TComp& component);

}  // namespace netprot
