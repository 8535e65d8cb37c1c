/*
 * Copies the results of a diagram's components and of its calculation state, and later moves them
 * back. The two halves are tied together by component address, so the list may change in between.
 * A restore uses the snapshot up: take again before restoring again.
 */
#include "model/results/result_snapshot.h"

#include <unordered_map>

#include "model/diagram/diagram.h"

namespace netprot {

void ResultSnapshot::Take(const TCompSet& diagram) {
  const DiagramLists& lists = diagram.Lists();
  components_.resize(lists.components.size());
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i].first = lists.components[i];
    lists.components[i]->Results().SaveResultsInto(components_[i].second);
  }
  const CalculationState& state = diagram.Calculation();
  savedSolutions_ = state.savedSolutions;
  operatingPointMode_ = state.OperatingPointMode;
  series_ = state.series;
  sequenceImpedances_ = state.sequenceImpedances;
}

void ResultSnapshot::Restore(TCompSet& diagram) {
  // The saved addresses serve only as lookup keys and are not dereferenced, so a component deleted
  // since the snapshot does no harm. One added since finds no entry and keeps its present results.
  std::unordered_map<const TComp*, ComponentResultValues*> kept;
  kept.reserve(components_.size());
  for (auto& [component, values] : components_) kept.emplace(component, &values);
  for (const CompHandle c : diagram.Lists().components) {
    const auto found = kept.find(c);
    if (found != kept.end()) c->Results().RestoreResults(std::move(*found->second));
  }
  components_.clear();
  CalculationState& state = diagram.Calculation();
  state.savedSolutions = std::move(savedSolutions_);
  state.OperatingPointMode = operatingPointMode_;
  state.series = std::move(series_);
  state.sequenceImpedances = sequenceImpedances_;
}

// Components not in use are passed over, even when their results are not finite.
const TComp* FirstNonFiniteResult(const TCompSet& diagram) {
  for (const CompHandle c : diagram.Lists().components)
    if (c->IsInUse() && !c->Results().ResultsFinite()) return c;
  return nullptr;
}

}  // namespace netprot
