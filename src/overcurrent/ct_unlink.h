#pragma once

namespace netprot {

class ProcedureTable;
class TComp;

// A deleted current transformer lets go of what hung on it: the plain relays on its
// secondary terminal and the relays linked to it lose their link, and every summing
// transformer that sums it drops it from its members (its member text, its member weights,
// moved up so that each member keeps its own, and, with no member left, its plain symbol).
void UnlinkCTFromRelays(TComp& currentTransformer);

// Gives the table the overcurrent protection's type procedures under their names.
void ProvideOvercurrentProcedures(ProcedureTable& table);

}  // namespace netprot
