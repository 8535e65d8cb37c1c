#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "model/type_procedures.h"

namespace netprot {

// Every component type reaches its network equations, results and phase expansion through
// three entry procedures. An equation entry hands the type's body a copy of the solver's
// record, so a body may change its copy without affecting the next component's call; a
// result entry does the same with its record; a phase entry calls one phase-expansion
// routine with the component.

// The entry names of one type text; empty where the type installs no entry of that kind.
struct TypeProcedureEntry {
  std::string_view typeText;
  std::string_view matEntry;  // e.g. "CapMatPro"
  std::string_view resEntry;  // e.g. "CapResPro"
  std::string_view phaEntry;  // e.g. "CapPhaPro"
};
// One row per type text.
std::span<const TypeProcedureEntry> TypeProcedureEntries();

// The entry procedure of a name; null for a name that is not an entry.
MatProc FindMatEntry(std::string_view name);
ResProc FindResEntry(std::string_view name);
CompProc FindPhaEntry(std::string_view name);

// The procedures a type text installs; a kind it installs none of stays NoPro. None for
// a type text without a row.
struct NetworkProcedures {
  MatProc MatPro = NoPro;
  ResProc ResPro = NoPro;
  CompProc PhaPro = NoPro;
};
std::optional<NetworkProcedures> NetworkProceduresOf(std::string_view typeText);

// Stores the type's entries into the slots it fills and leaves the others as they are
// (another handler's procedure, else NoPro). False for a type text without a row.
bool InstallNetworkProcedures(std::string_view typeText, TypeProcedureTable& slots);

// Every entry procedure under its name, for the program's procedure directory.
template <typename Proc>
struct NamedEntry {
  std::string_view name;
  Proc proc;
};
std::span<const NamedEntry<MatProc>> MatEntries();
std::span<const NamedEntry<ResProc>> ResEntries();
std::span<const NamedEntry<CompProc>> PhaEntries();

}  // namespace netprot
