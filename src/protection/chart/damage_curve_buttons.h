#pragma once

#include <string>

namespace netprot {

class TCompSet;
class TComp;

// The chart window's buttons that take a damage or starting curve off the chart: shown
// while the diagram holds the component whose curve the chart draws, with its label in
// the hint.
struct DamageCurveButton {
  bool shown = false;
  std::string hint;
};
DamageCurveButton LineDamageButton(const TCompSet& diagram);
DamageCurveButton TransformerDamageButton(const TCompSet& diagram);

// The line's cable damage curve leaves the chart: its "in use" parameter becomes 0 and the
// diagram forgets the line. Nothing without such a line.
void RemoveLineDamageCurve(TCompSet& diagram);
// The transformer's three damage curves leave the chart, after the parameter windows that
// may be editing them are dismissed.
void RemoveTransformerDamageCurve(TCompSet& diagram);

}  // namespace netprot
