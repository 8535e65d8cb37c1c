/*
 * Copies the names and formulas of user equations into a PGQ relay's information lines, and
 * gathers the raw lines of the equations its groups use. Both jobs go through EquationOf, which
 * resolves a curve group and curve number to an equation. The equations stay owned by the diagram;
 * only their texts are copied.
 */
#include "settings/settings_equations.h"

#include <algorithm>
#include <cmath>

#include "model/component/component.h"
#include "model/component/parameter_groups.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "overcurrent/user_equation.h"
#include "settings/curve_names.h"
#include "settings/settings_layout.h"

namespace netprot {

namespace {

// The diagram's equation that curve `curve` of group 12 names; null when there is none.
const TPQEquation* EquationOf(const TComp& relay, float curveGroup, float curve) {
  if (std::lround(curveGroup) != kUserCurveGroup || relay.GetipSet() == nullptr) return nullptr;
  const auto& equations = relay.GetipSet()->FileLists().equations;
  const long k = std::lround(curve);
  // Curves count from 1: with three equations, curve 3 is equations[2], and 0 or 4 finds none.
  if (k < 1 || k > static_cast<long>(equations.size())) return nullptr;
  return equations[static_cast<std::size_t>(k - 1)].get();
}

}  // namespace

void EnsureInfoLines(TComp& relay) {
  relay.CreateAdinfo();
  for (auto count = relay.pAdInfo()->size(); count < static_cast<std::size_t>(kRelayInfoLines); ++count)
    relay.AddInfoLine(" ");
}

void EquationToInfoIf(TComp& relay, int group, int element, float curveGroup, float curve) {
  if (RelayTypeCode(relay.GetName()) != "PQ" || group < 1 || group > kParameterGroupCount || element < 1 ||
      element > kPgqElements)
    return;
  const TPQEquation* equation = EquationOf(relay, curveGroup, curve);
  EnsureInfoLines(relay);
  // Group 2, element 3 gives (2 - 1) * 6 + 2 * 2 = 10 for the name and 11 for the formula.
  const int line = EquationInfoLine(group, element);
  relay.ReplaceInfoLine(line, equation != nullptr ? equation->GetEquationName() : " ");
  relay.ReplaceInfoLine(line + 1, equation != nullptr ? equation->GetEquation() : " ");
}

void CollectPQEquations(const TComp& relay, std::vector<TextList>& lists) {
  if (relay.GetpList() == nullptr) return;
  for (int g = 1; g <= kParameterGroupCount; ++g)
    for (int e = 1; e <= kPgqElements; ++e) {
      const int curveGroupParam = PQParamNumber(e);
      const int curveParam = PQParamNumber(kPgqElements + e);
      // The cast gives null for an equation of another class as well as for a missing one, and
      // both are passed over.
      const auto* equation = dynamic_cast<const UserEquation*>(
          EquationOf(relay, relay.GetParOfParGroup(curveGroupParam, g), relay.GetParOfParGroup(curveParam, g)));
      if (equation == nullptr) continue;
      const TextList& raw = equation->RawEquation();
      // Compared by content, so two equations with equal lines are added once.
      if (std::find(lists.begin(), lists.end(), raw) == lists.end()) lists.push_back(raw);
    }
}

}  // namespace netprot
