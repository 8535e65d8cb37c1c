#include "app/state_before_click.h"

#include "model/diagram/diagram.h"

namespace netprot {

bool StateBeforeClick::Keep(const TCompSet& diagram) {
  if (kept_) return false;
  const CalculationState& state = diagram.Calculation();
  kept_ = Kept{state.applOp,
               state.commandCode,
               state.faultMethod,
               state.groundLoopFlag,
               state.wireCheckDone,
               state.coordinationFaultImpedance,
               state.coordinationFaultImpedanceText,
               diagram.Warnings()};
  results_.Take(diagram);
  return true;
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
  // Announced after the fault method it goes with: the report window's buttons follow.
  diagram.SetApplOp(kept_->applOp);
}

}  // namespace netprot
