#pragma once

#include <span>

#include "model/types/procedure_table.h"

namespace netprot {

// The procedures of the subsystems still to come (parameter and relay windows, phasor
// views, protection links, the EMTP and ATP deck writers), each bound by its name to the
// slots of the palette images that get it. A subsystem that provides one registers it
// under that name (`ProcedureTable::Provide`) and it lands in those slots; until then they
// stay NoPro.
std::span<const PendingProcedure> PendingProcedures();

}  // namespace netprot
