#pragma once

#include <string>

#include "platform/color.h"

namespace netprot {

class TComp;
class TCompSet;

// A two-winding transformer's tap offset t (the tap-changer calculations multiply its
// primary-side ratio by 1 / (1 + t)), held in the first of its solver-set values.
float TapOffset(const TComp& transformer);
void SetTapOffset(TComp& transformer, float t);

// The tap of a two-winding transformer as its small tap image shows it: the multiplier of
// the primary voltage 1 / (1 + t) with three decimals after a comma ("0,952"), or with
// "Show trafo tap in %" the tap offset times 100 cut after two decimals and "%".
std::string TapPositionText(float tapOffset, bool percent);
// Fuchsia in percent mode, black otherwise.
Color TapPositionColour(bool percent);

// Writes the transformer's tap on its result image: on the upper half, or on the lower half
// of a horizontal transformer's image unless that image carries a current-limit mark while
// limits are checked. Nothing for a component without that image or that is no transformer.
void ShowTapPosition(TComp& transformer);
// `ShowTapPosition` for every in-use two-winding transformer.
void ToggleTapDisplay(TCompSet& diagram);
// "Show trafo tap in %": the option, and the taps written anew when the results on show are
// those of a tap-changer run.
void ShowTapsInPercent(TCompSet& diagram, bool percent);

}  // namespace netprot
