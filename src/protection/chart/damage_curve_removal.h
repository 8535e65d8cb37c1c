#pragma once

namespace netprot {

class TCompSet;

// The chart window's buttons that take a damage curve off the chart.
// The line's cable damage curve: its "in use" parameter becomes 0 and the diagram forgets the
// line. Nothing without such a line.
void RemoveLineDamageCurve(TCompSet& diagram);
// The transformer's three damage curves, after the parameter windows that may be editing
// them are dismissed.
void RemoveTransformerDamageCurve(TCompSet& diagram);

}  // namespace netprot
