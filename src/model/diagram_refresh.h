#pragma once

namespace netprot {

class TCompSet;

// Run when "Ampage limits checked" is toggled: every two-winding transformer, line,
// generator and three-winding transformer in use gets its current-limit mark afresh, and
// after a load flow with tap changers the two-winding transformers show their taps.
void UpdateAmpageAndTapDisplay(TCompSet& diagram);

// Run when the distance-relay equation mode changes: every distance relay in use leaves
// its alternative state and shows its results again, also in the mho and polygon windows.
void ResetDistanceRelayAltState(TCompSet& diagram);

// Run when the zero-voltage mode or the result time on show changes: every distance relay
// in use shows its results again.
void UpdateImpedanceBoxes(TCompSet& diagram);

}  // namespace netprot
