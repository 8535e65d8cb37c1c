#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/diagram/diagram_state.h"
#include "model/results/coordination_fault.h"

namespace netprot {

class TCompSet;

// What one calculation hands the equation and result procedures of its components beside
// the matrix: the command and options it runs with, the fault it places, the relay
// coordination's line walk, and where the procedures leave what they say and set up.
// Built once per pass (SolveContextOf) and passed by pointer in MatProArgs and ResProArgs.
struct SolveContext {
  int commandCode = 0;  // the main window's command (`CommandCodes`)
  int applOp = 0;       // `ApplOpCode`
  bool impedanceSumMode = false;
  bool idealTransformers = false;
  bool iecImpedanceCorrection = true;
  // The "Short Circuit" the fault calculation faults; the other markers stay open. None
  // outside a fault calculation.
  CompHandle faultMarker = nullptr;
  // While the coordination search walks a fault along a line.
  std::optional<CoordinationLineWalk> lineWalk;
  // Where the procedures' messages go, in the order said; none drops them.
  std::vector<std::string>* messages = nullptr;
  // The IEC 60909 equivalent source a fault marker's equations set up; none keeps it nowhere.
  IecEquivalentSource* faultSource = nullptr;

  bool SequenceImpedances() const;
  void Say(std::string message) const {
    if (messages != nullptr) messages->push_back(std::move(message));
  }
};

// The context of a pass over the diagram: its calculation state, its messages and fault
// source, and the coordination's line walk while one runs.
SolveContext SolveContextOf(TCompSet& diagram);

// The context a procedure was called with; a record built without one runs by the
// defaults (no command, no options, nothing said).
const SolveContext& ContextOrDefault(const SolveContext* context);

}  // namespace netprot
