#pragma once

#include "model/procedure_table.h"

namespace netprot {

// The program's procedure table: the symbol painters, the model's life-cycle procedures,
// the network equations with their results, each registered beside its bodies, and the
// procedures of the subsystems still to come, bound by name.
ProcedureTable ProgramProcedureTable();

}  // namespace netprot
