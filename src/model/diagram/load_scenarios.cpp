/*
 * Supplies a load's parameters under the diagram's active scenario, taking them from the matching
 * description line or falling back to the load's own values. The scenario letter selects the
 * description set, and the same settings can be put back to their defaults.
 */
#include "model/diagram/load_scenarios.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/text/number_text.h"

namespace netprot {

int ScenarioSet(char scenario) {
  switch (scenario) {
    case 'A':
      return 1;
    case 'B':
      return 2;
    case 'C':
      return 3;
    default:
      return 0;
  }
}

float GetLoadParam(const TCompSet& diagram, const TComp& load, int i) {
  const int set = ScenarioSet(diagram.Settings().loadScenario);
  if (set == 0 || i < 1) return load.GetPar(i);
  const ParsedLine line = ParseNumbersLine(load.GetDescrP1(set), i, false);
  // With i = 4, a line of three words fails the count test and the result is GetPar(4).
  if (line.count < i || line.errorSum != 0) return load.GetPar(i);
  return line.value[0];
}

bool IsBalancedLoad(const TComp& c) { return c.GetName() == kLoad || c.TypeText() == kLoadTypeText; }

void RefreshLoadTexts(TCompSet& diagram) {
  for (CompHandle c : diagram.Lists().components)
    if (IsBalancedLoad(*c)) c->GetRePro()(*c);
}

void ResetLoadScenarios(DiagramSettings& settings) {
  // Copying from a default-constructed object keeps the defaults in one place and leaves the other
  // settings alone.
  const DiagramSettings fresh;
  settings.loadMultiplier = fresh.loadMultiplier;
  settings.loadScenario = fresh.loadScenario;
  settings.scenarioCaptions = fresh.scenarioCaptions;
}

}  // namespace netprot
