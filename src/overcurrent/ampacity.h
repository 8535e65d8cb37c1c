#pragma once

namespace netprot {

class TComp;
class TCompSet;

// Current-limit marks: a line, transformer, generator or capacitor whose largest phase
// current (per unit of its base parameter, the parallel units of most kinds) reaches one of
// its four limits shows "A" and the number of the highest limit reached (1..4) on its result
// image.

// The kinds that carry current limits.
bool HasAmpacityLimits(const TComp& component);
// The highest limit reached, 0 for none.
int AmpacityLevel(const TComp& component);
// Shows or hides the mark; with the check off, lines, generators and capacitors hide theirs.
void CheckAmpacity(TComp& component, bool enabled);

// Run when "Ampage limits checked" is toggled: every two-winding transformer, line,
// generator, capacitor and three-winding transformer in use gets its current-limit mark
// afresh, and after a load flow with tap changers the two-winding transformers show their
// taps.
void UpdateAmpageAndTapDisplay(TCompSet& diagram);
// The menu item's new state kept by the diagram, then `UpdateAmpageAndTapDisplay`.
void SetAmpageChecked(TCompSet& diagram, bool checked);

}  // namespace netprot
