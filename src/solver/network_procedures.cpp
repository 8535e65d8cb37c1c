/*
 * Gathers the registrations supplied by the equation families into two flat lists and a lookup
 * table filled from the first list. Each is built on its first use and kept until the program
 * ends, so the spans and the reference handed out stay valid.
 */
#include "solver/network_procedures.h"

#include <vector>

#include "model/types/procedure_table.h"
#include "solver/asynchronous_machine.h"
#include "solver/branch_equations.h"
#include "solver/load_equations.h"
#include "solver/sequence_rules.h"
#include "solver/short_circuit_equations.h"
#include "solver/source_equations.h"
#include "solver/three_winding_transformer.h"
#include "solver/transformer_equations.h"

namespace netprot {

std::span<const ProcedureRegistration> NetworkProcedures() {
  // A function-local static is initialised once, even when several threads make the first call
  // together; the rows keep the family order given below.
  static const std::vector<ProcedureRegistration> all = [] {
    std::vector<ProcedureRegistration> rows;
    for (const std::span<const ProcedureRegistration> family :
         {BranchProcedures(), LoadAndMeasurementProcedures(), TransformerProcedures(),
          ThreeWindingTransformerProcedures(), SourceProcedures(), AsynchronousMachineProcedures(),
          ShortCircuitProcedures()})
      rows.insert(rows.end(), family.begin(), family.end());
    return rows;
  }();
  return all;
}

std::span<const SequenceRuleRegistration> NetworkSequenceRules() {
  static const std::vector<SequenceRuleRegistration> all = [] {
    std::vector<SequenceRuleRegistration> rows;
    for (const std::span<const SequenceRuleRegistration> family :
         {BranchSequenceRules(), LoadSequenceRules(), TransformerSequenceRules(),
          ThreeWindingTransformerSequenceRules(), SourceSequenceRules(), AsynchronousMachineSequenceRules()})
      rows.insert(rows.end(), family.begin(), family.end());
    return rows;
  }();
  return all;
}

const ProcedureTable& NetworkProcedureTable() {
  static const ProcedureTable table = [] {
    ProcedureTable t;
    // This call builds the procedure list if nothing has asked for it yet, so the two statics need
    // no agreed start-up order.
    t.Register(NetworkProcedures());
    return t;
  }();
  return table;
}

}  // namespace netprot
