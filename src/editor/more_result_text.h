#pragma once

#include <optional>

#include "editor/component_result_text.h"
#include "editor/result_sources.h"
#include "model/results/result_view.h"

namespace netprot {

class TComp;

// The further results of a component, for its second result box.

// A relay after a superposition fault: the activation times of an overcurrent relay's
// elements, or a distance relay's measured impedance, angle, zone and direction.
ResultText RelayMoreResultText(TComp& relay, const ResultView& view, const ResultSources& sources);

// Transformers with a delta winding show the currents inside it; an autotransformer only
// with its delta tertiary ("D" not 0).
bool ShowsDeltaWindingCurrents(const TComp& c);
// The winding currents Iab, Ibc, Ica of each delta winding (two of a "Transformator D D"),
// from the sequence currents the calculation stored; hidden while a time after the fault
// is shown.
ResultText DeltaWindingText(const TComp& transformer, const ResultView& view);

}  // namespace netprot
