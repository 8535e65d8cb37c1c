#pragma once

#include "model/diagram/diagram.h"
#include "model/types/model_procedure_state.h"
#include "overcurrent/ampacity.h"

namespace netprot::testing {

// The program's current-limit marks, as the main window's procedure host makes them, for
// its scope.
class AmpacityMarks final : public ModelProcedureHost {
 public:
  explicit AmpacityMarks(TCompSet& diagram) : diagram_(diagram) { diagram_.ModelProcedures().SetHost(this); }
  AmpacityMarks(const AmpacityMarks&) = delete;
  AmpacityMarks& operator=(const AmpacityMarks&) = delete;
  ~AmpacityMarks() override { diagram_.ModelProcedures().SetHost(nullptr); }
  void CheckAmpacity(TComp& component, bool enabled) override { netprot::CheckAmpacity(component, enabled); }

 private:
  TCompSet& diagram_;
};

}  // namespace netprot::testing
