/*
 * Ties component type names to the routines that stamp their equations, read back their results
 * and expand their phases. The rows sit in four constant arrays, one per family, where small
 * templates turn typed routines into plain function pointers stored beside a label. A lookup turns
 * a palette image into its type name, finds the row by exact text and copies the pointers that are
 * not null into the caller's slot table. The public functions either show an array as a span or
 * run that lookup on one family. The arrays are constant, so the only state a call changes is the
 * caller's table.
 */
#include "solver/solver_procedures_branches.h"

#include <algorithm>
#include <array>

#include "model/type_catalogue.h"
#include "solver/branch_equations.h"
#include "solver/load_equations.h"
#include "solver/network_solution.h"
#include "solver/phase_expansion.h"
#include "solver/three_winding_transformer.h"
#include "solver/transformer_equations.h"

namespace netprot {

namespace {

// The body works on its own copy of the record.
template <void (*Body)(MatProArgs&)>
void EquationEntry(MatProArgs& args) {
  // A field the body reassigns, such as its mode, is lost when the call returns. The component and
  // the context are reached through pointers, so what a body writes to the component lasts.
  MatProArgs copy = args;
  Body(copy);
}

// No copy here: a field the body changes in the record stays changed for the caller.
template <void (*Body)(ResProArgs&)>
void ResultEntry(ResProArgs& args) {
  Body(args);
}

// The body is a template argument, so every routine gets an entry of its own whose address is
// known at compile time. The name is a label only: the lookup goes by the row's type name and
// never reads it.
template <void (*Body)(MatProArgs&)>
constexpr NamedMatPro Mat(std::string_view name) {
  return {name, EquationEntry<Body>};
}
template <void (*Body)(ResProArgs&)>
constexpr NamedResPro Res(std::string_view name) {
  return {name, ResultEntry<Body>};
}
// A phase entry only calls its routine, so the routine itself is the entry.
template <void (*Routine)(TComp&)>
constexpr NamedPhaPro Pha(std::string_view name) {
  // One routine can stand under many labels: VarNphase is "CapPhaPro" in one row and "WirePhaPro"
  // in another.
  return {name, Routine};
}

// Null pointers tell Fill to write nothing, so the slot keeps what the caller had in it; it is not
// cleared.
constexpr NamedMatPro kNoMat{};
constexpr NamedResPro kNoRes{};
constexpr NamedPhaPro kNoPha{};

// The search goes by name, so the order of rows is free, but a type name must occur once: a second
// row of the same name would never be reached.
const std::array kBranches{
    TypeSolverProcedures{"Capacitor", Mat<CapMat>("CapMatPro"), Res<CapRes>("CapResPro"), Pha<VarNphase>("CapPhaPro")},
    TypeSolverProcedures{"Impedance", Mat<ImpedMat>("ImpedMatPro"), Res<ImpedRes>("ImpedResPro"),
                         Pha<VarNphase>("ImpedPhaPro")},
    TypeSolverProcedures{"Transmission line/km", Mat<TrlineMat>("TrlineMatPro"), Res<TrlineRes>("TrlineResPro"),
                         Pha<VarNphase>("TrlinePhaPro")},
    TypeSolverProcedures{"Isolating impedance", Mat<IsolMat>("IsolMatPro"), Res<Isolres>("IsolResPro"),
                         Pha<VarNphase>("IsolPhaPro")},
    TypeSolverProcedures{"Open line fault", Mat<OpenLineMat>("OpenLineMatPro"), Res<OpenLineres>("OpenLineResPro"),
                         Pha<VarNphase>("OpenLinePhaPro")},
    TypeSolverProcedures{"Mutual impedance", Mat<MutualMat>("MutualMatPro"), Res<MutualRes>("MutualResPro"), kNoPha},
    TypeSolverProcedures{"Sequence Impedance", Mat<Z012Mat>("Z012MatPro"), Res<Z012Res>("Z012ResPro"),
                         Pha<VarNphase>("Z012PhaPro")},
};

// Each name needs its own call in kLoadsAndMeasurement below; a name added only here is not found
// by the lookup.
constexpr std::string_view kRelayNames[] = {"relay", "relay (normal inverse)", "relay (very inverse)",
                                            "relay (extremely inverse)", "relay (long time inverse)"};
// These relays differ from the ones above in having no equation entry, so filling a table for them
// leaves its MatPro slot alone.
constexpr std::string_view kSettingRelayNames[] = {"PGQ Overcurrent relay", "Electromechanical relay", "Recloser relay",
                                                   "User defined relay"};

// This function and the two below are not constexpr, so kLoadsAndMeasurement may be built at
// program start rather than at compile time. A static initialiser in another source file must not
// count on its rows.
TypeSolverProcedures SimpleRelay(std::string_view name) {
  return {name, Mat<RelayMat>("RelayMatPro"), Res<RelayRes>("RelayResPro"), Pha<VarNphase>("RelayPhaPro")};
}
TypeSolverProcedures SettingRelay(std::string_view name) {
  return {name, kNoMat, Res<PGQRelayRes>("PGQRelayResPro"), Pha<VarNphase>("PGQRelayPhaPro")};
}
TypeSolverProcedures DistanceRelay(std::string_view name) {
  return {name, Mat<MeasZMat>("MeasZMatPro"), Res<MeasZRes>("MeasZResPro"), Pha<VarNphase>("MeasZPhaPro")};
}

// Several rows share routines and differ in one place. "wire" is "bus" with another phase
// expansion, and "Voltmeter" is "bus" with its own equations. "Sum Current Transformer" and
// "Summing Current Transformer" are separate types: the first differs from the plain current
// transformer in its phase expansion, the second in its results.
const std::array kLoadsAndMeasurement{
    TypeSolverProcedures{"Load", Mat<LoadMat>("LoadMatPro"), Res<Loadres>("LoadResPro"),
                         Pha<VarNPhaseMinus>("LoadPhaPro")},
    TypeSolverProcedures{"Unsymmetrical load", Mat<UnsymmMat>("UnsymmMatPro"), Res<UnsymmRes>("UnsymmResPro"), kNoPha},
    TypeSolverProcedures{"Load (current drain)", Mat<DrainMat>("DrainMatPro"), Res<DrainRes>("DrainResPro"), kNoPha},
    TypeSolverProcedures{"bus", Mat<BusMat>("BusMatPro"), Res<BusRes>("BusResPro"), Pha<Var1PhasePlusOne>("BusPhaPro")},
    TypeSolverProcedures{"wire", Mat<BusMat>("BusMatPro"), Res<BusRes>("BusResPro"), Pha<VarNphase>("WirePhaPro")},
    TypeSolverProcedures{"Voltmeter", Mat<VoltmeterMat>("VoltmeterMatPro"), Res<BusRes>("BusResPro"),
                         Pha<Var1PhasePlusOne>("BusPhaPro")},
    TypeSolverProcedures{"Current Transformer", Mat<CurrTrMat>("CurrTrMatPro"), Res<CurrRes>("CurrTrResPro"),
                         Pha<VarNphase>("CurrTrPhaPro")},
    TypeSolverProcedures{"Sum Current Transformer", Mat<CurrTrMat>("CurrTrMatPro"), Res<CurrRes>("CurrTrResPro"),
                         Pha<Clear3Phase>("SumCTPhaPro")},
    TypeSolverProcedures{"Summing Current Transformer", Mat<CurrTrMat>("CurrTrMatPro"), Res<SpecRes>("SpecResPro"),
                         Pha<VarNphase>("CurrTrPhaPro")},
    TypeSolverProcedures{"Ground current trafo", kNoMat, Res<GrCurrTRes>("GrCurrTResPro"),
                         Pha<CopyNPhase>("GroundPhaPro")},
    TypeSolverProcedures{"Terminating Star", Mat<WyeMat>("WyeMatPro"), kNoRes, kNoPha},
    SimpleRelay(kRelayNames[0]),
    SimpleRelay(kRelayNames[1]),
    SimpleRelay(kRelayNames[2]),
    SimpleRelay(kRelayNames[3]),
    SimpleRelay(kRelayNames[4]),
    DistanceRelay("Mho distance relay"),
    DistanceRelay("Polygonal distance relay"),
    SettingRelay(kSettingRelayNames[0]),
    SettingRelay(kSettingRelayNames[1]),
    SettingRelay(kSettingRelayNames[2]),
    SettingRelay(kSettingRelayNames[3]),
};

// The ideal Y D transformer has its own equations but uses the results and phase expansion of
// "Transformator Y D", so a change to TrafoYDRes reaches both types.
const std::array kTransformers{
    TypeSolverProcedures{"Transformator", Mat<TrafoYYMat>("TrafoYYMatPro"), Res<TrafoYYResN>("TrafoYYResPro"),
                         Pha<VarNphasePlus4>("TrafoYYPhaPro")},
    TypeSolverProcedures{"Transformator Y D", Mat<TrafoYDMat>("TrafoYDMatPro"), Res<TrafoYDRes>("TrafoYDResPro"),
                         Pha<VarNphasePlus2>("TrafoYDPhaPro")},
    TypeSolverProcedures{"Ideal 1:1 YD transformer", Mat<YDidealMat>("YDidealMatPro"), Res<TrafoYDRes>("TrafoYDResPro"),
                         Pha<VarNphasePlus2>("TrafoYDPhaPro")},
    TypeSolverProcedures{"Transformator D Y", Mat<TrafoDYMat>("TrafoDYMatPro"), Res<TrafoDYRes>("TrafoDYResPro"),
                         Pha<VarNphasePlus2>("TrafoDYPhaPro")},
    TypeSolverProcedures{"Transformator D D", Mat<TrafoDDMat>("TrafoDDMatPro"), Res<TrafoDDRes>("TrafoDDResPro"),
                         Pha<VarNphase>("TrafoDDPhaPro")},
    TypeSolverProcedures{"Autotrafo", Mat<AutoTrafoMat>("AutoTrafoMatPro"), Res<AutoTrafoRes>("AutoTrafoResPro"),
                         Pha<VarNphase>("AutoTrafoPhaPro")},
};

const std::array kThreeWinding{
    TypeSolverProcedures{"Three-winding transformer", Mat<Trafo3WMat>("Trafo3WMatPro"),
                         Res<Trafo3WRes>("Trafo3WResPro"), Pha<VarNphase>("Trafo3WPhaPro")},
};

// The type name of a palette image, or the text itself.
std::string_view TypeNameOf(std::string_view typeOrImage) {
  // The palette is searched only for text ending in "_img". An image the palette does not know
  // falls through unchanged and then matches no row, so Fill reports false.
  if (typeOrImage.ends_with("_img"))
    if (const PaletteEntry* entry = FindPaletteEntry(typeOrImage)) return entry->typeName;
  return typeOrImage;
}

// The search stops at the first row with the name, and the row is copied into the slots only after
// it is found.
bool Fill(std::span<const TypeSolverProcedures> family, std::string_view typeOrImage, TypeProcedureTable& slots) {
  const std::string_view type = TypeNameOf(typeOrImage);
  const auto row =
      std::find_if(family.begin(), family.end(), [type](const TypeSolverProcedures& r) { return r.typeName == type; });
  // Leaving before the first write is what keeps the table untouched for a type outside the
  // family.
  if (row == family.end()) return false;
  // "Terminating Star", for example, sets MatPro and leaves ResPro and PhaPro as they came. True
  // therefore means that the type has a row, not that the three slots were written.
  if (row->mat.proc != nullptr) slots.MatPro = row->mat.proc;
  if (row->res.proc != nullptr) slots.ResPro = row->res.proc;
  if (row->pha.proc != nullptr) slots.PhaPro = row->pha.proc;
  return true;
}

}  // namespace

// The spans view arrays that live as long as the program, so a caller may keep them.
std::span<const TypeSolverProcedures> BranchProcedures() { return kBranches; }
std::span<const TypeSolverProcedures> LoadAndMeasurementProcedures() { return kLoadsAndMeasurement; }
std::span<const TypeSolverProcedures> TransformerProcedures() { return kTransformers; }
std::span<const TypeSolverProcedures> ThreeWindingTransformerProcedures() { return kThreeWinding; }

// No type name occurs in two families and a miss changes nothing, so a caller can try the four
// functions in turn and stop at the first true.
bool BranchProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots) {
  return Fill(kBranches, typeOrImage, slots);
}
bool LoadAndMeasurementProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots) {
  return Fill(kLoadsAndMeasurement, typeOrImage, slots);
}
bool TransformerProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots) {
  return Fill(kTransformers, typeOrImage, slots);
}
bool ThreeWindingTransformerProceduresFor(std::string_view typeOrImage, TypeProcedureTable& slots) {
  return Fill(kThreeWinding, typeOrImage, slots);
}

}  // namespace netprot
