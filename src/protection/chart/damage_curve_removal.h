#pragma once

namespace netprot {

class TCompSet;
class ParameterWindows;

// The chart window's buttons that take a damage curve off the chart.
// The line's cable damage curve: its "in use" parameter becomes 0 and the diagram forgets the
// line. Nothing without such a line.
void RemoveLineDamageCurve(TCompSet& diagram);
// The transformer's three damage curves, after the parameter window that may be editing
// them is dismissed.
void RemoveTransformerDamageCurve(TCompSet& diagram, ParameterWindows& parameters);

}  // namespace netprot
