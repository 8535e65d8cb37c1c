#pragma once

#include "model/types/model_procedure_state.h"
#include "settings/relay_group_switching.h"

namespace netprot::testing {

// "Parameters changed automatically" checked (while `autoChanges`); the "G" command applies
// every relay's group.
class AutoGroupsHost final : public ModelProcedureHost {
 public:
  explicit AutoGroupsHost(TCompSet& diagram) : diagram_(diagram) {}
  bool AutoParameterGroups() const override { return autoChanges; }
  void ApplyAllRelayGroups() override { netprot::ApplyAllRelayGroups(diagram_); }
  bool autoChanges = true;

 private:
  TCompSet& diagram_;
};

}  // namespace netprot::testing
