/*
 * Turns a component's type text into the procedures that solve it, in two steps: the type text
 * selects a table row of entry names, and each name is then resolved to a function. Resolution
 * looks first in the small tables held here for sources, machines and faults, then in the tables
 * that the branch, load and transformer families supply. Callers either receive the resolved
 * procedures as a fresh set or have them written into existing slots. Directory lists of the
 * resolvable names are derived from the same rows, so lookup and listing cannot disagree. The
 * tables are constant, and the lists are built once on first use.
 */
#include "solver/type_procedure_entries.h"

#include <algorithm>
#include <vector>

#include "solver/asynchronous_machine.h"
#include "solver/network_solution.h"
#include "solver/phase_expansion.h"
#include "solver/short_circuit_equations.h"
#include "solver/solver_procedures_branches.h"
#include "solver/source_equations.h"

namespace netprot {

namespace {

// The equation entry: the body works on its own copy of the record.
template <MatProc Body>
void MatEntry(MatProArgs& args) {
  // Body is a template argument, so each instantiation is a plain function without captured state,
  // and its address fits the constant tables below. A plain value written into the copy is gone
  // when the entry returns; results have to reach the solver through data the record refers to.
  MatProArgs copy = args;
  Body(copy);
}

// The result entry: the body receives the record's fields, not the record.
template <ResProc Body>
void ResEntry(ResProArgs& args) {
  ResProArgs copy = args;
  Body(copy);
}

// clang-format off
constexpr TypeProcedureEntry kEntries[] = {
    {"Capacitor",                       "CapMatPro",       "CapResPro",       "CapPhaPro"},
    {"Transformator",                   "TrafoYYMatPro",   "TrafoYYResPro",   "TrafoYYPhaPro"},
    {"Transformator Y D",               "TrafoYDMatPro",   "TrafoYDResPro",   "TrafoYDPhaPro"},
    {"Ideal 1:1 YD transformer",        "YDidealMatPro",   "TrafoYDResPro",   "TrafoYDPhaPro"},
    {"Transformator D Y",               "TrafoDYMatPro",   "TrafoDYResPro",   "TrafoDYPhaPro"},
    {"Transformator D D",               "TrafoDDMatPro",   "TrafoDDResPro",   "TrafoDDPhaPro"},
    {"Autotrafo",                       "AutoTrafoMatPro", "AutoTrafoResPro", "AutoTrafoPhaPro"},
    {"Three-winding transformer",       "Trafo3WMatPro",   "Trafo3WResPro",   "Trafo3WPhaPro"},
    {"Impedance",                       "ImpedMatPro",     "ImpedResPro",     "ImpedPhaPro"},
    {"Grounding Impedance",             "",                "GrImpedResPro",   "GroundPhaPro"},
    {"Ground current trafo",            "",                "GrCurrTResPro",   "GroundPhaPro"},
    {"Transmission line/km",            "TrlineMatPro",    "TrlineResPro",    "TrlinePhaPro"},
    {"Load",                            "LoadMatPro",      "LoadResPro",      "LoadPhaPro"},
    {"Unsymmetrical load",              "UnsymmMatPro",    "UnsymmResPro",    ""},
    {"Load (current drain)",            "DrainMatPro",     "DrainResPro",     ""},
    {"Feeder",                          "FeedMatPro",      "FeedResPro",      "FeedPhaPro"},
    {"Generator",                       "GenMatPro",       "GenResPro",       "GenPhaPro"},
    {"Synch.Motor",                     "SMotMatPro",      "SMotResPro",      "SMotPhaPro"},
    {"Asynchronous Motor or Generator", "ASMotMatPro",     "ASMotResPro",     "ASMotPhaPro"},
    {"bus",                             "BusMatPro",       "BusResPro",       "BusPhaPro"},
    {"wire",                            "BusMatPro",       "BusResPro",       "WirePhaPro"},
    {"Voltmeter",                       "VoltmeterMatPro", "BusResPro",       "BusPhaPro"},
    {"Current Transformer",             "CurrTrMatPro",    "CurrTrResPro",    "CurrTrPhaPro"},
    {"Sum Current Transformer",         "CurrTrMatPro",    "CurrTrResPro",    "SumCTPhaPro"},
    {"Summing Current Transformer",     "CurrTrMatPro",    "SpecResPro",      "CurrTrPhaPro"},
    {"Short Circuit",                   "ShortMatPro",     "ShortResPro",     "ShortPhaPro"},
    {"relay",                           "RelayMatPro",     "RelayResPro",     "RelayPhaPro"},
    {"relay (normal inverse)",          "RelayMatPro",     "RelayResPro",     "RelayPhaPro"},
    {"relay (very inverse)",            "RelayMatPro",     "RelayResPro",     "RelayPhaPro"},
    {"relay (extremely inverse)",       "RelayMatPro",     "RelayResPro",     "RelayPhaPro"},
    {"relay (long time inverse)",       "RelayMatPro",     "RelayResPro",     "RelayPhaPro"},
    {"Mho distance relay",              "MeasZMatPro",     "MeasZResPro",     "MeasZPhaPro"},
    {"Polygonal distance relay",        "MeasZMatPro",     "MeasZResPro",     "MeasZPhaPro"},
    {"PGQ Overcurrent relay",           "",                "PGQRelayResPro",  "PGQRelayPhaPro"},
    {"Electromechanical relay",         "",                "PGQRelayResPro",  "PGQRelayPhaPro"},
    {"Recloser relay",                  "",                "PGQRelayResPro",  "PGQRelayPhaPro"},
    {"User defined relay",              "",                "PGQRelayResPro",  "PGQRelayPhaPro"},
    {"Terminating Star",                "WyeMatPro",       "",                ""},
    {"Isolating impedance",             "IsolMatPro",      "IsolResPro",      "IsolPhaPro"},
    {"Open line fault",                 "OpenLineMatPro",  "OpenLineResPro",  "OpenLinePhaPro"},
    {"Mutual impedance",                "MutualMatPro",    "MutualResPro",    ""},
    {"Sequence Impedance",              "Z012MatPro",      "Z012ResPro",      "Z012PhaPro"},
};

// The entries of the sources, the asynchronous machine, the fault and the grounding
// impedance; the other families keep theirs beside their bodies.
constexpr NamedEntry<MatProc> kOwnMatEntries[] = {
    {"FeedMatPro",  MatEntry<FeedMat>},
    {"GenMatPro",   MatEntry<GenMat>},
    {"SMotMatPro",  MatEntry<SMotMat>},
    {"ASMotMatPro", MatEntry<ASMotMat>},
    {"ShortMatPro", MatEntry<ShortMat>},
};
// This table has one name more than the equation table: the grounding impedance has a result entry
// here, while its row above leaves the equation name empty.
constexpr NamedEntry<ResProc> kOwnResEntries[] = {
    {"FeedResPro",    ResEntry<Feedres>},
    {"GenResPro",     ResEntry<GenRes>},
    {"SMotResPro",    ResEntry<SMotRes>},
    {"ASMotResPro",   ResEntry<ASMotRes>},
    {"ShortResPro",   ResEntry<ShortRes>},
    {"GrImpedResPro", ResEntry<GrImpedRes>},
};
// A phase entry of these is the phase-expansion routine itself: it receives the component
// alone. The grounding impedance shares the ground current transformer's "GroundPhaPro".
constexpr NamedEntry<CompProc> kOwnPhaEntries[] = {
    {"FeedPhaPro",   VarNphasePlus4},
    {"GenPhaPro",    VarNphasePlus2},
    {"SMotPhaPro",   VarNphasePlus2},
    {"ASMotPhaPro",  VarNphasePlus2},
    {"ShortPhaPro",  VarNphasePlus2},
};
// clang-format on

template <typename Proc, std::size_t N>
Proc FindIn(const NamedEntry<Proc> (&entries)[N], std::string_view name) {
  // The comparison is exact and case-sensitive, and the first match wins, so a second entry with
  // the same name would never be reached.
  const auto found = std::find_if(std::begin(entries), std::end(entries),
                                  [name](const NamedEntry<Proc>& e) { return e.name == name; });
  return found != std::end(entries) ? found->proc : nullptr;
}

// The entries of the branches, loads and measuring components, and transformers, from
// their families' own tables.
template <typename Proc, typename Slot>
Proc FindInFamilies(std::string_view name, Slot TypeSolverProcedures::*slot) {
  // The order of the families is the search order: if two of them used the same name, the earlier
  // one would supply the procedure.
  const std::span<const TypeSolverProcedures> families[] = {
      BranchProcedures(), LoadAndMeasurementProcedures(), TransformerProcedures(), ThreeWindingTransformerProcedures()};
  // The member pointer picks one of the row's three slots, so a name is compared only with names
  // of the requested kind. A row whose name matches but whose procedure is null does not end the
  // search; a later row can still supply it.
  for (const std::span<const TypeSolverProcedures> family : families)
    for (const TypeSolverProcedures& row : family)
      if ((row.*slot).name == name && (row.*slot).proc != nullptr) return (row.*slot).proc;
  return nullptr;
}

// Every name of one kind in the table with its procedure, each name once.
template <typename Proc>
std::vector<NamedEntry<Proc>> AllEntries(std::string_view TypeProcedureEntry::*kind, Proc (*find)(std::string_view)) {
  std::vector<NamedEntry<Proc>> entries;
  // The result keeps the order in which names first appear in the rows. For example, "BusMatPro"
  // stands in the rows "bus" and "wire": the first adds it, the second finds it already in the
  // list and is skipped.
  for (const TypeProcedureEntry& e : kEntries) {
    const std::string_view name = e.*kind;
    if (name.empty() || std::any_of(entries.begin(), entries.end(), [name](const auto& b) { return b.name == name; }))
      continue;
    // A name that resolves to no procedure is left out, so users of the list need no null check.
    if (const Proc proc = find(name)) entries.push_back({name, proc});
  }
  return entries;
}

const TypeProcedureEntry* RowOf(std::string_view typeText) {
  // The whole type text has to match, including case and spaces: "Transformator" and
  // "Transformator Y D" are separate rows, and neither is found by a prefix.
  const auto row = std::find_if(std::begin(kEntries), std::end(kEntries),
                                [typeText](const TypeProcedureEntry& e) { return e.typeText == typeText; });
  // The pointer leads into the constant table, so it stays valid for the whole run and the caller
  // must not free it.
  return row != std::end(kEntries) ? &*row : nullptr;
}

}  // namespace

std::span<const TypeProcedureEntry> TypeProcedureEntries() { return kEntries; }

MatProc FindMatEntry(std::string_view name) {
  // An empty name means that the type has no entry of this kind. Returning here keeps it from
  // being compared with the names in the family tables.
  if (name.empty()) return nullptr;
  // The tables of this unit take precedence; the families are searched only after a miss here.
  if (const MatProc own = FindIn(kOwnMatEntries, name)) return own;
  return FindInFamilies<MatProc>(name, &TypeSolverProcedures::mat);
}

ResProc FindResEntry(std::string_view name) {
  if (name.empty()) return nullptr;
  if (const ResProc own = FindIn(kOwnResEntries, name)) return own;
  return FindInFamilies<ResProc>(name, &TypeSolverProcedures::res);
}

CompProc FindPhaEntry(std::string_view name) {
  if (name.empty()) return nullptr;
  // "GroundPhaPro" is an example of a miss here: it is not among the own phase entries, so its
  // lookup goes on to the families.
  if (const CompProc own = FindIn(kOwnPhaEntries, name)) return own;
  return FindInFamilies<CompProc>(name, &TypeSolverProcedures::pha);
}

std::optional<NetworkProcedures> NetworkProceduresOf(std::string_view typeText) {
  const TypeProcedureEntry* row = RowOf(typeText);
  // An unknown type text gives an empty optional, which callers can tell apart from a known type
  // whose procedures are all NoPro.
  if (row == nullptr) return std::nullopt;
  NetworkProcedures procedures;
  // The members start as NoPro, and a null lookup result must not replace that default. For
  // "Terminating Star" the result and phase names are empty, so both lookups return null and
  // ResPro and PhaPro stay NoPro.
  if (const MatProc mat = FindMatEntry(row->matEntry)) procedures.MatPro = mat;
  if (const ResProc res = FindResEntry(row->resEntry)) procedures.ResPro = res;
  if (const CompProc pha = FindPhaEntry(row->phaEntry)) procedures.PhaPro = pha;
  return procedures;
}

bool InstallNetworkProcedures(std::string_view typeText, TypeProcedureTable& slots) {
  const TypeProcedureEntry* row = RowOf(typeText);
  // Returns before any slot is written, so an unknown type text leaves the caller's table
  // unchanged.
  if (row == nullptr) return false;
  // Unlike NetworkProceduresOf, this does not start from NoPro. If slots already hold the phase
  // procedure of "Load" and "Unsymmetrical load" is installed over them, its empty phase name
  // leaves the old procedure in place. A caller that reuses slots for another type has to reset
  // them first if that is not wanted.
  if (const MatProc mat = FindMatEntry(row->matEntry)) slots.MatPro = mat;
  if (const ResProc res = FindResEntry(row->resEntry)) slots.ResPro = res;
  if (const CompProc pha = FindPhaEntry(row->phaEntry)) slots.PhaPro = pha;
  // True means that the type text has a row, not that a slot was filled.
  return true;
}

std::span<const NamedEntry<MatProc>> MatEntries() {
  // Built on the first call, with initialization that the language makes thread-safe, and not
  // changed afterwards. The returned span points into this vector, so the vector has to stay
  // static and must not grow later.
  static const std::vector<NamedEntry<MatProc>> entries = AllEntries(&TypeProcedureEntry::matEntry, FindMatEntry);
  return entries;
}

std::span<const NamedEntry<ResProc>> ResEntries() {
  // Shared result entries collapse here too: four relay types name "PGQRelayResPro", which is
  // listed at most once.
  static const std::vector<NamedEntry<ResProc>> entries = AllEntries(&TypeProcedureEntry::resEntry, FindResEntry);
  return entries;
}

std::span<const NamedEntry<CompProc>> PhaEntries() {
  // Rows with an empty phase name, such as "Mutual impedance", add nothing to this list.
  static const std::vector<NamedEntry<CompProc>> entries = AllEntries(&TypeProcedureEntry::phaEntry, FindPhaEntry);
  return entries;
}

}  // namespace netprot
