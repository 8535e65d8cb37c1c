#pragma once

#include "protection/chart/time_current_chart.h"

namespace netprot {

class TCompSet;

// The components whose damage and starting curves the chart draws, as the diagram keeps
// them: the line and the transformer the parameter windows sent to the chart, and the
// asynchronous machine whose "Cdisp" parameter is set (the last one set; setting it clears
// it on the machine before). A machine whose parameter was cleared since shows no curve.
DamageSources DamageSourcesOf(TCompSet& diagram);

// The chart's remove button of the starting curve: the machine's "Cdisp" is cleared and
// the diagram forgets it. Nothing without a machine.
void RemoveMotorStartingCurve(TCompSet& diagram);

}  // namespace netprot
