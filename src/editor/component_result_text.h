#pragma once

#include <string>
#include <vector>

#include "editor/result_lines.h"
#include "editor/result_sources.h"
#include "model/results/result_view.h"
#include "platform/color.h"

namespace netprot {

class TComp;

// The text of a component's first result box, as the reports read it too.
struct ResultText {
  std::vector<std::string> lines;  // the title first
  Color colour = clBlue;
  Color ground = clWhite;
  int extraLines = 0;  // the box is made this many lines higher
  bool shown = true;
};

// How currents are shown for a component: an overcurrent relay fed by a current
// transformer set in multiples of its rated current shows multiples ("(xInom)", never in
// kA); one set in secondary amperes marks them "(Isec)".
struct CurrentUnit {
  float scale = 1.0f;
  std::string suffix;
  bool kiloAmperes = false;  // current lines are scaled to kA
};
CurrentUnit CurrentUnitOf(const TComp& c, const ResultView& view);

// The name of the quantity a component shows (`DisplaySet` 1..6) after its label in the
// title: the loop of a distance relay in its plane, a bus voltage in the voltage mode,
// "  sum" for sums, else the phase or sequence.
std::string DisplaySetText(const TComp& c, int set, VoltageMode mode);

// The text of a component with result variables, from its results as its type names them.
ResultText ComponentResultText(TComp& c, const ResultView& view, const ResultSources& sources, ResultLineState& state);

// The text of a bus, voltmeter or fault marker after the faults at all buses: the fault
// currents of the fault kinds the command calculated, or the sequence impedances.
ResultText AllBusResultText(const TComp& c, const ResultView& view);

}  // namespace netprot
