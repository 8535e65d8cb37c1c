#pragma once

#include "model/types/procedure_table.h"

namespace netprot {

// The program's procedure table: the symbol painters, the model's life-cycle procedures,
// the network equations with their results, each registered beside its bodies, and the
// procedures of the later subsystems, bound by name (those still to come stay NoPro).
ProcedureTable ProgramProcedureTable();

}  // namespace netprot
