/*
 * Counts the in-use components by type name and builds from the counts the current-transformer and
 * relay sets of one calculation. The scope's constructor has the diagram set up its handle arrays,
 * the create calls then build the sets, and the destructor releases everything in the opposite
 * order. Each create call counts afresh, so it follows the diagram as it stands at that moment.
 */
#include "calc/calculation_sets.h"

#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/faults.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/relays/relay_names.h"
#include "overcurrent/current_transformer_set.h"
#include "overcurrent/relay_set.h"
#include "solver/in_use_components.h"

namespace netprot {

bool IsSynchMachineType(std::string_view name) {
  return name == kAcGenerator || name == kGenerator || name == kSynchMotor;
}

bool IsAsynchMachineType(std::string_view name) { return name == kAsynchronousMachine; }

ComponentCounts CountComponentsByCategory(const TCompSet& diagram) {
  ComponentCounts counts;
  ForEachInUse(diagram, [&counts](TComp& c) {
    const std::string& name = c.GetName();
    if (IsSynchMachineType(name))
      ++counts.nsync;
    else if (name == kRelay || IsInverseTimeRelayType(name))
      ++counts.nrelay;
    else if (name == kShortCircuit)
      ++counts.nshort;
    else if (IsCurrentTransformerName(name))
      ++counts.nct;
    else if (IsAsynchMachineType(name))
      ++counts.nasync;
    else if (name == kFeeder)
      ++counts.nfeed;
    else if (IsSettingRelayName(name))
      ++counts.nother;
  });
  return counts;
}

std::unique_ptr<TRelay> CreateRelaySet(TCompSet& diagram, int nrelay, int nother) {
  // Either kind alone is enough for a set: 0 and 2 still create one, 0 and 0 give null.
  if (nrelay + nother <= 0) return nullptr;
  return std::make_unique<TRelay>(diagram, nrelay, nother);
}

std::unique_ptr<TCurrT> CreateCurrTrafoSet(TCompSet& diagram, int nct, int timePoints) {
  if (nct <= 0) return nullptr;
  return std::make_unique<TCurrT>(diagram, nct, timePoints);
}

CalculationSetsScope::CalculationSetsScope(TCompSet& diagram) : diagram_(diagram) {
  diagram_.GetMemForCurrTrAndRelays();
}

CalculationSetsScope::~CalculationSetsScope() {
  // Members are destroyed only after this body has run, so without the explicit resets the sets
  // would outlive the diagram's handle arrays. The relays go first because they may be linked to
  // the transformers.
  relays_.reset();
  currentTransformers_.reset();
  diagram_.FreeMemForCurrTrAndRelays();
}

TCurrT* CalculationSetsScope::CreateCurrentTransformers() {
  currentTransformers_ =
      CreateCurrTrafoSet(diagram_, CountComponentsByCategory(diagram_).nct, diagram_.Calculation().stepCount);
  // The scope keeps ownership; the pointer is good until the next create call or the scope's end.
  return currentTransformers_.get();
}

void CalculationSetsScope::CreateLinkedSets() {
  const ComponentCounts counts = CountComponentsByCategory(diagram_);
  currentTransformers_ = CreateCurrTrafoSet(diagram_, counts.nct, diagram_.Calculation().stepCount);
  relays_ = CreateRelaySet(diagram_, counts.nrelay, counts.nother);
  if (relays_ && currentTransformers_) relays_->FindCurrTrafos(*currentTransformers_);
}

}  // namespace netprot
