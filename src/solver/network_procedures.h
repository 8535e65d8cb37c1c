#pragma once

#include <span>

namespace netprot {

struct ProcedureRegistration;
struct SequenceRuleRegistration;
class ProcedureTable;

// The network equations (MatPro), results (ResPro) and phase expansions (PhaPro) of every
// component type, as each family registers them beside its equations.
std::span<const ProcedureRegistration> NetworkProcedures();

// The negative- and zero-sequence rules of the types that have them, as each family
// registers them beside its equations.
std::span<const SequenceRuleRegistration> NetworkSequenceRules();

// A table of those alone: the solver's palettes in its tests, and the slots a type gets
// from the solver.
const ProcedureTable& NetworkProcedureTable();

}  // namespace netprot
