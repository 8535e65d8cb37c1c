#pragma once

#include <memory>
#include <string_view>

#include "overcurrent/current_transformer_set.h"
#include "overcurrent/relay_set.h"

namespace netprot {

class TCompSet;

// Every fault calculation that evaluates protection counts the diagram's components by
// category at its start and creates, for itself alone, its set of current transformers
// and its set of relays; it frees what it created at its end.

// "AC-gen", "Generator", "Synch.Motor"; "Asynchronous Motor or Generator".
bool IsSynchMachineType(std::string_view typeName);
bool IsAsynchMachineType(std::string_view typeName);

// The in-use components by type name, each counted once in the first category that takes
// it, in this order.
struct ComponentCounts {
  int nsync = 0;   // synchronous machines
  int nrelay = 0;  // "relay" and the inverse-time relays
  int nshort = 0;  // "Short Circuit"
  int nct = 0;     // current transformers of the three kinds
  int nasync = 0;  // asynchronous machines
  int nfeed = 0;   // feeders
  int nother = 0;  // PGQ, recloser, user-defined and electromechanical relays
};
ComponentCounts CountComponentsByCategory(const TCompSet& diagram);

// The relay set with its groups; none when there are no relays of either kind.
std::unique_ptr<TRelay> CreateRelaySet(TCompSet& diagram, int nrelay, int nother);
// None when there are no current transformers.
std::unique_ptr<TCurrT> CreateCurrTrafoSet(TCompSet& diagram, int nct, int timePoints);

// The protection of one calculation: the diagram's handle arrays of current transformers and
// relays while it lives, and the sets it creates from the diagram's counts. Everything is
// freed with it (the sets first), also when the calculation stops early.
class CalculationSetsScope {
 public:
  explicit CalculationSetsScope(TCompSet& diagram);
  CalculationSetsScope(const CalculationSetsScope&) = delete;
  CalculationSetsScope& operator=(const CalculationSetsScope&) = delete;
  ~CalculationSetsScope();

  // The current-transformer set for the diagram's time points; none without transformers.
  TCurrT* CreateCurrentTransformers();
  // Both sets, the relay groups linked to their current transformers.
  void CreateLinkedSets();

 private:
  TCompSet& diagram_;
  std::unique_ptr<TCurrT> currentTransformers_;
  std::unique_ptr<TRelay> relays_;
};

}  // namespace netprot
