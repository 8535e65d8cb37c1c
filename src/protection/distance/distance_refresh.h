#pragma once

namespace netprot {

class TComp;
class TCompSet;

// A relay clicked, given new settings or shown another way: with a solution on show (not
// the faults at all buses) the loops it shows are chosen and its outcome decided again;
// its open result text and, unless the diagram was just opened or shows the tap
// changers' output voltages or the faults at all buses, its box are told to show them.
void RefreshDistanceRelay(TComp& relay);

// Every distance relay in use, so, but for the box (the zero-voltage mode or the time on
// show changed): the caller redraws every box after.
void RefreshDistanceRelays(TCompSet& diagram);

// The distance-relay equation mode changed: every distance relay in use leaves its
// alternative state and is refreshed; then the windows are told (`distanceEquationChanged`).
void ResetDistanceRelayAltState(TCompSet& diagram);

}  // namespace netprot
