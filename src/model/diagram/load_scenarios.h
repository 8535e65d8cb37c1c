#pragma once

#include "model/kinds/loads.h"

namespace netprot {

class TComp;
class TCompSet;
struct DiagramSettings;

// The active scenario of a diagram that uses the loads' own parameters.
inline constexpr char kNoScenario = 'N';

// Parameter i of the load under the diagram's active load scenario: 'N' the load's own
// parameters; 'A', 'B' or 'C' the numbers of the load's description P1 of set 1, 2 or 3.
// A scenario line shorter than i words, or holding a word that is not a number, gives
// the load's own parameter.
float GetLoadParam(const TCompSet& diagram, const TComp& load, int i);
inline float GetLoadParam(const TCompSet& diagram, const TComp& load, LoadPar slot) {
  return GetLoadParam(diagram, load, Slot(slot));
}

// The description set of scenario 'A', 'B', 'C' (1, 2, 3); 0 for none.
int ScenarioSet(char scenario);
// A load with scenarios: the balanced "Load", also under its type text of older files.
bool IsBalancedLoad(const TComp& component);
// Every balanced load of the diagram redraws its texts (scenario letter, factors).
void RefreshLoadTexts(TCompSet& diagram);
// The load settings of a new diagram: no scenario, the factor 1 and the first descriptions.
void ResetLoadScenarios(DiagramSettings& settings);

}  // namespace netprot
