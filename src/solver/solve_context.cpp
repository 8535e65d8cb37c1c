/*
 * Gathers the calculation settings that the equation procedures read into one SolveContext, taken
 * from the diagram's calculation state. Plain settings are copied as they are at the call, so
 * later changes to them need a new context.
 */
#include "solver/solve_context.h"

#include "model/results/calculation_codes.h"
#include "model/diagram/diagram.h"

namespace netprot {

bool SolveContext::SequenceImpedances() const { return commandCode == CommandCodes::SequenceImpedances; }

SolveContext SolveContextOf(TCompSet& diagram) {
  CalculationState& state = diagram.Calculation();
  SolveContext context;
  context.commandCode = state.commandCode;
  context.applOp = state.applOp;
  context.impedanceSumMode = state.impedanceSumMode;
  context.idealTransformers = state.options.idealTransformers;
  context.iecImpedanceCorrection = state.options.iecImpedanceCorrection;
  context.faultMarker = state.faultMarker;
  if (const CoordinationFault* coordination = state.coordinationFault) context.lineWalk = coordination->ActiveLineWalk();
  // Messages and fault source are pointers into the diagram's state: what a procedure writes
  // through them, as ShortMat does with the equivalent source, stays in the diagram. The context
  // must not outlive it.
  context.messages = &state.messages;
  context.faultSource = &state.faultSource;
  return context;
}

const SolveContext& ContextOrDefault(const SolveContext* context) {
  // Static, so the returned reference stays valid after the call.
  static const SolveContext none;
  return context != nullptr ? *context : none;
}

}  // namespace netprot
