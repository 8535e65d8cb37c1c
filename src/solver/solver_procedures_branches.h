#pragma once

#include <span>
#include <string_view>

#include "model/type_procedures.h"

namespace netprot {

// The equation (MatPro), result (ResPro) and phase-expansion (PhaPro) entries of the
// passive branches, loads, buses, measuring components, relays and transformers, by type
// name, for the type-procedure table. An equation entry hands its body a copy of the
// solver's record, so a body may change its copy freely; a result entry hands the record
// on; a phase entry is the phase-expansion routine itself.

// An entry under its name; a type without an entry of a kind has none (null).
struct NamedMatPro {
  std::string_view name;
  MatProc proc = nullptr;
};
struct NamedResPro {
  std::string_view name;
  ResProc proc = nullptr;
};
struct NamedPhaPro {
  std::string_view name;
  CompProc proc = nullptr;
};
struct TypeSolverProcedures {
  std::string_view typeName;
  NamedMatPro mat;
  NamedResPro res;
  NamedPhaPro pha;
};

// The entries of each family, one row per type name.
// "Capacitor", "Impedance", "Transmission line/km", "Isolating impedance", "Open line
// fault", "Mutual impedance", "Sequence Impedance".
std::span<const TypeSolverProcedures> BranchProcedures();
// "Load", "Unsymmetrical load", "Load (current drain)", "bus", "wire", "Voltmeter", the
// three current-transformer kinds, "Ground current trafo", "Terminating Star" and every
// relay kind.
std::span<const TypeSolverProcedures> LoadAndMeasurementProcedures();
// The four two-winding kinds, "Ideal 1:1 YD transformer" and "Autotrafo".
std::span<const TypeSolverProcedures> TransformerProcedures();
// "Three-winding transformer".
std::span<const TypeSolverProcedures> ThreeWindingTransformerProcedures();

// Fill the MatPro, ResPro and PhaPro slots the family gives the type (named by its type
// name or by one of its palette images, "..._img"); other slots stay as they are. False,
// and nothing filled, for a type outside the family.
bool BranchProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots);
bool LoadAndMeasurementProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots);
bool TransformerProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots);
bool ThreeWindingTransformerProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots);

}  // namespace netprot
