#include "app/procedure_directory.h"
#include "solver/type_procedure_entries.h"

namespace netprot {

// The one place where the equation, result, phase, deck-writer and window procedures of
// the component types join the program. The palette binding already names them (for
// example "ImpedMatPro", "AtpWriteLine", "RelayMouseDw"); a subsystem that provides them
// adds them here, under those names, and the palette picks them up at the next start.
void AddLaterSubsystemProcedures(ProcedureDirectory& directory) {
  // The network equations, results and phase expansions of every type.
  for (const auto& entry : MatEntries()) directory.Add(entry.name, entry.proc);
  for (const auto& entry : ResEntries()) directory.Add(entry.name, entry.proc);
  for (const auto& entry : PhaEntries()) directory.Add(entry.name, entry.proc);
}

}  // namespace netprot
