#pragma once

#include "app/program_procedures.h"

namespace netprot {

// The program's procedure table under the name the main window's start-up uses.
inline ProcedureTable ProgramProcedureDirectory() { return ProgramProcedureTable(); }

}  // namespace netprot
