/*
 * Copies what a click is about to overwrite in the diagram and writes it back if the run is
 * stopped. `Keep` comes first, `KeepChangedParameters` adds to it, `PutBack` restores, and
 * `Release` must follow before another `Keep` takes effect. While `kept_` is empty the other calls
 * do nothing. `PutBack` leaves the results themselves to the caller, who gets them from `Results`.
 */
#include "app/state_before_click.h"

#include <algorithm>
#include <ranges>

#include "model/component/component.h"
#include "model/diagram/diagram.h"

namespace netprot {

bool StateBeforeClick::Keep(const TCompSet& diagram) {
  if (kept_) return false;
  const CalculationState& state = diagram.Calculation();
  // The values are matched to the fields of `Kept` by position; swapping two of the ints would
  // still compile.
  kept_ = Kept{state.applOp,
               state.commandCode,
               state.faultMethod,
               state.groundLoopFlag,
               state.wireCheckDone,
               state.coordinationFaultImpedance,
               state.coordinationFaultImpedanceText,
               diagram.Warnings(),
               diagram.Modified(),
               {},
               {}};
  // The pictures are shared until one side draws: keeping them costs no copy.
  for (const CompHandle component : diagram.Lists().components)
    if (const PlacedImage* image = component->GetpImage()) kept_->images.emplace(ComponentKey(component), *image);
  results_.Take(diagram);
  return true;
}

// Appended in order across calls. A slot going from 5 to 4 to 3 is kept as 5, then 4; `PutBack`
// walks backwards, writes 4, then 5, and ends at the first value.
void StateBeforeClick::KeepChangedParameters(const std::vector<ChangedParameter>& changed) {
  if (kept_) kept_->parameters.insert(kept_->parameters.end(), changed.begin(), changed.end());
}

void StateBeforeClick::PutBack(TCompSet& diagram) const {
  if (!kept_) return;
  CalculationState& state = diagram.Calculation();
  state.commandCode = kept_->commandCode;
  state.faultMethod = kept_->faultMethod;
  state.groundLoopFlag = kept_->groundLoopFlag;
  state.wireCheckDone = kept_->wireCheckDone;
  state.coordinationFaultImpedance = kept_->faultImpedance;
  state.coordinationFaultImpedanceText = kept_->faultImpedanceText;
  diagram.Warnings() = kept_->warnings;
  // Walks the components now in the diagram, not the kept map, so a deleted one is never reached
  // and a new one finds no entry.
  for (const CompHandle c : diagram.Lists().components)
    if (const auto kept = kept_->images.find(ComponentKey(c)); kept != kept_->images.end() && c->GetpImage() != nullptr)
      *c->GetpImage() = kept->second;
  // Last change first: a slot changed twice gets the value before the first change.
  for (const ChangedParameter& changed : std::views::reverse(kept_->parameters))
    if (TComp* c = changed.component.In(diagram)) c->PutPar(changed.slot, changed.before);
  if (!kept_->parameters.empty()) diagram.SetModified(kept_->modified);
  // A relay with several changed slots is listed once, and told after all slots are back, so
  // listeners do not see half-restored settings.
  std::vector<TComp*> relays;
  for (const ChangedParameter& changed : kept_->parameters)
    if (TComp* c = changed.component.In(diagram); c != nullptr && std::ranges::find(relays, c) == relays.end())
      relays.push_back(c);
  for (TComp* relay : relays) diagram.Events().relayGroupLoaded.Notify(*relay);
  // Announced after the fault method it goes with: the report window's buttons follow.
  diagram.SetApplOp(kept_->applOp);
}

}  // namespace netprot
